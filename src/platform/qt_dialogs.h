/*
 * Answers the program's requests for a file name, a text or a message with modal Qt dialogs;
 * cancelling gives an empty string.
 */
#pragma once

#include "platform/dialogs.h"

class QtDialogs final : public Dialogs {
public:
    QString openFile(QWidget* parent, const QString& title, const QString& filter,
                     const QString& defaultExtension) override;
    QString input(QWidget* parent, const QString& prompt, const QString& title) override;
    void message(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) override;
};
