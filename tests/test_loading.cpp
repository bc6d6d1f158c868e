// Opening and closing an image, and showing one entry: offsets, bytes, kind, pictures.

#include <optional>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "rom/hex_text.h"
#include "support/main_session.h"

namespace {

// The order matters, because fields() returns the texts in this order and the tests pick some out
// by index: ds is 0, nm is 1 and we is 9. Moving or inserting a name means changing mid(1),
// before[1] and shown[9] below as well.
const char* const kEntryFields[] = {"ds", "nm", "loc1", "loc2", "nation1", "nation2", "l5", "l4", "plo", "we"};

// Takes a snapshot of the ten texts, so that a test can compare the whole list before and after an
// action. Where the typed number is expected to stay in nm, the test first patches index 1 of the
// older list.
QStringList fields(const MainSession& s)
{
    QStringList texts;
    for (const char* name : kEntryFields)
        texts << s.text(name);
    return texts;
}

const QString kBadRom = QStringLiteral("Bad ROM or no ROM selected");

} // namespace

// Drives the window through a MainSession: a test builds an image file, opens it by the Load ROM
// item, types entry numbers and compares texts, pictures and recorded messages. Qt Test runs a
// slot once for each row of the _data slot that bears its name, and each run makes its own
// MainSession, so nothing carries over between rows. Opening an image also shows the entry whose
// number is in nm, or entry 0 when nm is empty. Options, pictures and a preset number therefore
// have to be in place before open().
class LoadingTest : public QObject {
    Q_OBJECT
private slots:
    void romCheck_data();
    void romCheck();
    void rejectedImageLeavesTheWindow();
    void loadRomWhileOpenReopens();
    void closeRomEmptiesTheTenFields();
    void entryFields_data();
    void entryFields();
    void typedBoxesAreReplaced();
    void guardsWithoutImage();
    void guardsWithImage_data();
    void guardsWithImage();
    void refusedEntryNumber();
    void longTextInTheEntryBox_data();
    void longTextInTheEntryBox();
    void recordOutsideTheFile_data();
    void recordOutsideTheFile();
    void kind_data();
    void kind();
    void kindOfTheLastEntry();
    void pictures_data();
    void pictures();
    void pictureReplacedOnDisk();
    void pictureStretchedAndCut();
    void failingPictureTestReportedOncePerFolder();
};

void LoadingTest::romCheck_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("check");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("name"); // of the image, in the program folder
    const QString plain = QStringLiteral("test.smc");
    const QString unusual = kUnusualName + u'/' + kUnusualName + QStringLiteral(" image.smc");
    QTest::newRow("74") << 0x400200 << 74 << true << plain;
    QTest::newRow("75") << 0x400200 << 75 << false << plain;
    QTest::newRow("0") << 0x400200 << 0 << false << plain;
    // The check byte is at offset 0x101CD. A file of 0x101CE bytes holds it as its last byte,
    // while one of 0x101CD bytes ends just before it and is rejected even though the row asks for
    // 74.
    QTest::newRow("just long enough") << 0x101CE << 74 << true << plain;
    QTest::newRow("too short for the check byte") << 0x101CD << 74 << false << plain;
    QTest::newRow("empty file") << 0 << 74 << false << plain;
    QTest::newRow("74, path with blanks and non-ASCII letters") << 0x400200 << 74 << true << unusual;
    QTest::newRow("75, path with blanks and non-ASCII letters") << 0x400200 << 75 << false << unusual;
}

// Opens the image through the file dialog, whose answer is queued beforehand, then checks either
// that it is open or that the one rejection message appeared and the image stayed closed.
void LoadingTest::romCheck()
{
    QFETCH(int, size);
    QFETCH(int, check);
    QFETCH(bool, accepted);
    QFETCH(QString, name);
    MainSession s;
    s.optionsOff();
    const QString path = s.folder.file(name);
    // The unusual name brings a subfolder of its own, which has to exist before the image is
    // written into it. For the plain name the folder is already there, and mkpath also succeeds
    // then.
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    s.dialogs.fileAnswers << ImageBuilder().checkByte(check).size(size).write(path);
    s.item("load")->trigger();
    QCOMPARE(s.dialogs.fileDialogs, 1);
    QCOMPARE(s.image.isOpen(), accepted);
    if (accepted) {
        // The pointer of entry 0 is at 0x100200, far beyond the end of a file of 0x101CE bytes, so
        // a message about the entry is allowed there. The bound 0x101603 is the end of the three
        // bytes at 0x101600 that follow the pointer table; a full image must open without a
        // message.
        QVERIFY(s.dialogs.messages.isEmpty() || size < 0x101603); // a short image cannot show entry 0
        return;
    }
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages[0].text, kBadRom);
    QCOMPARE(s.dialogs.messages[0].title, QStringLiteral("Bad ROM"));
    QCOMPARE(s.dialogs.messages[0].icon, MessageIcon::Exclamation);
    // The next Load ROM asks again: no image is open.
    s.dialogs.fileAnswers << path;
    s.item("load")->trigger();
    // The second dialog is the proof: with an image open, Load ROM reads the same file again and
    // asks nothing, so the count would have stayed at 1.
    QCOMPARE(s.dialogs.fileDialogs, 2);
}

