// The kind rule: an entry's kind follows from the distance between its record
// address and the next slot's.

#include <QLabel>

#include "main_window/main_window.h"
#include "rom/rom_image.h"

void Main::vornsprite()
{
    // Entry 1279 reads the three bytes after the table as its next slot.
    rom::SlotBytes next{};
    for (int k = 0; k < 3; ++k)
        next[k] = m_image.read(rom::slotOffset(entrynum + 1) + k);

    prevaddress = address;
    address = rom::slotAddress(next);
    const std::int32_t distance = address - prevaddress;
    if (distance == 7)
        m_ui.ds->setText(QStringLiteral("vorn"));
    if (distance == 2)
        m_ui.ds->setText(QStringLiteral("sprite"));
    // 3 to 6 leave the label as the entry loaded before left it.
    if (distance < 2 || distance > 7)
        m_ui.ds->setText(QStringLiteral("possible vorn"));
    address = prevaddress;
    prevaddress = 0;
}
