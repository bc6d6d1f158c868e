#pragma once
// Every modal box the windows show goes through this interface, so tests can
// answer each one and read each message.

#include <QString>

class QWidget;

// What the user typed, in quotes, for a message; a long text is cut, with an
// ellipsis, so that the message box and its button stay on the screen.
inline QString quoted(const QString& typed)
{
    constexpr qsizetype kShown = 40;
    if (typed.size() <= kShown)
        return u'"' + typed + u'"';
    const qsizetype cut = typed.at(kShown - 1).isHighSurrogate() ? kShown - 1 : kShown;
    return u'"' + typed.left(cut) + QChar(0x2026) + u'"';
}

enum class MessageIcon { None, Exclamation, Critical, Information };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The chosen file name, or an empty one when the user cancels.
    virtual QString openFile(QWidget* parent, const QString& title, const QString& filter,
                             const QString& defaultExtension) = 0;
    // The typed text, or an empty one when the user cancels.
    virtual QString input(QWidget* parent, const QString& prompt, const QString& title) = 0;
    // A message with an OK button.
    virtual void message(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) = 0;
};