// Covers two kinds of failure: a bad choice in the dialog while nothing is open, and a reopening
// that fails while an entry is on show. The second must keep the old texts although the image is
// no longer open.
void LoadingTest::rejectedImageLeavesTheWindow()
{
    MainSession s;
    s.optionsOff();
    s.open(ImageBuilder());
    s.load("5");
    const QStringList shown = fields(s);

    // Cancelled, missing, a folder: each rejected with the message, nothing created.
    const QString missing = s.folder.file("missing.smc");
    // The null QString stands for a cancelled dialog. Close ROM comes first in each pass, because
    // with an image open Load ROM would not ask and the queued name would go unused.
    for (const QString& name : {QString(), missing, s.folder.path()}) {
        s.item("close")->trigger();
        s.load("5");
        // Clearing here makes the counts that follow belong to this one attempt.
        s.dialogs.clear();
        s.dialogs.fileAnswers << name;
        s.item("load")->trigger();
        QCOMPARE(s.dialogs.messages.size(), 1);
        QCOMPARE(s.dialogs.messages[0].text, kBadRom);
        QVERIFY(!s.image.isOpen());
    }
    QVERIFY(!QFile::exists(missing));

    // While open, the file changes under the program so that its check byte goes.
    s.dialogs.fileAnswers << s.folder.romPath();
    s.item("load")->trigger();
    s.load("5");
    QCOMPARE(fields(s), shown);
    // Rewrites the same path with a wrong check byte while the window still shows entry 5. No
    // answer is queued for the next Load ROM, since it has to go back to this path by itself.
    ImageBuilder().checkByte(0).write(s.folder.romPath());
    s.dialogs.clear();
    s.item("load")->trigger();
    QCOMPARE(s.dialogs.fileDialogs, 0);
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages[0].text, kBadRom);
    QCOMPARE(fields(s), shown);
    // No image now: Load entry reads nothing.
    s.load("6");
    // Only the entry line is compared, because the box nm now holds the newly typed 6 and the full
    // lists would differ.
    QCOMPARE(s.text("we"), shown[9]);
}

// Load ROM with an image open must read the file afresh and show the same entry again, not the
// bytes held from the first opening.
void LoadingTest::loadRomWhileOpenReopens()
{
    MainSession s;
    s.optionsOff();
    s.open(ImageBuilder());
    s.load("3");
    QCOMPARE(s.text("loc1"), QStringLiteral("1F")); // 3 * 9 + 3 + 1

    rom::RecordBytes changed = ImageBuilder::defaultRecord(3);
    // Byte 3 of a record is what loc1 shows, in hex without a leading zero, so 0x0C appears as C.
    changed[3] = 0x0C;
    ImageBuilder().record(ImageBuilder::defaultAddress(3), changed).write(s.folder.romPath());
    s.item("load")->trigger();
    // The one dialog counted is that of the first opening; the reopening adds none.
    QCOMPARE(s.dialogs.fileDialogs, 1);
    QVERIFY(s.image.isOpen());
    QCOMPARE(s.text("nm"), QStringLiteral("3"));
    QCOMPARE(s.text("loc1"), QStringLiteral("C"));
}

