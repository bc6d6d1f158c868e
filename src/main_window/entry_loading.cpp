// Load entry: show the entry named in the entry-number box, pass over the
// entries the two options exclude, then paint the pictures once.

#include <QLabel>
#include <QLineEdit>

#include "main_window/main_window.h"
#include "rom/entry_number.h"
#include "rom/hex_text.h"
#include "rom/rom_image.h"

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

} // namespace

void Main::loadEntry()
{
    m_reportedFolders.clear();
    m_loadingEntry = true;
    struct Done {
        bool& loading;
        ~Done() { loading = false; }
    } done{m_loadingEntry};

    // A walk is a loop, never recursion: it can make 2,560 visits in one keystroke.
    int passedForPictures = 0;
    bool loadedAny = false;
    QString lastLoadedText;
    for (;;) {
        bool destinationPicture = false;
        bool locationPicture = false;
        const Visit visit = visitEntry(destinationPicture, locationPicture);
        if (visit == Visit::Failed) {
            // The window still shows the last entry loaded whole; give it its pictures.
            if (loadedAny)
                paintEntryPictures(lastLoadedText);
            return;
        }
        if (visit == Visit::Stopped) {
            if (!loadedAny)
                return; // nothing loaded: the window keeps everything it showed
            // Run off the top of the table: count on by each entry passed over for lack of pictures.
            if (ignoresprites && m_ui.ds->text() == QLatin1String("sprite")) {
                const int top = *rom::readEntryNumber(m_ui.nm->text().toStdString());
                m_ui.nm->setText(text(rom::entryNumberText(top + passedForPictures)));
            }
            break;
        }
        loadedAny = true;
        lastLoadedText = m_ui.nm->text();
        const bool passOver = ignorepics && !destinationPicture && !locationPicture;
        if (passOver)
            ++passedForPictures;
        if (!passOver && !(ignoresprites && m_ui.ds->text() == QLatin1String("sprite")))
            break;
        m_ui.nm->setText(text(rom::entryNumberText(entrynum + (stepdown ? -1 : 1))));
    }
    paintEntryPictures(m_ui.nm->text());
}

Main::Visit Main::visitEntry(bool& destinationPicture, bool& locationPicture)
{
    if (m_ui.nm->text().isEmpty())
        m_ui.nm->setText(QStringLiteral("0"));
    std::optional<std::int16_t> number = rom::readEntryNumber(m_ui.nm->text().toStdString());
    if (!number) {
        report(QStringLiteral("Load entry"),
               QStringLiteral("\"%1\" is not an entry number.\nType a whole number from 0 to 1279.")
                   .arg(m_ui.nm->text()));
        return Visit::Failed;
    }
    if (*number < 0) {
        m_ui.nm->setText(QStringLiteral("0"));
        stepdown = false;
        number = 0;
    }
    const std::int16_t n = *number;
    if (n > rom::kLastEntry || !romopen)
        return Visit::Stopped;

    // Read everything first and prove the next slot is there too, so a bad
    // entry leaves the previous one on show whole.
    rom::SlotBytes slot{};
    std::uint8_t destination[2]{};
    std::uint8_t location[2]{};
    rom::RecordBytes record{};
    std::int32_t offset = 0;
    try {
        for (int k = 0; k < 3; ++k)
            slot[k] = m_image.read(rom::slotOffset(n) + k);
        offset = rom::recordOffset(rom::slotAddress(slot));
        m_image.requireInside(offset, rom::kRecordLength);
        m_image.requireInside(rom::slotOffset(n + 1), 3);
        destination[0] = m_image.read(offset + rom::kDestination1);
        destination[1] = m_image.read(offset + rom::kDestination2);
        location[0] = m_image.read(offset + rom::kLocation1);
        location[1] = m_image.read(offset + rom::kLocation2);
        for (int k = 0; k < rom::kRecordLength; ++k)
            record[k] = m_image.read(offset + k);
    } catch (const rom::RomError& error) {
        report(QStringLiteral("Load entry"),
               QStringLiteral("Entry %1 cannot be loaded: %2.\nThe window still shows the entry loaded before.")
                   .arg(n)
                   .arg(QString::fromStdString(error.what())));
        return Visit::Failed;
    }

    recordoffset = 0;
    address = 0;
    destpicpath.clear();
    recbytes = {};

    entrynum = n;
    m_ui.plo->setText(text(rom::offsetText(rom::slotOffset(n))));
    m_ui.l4->setText(text(rom::addressText(slot)));
    address = rom::slotAddress(slot);
    recordoffset = offset;
    m_ui.l5->setText(text(rom::offsetText(offset)));
    recbytes = record;
    m_ui.loc1->setText(text(rom::plainHex(location[0])));
    m_ui.loc2->setText(text(rom::plainHex(location[1])));
    m_ui.nation1->setText(text(rom::plainHex(destination[0])));
    m_ui.nation2->setText(text(rom::plainHex(destination[1])));
    m_ui.we->setText(text(rom::nineByteLine(recbytes)));
    m_entryRead = true;

    try {
        vornsprite();
    } catch (const rom::RomError& error) {
        // Only another program cutting the file short since the test above gets here.
        report(QStringLiteral("Load entry"),
               QStringLiteral("The kind of entry %1 cannot be worked out: %2.")
                   .arg(n)
                   .arg(QString::fromStdString(error.what())));
        return Visit::Failed;
    }
    pictureTests(destinationPicture, locationPicture);
    return Visit::Loaded;
}
