#pragma once
// One main window over a temporary program folder and a scripted dialog
// layer, with the controls found by their names.

#include <memory>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "main_window/main_window.h"
#include "platform/picture_box.h"
#include "rom/rom_image.h"
#include "support/image_builder.h"
#include "support/program_folder.h"
#include "support/scripted_dialogs.h"

// A control of any window by its name; the test stops when there is none.
template <typename T>
T* childOf(const QWidget* window, const char* name)
{
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control named %s", name);
    return found;
}

// The visible top-level window of that name, or none.
QWidget* shownWindow(const char* objectName);

// One tick of the picture window's timer, without waiting for it.
void tick(QWidget* pictureWindow);

class MainSession {
public:
    // The calls are the image's, for faults no real file system can stage.
    explicit MainSession(rom::FileCalls calls = {});
    ~MainSession();

    template <typename T>
    T* find(const char* name) const
    {
        return childOf<T>(window.get(), name);
    }
    QLineEdit* box(const char* name) const { return find<QLineEdit>(name); }
    QLabel* label(const char* name) const { return find<QLabel>(name); }
    QPushButton* button(const char* name) const { return find<QPushButton>(name); }
    QAction* item(const char* name) const { return find<QAction>(name); }
    PictureBox* picture(const char* name) const { return find<PictureBox>(name); }
    QString text(const char* name) const;

    // Writes the image as the test image, or at `path`, and opens it through Load ROM.
    void open(const ImageBuilder& image, const QString& path = {});
    // Types into nm and presses Load entry.
    void load(const QString& entryText);
    // A key as the keyboard sends it: to whatever has the focus.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void click(const char* buttonName);
    // Both skip options off, so Load entry stays on the entry named.
    void optionsOff();

    ProgramFolder folder;
    rom::RomImage image;
    ScriptedDialogs dialogs;
    std::unique_ptr<Main> window;
};