void LoadingTest::closeRomEmptiesTheTenFields()
{
    MainSession s;
    // The options keep their start values in this test, so entries without pictures are skipped.
    // One picture for entry 0 is enough to make the opening stop there.
    s.folder.writePicture("Location", "0", Qt::red);
    s.open(ImageBuilder());
    QCOMPARE(shownColour(s.picture("locpic")), QColor(Qt::red));
    // mid(1) leaves out ds, because the kind of an entry can rightly be empty, as the row "3 first
    // after start" in kind_data() shows.
    for (const QString& t : fields(s).mid(1))
        QVERIFY(!t.isEmpty());

    s.item("close")->trigger();
    QVERIFY(!s.image.isOpen());
    for (const QString& t : fields(s))
        QVERIFY(t.isEmpty());
    // Labels with captions, the pictures and the options stay.
    QCOMPARE(s.text("l1"), QStringLiteral("Entry number"));
    QCOMPARE(shownColour(s.picture("locpic")), QColor(Qt::red));
    QVERIFY(s.item("igpics")->isChecked() && s.item("igsprts")->isChecked());

    // With no image open Close ROM empties them all the same.
    s.box("loc1")->setText("12");
    s.item("close")->trigger();
    QVERIFY(s.text("loc1").isEmpty());
}

// The pointer of entry n is at 0x100200 + 4 * n, shown in plo: 1279 * 4 is 0x13FC, which gives
// 1015FC. The address in l4 becomes the file offset in l5 by taking off 0xC00000 and adding the
// 0x200 bytes of the header: C30A05 gives 30A05, then 30C05.
void LoadingTest::entryFields_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("address");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QStringList>("shown"); // plo, l4, l5, loc1, loc2, nation1, nation2, we
    // Bytes 3 to 6 of the record go to loc1, loc2, nation1 and nation2, here 4, 5, 6 and 7. The
    // list shown has its own order, which differs from that of kEntryFields.
    QTest::newRow("0") << 0 << 0xC10000 << QByteArray::fromHex("010203040506070809")
                       << QStringList{"100200", "C10000", "10200", "4", "5", "6", "7", "01 02 03 04 05 06 07 08 09"};
    QTest::newRow("1279") << 1279 << 0xFFFFF0 << QByteArray::fromHex("FFEEDDCCBBAA998877")
                          << QStringList{"1015FC", "FFFFF0", "4001F0", "CC", "BB", "AA", "99",
                                         "FF EE DD CC BB AA 99 88 77"};
    QTest::newRow("05 0A C3") << 12 << 0xC30A05 << QByteArray::fromHex("000A0F100A000F10FF")
                              << QStringList{"100230", "C30A05", "30C05", "10", "A", "0", "F",
                                             "00 0A 0F 10 0A 00 0F 10 FF"};
    // 0xBFFE00 is the lowest address that still lies in the file: it is 0x200 below 0xC00000, so
    // adding the header gives offset 0. One less is refused, see recordOutsideTheFile_data().
    QTest::newRow("record in the header") << 7 << 0xBFFE00 << QByteArray::fromHex("000000000000000000")
                                          << QStringList{"10021C", "BFFE00", "0", "0", "0", "0", "0",
                                                         "00 00 00 00 00 00 00 00 00"};
    QTest::newRow("bank C0") << 9 << 0xC00000 << QByteArray::fromHex("0F0F0F0F0F0F0F0F0F")
                             << QStringList{"100224", "C00000", "200", "F", "F", "F", "F",
                                            "0F 0F 0F 0F 0F 0F 0F 0F 0F"};
}

void LoadingTest::entryFields()
{
    QFETCH(int, entry);
    QFETCH(int, address);
    QFETCH(QByteArray, record);
    QFETCH(QStringList, shown);
    rom::RecordBytes bytes{};
    // The copy takes its length from the row, not from the array, so a row must give exactly nine
    // bytes, which is 18 hex digits. A longer one would write past the end of bytes.
    std::copy(record.begin(), record.end(), bytes.begin());
    MainSession s;
    s.optionsOff();
    s.open(ImageBuilder().slot(entry, address).record(address, bytes).checkByte(74));
    s.load(QString::number(entry));
    QCOMPARE((QStringList{s.text("plo"), s.text("l4"), s.text("l5"), s.text("loc1"), s.text("loc2"),
                          s.text("nation1"), s.text("nation2"), s.text("we")}),
             shown);
    // Nine bytes of two digits and eight blanks between them make 18 + 8 = 26 characters, even
    // where leading zeros are needed.
    QCOMPARE(s.text("we").size(), 26);
    QVERIFY(s.dialogs.messages.isEmpty());
}

