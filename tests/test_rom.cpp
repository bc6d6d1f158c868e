// The image file layer on its own: arithmetic, text forms and byte access.

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "rom/entry_number.h"
#include "rom/hex_text.h"
#include "rom/layout.h"
#include "rom/rom_image.h"
#include "support/image_builder.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace rom;

// Checks the number and text conversions by calling them directly, and the image layer by opening
// small files that ImageBuilder writes into a temporary folder. Qt Test calls the private slots
// one by one; a slot whose name ends in _data fills a table, and its partner then runs once for
// each row. The tests share no fields, so none depends on what another left behind. File tests act
// through RomImage, then read the file again by its path with fileBytes, so an expectation does
// not rest on the image's own reads alone. Failures are forced by a process limit, by renaming or
// removing files, or by substitute system calls handed over in FileCalls.
class RomTest : public QObject {
    Q_OBJECT
private slots:
    void arithmetic();
    void byteText_data();
    void byteText();
    void readings_data();
    void readings();
    void entryNumbers_data();
    void entryNumbers();
    void openNeverCreates();
    void byteAccess();
    void accessOutsideTheFile();
    void truncatedWhileOpen();
    void writeAllChecksFirst();
    void writeAllPutsBackOnAFailedWrite();
    void adjacentReads();
    void writeAllNeedsTheImageUnderItsName_data();
    void writeAllNeedsTheImageUnderItsName();
    void closeReportsAFailedFlush();
    void failedPutBackNamesWhatMayHaveChanged_data();
    void failedPutBackNamesWhatMayHaveChanged();
};

// Slots lie four bytes apart from 0x100200, and entry numbers are signed: 1279 gives 0x100200 +
// 0x13FC = 0x1015FC, while -1 steps back to 0x1001FC.
void RomTest::arithmetic()
{
    QCOMPARE(slotOffset(0), 0x100200);
    QCOMPARE(slotOffset(1279), 0x1015FC);
    QCOMPARE(slotOffset(1280), 0x101600);
    QCOMPARE(slotOffset(-1), 0x1001FC);
    QCOMPARE(slotOffset(32767), 0x1201FC);
    QCOMPARE(slotOffset(-32768), 0xE0200);
    // The slot holds its address lowest byte first, so 05 0A C3 reads as 0xC30A05, and the text
    // form shows the highest byte first.
    const SlotBytes slot{0x05, 0x0A, 0xC3};
    QCOMPARE(slotAddress(slot), 0xC30A05);
    QCOMPARE(QString::fromStdString(addressText(slot)), QStringLiteral("C30A05"));
    // A record's offset is its address less 0xC00000 plus 0x200: 0xC30A05 gives 0x30A05 + 0x200 =
    // 0x30C05.
    QCOMPARE(recordOffset(0xC30A05), 0x30C05);
    QCOMPARE(recordOffset(0xC00000), 0x200);
    QCOMPARE(recordOffset(0xFFFFFF), 0x4001FF);
    // The lowest address that still maps into a file. One less gives -1, and callers can tell such
    // an address by the negative result, since recordOffset does not throw here.
    QCOMPARE(recordOffset(0xBFFE00), 0);
    QVERIFY(recordOffset(0xBFFDFF) < 0);
    QVERIFY(recordOffset(slotAddress({0x34, 0x12, 0x00})) < 0);
    QCOMPARE(recordOffset(0xCF28CE), kStandardRecord);
    // Copy sources accept a narrower range than slotOffset, -8192 to 8191. Times four that is
    // -32768 to 32764, which still fits a signed 16-bit value; 8192 would give 32768. Numbers
    // outside yield an empty optional instead of a wrapped offset.
    QCOMPARE(copySourceSlotOffset(8191), std::optional<std::int32_t>(slotOffset(8191)));
    QCOMPARE(copySourceSlotOffset(-8192), std::optional<std::int32_t>(slotOffset(-8192)));
    QVERIFY(!copySourceSlotOffset(8192));
    QVERIFY(!copySourceSlotOffset(-8193));
}

