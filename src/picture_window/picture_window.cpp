#include "picture_window/picture_window.h"

fullopen::fullopen()
    : QWidget(nullptr)
{
    setObjectName(QStringLiteral("fullopen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Full Size Picture"));
}
