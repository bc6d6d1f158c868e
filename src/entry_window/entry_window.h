#pragma once
// The whole-entry window: all nine bytes of any entry's record.

#include <QWidget>

namespace rom {
class RomImage;
}
class Dialogs;

class entireen : public QWidget {
    Q_OBJECT
public:
    // No parent: the window stays open when the main window closes.
    entireen(rom::RomImage& image, Dialogs& dialogs);

private:
    rom::RomImage& m_image;
    Dialogs& m_dialogs;
};