// Loads the same entry twice with other text typed in between. The second load must write the
// boxes again, though the entry number has not changed.
void LoadingTest::typedBoxesAreReplaced()
{
    MainSession s;
    s.optionsOff();
    s.open(ImageBuilder());
    s.load("2");
    for (const char* name : {"loc1", "loc2", "nation1", "nation2"})
        s.box(name)->setText("ZZZ");
    s.load("2");
    // Byte i of the default record n is 9 * n + i + 1. For entry 2, byte 3 is 22, shown as 16, and
    // byte 6 is 25, shown as 19.
    QCOMPARE(s.text("loc1"), QStringLiteral("16"));
    QCOMPARE(s.text("nation2"), QStringLiteral("19"));
}

void LoadingTest::guardsWithoutImage()
{
    MainSession s;
    // The number is tidied even without an image: an empty box and a negative number become 0. 5
    // and 1280 stay as typed, and nothing is read or reported.
    for (auto [typed, after] : {std::pair{"", "0"}, {"-3", "0"}, {"5", "5"}, {"1280", "1280"}}) {
        s.load(QString::fromLatin1(typed));
        QCOMPARE(s.text("nm"), QString::fromLatin1(after));
        QVERIFY(s.text("we").isEmpty());
        QVERIFY(s.text("plo").isEmpty());
    }
    QVERIFY(s.dialogs.messages.isEmpty());
}

// An empty box and negative numbers load entry 0, and a number above 1279 is passed over without a
// message. Leading zeros count for nothing in the offset, 12 * 4 = 0x30 giving 100230, but they
// stay in the box.
void LoadingTest::guardsWithImage_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("nm");
    QTest::addColumn<QString>("plo"); // empty: the window keeps entry 4
    QTest::newRow("empty") << "" << "0" << "100200";
    QTest::newRow("negative") << "-1" << "0" << "100200";
    QTest::newRow("lowest") << "-32768" << "0" << "100200";
    QTest::newRow("leading zeros") << "0012" << "0012" << "100230";
    QTest::newRow("1280") << "1280" << "1280" << "";
    QTest::newRow("32767") << "32767" << "32767" << "";
}

void LoadingTest::guardsWithImage()
{
    QFETCH(QString, typed);
    QFETCH(QString, nm);
    QFETCH(QString, plo);
    MainSession s;
    s.optionsOff();
    s.open(ImageBuilder());
    s.load("4");
    QStringList before = fields(s);
    s.load(typed);
    QCOMPARE(s.text("nm"), nm);
    if (plo.isEmpty()) {
        // nm is the one field that may change when the number is too high; the other nine must
        // still show entry 4.
        before[1] = nm;
        QCOMPARE(fields(s), before);
    } else {
        QCOMPARE(s.text("plo"), plo);
    }
    QVERIFY(s.dialogs.messages.isEmpty());
}

void LoadingTest::refusedEntryNumber()
{
    MainSession s;
    s.optionsOff();
    s.open(ImageBuilder());
    s.load("4");
    // Only an empty box counts as 0; a box of blanks is refused like any other text.
    for (const char* typed : {"abc", " 4", "4 ", "   ", "1.5", "40000", "-40000", "+4", "0x10", "*", "../4"}) {
        // Taken anew in each pass, since the refused text of the pass before is still in nm.
        QStringList before = fields(s);
        s.dialogs.clear();
        s.load(QString::fromLatin1(typed));
        QCOMPARE(s.dialogs.messages.size(), 1);
        QCOMPARE(s.dialogs.messages[0].title, QStringLiteral("Load entry"));
        QVERIFY(s.dialogs.messages[0].text.contains(QStringLiteral("0 to 1279")));
        before[1] = QString::fromLatin1(typed);
        QCOMPARE(fields(s), before);
    }
}

void LoadingTest::longTextInTheEntryBox_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("loads"); // entry 5, else refused with a short message
    // The text is 40,001 characters long but its value is 5, so the length alone must not lead to
    // a refusal.
    QTest::newRow("40,000 zeros and a 5") << QString(40000, u'0') + u'5' << true;
    QTest::newRow("32,767 letters") << QString(32767, u'x') << false;
    QTest::newRow("40,000 letters") << QString(40000, u'x') << false;
}

