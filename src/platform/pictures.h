#pragma once

#include <QImage>
#include <QString>

// A null image when the file is missing, is no plain file, is a bitmap that
// holds less than its header says (rows or palette cut short), or is no picture
// Qt can decode. Pixels that the file leaves undefined (skipped or not reached
// by its run-length codes, or naming an entry past its palette) are black.
QImage loadPicture(const QString& path);
