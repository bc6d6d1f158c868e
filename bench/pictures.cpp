// Loading a picture against the work it cannot avoid: one plain Qt decode of
// the file and one fill of an image of the decoded size, for bitmaps of each
// kind a picture folder may hold, at sizes that make the cost show.
// Run by hand: QT_QPA_PLATFORM=offscreen build/bin/bench_pictures [rounds]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>

#include "platform/pictures.h"
#include "support/bitmap_bytes.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Bitmap {
    const char* name;
    QByteArray bytes;
};

// Every row padded to four bytes, as plain bitmaps store them.
int rowBytes(int width, int bits) { return (width * bits + 31) / 32 * 4; }

QList<QRgb> palette(int colours)
{
    QList<QRgb> entries;
    for (int i = 0; i < colours; ++i)
        entries << qRgb(i * 255 / std::max(colours - 1, 1), (i * 97) & 0xff, 255 - (i * 53 & 0xff));
    return entries;
}

// Plain rows whose bytes follow the position, so no two rows are alike.
QByteArray plainPixels(int width, int height, int bits)
{
    const int stride = rowBytes(width, bits);
    QByteArray pixels(qsizetype(stride) * height, '\0');
    char* at = pixels.data();
    for (int y = 0; y < height; ++y, at += stride)
        for (int x = 0; x < stride; ++x)
            at[x] = char(x * 7 + y * 13 + (x * y >> 5));
    return pixels;
}

QByteArray plainBitmap(int side, int bits)
{
    return windowsBitmap(side, side, bits, kPlain, bits <= 8 ? palette(1 << bits) : QList<QRgb>(),
                         plainPixels(side, side, bits));
}

// A stream that names every pixel: runs of 1 to 64 pixels of changing colours,
// an end-of-line code after every row and the end-of-bitmap code last. A run of
// 4-bit pixels alternates two colours.
QByteArray fullRunLengthBitmap(int side, int bits)
{
    const int colours = 1 << bits;
    std::minstd_rand random(side + bits);
    QByteArray stream;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side;) {
            const int run = std::min<int>(1 + random() % 64, side - x);
            const int colour = int(random() % colours);
            stream.append(char(run));
            stream.append(char(bits == 8 ? colour : colour << 4 | (colour + 5) % colours));
            x += run;
        }
        stream.append("\0\0", 2);
    }
    stream.append("\0\1", 2);
    return windowsBitmap(side, side, bits, bits == 8 ? kRle8 : kRle4, palette(colours), stream,
                         quint32(stream.size()));
}

// A whole palette and then the end-of-bitmap code: every pixel undefined.
QByteArray emptyRunLengthBitmap(int side)
{
    return windowsBitmap(side, side, 8, kRle8, palette(256), QByteArray("\0\1", 2), 2);
}

// Bytes of the first and the middle row, so the work that made them cannot be
// left out (read raw: a filled image of palette format has no palette).
quint64 used(const QImage& image, const char* what)
{
    if (image.isNull())
        qFatal("%s gave no picture", what);
    return image.constScanLine(0)[0] + image.constScanLine(image.height() / 2)[image.bytesPerLine() / 2];
}

template <typename Work>
double bestMilliseconds(int rounds, Work work)
{
    double best = 1e12;
    for (int round = 0; round < rounds; ++round) {
        const Clock::time_point start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const int rounds = std::max(argc > 1 ? std::atoi(argv[1]) : 5, 1);
    QTemporaryDir folder;
    if (!folder.isValid())
        qFatal("cannot make a folder for the bench bitmaps");

    std::vector<Bitmap> bitmaps;
    bitmaps.push_back({"24-bit 4000x4000", plainBitmap(4000, 24)});
    bitmaps.push_back({"8-bit 2000x2000", plainBitmap(2000, 8)});
    bitmaps.push_back({"1-bit 5790x5790", plainBitmap(5790, 1)});
    bitmaps.push_back({"RLE8 2000x2000 full", fullRunLengthBitmap(2000, 8)});
    bitmaps.push_back({"RLE4 2000x2000 full", fullRunLengthBitmap(2000, 4)});
    bitmaps.push_back({"RLE8 5790x5790 empty", emptyRunLengthBitmap(5790)});

    quint64 sum = 0;
    double worst = 0;
    for (const Bitmap& bitmap : bitmaps) {
        const QString path = folder.filePath(QString::fromLatin1(bitmap.name) + QStringLiteral(".bmp"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bitmap.bytes) != bitmap.bytes.size())
            qFatal("cannot write %s", bitmap.name);
        file.close();

        const double load = bestMilliseconds(rounds, [&] { sum += used(loadPicture(path), "loadPicture"); });
        const double floor = bestMilliseconds(rounds, [&] {
            const QImage decoded = QImageReader(path).read();
            sum += used(decoded, "Qt's decoder");
            QImage filled(decoded.size(), decoded.format());
            filled.fill(0);
            sum += used(filled, "the fill");
        });
        const double ratio = load / floor;
        worst = std::max(worst, ratio);
        std::printf("%-21s %9lld bytes  loadPicture %8.2f ms  floor %8.2f ms  ratio %.2f\n", bitmap.name,
                    static_cast<long long>(bitmap.bytes.size()), load, floor, ratio);
    }
    if (sum == 1)
        std::puts(""); // keeps the pixels read
    std::printf("picture load / decode floor: %.2f\n", worst);
    return 0;
}
