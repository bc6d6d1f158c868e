/*
 * Builds whole bitmap files in memory, with every number little-endian. Each public function first
 * fills an info block (header, then palette or masks) and then hands it with the pixel data to
 * bitmapFile, which can only work out its sizes and offsets once that block is complete. Nothing
 * is checked against anything else, so a header may contradict its palette or pixels. Except in
 * alphaBitmap, the caller supplies the pixel bytes ready made, row order and padding included.
 */
#include "support/bitmap_bytes.h"

#include <QtEndian>

namespace {

void put16(QByteArray& bytes, quint16 value)
{
    char field[2];
    qToLittleEndian(value, field);
    bytes.append(field, 2);
}

void put32(QByteArray& bytes, quint32 value)
{
    char field[4];
    qToLittleEndian(value, field);
    bytes.append(field, 4);
}

// The file header in front of an info header (with its palette or masks) and the pixel data.
QByteArray bitmapFile(const QByteArray& info, const QByteArray& pixels)
{
    QByteArray file("BM");
    // The 14 bytes are "BM" and three 32-bit fields. With a 40-byte header, two palette entries
    // and 8 pixel bytes, the file size is 14 + 48 + 8 = 70 and the pixels start at 62.
    put32(file, quint32(14 + info.size() + pixels.size()));
    put32(file, 0);
    put32(file, quint32(14 + info.size()));
    return file + info + pixels;
}

// Writes 40 bytes whatever headerSize says; a caller naming a larger header must append the rest
// itself. A negative height is stored in two's complement, which marks rows as running top to
// bottom.
void putInfoHeader(QByteArray& info, quint32 headerSize, int width, int height, int bits, quint32 compression,
                   quint32 packedSize, quint32 coloursUsed)
{
    put32(info, headerSize);
    put32(info, quint32(width));
    put32(info, quint32(height));
    put16(info, 1);
    put16(info, quint16(bits));
    put32(info, compression);
    put32(info, packedSize);
    put32(info, 2835); // 72 dpi
    put32(info, 2835);
    put32(info, coloursUsed);
    put32(info, 0);
}

} // namespace

QByteArray windowsBitmap(int width, int height, int bits, quint32 compression, const QList<QRgb>& palette,
                         const QByteArray& pixels, quint32 packedSize, bool countColours)
{
    QByteArray info;
    putInfoHeader(info, 40, width, height, bits, compression, packedSize,
                  countColours ? quint32(palette.size()) : 0);
    // The mask drops QRgb's alpha: opaque red 0xFFFF0000 becomes the bytes 00 00 FF 00.
    for (const QRgb colour : palette)
        put32(info, colour & 0xffffff); // blue, green, red, 0
    return bitmapFile(info, pixels);
}

QByteArray os2Bitmap(int width, int height, int bits, const QList<QRgb>& palette, const QByteArray& pixels)
{
    QByteArray info;
    // Width and height have only 16 bits each in this header, so larger values lose their upper
    // bits.
    put32(info, 12);
    put16(info, quint16(width));
    put16(info, quint16(height));
    put16(info, 1);
    put16(info, quint16(bits));
    for (const QRgb colour : palette) {
        info.append(char(qBlue(colour)));
        info.append(char(qGreen(colour)));
        info.append(char(qRed(colour)));
    }
    return bitmapFile(info, pixels);
}

// The width must not be 0, and argb must hold whole rows: the height is the quotient, so a
// remainder would be left out of the pixels yet counted in the packed size.
QByteArray alphaBitmap(quint32 headerSize, int width, const QList<QRgb>& argb)
{
    const int height = int(argb.size()) / width;
    QByteArray info;
    putInfoHeader(info, headerSize, width, height, 32, kBitFields, quint32(argb.size() * 4), 0);
    for (const quint32 mask : {0x00ff0000u, 0x0000ff00u, 0x000000ffu, 0xff000000u})
        put32(info, mask);
    put32(info, 0x73524742); // 'sRGB'
    // 40 header bytes, 16 of masks, 4 for the colour space and these 48 make 108; the 16 below
    // make 124.
    info.append(QByteArray(36 + 12, '\0')); // end points and gamma, unused with sRGB
    if (headerSize == 124)
        info.append(QByteArray(16, '\0')); // intent, profile, reserved
    QByteArray pixels;
    // A positive height means the bottom row is stored first, so the rows are walked backwards. At
    // four bytes a pixel no row needs padding.
    for (int row = height - 1; row >= 0; --row)
        for (int x = 0; x < width; ++x)
            put32(pixels, argb[row * width + x]);
    return bitmapFile(info, pixels);
}
