// Loading a bitmap and painting it into a box: pixels a bitmap leaves
// undefined, and pictures with an alpha channel.

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "picture_window/picture_window.h"
#include "platform/picture_box.h"
#include "platform/pictures.h"
#include "support/bitmap_bytes.h"
#include "support/main_session.h"

namespace {

// The same bitmap with another pixel offset in its file header.
QByteArray pixelsAt(quint32 offset, QByteArray bitmap)
{
    qToLittleEndian(offset, bitmap.data() + 10);
    return bitmap;
}

const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QRgb kUndefined = qRgb(0, 0, 0);
const QList<QRgb> kRedGreen{kRed, kGreen};

// Red, green and 254 greys: a pixel left as the decoder found it names one of
// them and shows grey, where past a shorter palette it might happen to show black.
QList<QRgb> fullPalette()
{
    QList<QRgb> palette(256, qRgb(128, 128, 128));
    palette[0] = kRed;
    palette[1] = kGreen;
    return palette;
}

// One letter a pixel, rows top first, split by "/": R, G and B for the
// fixtures' colours, K for black, W for white, ? for anything else.
QString letters(const QImage& canvas)
{
    QString text;
    for (int y = 0; y < canvas.height(); ++y) {
        if (y > 0)
            text += u'/';
        for (int x = 0; x < canvas.width(); ++x) {
            switch (canvas.pixel(x, y) & 0xffffff) {
            case 0xff0000: text += u'R'; break;
            case 0x00ff00: text += u'G'; break;
            case 0x0000ff: text += u'B'; break;
            case 0x000000: text += u'K'; break;
            case 0xffffff: text += u'W'; break;
            default: text += u'?';
            }
        }
    }
    return text;
}

QString white(QSize size)
{
    return QStringList(size.height(), QString(size.width(), u'W')).join(u'/');
}

// The box's canvas after `earlier` and then the bitmap are painted into it,
// each 1:1 at the picture's own size, while the heap hands out memory filled
// with `pattern`: a pixel taken from memory that nobody wrote follows the pattern.
// (Under AddressSanitizer the pattern has no effect and the heap has one fill.)
QImage shownUnder(int pattern, const QString& path, QSize size, const QImage& earlier = {})
{
    PictureBox box(nullptr, false);
    box.resize(size);
    if (!earlier.isNull())
        box.paintPicture(earlier, size);
#ifdef __GLIBC__
    mallopt(M_PERTURB, pattern);
#endif
    box.paintPicture(loadPicture(path), size);
#ifdef __GLIBC__
    mallopt(M_PERTURB, 0);
#endif
    return box.canvas().copy();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void undefinedPixels_data();
    void undefinedPixels();
    void alphaIsCopiedNotBlended_data();
    void alphaIsCopiedNotBlended();
    void largeBoxesAlike();

private:
    QTemporaryDir m_dir;
};

void PicturesTest::undefinedPixels_data()
{
    QTest::addColumn<QByteArray>("bitmap");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("shown");

    // Palette: 0 red, 1 green. A pixel the file leaves undefined shows black;
    // a bitmap that holds less than its header says shows as no picture, white.
    const QSize small(4, 2);
    const QString none = white(small);
    const auto rle = [small](quint32 compression, const char* data, int size, quint32 packedSize,
                             const QList<QRgb>& palette = fullPalette()) {
        return windowsBitmap(small.width(), small.height(), compression == kRle8 ? 8 : 4, compression, palette,
                             QByteArray(data, size), packedSize);
    };
    // Bottom row first: four green, then the end of the bitmap.
    QTest::newRow("RLE8 early end") << rle(kRle8, "\x04\x01\x00\x01", 4, 4) << small << "KKKK/GGGG";
    // Red at the bottom left, a jump of 2 right and 1 up, green, the end.
    QTest::newRow("RLE8 delta") << rle(kRle8, "\x01\x00\x00\x02\x02\x01\x01\x01\x00\x01", 10, 10) << small
                                  << "KKKG/RKKK";
    QTest::newRow("RLE8 cut short") << rle(kRle8, "\x04\x01", 2, 8) << small << none;
    QTest::newRow("RLE8 cut short, no size in the header") << rle(kRle8, "\x04\x01", 2, 0) << small << "KKKK/GGGG";
    QTest::newRow("RLE4 early end") << rle(kRle4, "\x04\x01\x00\x01", 4, 4) << small << "KKKK/RGRG";
    QTest::newRow("RLE4 delta") << rle(kRle4, "\x01\x10\x00\x02\x02\x01\x01\x00\x00\x01", 10, 10) << small
                                  << "KKKR/GKKK";
    QTest::newRow("RLE4 cut short") << rle(kRle4, "\x04\x01", 2, 8) << small << none;
    QTest::newRow("RLE4 cut short, no size in the header") << rle(kRle4, "\x04\x01", 2, 0) << small << "KKKK/RGRG";
    // The file ends inside a run: only the pixels whose colour it gives show one.
    // Palette: 0 white, 1 red, 2 green, 3 blue.
    const QList<QRgb> wrgb{qRgb(255, 255, 255), kRed, kGreen, kBlue};
    QTest::newRow("RLE8 run count without its colour")
        << rle(kRle8, "\x04\x01\x00\x00\x04", 5, 5, wrgb) << small << "KKKK/RRRR";
    QTest::newRow("RLE8 nothing but a run count") << rle(kRle8, "\x04", 1, 1, wrgb) << small << "KKKK/KKKK";
    QTest::newRow("RLE4 run count without its colours")
        << rle(kRle4, "\x04\x12\x00\x00\x04", 5, 5, wrgb) << small << "KKKK/RGRG";
    QTest::newRow("RLE4 absolute run cut short")
        << rle(kRle4, "\x04\x12\x00\x00\x00\x03\x12", 7, 7, wrgb) << small << "RGKK/RGRG";
    QTest::newRow("RLE8 absolute run cut short")
        << rle(kRle8, "\x00\x03\x01\x02", 4, 4, wrgb) << small << "KKKK/RGKK";
    // A run longer than its row ends at the row's end; the stream goes on above it.
    QTest::newRow("RLE8 run past the row's end")
        << rle(kRle8, "\x06\x01\x00\x00\x02\x03", 6, 6, wrgb) << small << "BBKK/RRRR";

    // Two palette entries, pixels that name entries 2, 7, 128 and 255.
    const QByteArray indices("\x00\x01\x02\xff" "\x01\x00\x80\x07", 8);
    QTest::newRow("8-bit, indices past the palette")
        << windowsBitmap(4, 2, 8, kPlain, kRedGreen, indices) << small << "GRKK/RGKK";
    // A header that leaves the palette to the bit depth promises 256 entries;
    // with two, the pixel data begins where the palette should go on.
    // Tall enough that Qt, reading the whole palette, still finds rows to read.
    const QSize tall(4, 300);
    QByteArray rows;
    for (int i = 0; i < tall.width() * tall.height(); ++i)
        rows.append(char(i % 2));
    QTest::newRow("OS/2 8-bit, two palette entries")
        << os2Bitmap(tall.width(), tall.height(), 8, kRedGreen, rows) << tall << white(tall);
    QTest::newRow("8-bit, two palette entries, none counted")
        << windowsBitmap(tall.width(), tall.height(), 8, kPlain, kRedGreen, rows, 0, false) << tall << white(tall);
    // One that holds its whole palette shows as drawn.
    QTest::newRow("OS/2 1-bit, full palette")
        << os2Bitmap(4, 2, 1, kRedGreen, QByteArray("\xa0\0\0\0\x50\0\0\0", 8)) << small << "RGRG/GRGR";
    // Every one of 256 palette entries named, and a row the stream never reaches.
    QByteArray everyIndex;
    QStringList everyIndexShown{QString(16, u'K')};
    for (int row = 0; row < 16; ++row) {
        everyIndex.append("\x00\x10", 2);
        for (int x = 0; x < 16; ++x)
            everyIndex.append(char(row * 16 + x));
        everyIndex.append("\x00\x00", 2);
        everyIndexShown.insert(1, row == 0 ? QStringLiteral("RG") + QString(14, u'?') : QString(16, u'?'));
    }
    everyIndex.append("\x00\x01", 2);
    QTest::newRow("RLE8 naming all 256 entries, a row short")
        << windowsBitmap(16, 17, 8, kRle8, fullPalette(), everyIndex, quint32(everyIndex.size())) << QSize(16, 17)
        << everyIndexShown.join(u'/');
    // A pixel offset inside the header or palette: the pixels follow the palette.
    QTest::newRow("1-bit, pixel offset 0")
        << pixelsAt(0, windowsBitmap(4, 2, 1, kPlain, kRedGreen, QByteArray("\xa0\0\0\0\x50\0\0\0", 8)))
        << small << "RGRG/GRGR";
    QTest::newRow("RLE8, pixel offset inside the palette")
        << pixelsAt(60, rle(kRle8, "\x04\x01\x00\x00\x04\x00", 6, 6)) << small << "RRRR/GGGG";
}

void PicturesTest::undefinedPixels()
{
    QFETCH(QByteArray, bitmap);
    QFETCH(QSize, size);
    QFETCH(QString, shown);
    const QString path = m_dir.filePath(QStringLiteral("picture.bmp"));
    writeFile(path, bitmap);
    for (const int pattern : {0x55, 0xaa})
        QCOMPARE(letters(shownUnder(pattern, path, size)), shown);
}

void PicturesTest::alphaIsCopiedNotBlended_data()
{
    QTest::addColumn<QByteArray>("bitmap");
    QTest::addColumn<QString>("shown");
    // The colour channels are copied as they stand, whatever the alpha says.
    QTest::newRow("fully transparent, version 5 header")
        << alphaBitmap(124, 2, {0x00ff0000, 0x000000ff, 0x000000ff, 0x00ff0000}) << "RB/BR";
    QTest::newRow("half transparent, version 4 header")
        << alphaBitmap(108, 2, {0x80ff0000, 0x800000ff, 0x800000ff, 0x80ff0000}) << "RB/BR";
    QTest::newRow("opaque") << alphaBitmap(124, 2, {0xffff0000, 0xff0000ff, 0xff0000ff, 0xffff0000}) << "RB/BR";
}

void PicturesTest::alphaIsCopiedNotBlended()
{
    QFETCH(QByteArray, bitmap);
    QFETCH(QString, shown);
    const QString path = m_dir.filePath(QStringLiteral("alpha.bmp"));
    writeFile(path, bitmap);
    // The previous entry's picture must not show through.
    QImage earlier(2, 2, QImage::Format_RGB32);
    earlier.fill(kGreen);
    for (const int pattern : {0x55, 0xaa})
        QCOMPARE(letters(shownUnder(pattern, path, QSize(2, 2), earlier)), shown);
    // Stretched, as every box paints: still a plain copy.
    PictureBox box(nullptr, false);
    box.resize(20, 20);
    box.paintPicture(earlier, QSize(20, 20));
    box.paintPicture(loadPicture(path), QSize(20, 20));
    QCOMPARE(box.canvas().pixel(2, 2) & 0xffffff, kRed & 0xffffff);
    QCOMPARE(box.canvas().pixel(17, 2) & 0xffffff, kBlue & 0xffffff);
}

void PicturesTest::largeBoxesAlike()
{
    // The full-size window paints over what the last tick left, like the main window.
    const QString location = m_dir.filePath(QStringLiteral("location.bmp"));
    const QString destination = m_dir.filePath(QStringLiteral("destination.bmp"));
    writeBitmap(location, Qt::green);
    writeBitmap(destination, Qt::green);
    fullopen window;
    window.setLocationPath(location);
    window.setDestinationPath(destination);
    window.show();
    writeFile(location, windowsBitmap(4, 2, 8, kRle8, fullPalette(), QByteArray("\x04\x01\x00\x01", 4), 4));
    writeFile(destination, alphaBitmap(124, 2, {0x00ff0000, 0x000000ff, 0x000000ff, 0x00ff0000}));
    tick(&window);

    const QImage& left = childOf<PictureBox>(&window, "fullpic")->canvas();
    QCOMPARE(left.pixel(10, 10), kUndefined);
    QCOMPARE(left.pixel(10, left.height() - 10), kGreen);
    const QImage& right = childOf<PictureBox>(&window, "fullpic1")->canvas();
    QCOMPARE(right.pixel(10, 10), kRed);
    QCOMPARE(right.pixel(right.width() - 10, 10), kBlue);
}

QTEST_MAIN(PicturesTest)
#include "test_pictures.moc"
