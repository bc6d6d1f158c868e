/*
 * Drives the main window as a user would, through its named controls. The constructor shows the
 * window over a temporary folder; open() scripts the file dialog's answer and triggers the load
 * action, after which load(), click() and key() act on the window. Lookups by name stop the test
 * when a control is missing, except that text() tries a line edit before a label.
 */
#include "support/main_session.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

MainSession::MainSession(rom::FileCalls calls)
    : image(std::move(calls))
{
    window = std::make_unique<Main>(image, dialogs, folder.path());
    window->show();
    window->activateWindow();
    // Without an active window there is no focus widget, and key() falls back to the main window.
    if (!QTest::qWaitForWindowActive(window.get()))
        qWarning("the main window did not become active");
}

MainSession::~MainSession()
{
    // The window was built on the image, the dialogs and the folder, so it goes before those
    // members do.
    window.reset();
    // The other windows have no owner; they go with the session.
    QList<QPointer<QWidget>> others;
    // Deleting one window may delete another in the list; its QPointer then turns null, and
    // deleting null does nothing.
    for (QWidget* widget : QApplication::topLevelWidgets())
        others.append(widget);
    for (const QPointer<QWidget>& widget : others)
        delete widget.data();
}

QString MainSession::text(const char* name) const
{
    if (auto* line = window->findChild<QLineEdit*>(QString::fromLatin1(name)))
        return line->text();
    return label(name)->text();
}

void MainSession::open(const ImageBuilder& builder, const QString& path)
{
    // The answer has to be queued before the trigger, because the dialog is asked for while the
    // action runs.
    dialogs.fileAnswers.append(builder.write(path.isEmpty() ? folder.romPath() : path));
    item("load")->trigger();
}

void MainSession::load(const QString& entryText)
{
    box("nm")->setText(entryText);
    click("loade");
}

void MainSession::key(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target ? target : window.get(), key, modifiers);
}

void MainSession::click(const char* buttonName) { QTest::mouseClick(button(buttonName), Qt::LeftButton); }

void MainSession::optionsOff()
{
    for (const char* name : {"igsprts", "igpics"}) {
        // trigger() toggles the option, so one that is already off must be left alone.
        if (item(name)->isChecked())
            item(name)->trigger();
    }
}

QWidget* shownWindow(const char* objectName)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(objectName) && widget->isVisible())
            return widget;
    }
    return nullptr;
}

void tick(QWidget* pictureWindow)
{
    // Invoking the signal by name emits it, and directly connected slots have run by the time this
    // returns.
    QMetaObject::invokeMethod(childOf<QTimer>(pictureWindow, "Timer1"), "timeout");
}
