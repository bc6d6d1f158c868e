#include "platform/pictures.h"

#include <climits>
#include <optional>

#include <QFile>
#include <QImageIOHandler>
#include <QImageReader>
#include <QtEndian>

#include "platform/files.h"
#include "platform/run_length.h"

namespace {

// What a pixel that the bitmap leaves undefined shows: Qt's own colour for a
// palette entry that a bitmap lacks.
constexpr QRgb kUndefined = 0xff000000;

constexpr quint32 kPlain = 0;
constexpr quint32 kRle8 = 1;
constexpr quint32 kRle4 = 2;
constexpr quint32 kBitFields = 3;

// A bitmap's layout as Qt's reader takes it, every size in 64 bits.
struct Layout {
    qint64 width = 0;
    qint64 height = 0;
    bool topDown = false;
    int bits = 0;
    quint32 compression = kPlain;
    qint64 packedSize = 0;
    qint64 colours = 0; // palette entries, none above 8 bits a pixel
    int entryBytes = 4;
    qint64 paletteAt = 0;
    qint64 pixelsAt = 0; // where Qt reads the first pixel from

    bool runLength() const { return compression == kRle8 || compression == kRle4; }
};

// The header as Qt reads it, or nothing for a bitmap Qt refuses.
std::optional<Layout> readLayout(const QByteArray& head)
{
    const auto u16 = [&head](int at) { return qFromLittleEndian<quint16>(head.constData() + at); };
    const auto u32 = [&head](int at) { return qFromLittleEndian<quint32>(head.constData() + at); };
    if (head.size() < 26)
        return std::nullopt;
    // Offsets past 2 GB mean one thing or another to Qt; neither names real pixels.
    const quint32 dataOffset = u32(10);
    const quint32 headerSize = u32(14);
    if (dataOffset > 0x7fffffff || headerSize > 0x7fffffff)
        return std::nullopt;
    Layout layout;
    int planes = 0;
    qint64 coloursUsed = 0;
    if (headerSize == 40 || headerSize == 64 || headerSize == 108 || headerSize == 124) {
        if (head.size() < 54)
            return std::nullopt;
        layout.width = qint32(u32(18));
        layout.height = qint32(u32(22));
        planes = u16(26);
        layout.bits = u16(28);
        layout.compression = u32(30);
        layout.packedSize = u32(34);
        coloursUsed = u32(46);
    } else {
        // Any other size: the fields of the early 12-byte header.
        layout.width = qint16(u16(18));
        layout.height = qint16(u16(20));
        planes = u16(22);
        layout.bits = u16(24);
    }
    const int bits = layout.bits;
    const quint32 compression = layout.compression;
    if (planes != 1 || (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return std::nullopt;
    if (!(compression == kPlain || (bits == 4 && compression == kRle4) || (bits == 8 && compression == kRle8)
          || ((bits == 16 || bits == 32) && compression == kBitFields)))
        return std::nullopt;
    if (layout.width <= 0 || layout.height == 0 || layout.height == qint64(INT_MIN)
        || layout.width * qAbs(layout.height) > qint64(16384) * 16384)
        return std::nullopt;
    layout.topDown = layout.height < 0;
    layout.height = qAbs(layout.height);

    layout.paletteAt = 14 + qint64(headerSize);
    qint64 palette = 0;
    if (bits <= 8) {
        layout.colours = coloursUsed ? coloursUsed : qint64(1) << bits;
        if (layout.colours > 256)
            return std::nullopt;
        layout.entryBytes = headerSize == 12 ? 3 : 4;
        palette = layout.colours * layout.entryBytes;
    } else if (compression == kBitFields && headerSize < 108) {
        palette = 12; // the three masks follow a short header
    }
    // A pixel offset inside the header or palette: Qt reads on where the palette ends.
    layout.pixelsAt = std::max(layout.paletteAt + palette, qint64(dataOffset));
    return layout;
}

// Qt decodes a bitmap that holds less than its header says without complaint:
// the rows it cannot read keep whatever memory held before.
bool holdsWholePicture(const Layout& layout, qint64 fileSize)
{
    const qint64 room = fileSize - layout.pixelsAt;
    if (room < 0)
        return false;
    if (layout.runLength())
        return layout.packedSize <= room; // only the header tells a run-length stream's length
    const qint64 rowBytes = (layout.width * layout.bits + 31) / 32 * 4;
    return layout.height <= room / rowBytes;
}

// A pixel that names an entry past the palette shows black, not whatever lies
// beyond the colour table.
void completePalette(QImage& image)
{
    if (image.depth() > 8)
        return;
    QList<QRgb> colours = image.colorTable();
    if (colours.size() < 1 << image.depth()) {
        colours.resize(1 << image.depth(), kUndefined);
        image.setColorTable(colours);
    }
}

// Plain rows, all present: Qt's decoder defines every pixel.
QImage plainPicture(QFile& file, const Layout& layout)
{
    if (!file.seek(0))
        return {};
    QImageReader reader(&file, "bmp");
    QImage image;
    if (!reader.read(&image) || image.size() != QSize(int(layout.width), int(layout.height)))
        return {};
    completePalette(image);
    return image;
}

// Qt's run-length decoder leaves skipped pixels as memory held them, and fills
// a run the file ends inside with a byte the file never gave; so the stream is
// read here, and every pixel it does not define is black.
QImage runLengthPicture(QFile& file, const Layout& layout)
{
    if (!file.seek(layout.paletteAt))
        return {};
    const QByteArray entries = file.read(layout.colours * layout.entryBytes);
    if (entries.size() != layout.colours * layout.entryBytes)
        return {};
    QList<QRgb> colours(256, kUndefined);
    for (qint64 k = 0; k < layout.colours; ++k) {
        const auto* entry = reinterpret_cast<const uchar*>(entries.constData()) + k * layout.entryBytes;
        colours[k] = qRgb(entry[2], entry[1], entry[0]);
    }

    QImage image;
    // The same limits as Qt's own decoding: a header may declare any size.
    if (!file.seek(layout.pixelsAt)
        || !QImageIOHandler::allocateImage(QSize(int(layout.width), int(layout.height)), QImage::Format_Indexed8,
                                           &image))
        return {};
    const RunLengthPixels pixels = decodeRunLength(file, layout.compression == kRle8 ? 8 : 4, layout.topDown, image);
    if (!pixels.undefined.empty()) {
        // Black from the palette: an entry that is black, or one no pixel names.
        qsizetype black = 0;
        while (black < colours.size() && colours[black] != kUndefined && pixels.used[std::size_t(black)])
            ++black;
        if (black == colours.size()) {
            // Every index names a colour: only a 32-bit image can show black too.
            fillSpans(image, layout.topDown, pixels.undefined, 0);
            image.setColorTable(colours);
            image = std::move(image).convertToFormat(QImage::Format_RGB32);
            fillSpans(image, layout.topDown, pixels.undefined, kUndefined);
            return image;
        }
        colours[black] = kUndefined;
        fillSpans(image, layout.topDown, pixels.undefined, uint(black));
    }
    image.setColorTable(colours);
    return image;
}

} // namespace

QImage loadPicture(const QString& path)
{
    // Only a plain file: reading a named pipe nobody writes would wait for good.
    if (path.isEmpty() || testFile(path).result != FileTest::Result::Exists)
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.peek(54);
    if (!head.startsWith("BM")) {
        // Another format, as Qt decodes it.
        QImageReader reader(&file);
        return reader.read();
    }
    const std::optional<Layout> layout = readLayout(head);
    if (!layout || !holdsWholePicture(*layout, file.size()))
        return {};
    if (layout->runLength())
        return runLengthPicture(file, *layout);
    return plainPicture(file, *layout);
}