void RomTest::byteText_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("twoDigit");
    QTest::newRow("0") << 0 << "0" << "00";
    QTest::newRow("0x0A") << 0x0A << "A" << "0A";
    // 0x0F and 0x10 sit on either side of the point where the two forms begin to agree: below 0x10
    // only twoDigitHex pads with a zero.
    QTest::newRow("0x0F") << 0x0F << "F" << "0F";
    QTest::newRow("0x10") << 0x10 << "10" << "10";
    QTest::newRow("0xFF") << 0xFF << "FF" << "FF";
}

void RomTest::byteText()
{
    QFETCH(int, byte);
    QFETCH(QString, plain);
    QFETCH(QString, twoDigit);
    QCOMPARE(QString::fromStdString(plainHex(static_cast<std::uint8_t>(byte))), plain);
    QCOMPARE(QString::fromStdString(twoDigitHex(static_cast<std::uint8_t>(byte))), twoDigit);
    QCOMPARE(QString::fromStdString(offsetText(0x100200)), QStringLiteral("100200"));
    QCOMPARE(QString::fromStdString(offsetText(0x200)), QStringLiteral("200"));
    QCOMPARE(QString::fromStdString(nineByteLine({0, 0x0A, 0x0F, 0x10, 0xFF, 1, 2, 3, 4})),
             QStringLiteral("00 0A 0F 10 FF 01 02 03 04"));
}

// Each text goes through two readers with different rules. The whole reading needs every character
// to be a hex digit and the value to be at most FF, however many zeros lead. The other looks at no
// more than the first two characters, so "0FF" is 0xFF to one and 0x0F to the other.
void RomTest::readings_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("whole"); // -1: refused
    QTest::addColumn<int>("firstTwo");
    QTest::newRow("empty") << "" << -1 << -1;
    QTest::newRow("one digit") << "A" << 0x0A << 0x0A;
    QTest::newRow("lower case") << "ff" << 0xFF << 0xFF;
    QTest::newRow("leading zeros") << "0FF" << 0xFF << 0x0F;
    QTest::newRow("two zeros and a digit") << "007" << 0x07 << 0x00;
    QTest::newRow("three digits") << "1FF" << -1 << 0x1F;
    QTest::newRow("above FF") << "100" << -1 << 0x10;
    // Text after the second character does not matter to readFirstTwo, but a bad second character
    // does: "12zz" gives 0x12, while "1g" is refused and not cut down to 1.
    QTest::newRow("trailing text") << "12zz" << -1 << 0x12;
    QTest::newRow("blank") << " 1" << -1 << -1;
    QTest::newRow("second not hex") << "1g" << -1 << -1;
    QTest::newRow("sign") << "-1" << -1 << -1;
    QTest::newRow("prefix") << "0x1" << -1 << -1;
    QTest::newRow("many zeros") << "00000000000000000000001" << 0x01 << 0x00;
}

void RomTest::readings()
{
    QFETCH(QString, text);
    QFETCH(int, whole);
    QFETCH(int, firstTwo);
    const std::string t = text.toStdString();
    const auto w = readWholeText(t);
    const auto f = readFirstTwo(t);
    // An empty optional becomes -1, which no byte value can equal, so a refusal cannot be mistaken
    // for a reading of 0.
    QCOMPARE(w ? *w : -1, whole);
    QCOMPARE(f ? *f : -1, firstTwo);
}

void RomTest::entryNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("0") << "0" << true << 0;
    QTest::newRow("1279") << "1279" << true << 1279;
    QTest::newRow("leading zero") << "012" << true << 12;
    QTest::newRow("negative") << "-5" << true << -5;
    // The accepted range is that of a signed 16-bit number. The rows just beyond both ends, and
    // the twenty-digit one, must be refused and not wrapped round.
    QTest::newRow("lowest") << "-32768" << true << -32768;
    QTest::newRow("highest") << "32767" << true << 32767;
    QTest::newRow("too high") << "32768" << false << 0;
    QTest::newRow("too low") << "-32769" << false << 0;
    QTest::newRow("huge") << "99999999999999999999" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("minus alone") << "-" << false << 0;
    QTest::newRow("plus") << "+1" << false << 0;
    QTest::newRow("blank") << " 1" << false << 0;
    QTest::newRow("trailing blank") << "1 " << false << 0;
    QTest::newRow("fraction") << "1.5" << false << 0;
    QTest::newRow("hex") << "1A" << false << 0;
    QTest::newRow("wildcard") << "*" << false << 0;
    QTest::newRow("separator") << "../1" << false << 0;
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("\xd9\xa1") << false << 0;
}

