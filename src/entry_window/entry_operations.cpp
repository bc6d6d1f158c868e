// Load Entry and Apply Changes: read any entry's nine record bytes, and write
// all nine back into the record this window read last.

#include <QLineEdit>

#include "entry_window/entry_window.h"
#include "platform/dialogs.h"
#include "rom/entry_number.h"
#include "rom/hex_text.h"

namespace {

const QString kLoadTitle = QStringLiteral("Load Entry");
const QString kApplyTitle = QStringLiteral("Apply Changes");

// The image layer's own words: the offset and why it cannot be reached.
QString detail(const rom::RomError& error)
{
    QString text = QString::fromStdString(error.what());
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

QString boxPlace(int k)
{
    static const char* const kOrdinals[] = {"first", "second", "third", "fourth", "fifth",
                                            "sixth", "seventh", "eighth", "ninth"};
    return QStringLiteral("record byte %1 (the %2 box from the left)").arg(k).arg(QLatin1String(kOrdinals[k]));
}

} // namespace

void entireen::clearRecord()
{
    padflags.fill(false);
    recbytes.fill(0);
    rectexts.fill(QStringLiteral("0"));
}

void entireen::readRecord()
{
    // All nine bytes are read before any box changes, so a refused read leaves the boxes as they were.
    m_image.read(recordoffset, recbytes);
    const auto boxes = m_ui.byteBoxes();
    for (int k = 0; k < rom::kRecordLength; ++k) {
        padflags[k] = recbytes[k] <= 0x0F;
        rectexts[k] = QString::fromStdString(rom::twoDigitHex(recbytes[k]));
        boxes[k]->setText(rectexts[k]);
    }
}

void entireen::loadEntry()
{
    const QString typed = m_ui.entrynumber->text();
    const std::optional<std::int16_t> number = rom::readEntryNumber(typed.toStdString());
    if (!number) {
        // The entry loaded before stays loaded: nothing has been read or cleared.
        report(kLoadTitle, typed.isEmpty() ? QStringLiteral("The entry-number box is empty.\n"
                                                            "Type a whole number from -32768 to 32767.")
                                           : QStringLiteral("%1 is not an entry number.\n"
                                                            "Type a whole number from -32768 to 32767.")
                                                 .arg(quoted(typed)));
        return;
    }

    clearRecord();
    recordoffset = 0;
    entrynum = 0;
    slotbytes.fill(0);
    slottexts.fill("0");
    slotpads.fill(false);
    m_loadedFrom.reset();

    entrynum = *number;
    if (!m_image.isOpen()) {
        report(kLoadTitle, QStringLiteral("No image is open.\n"
                                          "Open one with Load ROM in the main window, then press Load Entry again."));
        return;
    }

    // Any entry number has a slot: before the table for a negative one, after it from 1280 on.
    const std::int32_t slot = rom::slotOffset(entrynum);
    try {
        m_image.read(slot, slotbytes);
    } catch (const rom::RomError& error) {
        report(kLoadTitle, QStringLiteral("The slot of entry %1 lies outside the image.\n%2.\n"
                                          "Type the number of an entry whose slot lies inside the image.")
                               .arg(entrynum)
                               .arg(detail(error)));
        return;
    }
    for (int k = 0; k < 3; ++k) {
        slottexts[k] = rom::twoDigitHex(slotbytes[k]);
        slotpads[k] = slotbytes[k] <= 0x0F;
    }
    addresstext = rom::addressText(slotbytes);
    address = rom::slotAddress(slotbytes);
    // Negative for a slot address below 0xBFFE00; the read below refuses it.
    recordoffset = rom::recordOffset(address);

    try {
        readRecord();
    } catch (const rom::RomError& error) {
        report(kLoadTitle, QStringLiteral("The record of entry %1, at SNES address $%2, lies outside the image.\n"
                                          "%3.\nType the number of an entry whose record lies inside the image.")
                               .arg(entrynum)
                               .arg(QString::fromStdString(addresstext))
                               .arg(detail(error)));
        return;
    }
    m_loadedFrom = m_image.identity();
}

void entireen::applyChanges()
{
    clearRecord();

    if (!m_image.isOpen()) {
        report(kApplyTitle, QStringLiteral("No image is open, so nothing was written.\n"
                                           "Open the image with Load ROM in the main window, then press Load "
                                           "Entry here before applying changes."));
        return;
    }
    if (!m_loadedFrom) {
        report(kApplyTitle, QStringLiteral("No entry has been loaded in this window, so nothing was written.\n"
                                           "Press Load Entry first, then change the bytes and apply them."));
        return;
    }
    // The record offset came from the table of the image Load Entry read; in another image it means nothing.
    if (*m_loadedFrom != m_image.identity()) {
        report(kApplyTitle, QStringLiteral("The image open now is not the one entry %1 was loaded from, so "
                                           "nothing was written.\n"
                                           "Press Load Entry to read the entry from the image open now, then "
                                           "apply the changes again.")
                                .arg(entrynum));
        return;
    }

    // Every box is read before the first write, so a bad box leaves the record as it was.
    std::array<rom::ByteWrite, rom::kRecordLength> writes{};
    const auto boxes = m_ui.byteBoxes();
    for (int k = 0; k < rom::kRecordLength; ++k) {
        const QString text = boxes[k]->text();
        const std::optional<std::uint8_t> byte = rom::readFirstTwo(text.left(2).toStdString());
        if (!byte) {
            report(kApplyTitle,
                   (text.isEmpty() ? QStringLiteral("The box of %1 is empty, so nothing was written.\n")
                                         .arg(boxPlace(k))
                                   : QStringLiteral("The box of %1 holds %2, which is not a byte, so nothing "
                                                    "was written.\n")
                                         .arg(boxPlace(k), quoted(text)))
                       + QStringLiteral("Type one or two hexadecimal digits (0 to 9, A to F) in every box."));
            return;
        }
        writes[k] = {recordoffset + k, *byte};
    }

    const std::string what = "The record of entry " + std::to_string(entrynum) + " cannot be written";
    try {
        m_image.writeAll(writes);
    } catch (const rom::ImageGone& error) {
        // Load Entry alone would read the lost file again: Load ROM must come first.
        report(kApplyTitle, QString::fromStdString(rom::imageGoneText(what, error, "Load Entry in this window")));
        return;
    } catch (const rom::RomError& error) {
        report(kApplyTitle, QString::fromStdString(rom::writeFailureText(what, error))
                                + QStringLiteral("\nPress Load Entry to read the entry as the image now holds it."));
        return;
    }

    try {
        readRecord();
    } catch (const rom::RomError& error) {
        report(kApplyTitle, QStringLiteral("The bytes were written, but reading them back failed.\n"
                                           "%1.\nPress Load Entry to read the entry again.")
                                .arg(detail(error)));
    }
}
