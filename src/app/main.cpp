#include <QApplication>

#include "main_window/main_window.h"
#include "platform/files.h"
#include "platform/qt_dialogs.h"
#include "rom/rom_image.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The one open image; it outlives every window, and the process ends with the last one.
    rom::RomImage image;
    QtDialogs dialogs;
    auto* window = new Main(image, dialogs, programFolder());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return app.exec();
}
