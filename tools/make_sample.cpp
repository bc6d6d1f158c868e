// make_sample <folder>: writes a synthetic image, <folder>/sample.smc, and a
// few pictures for it in <folder>/Location and <folder>/Destination, so that
// a newcomer has something to open. The output is the same on every run.

#include <cstdint>
#include <cstdio>

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>

#include "rom/layout.h"

namespace {

constexpr std::int64_t kImageSize = 0x400000; // 4 MiB of HiROM after the header
// The records lie well away from the header, the check byte, the standard
// record and the table.
constexpr std::int32_t kFirstRecord = 0xE00000;

// The distance from each entry's record to the next one's, by entry number
// mod 10: "vorn" (7), "sprite" (2), distances 3 to 6 that keep the kind shown
// before, "possible vorn" (9), and 0 for two entries sharing one record.
constexpr std::int32_t kDistances[10] = {7, 7, 2, 2, 5, 7, 9, 3, 7, 0};
// This entry points back at entry 0's record: a negative distance before it.
constexpr int kSharesEntry0 = 640;

// Entry 0 has both pictures, so it is what a newcomer sees first; none of
// these is a sprite entry, so the two options, both on at start, stop at each.
const QList<int> kLocationPictures = {0, 1, 8, 11, 15, 20};
const QList<int> kDestinationPictures = {0, 5, 8, 11, 20};

// Slot n's address; n = 1280 gives the three bytes after the table.
std::int32_t entryAddress(int n)
{
    if (n == kSharesEntry0)
        return kFirstRecord;
    std::int32_t address = kFirstRecord;
    for (int k = 0; k < n; ++k)
        address += kDistances[k % 10];
    return address;
}

rom::RecordBytes entryRecord(int n)
{
    const auto low = static_cast<std::uint8_t>(n & 0xFF);
    const auto high = static_cast<std::uint8_t>(n >> 8);
    return {0x80, high, low,
            low, static_cast<std::uint8_t>(0x20 + high),                  // location
            static_cast<std::uint8_t>(n * 37 + 0x15), static_cast<std::uint8_t>(0x40 + n % 16), // destination
            0xFF, 0x00};
}

QByteArray makeImage()
{
    QByteArray file(rom::kHeaderSize + kImageSize, '\0');
    auto put = [&file](std::int32_t offset, std::uint8_t value) { file[offset] = static_cast<char>(value); };
    put(rom::kCheckOffset, rom::kCheckByte);

    // Records written in entry order; where records overlap (distances below
    // nine) the later one's bytes win, as they would in a real table.
    for (int n = 0; n <= rom::kEntryCount; ++n) {
        const std::int32_t address = entryAddress(n);
        for (int k = 0; k < 3; ++k)
            put(rom::slotOffset(n) + k, static_cast<std::uint8_t>(address >> (8 * k)));
        if (n == kSharesEntry0 || n == rom::kEntryCount)
            continue;
        const rom::RecordBytes record = entryRecord(n);
        for (int k = 0; k < rom::kRecordLength; ++k)
            put(rom::recordOffset(address) + k, record[k]);
    }
    return file;
}

QImage makePicture(int entry, const QColor& colour, const QString& what)
{
    QImage image(256, 223, QImage::Format_RGB888);
    image.fill(colour);
    QPainter painter(&image);
    // A frame and a diagonal, so the picture shows something even without fonts.
    painter.setPen(QPen(colour.darker(180), 6));
    painter.drawRect(image.rect().adjusted(3, 3, -3, -3));
    painter.drawLine(0, image.height(), image.width(), 0);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(96);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(image.rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, QString::number(entry));
    font.setPixelSize(24);
    painter.setFont(font);
    painter.drawText(image.rect().adjusted(0, 0, 0, -16), Qt::AlignHCenter | Qt::AlignBottom, what);
    return image;
}

bool writePictures(const QDir& folder, const QString& name, const QColor& colour, const QList<int>& entries)
{
    if (!folder.mkpath(name)) {
        std::fprintf(stderr, "make_sample: cannot make the folder %s\n", qPrintable(folder.filePath(name)));
        return false;
    }
    for (int entry : entries) {
        const QString path = folder.filePath(name + '/' + QString::number(entry) + ".bmp");
        // Pictures that are already there are the user's: keep them.
        if (QFile::exists(path))
            continue;
        if (!makePicture(entry, colour, name).save(path, "BMP")) {
            std::fprintf(stderr, "make_sample: cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    // Drawing into images needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample <folder>\n"
                             "writes <folder>/sample.smc and a few pictures in <folder>/Location and "
                             "<folder>/Destination\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make_sample: cannot make the folder %s\n", argv[1]);
        return 1;
    }

    const QString path = folder.filePath(QStringLiteral("sample.smc"));
    QFile file(path);
    const QByteArray image = makeImage();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(image) != image.size() ||
        !file.flush()) {
        std::fprintf(stderr, "make_sample: cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
        return 1;
    }
    file.close();
    if (!writePictures(folder, QStringLiteral("Location"), QColor(40, 110, 60), kLocationPictures) ||
        !writePictures(folder, QStringLiteral("Destination"), QColor(50, 70, 150), kDestinationPictures))
        return 1;
    std::printf("Wrote %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return 0;
}