void RomTest::entryNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    const auto number = readEntryNumber(text.toStdString());
    QCOMPARE(number.has_value(), valid);
    // The value column means nothing for refused rows. Accepted ones are also turned back into
    // text, which must be the plain decimal form: "012" reads as 12 and comes back as "12".
    if (valid) {
        QCOMPARE(int(*number), value);
        QCOMPARE(QString::fromStdString(entryNumberText(*number)), QString::number(value));
    }
}

// open reports failure through its returned text, where empty means success. A failed open must
// leave the image closed and must not create the missing file.
void RomTest::openNeverCreates()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.smc");
    RomImage image;
    QVERIFY(!image.open(missing.toStdString()).empty());
    QVERIFY(!image.isOpen());
    QVERIFY(!QFile::exists(missing));
    QVERIFY(!image.open(dir.path().toStdString()).empty()); // a folder
    QVERIFY(!image.open("").empty());
}

void RomTest::byteAccess()
{
    QTemporaryDir dir;
    const QString path = ImageBuilder(0x1000).write(dir.filePath("a.smc"));
    RomImage image;
    QVERIFY(image.open(path.toStdString()).empty());
    image.write(0x10, 0xAB);
    QCOMPARE(int(image.read(0x10)), 0xAB);
    // Straight to the file: another reader sees the byte at once.
    QCOMPARE(quint8(fileBytes(path).at(0x10)), quint8(0xAB));
    QCOMPARE(image.close(), std::string());
    QVERIFY(!image.isOpen());
    QCOMPARE(image.close(), std::string()); // harmless twice
}

void RomTest::accessOutsideTheFile()
{
    QTemporaryDir dir;
    const QString path = ImageBuilder(0x1000).write(dir.filePath("a.smc"));
    RomImage image;
    // Nothing has been opened yet, so even offset 0 must throw.
    QVERIFY_THROWS_EXCEPTION(RomError, image.read(0));
    QVERIFY(image.open(path.toStdString()).empty());
    QVERIFY_THROWS_EXCEPTION(RomError, image.read(-1));
    QVERIFY_THROWS_EXCEPTION(RomError, image.read(0x1000));
    QVERIFY_THROWS_EXCEPTION(RomError, image.write(0x1000, 1));
    QVERIFY_THROWS_EXCEPTION(RomError, image.write(-5, 1));
    // A write just past the end would normally extend a file. The size has to stay 0x1000 after
    // both refused writes, and the last byte, at 0xFFF, has to stay readable.
    QCOMPARE(fileBytes(path).size(), 0x1000); // never lengthened
    QCOMPARE(int(image.read(0xFFF)), 0);
    try {
        image.read(0x1234);
        QFAIL("read past the end");
    } catch (const RomError& error) {
        QCOMPARE(error.offset(), 0x1234);
        QVERIFY(QString::fromStdString(error.what()).contains("0x1234"));
    }
}

// Offset 0x900 was inside the file when it was opened and lies outside after the cut to 0x800. A
// size remembered from open would let the write through and lengthen the file again, so the bounds
// have to follow the file as it is now.
void RomTest::truncatedWhileOpen()
{
    QTemporaryDir dir;
    const QString path = ImageBuilder(0x1000).write(dir.filePath("a.smc"));
    RomImage image;
    QVERIFY(image.open(path.toStdString()).empty());
    QVERIFY(QFile::resize(path, 0x800));
    QVERIFY_THROWS_EXCEPTION(RomError, image.read(0x900));
    QVERIFY_THROWS_EXCEPTION(RomError, image.write(0x900, 1));
    QCOMPARE(fileBytes(path).size(), 0x800);
}

