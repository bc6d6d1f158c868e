#pragma once

#include <QImage>
#include <QString>

// A null image when the file is missing or is no picture Qt can decode.
QImage loadPicture(const QString& path);
