#pragma once

#include <QImage>
#include <QString>

// A null image when the file is missing, is no plain file, is a bitmap cut
// short, or is no picture Qt can decode.
QImage loadPicture(const QString& path);
