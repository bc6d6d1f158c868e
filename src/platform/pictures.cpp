#include "platform/pictures.h"

QImage loadPicture(const QString& path)
{
    if (path.isEmpty())
        return {};
    return QImage(path);
}
