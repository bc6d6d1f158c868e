// Load entry: show the entry named in the entry-number box, pass over the
// entries the two options exclude, then paint the pictures once.

#include <algorithm>
#include <array>

#include <QLabel>
#include <QLineEdit>

#include "main_window/main_window.h"
#include "platform/dialogs.h"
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
    // Whichever way the walk ends, the window shows the texts it left.
    struct Done {
        Main& window;
        ~Done()
        {
            window.m_loadingEntry = false;
            window.showHeld();
        }
    } done{*this};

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
            if (ignoresprites && m_held.text(m_ui.ds) == QLatin1String("sprite")) {
                const int top = *rom::readEntryNumber(m_held.text(m_ui.nm).toStdString());
                m_held.set(m_ui.nm, text(rom::entryNumberText(top + passedForPictures)));
            }
            break;
        }
        loadedAny = true;
        lastLoadedText = m_held.text(m_ui.nm);
        const bool passOver = ignorepics && !destinationPicture && !locationPicture;
        if (passOver)
            ++passedForPictures;
        if (!passOver && !(ignoresprites && m_held.text(m_ui.ds) == QLatin1String("sprite")))
            break;
        m_held.set(m_ui.nm, text(rom::entryNumberText(entrynum + (stepdown ? -1 : 1))));
    }
    showHeld();
    paintEntryPictures(m_ui.nm->text());
}

Main::Visit Main::visitEntry(bool& destinationPicture, bool& locationPicture)
{
    if (m_held.text(m_ui.nm).isEmpty())
        m_held.set(m_ui.nm, QStringLiteral("0"));
    std::optional<std::int16_t> number = rom::readEntryNumber(m_held.text(m_ui.nm).toStdString());
    if (!number) {
        report(QStringLiteral("Load entry"),
               QStringLiteral("%1 is not an entry number.\nType a whole number from 0 to 1279.")
                   .arg(quoted(m_held.text(m_ui.nm))));
        return Visit::Failed;
    }
    if (*number < 0) {
        m_held.set(m_ui.nm, QStringLiteral("0"));
        stepdown = false;
        number = 0;
    }
    const std::int16_t n = *number;
    if (n > rom::kLastEntry || !romopen)
        return Visit::Stopped;

    // Read everything first and prove the next slot is there too, so a bad
    // entry leaves the previous one on show whole. The slot, its unused fourth
    // byte and the next slot lie side by side, and so do the record's nine
    // bytes: one read each.
    rom::SlotBytes slot{};
    rom::SlotBytes next{};
    rom::RecordBytes record{};
    std::int32_t offset = 0;
    try {
        std::array<std::uint8_t, rom::kSlotSize + 3> twoSlots{};
        const std::int32_t at = rom::slotOffset(n);
        const std::size_t got = m_image.readUpTo(at, twoSlots);
        if (got < slot.size())
            throw m_image.pastTheEnd(at + std::int64_t(got));
        std::copy_n(twoSlots.begin(), slot.size(), slot.begin());
        std::copy_n(twoSlots.begin() + rom::kSlotSize, next.size(), next.begin());
        offset = rom::recordOffset(rom::slotAddress(slot));
        m_image.read(offset, record);
        if (got < twoSlots.size())
            throw m_image.pastTheEnd(rom::slotOffset(n + 1));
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
    address = rom::slotAddress(slot);
    recordoffset = offset;
    recbytes = record;
    m_entryRead = true;
    m_entryHeld = true;

    vornsprite(next);
    pictureTests(destinationPicture, locationPicture);
    return Visit::Loaded;
}

void Main::showHeld()
{
    if (m_entryHeld) {
        m_entryHeld = false;
        const rom::SlotBytes slot{std::uint8_t(address), std::uint8_t(address >> 8), std::uint8_t(address >> 16)};
        m_ui.plo->setText(text(rom::offsetText(rom::slotOffset(entrynum))));
        m_ui.l4->setText(text(rom::addressText(slot)));
        m_ui.l5->setText(text(rom::offsetText(recordoffset)));
        m_ui.loc1->setText(text(rom::plainHex(recbytes[rom::kLocation1])));
        m_ui.loc2->setText(text(rom::plainHex(recbytes[rom::kLocation2])));
        m_ui.nation1->setText(text(rom::plainHex(recbytes[rom::kDestination1])));
        m_ui.nation2->setText(text(rom::plainHex(recbytes[rom::kDestination2])));
        m_ui.we->setText(text(rom::nineByteLine(recbytes)));
    }
    m_held.show();
}
