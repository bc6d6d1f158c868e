// The image file layer on its own: arithmetic, text forms and byte access.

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
};

void RomTest::arithmetic()
{
    QCOMPARE(slotOffset(0), 0x100200);
    QCOMPARE(slotOffset(1279), 0x1015FC);
    QCOMPARE(slotOffset(1280), 0x101600);
    QCOMPARE(slotOffset(-1), 0x1001FC);
    QCOMPARE(slotOffset(32767), 0x1201FC);
    QCOMPARE(slotOffset(-32768), 0xE0200);
    const SlotBytes slot{0x05, 0x0A, 0xC3};
    QCOMPARE(slotAddress(slot), 0xC30A05);
    QCOMPARE(QString::fromStdString(addressText(slot)), QStringLiteral("C30A05"));
    QCOMPARE(recordOffset(0xC30A05), 0x30C05);
    QCOMPARE(recordOffset(0xC00000), 0x200);
    QCOMPARE(recordOffset(0xFFFFFF), 0x4001FF);
    QCOMPARE(recordOffset(0xBFFE00), 0);
    QVERIFY(recordOffset(0xBFFDFF) < 0);
    QVERIFY(recordOffset(slotAddress({0x34, 0x12, 0x00})) < 0);
    QCOMPARE(recordOffset(0xCF28CE), kStandardRecord);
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
    if (valid) {
        QCOMPARE(int(*number), value);
        QCOMPARE(QString::fromStdString(entryNumberText(*number)), QString::number(value));
    }
}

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
    image.close();
    QVERIFY(!image.isOpen());
    image.close(); // harmless twice
}

void RomTest::accessOutsideTheFile()
{
    QTemporaryDir dir;
    const QString path = ImageBuilder(0x1000).write(dir.filePath("a.smc"));
    RomImage image;
    QVERIFY_THROWS_EXCEPTION(RomError, image.read(0));
    QVERIFY(image.open(path.toStdString()).empty());
    QVERIFY_THROWS_EXCEPTION(RomError, image.read(-1));
    QVERIFY_THROWS_EXCEPTION(RomError, image.read(0x1000));
    QVERIFY_THROWS_EXCEPTION(RomError, image.write(0x1000, 1));
    QVERIFY_THROWS_EXCEPTION(RomError, image.write(-5, 1));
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
    const pid_t child = fork();
    if (child == 0) {
        RomImage image;
        if (!image.open(path.toStdString()).empty())
            _exit(2);
        const rlimit limit{0x2000, 0x2000};
        setrlimit(RLIMIT_FSIZE, &limit);
        const ByteWrite writes[] = {{0x1FFE, 0xEE}, {0x1FFF, 0xEE}, {0x2000, 0xEE}, {0x2001, 0xEE}};
        try {
            image.writeAll(writes);
        } catch (const RomError&) {
            _exit(0);
        }
        _exit(1);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(fileBytes(path), before);
}

QTEST_APPLESS_MAIN(RomTest)
#include "test_rom.moc"
