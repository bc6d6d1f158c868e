#include "platform/pictures.h"

#include <cstring>

#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include "platform/files.h"

namespace {

// What a pixel that the bitmap leaves undefined shows: Qt's own colour for a
// palette entry that a bitmap lacks.
constexpr QRgb kUndefined = 0xff000000;

// Qt decodes a bitmap that holds less than its header says without complaint:
// the rows it could not read keep whatever memory held before, and a palette
// that the pixel data cuts off is read on from the pixels. Such a bitmap counts
// as no picture.
bool cutShortBitmap(QFile& file)
{
    const QByteArray head = file.read(50);
    if (head.size() < 26 || !head.startsWith("BM"))
        return false; // no bitmap: decoded by what it holds, or refused by Qt
    const auto u16 = [&head](int at) { return qFromLittleEndian<quint16>(head.constData() + at); };
    const auto u32 = [&head](int at) { return qFromLittleEndian<quint32>(head.constData() + at); };
    const qint64 dataOffset = u32(10);
    const quint32 headerSize = u32(14);
    qint64 width = 0;
    qint64 height = 0;
    int bits = 0;
    quint32 compression = 0;
    quint32 packedSize = 0;
    quint32 coloursUsed = 0;
    if (headerSize == 12) {
        width = u16(18);
        height = u16(20);
        bits = u16(24);
    } else if (head.size() == 50) {
        width = qAbs(qint64(qint32(u32(18))));
        height = qAbs(qint64(qint32(u32(22))));
        bits = u16(28);
        compression = u32(30);
        packedSize = u32(34);
        coloursUsed = u32(46);
    } else {
        return false; // the header itself is cut: Qt refuses it
    }
    // Qt reads the palette (or the bit masks after a short header) right after
    // the header, as long as the header says, wherever the pixel data begins.
    qint64 palette = 0;
    if (bits <= 8)
        palette = (coloursUsed ? coloursUsed : 1 << bits) * (headerSize == 12 ? 3 : 4);
    else if (compression == 3 && headerSize == 40)
        palette = 12;
    if (dataOffset < 14 + headerSize + palette)
        return true;
    const qint64 room = file.size() - dataOffset;
    if (room < 0)
        return true;
    // Plain rows (also with bit masks): each padded to four bytes.
    if (compression == 0 || compression == 3 || compression == 6) {
        const qint64 rowBytes = (width * bits + 31) / 32 * 4;
        return rowBytes > 0 && height > room / rowBytes;
    }
    // Packed rows: only the header tells their length.
    return packedSize > room;
}

// Decodes the file from its start into `image`. Given an image of the size and
// format Qt decodes to, Qt writes into it, so every pixel that the file leaves
// out keeps what `image` held; otherwise Qt's own image has no such promise.
QImage decodeInto(QFile& file, QImage image)
{
    if (!file.seek(0))
        return {};
    const uchar* const given = image.isNull() ? nullptr : image.constBits();
    QImageReader reader(&file);
    if (!reader.read(&image) || (given && image.constBits() != given))
        return {};
    return image;
}

QImage filled(const QImage& like, uint pixel)
{
    QImage image(like.size(), like.format());
    image.fill(pixel);
    return image;
}

bool samePixel(const QImage& a, const QImage& b, int x, int y)
{
    if (a.depth() < 8)
        return a.pixelIndex(x, y) == b.pixelIndex(x, y);
    const int bytes = a.depth() / 8;
    return std::memcmp(a.constScanLine(y) + x * bytes, b.constScanLine(y) + x * bytes, bytes) == 0;
}

// Qt paints a pixel that names an entry past the palette with whatever lies
// beyond the colour table.
void completePalette(QImage& image)
{
    const QImage::Format format = image.format();
    if (format != QImage::Format_Mono && format != QImage::Format_MonoLSB && format != QImage::Format_Indexed8)
        return;
    QList<QRgb> colours = image.colorTable();
    if (colours.size() < 1 << image.depth()) {
        colours.resize(1 << image.depth(), kUndefined);
        image.setColorTable(colours);
    }
}

// Decoded over two different fills, a pixel that the file defines comes out
// the same both times; one that it leaves undefined keeps its fill.
QImage definedPixels(QImage picture, const QImage& overOtherFill)
{
    completePalette(picture);
    const qsizetype rowBytes = qsizetype(picture.width()) * picture.depth() / 8;
    QImage shown;
    for (int y = 0; y < picture.height(); ++y) {
        if (picture.depth() >= 8
            && std::memcmp(picture.constScanLine(y), overOtherFill.constScanLine(y), rowBytes) == 0)
            continue;
        for (int x = 0; x < picture.width(); ++x) {
            if (samePixel(picture, overOtherFill, x, y))
                continue;
            if (shown.isNull())
                shown = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                          : QImage::Format_RGB32);
            shown.setPixel(x, y, kUndefined);
        }
    }
    return shown.isNull() ? picture : shown;
}

} // namespace

QImage loadPicture(const QString& path)
{
    // Only a plain file: reading a named pipe nobody writes would wait for good.
    if (path.isEmpty() || testFile(path).result != FileTest::Result::Exists)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || cutShortBitmap(file))
        return {};
    // RLE bitmaps may end early or jump over pixels, which Qt then leaves as it
    // found them. Decoding into images we filled ourselves leaves our fill
    // there instead; the first decoding tells which size and format to fill.
    const QImage decoded = decodeInto(file, QImage());
    if (decoded.isNull())
        return {};
    const QImage overZeros = decodeInto(file, filled(decoded, 0));
    const QImage overOnes = decodeInto(file, filled(decoded, ~0u));
    if (overZeros.isNull() || overOnes.isNull())
        return {};
    return definedPixels(overZeros, overOnes);
}
