#pragma once
// Every modal box the windows show goes through this interface, so tests can
// answer each one and read each message.

#include <QString>

class QWidget;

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
