/*
 * Filters the events of each watched box: a ShortcutOverride for a listed key combination is
 * ignored and stopped there, so Qt goes on to the shortcut.
 */
#include "platform/shortcut_pass.h"

#include <QKeyEvent>
#include <QWidget>

ShortcutPass::ShortcutPass(QList<QKeySequence> keys, QObject* parent)
    : QObject(parent)
    , m_keys(std::move(keys))
{
}

void ShortcutPass::watch(QWidget* box) { box->installEventFilter(this); }

bool ShortcutPass::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (const QKeySequence& wanted : m_keys) {
            if (wanted.matches(pressed) == QKeySequence::ExactMatch) {
                event->ignore(); // not the box's: let the shortcut fire
                // True keeps the event from the box, which could otherwise accept it and claim the
                // key.
                return true;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}