void LoadingTest::longTextInTheEntryBox()
{
    QFETCH(QString, pasted);
    QFETCH(bool, loads);
    MainSession s;
    s.optionsOff();
    s.open(ImageBuilder());
    s.load("4");
    s.dialogs.clear();
    // The text goes in through the clipboard and Ctrl+V, as a user would paste it, so a length
    // limit on the box would show up. The box is emptied first, or the paste would add to the 4
    // that is already there.
    QApplication::clipboard()->setText(pasted);
    s.box("nm")->clear();
    s.box("nm")->setFocus();
    s.key(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(s.text("nm").size(), pasted.size()); // no box cuts what it is given
    s.click("loade");
    if (loads) {
        QVERIFY2(s.dialogs.messages.isEmpty(), qPrintable(s.dialogs.messages.value(0).title));
        const std::int32_t record = rom::recordOffset(ImageBuilder::defaultAddress(5));
        QCOMPARE(s.text("l5"), QString::fromStdString(rom::offsetText(record)));
    } else {
        QCOMPARE(s.dialogs.messages.size(), 1);
        // The quotation is cut, so the box and its button stay on the screen.
        const QString text = s.dialogs.messages[0].text;
        QVERIFY2(text.size() < 200 && text.contains(QChar(0x2026)), qPrintable(text.left(300)));
        QVERIFY(text.contains(QStringLiteral("0 to 1279")));
    }
}

void LoadingTest::recordOutsideTheFile_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("size");
    // Each address misses the file in its own way. 0x001234 gives an offset far below 0, and
    // 0xBFFDFF gives -1. 0xFFFFFA gives 0x4001FA, where six of the nine bytes fit before the end
    // at 0x400200. 0xE00000 gives 0x200200, which is 0x200 past the end of the short image.
    QTest::newRow("bank 00") << 0x001234 << 0x400200;
    QTest::newRow("just below the header") << 0xBFFDFF << 0x400200;
    QTest::newRow("record past the end") << 0xFFFFFA << 0x400200;
    QTest::newRow("short image") << 0xE00000 << 0x200000;
}

void LoadingTest::recordOutsideTheFile()
{
    QFETCH(int, address);
    QFETCH(int, size);
    MainSession s;
    s.optionsOff();
    s.folder.writePicture("Location", "4", Qt::red);
    // The pointer of entry 8 itself is within both sizes, so the failure comes from the record it
    // leads to and not from the table.
    s.open(ImageBuilder().slot(8, address).size(size));
    s.load("4");
    QStringList before = fields(s);
    s.dialogs.clear();
    s.load("8");
    QCOMPARE(s.dialogs.messages.size(), 1);
    QVERIFY(s.dialogs.messages[0].text.contains(QStringLiteral("Entry 8")));
    QVERIFY(s.dialogs.messages[0].text.contains(QStringLiteral("0x")));
    // Entry 4 stays on show whole, its picture too; only the typed number is new.
    before[1] = QStringLiteral("8");
    QCOMPARE(fields(s), before);
    QCOMPARE(shownColour(s.picture("locpic")), QColor(Qt::red));
}

// The kind follows from the distance between an entry's address and that of the next entry. 7
// means vorn and 2 means sprite, while 3 to 6 keep the kind shown before, which is empty at the
// start. The remaining distances tried here, among them 0, 1, 8 and negative ones, give possible
// vorn.
void LoadingTest::kind_data()
{
    QTest::addColumn<int>("before"); // distance of the entry loaded first, 0: none
    QTest::addColumn<int>("distance");
    QTest::addColumn<QString>("kind");
    QTest::newRow("7") << 0 << 7 << "vorn";
    QTest::newRow("2") << 0 << 2 << "sprite";
    QTest::newRow("8") << 0 << 8 << "possible vorn";
    QTest::newRow("equal") << 0 << 0 << "possible vorn";
    QTest::newRow("1") << 0 << 1 << "possible vorn";
    QTest::newRow("lower") << 0 << -1 << "possible vorn";
    QTest::newRow("far lower") << 0 << -0x10000 << "possible vorn";
    QTest::newRow("3 first after start") << 0 << 3 << "";
    for (int d = 3; d <= 6; ++d) {
        QTest::addRow("%d after sprite", d) << 2 << d << "sprite";
        QTest::addRow("%d after vorn", d) << 7 << d << "vorn";
        // 100 is simply a distance that gives possible vorn, so the entry loaded first leaves that
        // kind behind.
        QTest::addRow("%d after possible vorn", d) << 100 << d << "possible vorn";
    }
}

