// Handing the entry's pictures to the full-size picture window.

#include <QLineEdit>

#include "main_window/main_window.h"
#include "picture_window/picture_window.h"
#include "rom/entry_number.h"

namespace {

fullopen& pictureWindow(QPointer<fullopen>& window)
{
    // A closed window only waits for its deletion: the next showing creates
    // the window anew, with both paths empty.
    if (!window || !window->isVisible())
        window = new fullopen;
    return *window;
}

// A new window paints now, before it appears; an open one only comes to the
// front, and its next tick paints the new path.
void present(fullopen& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

void Main::destfull()
{
    const QString path = pictureForHandover(kDestination);
    fullopen& window = pictureWindow(m_pictureWindow);
    window.setDestinationPath(path);
    present(window);
}

void Main::locfull()
{
    const QString path = pictureForHandover(kLocation);
    fullopen& window = pictureWindow(m_pictureWindow);
    window.setLocationPath(path);
    present(window);
}

QString Main::pictureForHandover(const QString& folder)
{
    // Typed text names a file only as a plain entry number: no pattern and
    // no way out of the picture folder.
    const QString text = m_ui.nm->text();
    if (rom::readEntryNumber(text.toStdString())) {
        const QString path = entryPicturePath(folder, text);
        if (FileExists(path))
            return path;
    }
    return placeholderPath(folder);
}
