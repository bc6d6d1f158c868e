#pragma once
// Answers every modal box from a script and records every message.

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

#include "platform/dialogs.h"

struct ShownMessage {
    QString text;
    QString title;
    MessageIcon icon;
};

struct AskedInput {
    QString prompt;
    QString title;
};

class ScriptedDialogs final : public Dialogs {
public:
    QString openFile(QWidget* parent, const QString& title, const QString& filter,
                     const QString& defaultExtension) override;
    QString input(QWidget* parent, const QString& prompt, const QString& title) override;
    void message(QWidget* parent, const QString& text, const QString& title, MessageIcon icon) override;

    // Answers, taken from the front; an empty script answers as Cancel does.
    QStringList fileAnswers;
    QStringList inputAnswers;

    // What was asked and shown.
    int fileDialogs = 0;
    QString fileTitle, fileFilter, fileExtension;
    QList<AskedInput> inputs;
    QList<ShownMessage> messages;
    // Boxes asked for with nothing left in the script.
    int unanswered = 0;

    // Runs while a message is "open", to look at the window behind it.
    std::function<void(const ShownMessage&)> onMessage;

    void clear();
};