void RomTest::writeAllChecksFirst()
{
    QTemporaryDir dir;
    const QString path = ImageBuilder(0x1000).write(dir.filePath("a.smc"));
    const QByteArray before = fileBytes(path);
    RomImage image;
    QVERIFY(image.open(path.toStdString()).empty());
    // Only the third offset is bad, one past the last byte at 0xFFF. The first two must not reach
    // the file before the refusal; the later call with just those two shows that they are
    // acceptable by themselves.
    const ByteWrite writes[] = {{0x10, 1}, {0x11, 2}, {0x1000, 3}};
    QVERIFY_THROWS_EXCEPTION(RomError, image.writeAll(writes));
    QCOMPARE(fileBytes(path), before);
    image.writeAll(std::span(writes, 2));
    QCOMPARE(int(image.read(0x11)), 2);
}

void RomTest::writeAllPutsBackOnAFailedWrite()
{
    // A file size limit makes the system refuse writes above it, as a full disk does.
    QTemporaryDir dir;
    const QString path = ImageBuilder(0x3000).write(dir.filePath("a.smc"));
    const QByteArray before = fileBytes(path);
    // The limit applies to a whole process and, once the hard limit is lowered, an ordinary
    // process cannot raise it again. A child takes it on, so the parent and the later tests keep
    // writing freely.
    const pid_t child = fork();
    if (child == 0) {
        RomImage image;
        if (!image.open(path.toStdString()).empty())
            _exit(2);
        const rlimit limit{0x2000, 0x2000};
        setrlimit(RLIMIT_FSIZE, &limit);
        // With the limit at 0x2000, the bytes at 0x1FFE and 0x1FFF can be written and the one at
        // 0x2000 is refused. Two new bytes are then already in the file and have to be put back.
        const ByteWrite writes[] = {{0x1FFE, 0xEE}, {0x1FFF, 0xEE}, {0x2000, 0xEE}, {0x2001, 0xEE}};
        try {
            image.writeAll(writes);
        } catch (const RomError&) {
            // Exit codes carry the outcome to the parent: 0 for the expected RomError, 1 if
            // writeAll went through, 2 if the image did not open. _exit ends the child at once, so
            // it neither runs the remaining tests nor flushes output buffers copied from the
            // parent.
            _exit(0);
        }
        _exit(1);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // False if a signal ended the child, such as SIGXFSZ, which the system sends to a process that
    // writes beyond its file size limit.
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(fileBytes(path), before);
}

void RomTest::adjacentReads()
{
    QTemporaryDir dir;
    const QString path = ImageBuilder(0x1000).byte(0xFFE, 0xAB).byte(0xFFF, 0xCD).write(dir.filePath("a.smc"));
    RomImage image;
    QVERIFY(image.open(path.toStdString()).empty());
    std::array<std::uint8_t, 4> bytes{};
    // readUpTo returns how many bytes were there: two of the four asked for at 0xFFE, and none,
    // without an exception, exactly at the end. A negative offset still throws. The span form of
    // read is strict and wants every byte.
    QCOMPARE(image.readUpTo(0xFFE, bytes), std::size_t(2));
    QCOMPARE(bytes[0], 0xAB);
    QCOMPARE(bytes[1], 0xCD);
    QCOMPARE(image.readUpTo(0x1000, bytes), std::size_t(0));
    image.read(0xFFE, std::span(bytes).first(2));
    try {
        image.read(0xFFE, bytes);
        QFAIL("read across the end");
    } catch (const RomError& error) {
        QCOMPARE(error.offset(), 0x1000); // the first byte that is not there
    }
    QVERIFY_THROWS_EXCEPTION(RomError, image.readUpTo(-1, bytes));
}

void RomTest::writeAllNeedsTheImageUnderItsName_data()
{
    QTest::addColumn<QString>("change"); // what another program does to the name
    QTest::addColumn<bool>("secondName"); // a hard link made first, at kept.smc
    QTest::addColumn<QString>("foundAt"); // where the open file lies afterwards; empty: nowhere
    QTest::addColumn<QString>("refused"); // the word the message names it by; empty: written
    QTest::newRow("untouched") << "none" << false << "images/a.smc" << "";
    QTest::newRow("opened through a symbolic link") << "link" << false << "images/a.smc" << "";
    // Still on disk under a name, so the write is not lost.
    QTest::newRow("renamed away") << "renamed" << false << "images/moved.smc" << "";
    QTest::newRow("folder renamed") << "folder renamed" << false << "moved/a.smc" << "";
    QTest::newRow("one of two names removed") << "removed" << true << "kept.smc" << "";
    // A second name does not help here. When the opened name is merely gone, a file that still has
    // another name is written; when the name leads to a different file, the write is refused even
    // though kept.smc still holds the open one.
    QTest::newRow("another file renamed over it") << "replaced" << true << "kept.smc" << "replaced";
    // The name still leads somewhere, so that is what the user is told.
    QTest::newRow("another file renamed over its only name") << "replaced" << false << "" << "replaced";
    QTest::newRow("removed") << "removed" << false << "" << "removed";
}

// Opens the image, changes its name as the row says, then calls writeAll. The row decides whether
// both bytes must arrive in the file found at foundAt, or the call must be refused with the
// fitting message and no byte changed anywhere.
void RomTest::writeAllNeedsTheImageUnderItsName()
{
    QFETCH(QString, change);
    QFETCH(bool, secondName);
    QFETCH(QString, foundAt);
    QFETCH(QString, refused);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("images")));
    const QString path = ImageBuilder(0x1000).write(dir.filePath("images/a.smc"));
    const QByteArray before = fileBytes(path);
    // The symbolic link has to exist before open, so that row is set up here and matches none of
    // the branches further down.
    const QString opened = change == QLatin1String("link") ? dir.filePath("link.smc") : path;
    if (opened != path)
        QVERIFY(QFile::link(path, opened));
    RomImage image;
    QVERIFY(image.open(opened.toStdString()).empty());
    if (secondName)
        QVERIFY(::link(QFile::encodeName(path).constData(),
                       QFile::encodeName(dir.filePath("kept.smc")).constData()) == 0);
    // Differs from the opened image at 0x10, one of the offsets written below, so the last check
    // can tell if a write landed in the file that took over the name.
    const ImageBuilder other = ImageBuilder(0x1000).byte(0x10, 0x77);
    if (change == QLatin1String("replaced")) {
        const QString otherPath = other.write(dir.filePath("other.smc"));
        // On POSIX, rename replaces an existing target in one step; QFile::rename refuses when the
        // target exists.
        QVERIFY(std::rename(QFile::encodeName(otherPath).constData(), QFile::encodeName(path).constData()) == 0);
    } else if (change == QLatin1String("removed")) {
        QVERIFY(QFile::remove(path));
    } else if (change == QLatin1String("renamed")) {
        QVERIFY(QFile::rename(path, dir.filePath("images/moved.smc")));
    } else if (change == QLatin1String("folder renamed")) {
        QVERIFY(QDir(dir.path()).rename(QStringLiteral("images"), QStringLiteral("moved")));
    }

    const ByteWrite writes[] = {{0x10, 0xEE}, {0x11, 0xEF}};
    if (refused.isEmpty()) {
        try {
            image.writeAll(writes);
        } catch (const RomError& error) {
            QFAIL(error.what());
        }
        // The expected content is the whole old file with two bytes changed, so a stray write
        // elsewhere fails as well.
        QByteArray written = before;
        written[0x10] = char(0xEE);
        written[0x11] = char(0xEF);
        QCOMPARE(fileBytes(dir.filePath(foundAt)), written);
        return;
    }
    try {
        image.writeAll(writes);
        QFAIL("wrote into a file whose writes nobody can reach");
    } catch (const RomError& error) {
        const QString text = QString::fromStdString(writeFailureText("The record cannot be written", error));
        // The message must give the actual cause and not the other one, besides saying that
        // nothing was written and naming Load ROM.
        const QString otherWay = refused == QLatin1String("removed") ? "replaced" : "removed";
        QVERIFY2(text.contains(refused) && !text.contains(otherWay) && text.contains("nothing was written") &&
                     text.contains("Load ROM"),
                 qPrintable(text));
    }
    // Nothing reached the open file, whatever name it has left.
    std::array<std::uint8_t, 2> held{};
    // Reads through the still open image, which works even when the file has no name left to open
    // it by.
    image.read(0x10, held);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(held.data()), 2), before.mid(0x10, 2));
    if (!foundAt.isEmpty())
        QCOMPARE(fileBytes(dir.filePath(foundAt)), before);
    if (change == QLatin1String("replaced"))
        QCOMPARE(fileBytes(path), other.bytes());
    else
        QVERIFY(!QFile::exists(path)); // nothing created
}

