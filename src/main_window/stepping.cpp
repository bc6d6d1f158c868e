// The Up and Down keys in the entry-number box, the two skip options and
// Edit Entire Entry.

#include <limits>

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>

#include "entry_window/entry_window.h"
#include "main_window/main_window.h"
#include "platform/dialogs.h"
#include "rom/entry_number.h"

void Main::stepping(const QKeyEvent* key)
{
    stepdown = false;
    if (m_ui.nm->text().isEmpty()) {
        m_ui.nm->setText(QStringLiteral("0"));
        // Selected, so that a digit typed next replaces it instead of following a stray zero.
        m_ui.nm->selectAll();
    }
    const bool up = key->key() == Qt::Key_Up;
    if (!up && key->key() != Qt::Key_Down)
        return;

    const std::optional<std::int16_t> number = rom::readEntryNumber(m_ui.nm->text().toStdString());
    if (!number) {
        report(QStringLiteral("Step"),
               QStringLiteral("%1 is not an entry number.\nType a whole number from 0 to 1279.")
                   .arg(quoted(m_ui.nm->text())));
        return;
    }
    const int next = *number + (up ? 1 : -1);
    if (next > std::numeric_limits<std::int16_t>::max() || next < std::numeric_limits<std::int16_t>::min()) {
        report(QStringLiteral("Step"),
               QStringLiteral("The entry number cannot go %1 %2.\nType a whole number from 0 to 1279.")
                   .arg(up ? QStringLiteral("above") : QStringLiteral("below"))
                   .arg(*number));
        return;
    }
    m_ui.nm->setText(QString::fromStdString(rom::entryNumberText(next)));
    if (!up)
        stepdown = true;
    if (romopen)
        loadEntry();
}

void Main::switchSpriteOption() { ignoresprites = m_ui.igsprts->isChecked(); }

void Main::switchPictureOption() { ignorepics = m_ui.igpics->isChecked(); }

void Main::editEntireEntry()
{
    if (!romopen)
        return;
    // A closed window only waits for its deletion: treat it as gone.
    if (m_entryWindow && m_entryWindow->isVisible()) {
        m_entryWindow->raise();
        m_entryWindow->activateWindow();
    } else {
        m_entryWindow = new entireen(m_image, m_dialogs);
        m_entryWindow->show();
    }
    loadEntry();
}
