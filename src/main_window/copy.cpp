// Copy: one entry's destination (record bytes 5 and 6) into another entry's
// record. Works on the image alone: no box or label of the window changes.

#include <array>
#include <optional>

#include "main_window/main_window.h"
#include "platform/dialogs.h"
#include "rom/entry_number.h"
#include "rom/rom_image.h"

namespace {

const QString kCopy = QStringLiteral("Copy");
const QString kTitle = QStringLiteral("Input Entry Number");

QString errorText(const rom::RomError& error) { return QString::fromStdString(error.what()); }

} // namespace

// Asks for the source, reads its two bytes into copydest, then asks for the target and writes them
// there. Every failure is reported and ends the copy at once.
void Main::copyDestination()
{
    // Tested before the first question, so nobody types a number only to learn that no image is open.
    if (!m_image.isOpen()) {
        report(kCopy, QStringLiteral("No image is open.\nOpen one with Load ROM, then copy."));
        return;
    }

    // Each answer is read and checked before anything is read from the image for it.
    const auto askEntry = [this](const QString& prompt, const char* role) -> std::optional<std::int16_t> {
        const QString text = m_dialogs.input(this, prompt, kTitle);
        // An empty answer gets its own message, since quoting it as a bad number would show
        // nothing.
        if (text.isEmpty()) {
            report(kCopy, QStringLiteral("No %1 entry number was given, so nothing was copied.\n"
                                         "Choose Copy again and type a whole number from 0 to 1279.")
                              .arg(QLatin1String(role)));
            return std::nullopt;
        }
        const std::optional<std::int16_t> number = rom::readEntryNumber(text.toStdString());
        if (!number) {
            report(kCopy, QStringLiteral("%1 is not an entry number, so nothing was copied.\n"
                                         "Choose Copy again and type a whole number from 0 to 1279.")
                              .arg(quoted(text)));
            return std::nullopt;
        }
        // readEntryNumber also takes numbers outside the table, such as -1 or 1280, so the range
        // needs this second test.
        if (!rom::isTableEntry(*number)) {
            report(kCopy, QStringLiteral("There is no entry %1: the table holds entries 0 to 1279, so nothing was copied.\n"
                                         "Choose Copy again and type a number from 0 to 1279.")
                              .arg(*number));
            return std::nullopt;
        }
        return number;
    };
    // A failed read throws out of this helper, so it has to be called inside a try block.
    const auto readSlot = [this](std::int32_t slotOffset) {
        rom::SlotBytes slot{};
        m_image.read(slotOffset, slot);
        return slot;
    };

    const std::optional<std::int16_t> copysource =
        askEntry(QStringLiteral("Enter the number of the entry you wish to copy"), "source");
    // askEntry has already told the user why, so there is nothing more to report.
    if (!copysource)
        return;

    std::array<std::uint8_t, 2> copydest{};
    try {
        // The offset is dereferenced without a test of its own; it counts on askEntry having let
        // through only entries of the table.
        const rom::SlotBytes copysourceslot = readSlot(*rom::copySourceSlotOffset(*copysource));
        const std::int32_t source = rom::recordOffset(rom::slotAddress(copysourceslot));
        // One read fills both bytes, starting at kDestination1, so this relies on kDestination2
        // being the very next offset.
        m_image.read(source + rom::kDestination1, copydest);
    } catch (const rom::RomError& error) {
        report(kCopy, QStringLiteral("The destination of entry %1 cannot be read: %2.\nNothing was copied.")
                          .arg(*copysource)
                          .arg(errorText(error)));
        return;
    }

    // The second question comes only after the source bytes are in hand, so an unreadable source
    // ends the copy before a target is typed.
    const std::optional<std::int16_t> target =
        askEntry(QStringLiteral("Enter the number of the entry you wish to copy to"), "target");
    if (!target)
        return;

    // The target's slot is read in the same block as the write, so a slot that cannot be reached
    // is also reported as a destination that cannot be written.
    try {
        const rom::SlotBytes copytargetslot = readSlot(rom::slotOffset(*target));
        const std::int32_t record = rom::recordOffset(rom::slotAddress(copytargetslot));
        // Both bytes go to the image in a single writeAll call, at the target record's own
        // offsets. Copying an entry onto itself just writes the same two values back.
        const std::array<rom::ByteWrite, 2> writes{{{record + rom::kDestination1, copydest[0]},
                                                    {record + rom::kDestination2, copydest[1]}}};
        m_image.writeAll(writes);
    } catch (const rom::RomError& error) {
        report(kCopy,
               writeFailure(QStringLiteral("The destination of entry %1 cannot be written").arg(*target), error));
    }
}
