// Apply changes and Copy to standard: the location and destination boxes
// written back into the image.

#include <array>
#include <optional>

#include <QLineEdit>

#include "main_window/main_window.h"
#include "platform/dialogs.h"
#include "rom/hex_text.h"
#include "rom/rom_image.h"

namespace {

const QString kApply = QStringLiteral("Apply changes");
const QString kStandard = QStringLiteral("Copy to standard");

struct ByteBox {
    QLineEdit* box;
    const char* name; // as the user knows it, from the labels above the boxes
};

} // namespace

void Main::applyChanges()
{
    if (!romopen)
        return;
    // Without an entry read from this image, recordoffset points into the
    // header or into another image's record.
    if (!m_entryRead) {
        report(kApply, QStringLiteral("No entry has been loaded from this image, so there is no record to write into.\n"
                                      "Load an entry from 0 to 1279 first, then apply the changes."));
        return;
    }

    const std::array<ByteBox, 4> boxes{{{m_ui.loc1, "first Location"},
                                        {m_ui.loc2, "second Location"},
                                        {m_ui.nation1, "first Destination"},
                                        {m_ui.nation2, "second Destination"}}};
    for (const ByteBox& b : boxes) {
        if (b.box->text().isEmpty())
            b.box->setText(QStringLiteral("0"));
    }

    // Every box is read before the first write, so a bad box writes nothing.
    std::array<rom::ByteWrite, 4> writes{};
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        const QString text = boxes[k].box->text();
        const std::optional<std::uint8_t> byte = rom::readFirstTwo(text.toStdString());
        if (!byte) {
            report(kApply, QStringLiteral("The %1 box holds %2, which does not begin with a hexadecimal byte.\n"
                                          "Type one or two hexadecimal digits (0 to 9, A to F); nothing was written.")
                               .arg(QLatin1String(boxes[k].name), quoted(text)));
            return;
        }
        writes[k] = {recordoffset + rom::kLocation1 + static_cast<std::int32_t>(k), *byte};
    }

    try {
        m_image.writeAll(writes);
    } catch (const rom::RomError& error) {
        report(kApply, writeFailure(QStringLiteral("The record of entry %1 cannot be written").arg(entrynum), error));
    }
}

void Main::copyToStandard()
{
    if (!romopen)
        return;

    savedoffset = recordoffset;
    recordoffset = rom::kStandardRecord;
    // Whatever happens below, Apply changes must find the current record again.
    struct Restore {
        std::int32_t& offset;
        const std::int32_t& saved;
        ~Restore() { offset = saved; }
    } restore{recordoffset, savedoffset};

    const std::array<ByteBox, 2> boxes{{{m_ui.nation1, "first Destination"}, {m_ui.nation2, "second Destination"}}};
    std::array<rom::ByteWrite, 2> writes{};
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        const QString text = boxes[k].box->text();
        const std::optional<std::uint8_t> byte = rom::readWholeText(text.toStdString());
        if (!byte) {
            const QString what =
                text.isEmpty() ? QStringLiteral("is empty")
                               : QStringLiteral("holds %1, which is not a hexadecimal byte").arg(quoted(text));
            report(kStandard, QStringLiteral("The %1 box %2.\nType a hexadecimal byte from 0 to FF; nothing was written.")
                                  .arg(QLatin1String(boxes[k].name), what));
            return;
        }
        writes[k] = {recordoffset + rom::kDestination1 + static_cast<std::int32_t>(k), *byte};
    }

    try {
        m_image.writeAll(writes);
    } catch (const rom::RomError& error) {
        report(kStandard, writeFailure(QStringLiteral("The standard record cannot be written"), error));
    }
}
