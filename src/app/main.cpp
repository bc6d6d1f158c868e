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
    const int status = app.exec();
    // The last chance to tell that the bytes written may not all be on disk.
    if (const std::string failure = image.close(); !failure.empty())
        dialogs.message(nullptr, QString::fromStdString(failure), QStringLiteral("Vorn Editor"),
                        MessageIcon::Exclamation);
    return status;
}
