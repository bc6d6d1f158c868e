// The kind rule: an entry's kind follows from the distance between its record
// address and the next slot's.

#include <QLabel>

#include "main_window/main_window.h"

void Main::vornsprite(const rom::SlotBytes& next)
{
    prevaddress = address;
    address = rom::slotAddress(next);
    const std::int32_t distance = address - prevaddress;
    if (distance == 7)
        m_held.set(m_ui.ds, QStringLiteral("vorn"));
    if (distance == 2)
        m_held.set(m_ui.ds, QStringLiteral("sprite"));
    // 3 to 6 leave the label as the entry loaded before left it.
    if (distance < 2 || distance > 7)
        m_held.set(m_ui.ds, QStringLiteral("possible vorn"));
    address = prevaddress;
    prevaddress = 0;
}
