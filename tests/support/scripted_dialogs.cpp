/*
 * Stands in for the modal boxes: each request is recorded first and then answered at once from the
 * front of its list, so a test must fill the lists before it triggers anything.
 */
#include "support/scripted_dialogs.h"

QString ScriptedDialogs::openFile(QWidget*, const QString& title, const QString& filter,
                                  const QString& defaultExtension)
{
    ++fileDialogs;
    fileTitle = title;
    fileFilter = filter;
    fileExtension = defaultExtension;
    if (fileAnswers.isEmpty()) {
        // A scripted empty answer returns the same empty text but is not counted here.
        ++unanswered;
        return {};
    }
    return fileAnswers.takeFirst();
}

QString ScriptedDialogs::input(QWidget*, const QString& prompt, const QString& title)
{
    inputs.append({prompt, title});
    if (inputAnswers.isEmpty()) {
        ++unanswered;
        return {};
    }
    return inputAnswers.takeFirst();
}

void ScriptedDialogs::message(QWidget*, const QString& text, const QString& title, MessageIcon icon)
{
    messages.append({text, title, icon});
    // Called after recording, so the callback finds its message in the list too.
    if (onMessage)
        onMessage(messages.constLast());
}

// The last file title, filter and extension stay, and so does onMessage.
void ScriptedDialogs::clear()
{
    fileAnswers.clear();
    inputAnswers.clear();
    fileDialogs = 0;
    inputs.clear();
    messages.clear();
    unanswered = 0;
}
