#include "entry_window/entry_window.h"

entireen::entireen(rom::RomImage& image, Dialogs& dialogs)
    : QWidget(nullptr)
    , m_image(image)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("entireen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Edit Entire Entry"));
}