void RomTest::closeReportsAFailedFlush()
{
    QTemporaryDir dir;
    const QString path = ImageBuilder(0x1000).write(dir.filePath("a.smc"));
    FileCalls calls;
    // Stands in for the system call and fails as a disk error would, setting errno because the
    // message is expected to carry the system's text for it.
    calls.fsync = [](int) {
        errno = EIO;
        return -1;
    };
    RomImage image(calls);
    QVERIFY(image.open(path.toStdString()).empty());
    image.write(0x10, 0xEE);
    const QString failure = QString::fromStdString(image.close());
    QVERIFY2(failure.contains(path) && failure.contains(QString::fromLocal8Bit(std::strerror(EIO))),
             qPrintable(failure));
    QVERIFY(!image.isOpen()); // closed all the same
    // The failure is reported once; a second close finds nothing open and returns empty text,
    // although fsync would still fail.
    QCOMPARE(image.close(), std::string());
}

void RomTest::failedPutBackNamesWhatMayHaveChanged_data()
{
    QTest::addColumn<QList<int>>("refused"); // which system writes fail, counted from 1
    QTest::addColumn<QList<qint64>>("changed");
    QTest::addColumn<QString>("told");
    // Three writes; the third fails, then the second and the first are put back.
    QTest::newRow("put back") << QList<int>{3} << QList<qint64>{} << "Nothing was written.";
    // Calls 1 and 2 write 0x10 and 0x11, and call 3, for 0x12, fails. Putting back runs in
    // reverse, so call 4 is for 0x11 and call 5 for 0x10. Refusing call 4 leaves 0x11 changed, yet
    // 0x10 must still be put back.
    QTest::newRow("second put back refused") << QList<int>{3, 4} << QList<qint64>{0x11}
                                             << "offset 0x11 may now hold a new byte";
    QTest::newRow("every put back refused") << QList<int>{3, 4, 5} << QList<qint64>{0x10, 0x11}
                                            << "offsets 0x10 and 0x11 may now hold new bytes";
}

