#pragma once

#include <QImage>
#include <QString>

// A null image, shown as no picture, when the file is missing, is no plain
// file, is a bitmap that holds fewer bytes than its picture needs (rows or
// palette cut short, or a run-length stream shorter than its header says), or
// is a picture Qt cannot decode. Pixels that the file leaves undefined (skipped
// or not reached by its run-length codes, also a run it ends inside, or naming
// an entry past its palette) are black.
QImage loadPicture(const QString& path);
