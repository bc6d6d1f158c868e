#pragma once
// Bitmap files written field by field, so that every header field and every
// byte of the pixel data is the caller's: palettes cut short, run-length
// streams that end early or skip pixels, sizes no image tool would pick.

#include <QByteArray>
#include <QList>
#include <QRgb>

constexpr quint32 kPlain = 0;
constexpr quint32 kRle8 = 1;
constexpr quint32 kRle4 = 2;
constexpr quint32 kBitFields = 3;

// A 40-byte header whose colour count is the palette's length, or 0 for a
// palette the header leaves to the bit depth.
QByteArray windowsBitmap(int width, int height, int bits, quint32 compression, const QList<QRgb>& palette,
                         const QByteArray& pixels, quint32 packedSize = 0, bool countColours = true);

// The 12-byte header of OS/2 and early Windows: a palette of three-byte entries.
QByteArray os2Bitmap(int width, int height, int bits, const QList<QRgb>& palette, const QByteArray& pixels);

// 32 bits a pixel with an alpha mask, as image tools write it: a version 4
// (108-byte) or version 5 (124-byte) header. Rows are given top first.
QByteArray alphaBitmap(quint32 headerSize, int width, const QList<QRgb>& argb);