void RomTest::failedPutBackNamesWhatMayHaveChanged()
{
    QFETCH(QList<int>, refused);
    QFETCH(QList<qint64>, changed);
    QFETCH(QString, told);
    QTemporaryDir dir;
    const QString path = ImageBuilder(0x1000).write(dir.filePath("a.smc"));
    const QByteArray before = fileBytes(path);
    int call = 0;
    FileCalls calls;
    // Counts every write, including those that put bytes back, and fails the ones the row lists;
    // the rest reach the real file. This relies on writeAll making one call per byte. The lambda
    // refers to locals declared before image, so they outlive it.
    calls.pwrite = [&](int fd, const void* bytes, std::size_t count, off_t offset) -> ssize_t {
        if (refused.contains(++call)) {
            errno = EIO;
            return -1;
        }
        return ::pwrite(fd, bytes, count, offset);
    };
    RomImage image(calls);
    QVERIFY(image.open(path.toStdString()).empty());
    const ByteWrite writes[] = {{0x10, 0xE0}, {0x11, 0xE1}, {0x12, 0xE2}};
    try {
        image.writeAll(writes);
        QFAIL("the refused write went unnoticed");
    } catch (const RomError& error) {
        const QString text = QString::fromStdString(writeFailureText("The record cannot be written", error));
        QVERIFY2(text.contains(told) && text.contains(QString::fromLocal8Bit(std::strerror(EIO))), qPrintable(text));
    }
    QByteArray expected = before;
    // Only offsets whose putting back failed keep their new value, which follows from the writes
    // above: 0x11 holds 0xE0 + 0x11 - 0x10 = 0xE1.
    for (const qint64 offset : changed)
        expected[offset] = char(0xE0 + offset - 0x10);
    QCOMPARE(fileBytes(path), expected);
}

// Supplies a main without an application object, since nothing here needs an event loop.
QTEST_APPLESS_MAIN(RomTest)
#include "test_rom.moc"