void LoadingTest::kind()
{
    QFETCH(int, before);
    QFETCH(int, distance);
    QFETCH(QString, kind);
    ImageBuilder image;
    // Two separate pairs: 20 and 21 carry the distance under test, 30 and 31 the one that sets the
    // earlier kind.
    image.slot(20, 0xC20000).slot(21, 0xC20000 + distance);
    image.slot(30, 0xC30000).slot(31, 0xC30000 + before);
    MainSession s;
    s.optionsOff();
    // Opening shows the entry named in nm. Without this line entry 0 would be loaded first, and
    // its kind could be carried over into the rows with distances 3 to 6.
    s.box("nm")->setText("20");
    s.open(image);
    if (before != 0)
        s.load("30");
    s.load("20");
    QCOMPARE(s.text("ds"), kind);
    // Loaded twice in a row, the same display.
    s.load("20");
    QCOMPARE(s.text("ds"), kind);
}

void LoadingTest::kindOfTheLastEntry()
{
    MainSession s;
    s.optionsOff();
    // Entry 1279 is the last that can be loaded, yet its kind needs a next address, which is read
    // from slot 1280 at 0x100200 + 0x1400 = 0x101600. The distance there is 2; for entry 1278 it
    // is 7.
    s.open(ImageBuilder().slot(1279, 0xC50000).slot(1280, 0xC50002).slot(1278, 0xC50000 - 7));
    s.load("1279");
    QCOMPARE(s.text("plo"), QStringLiteral("1015FC"));
    QCOMPARE(s.text("ds"), QStringLiteral("sprite")); // from 0x101600..0x101602, after the table
    s.load("1278");
    QCOMPARE(s.text("ds"), QStringLiteral("vorn"));
}

void LoadingTest::pictures_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("locationFiles");
    QTest::addColumn<QStringList>("destinationFiles");
    QTest::addColumn<QColor>("location");
    QTest::addColumn<QColor>("destination");
    QTest::addColumn<bool>("unusualFolder"); // a program folder path with blanks and non-ASCII letters
    const QColor red(Qt::red), green(Qt::green), lp = kLocationPlaceholder, dp = kDestinationPlaceholder;
    QTest::newRow("both") << "3" << QStringList{"3"} << QStringList{"3"} << red << green << false;
    QTest::newRow("destination only") << "3" << QStringList{} << QStringList{"3"} << lp << green << false;
    QTest::newRow("location only") << "3" << QStringList{"3"} << QStringList{} << red << dp << false;
    QTest::newRow("none") << "3" << QStringList{} << QStringList{} << lp << dp << false;
    // The names 30 and 13 both contain the digit 3, so a loose match of file names would wrongly
    // find a picture here.
    QTest::newRow("another entry's") << "3" << QStringList{"30"} << QStringList{"13"} << lp << dp << false;
    // The picture is looked up by the text as typed and not by its value: 03 loads entry 3 but
    // asks for 03.bmp, so 3.bmp is not found.
    QTest::newRow("leading zero names 03") << "03" << QStringList{"3"} << QStringList{"3"} << lp << dp << false;
    QTest::newRow("leading zero found") << "03" << QStringList{"03"} << QStringList{"03"} << red << green << false;
    QTest::newRow("both, unusual folder") << "3" << QStringList{"3"} << QStringList{"3"} << red << green << true;
    QTest::newRow("none, unusual folder") << "3" << QStringList{} << QStringList{} << lp << dp << true;
}

void LoadingTest::pictures()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, locationFiles);
    QFETCH(QStringList, destinationFiles);
    QFETCH(QColor, location);
    QFETCH(QColor, destination);
    QFETCH(bool, unusualFolder);
    // Has to be set up before the MainSession, whose folder then lies under the unusual path.
    // Being declared first, it is also destroyed last.
    std::optional<UnusualTempPath> place;
    if (unusualFolder)
        place.emplace();
    MainSession s;
    QCOMPARE(s.folder.path().contains(kUnusualName), unusualFolder);
    s.optionsOff();
    for (const QString& name : locationFiles)
        s.folder.writePicture("Location", name, Qt::red);
    for (const QString& name : destinationFiles)
        s.folder.writePicture("Destination", name, Qt::green);
    s.open(ImageBuilder());
    s.load(typed);
    // The same in all rows, 3 and 03 alike: 0x100200 + 3 * 4.
    QCOMPARE(s.text("plo"), QStringLiteral("10020C"));
    QCOMPARE(shownColour(s.picture("locpic")), location);
    QCOMPARE(shownColour(s.picture("destpic")), destination);
    QVERIFY(s.dialogs.messages.isEmpty());
}

void LoadingTest::pictureReplacedOnDisk()
{
    MainSession s;
    s.optionsOff();
    s.folder.writePicture("Destination", "5", Qt::green);
    // A folder that bears a picture's name is no picture.
    QVERIFY(QDir(s.folder.path()).mkpath("Location/5.bmp"));
    s.open(ImageBuilder());
    s.load("5");
    QCOMPARE(shownColour(s.picture("destpic")), QColor(Qt::green));
    QCOMPARE(shownColour(s.picture("locpic")), kLocationPlaceholder);
    // Same path, new content: loading the entry again must read the file again and not show a
    // picture kept from before.
    s.folder.writePicture("Destination", "5", Qt::blue);
    s.load("5");
    QCOMPARE(shownColour(s.picture("destpic")), QColor(Qt::blue));
    QVERIFY(s.dialogs.messages.isEmpty());
}

void LoadingTest::pictureStretchedAndCut()
{
    // 121 x 105 pixels is the box's outer size: painted from inside the border
    // at 1:1, the right and bottom strips that lie under the border stay unseen.
    MainSession s;
    s.optionsOff();
    QImage picture(121, 105, QImage::Format_RGB888);
    picture.fill(Qt::red);
    // Blue marks the columns 117 to 120, which have to stay hidden. Had the picture been shrunk
    // from 121 to 117 columns, blue would reach the right edge of the canvas and the check of
    // pixel 116 would fail.
    for (int y = 0; y < 105; ++y)
        for (int x = 117; x < 121; ++x)
            picture.setPixelColor(x, y, Qt::blue);
    QVERIFY(picture.save(s.folder.picturePath("Location", "1"), "BMP"));
    s.folder.writePicture("Destination", "1", Qt::green, QSize(3, 400)); // any size fills the box
    s.open(ImageBuilder());
    s.load("1");
    const QImage& canvas = s.picture("locpic")->canvas();
    // The border takes two pixels on each side, so 121 x 105 leaves 117 x 101.
    QCOMPARE(canvas.size(), QSize(117, 101));
    QCOMPARE(canvas.pixelColor(116, 100), QColor(Qt::red));
    QCOMPARE(canvas.pixelColor(0, 0), QColor(Qt::red));
    const QImage& destination = s.picture("destpic")->canvas();
    QCOMPARE(destination.pixelColor(0, 0), QColor(Qt::green));
    // Opposite corners are checked because a picture of 3 x 400 pixels painted without stretching
    // would leave the right side uncovered.
    QCOMPARE(destination.pixelColor(116, 100), QColor(Qt::green));
}

void LoadingTest::failingPictureTestReportedOncePerFolder()
{
    // A Location that loops on itself makes every test in it fail, not just miss.
    MainSession s;
    const QString location = s.folder.file("Location");
    // The name must be free before a link can take it. The link then points to its own path, so
    // looking up a file below it ends in an error.
    QVERIFY(QDir(location).removeRecursively());
    QVERIFY(QFile::link(location, location));
    // The only picture that can be found, so the walk that opening starts at entry 0 comes to rest
    // at 1270.
    s.folder.writePicture("Destination", "1270", Qt::green);
    s.open(ImageBuilder());
    // The walk passes over 1270 entries without pictures; one message for the folder.
    QCOMPARE(s.text("nm"), QStringLiteral("1270"));
    QCOMPARE(s.dialogs.messages.size(), 1);
    // The title names the file whose test failed first, that of entry 0.
    QCOMPARE(s.dialogs.messages[0].title, QStringLiteral("Error finding file: ") + location + "/0.bmp");
    QCOMPARE(s.dialogs.messages[0].icon, MessageIcon::None);
    QVERIFY(!s.dialogs.messages[0].text.isEmpty());
    QCOMPARE(shownColour(s.picture("destpic")), QColor(Qt::green));
    QCOMPARE(shownColour(s.picture("locpic")), QColor(Qt::white)); // the placeholder cannot load either
}

QTEST_MAIN(LoadingTest)
#include "test_loading.moc"
