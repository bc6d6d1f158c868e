// Apply changes and Copy to standard: which bytes of the image they write,
// read from which boxes, and what they refuse.

#include <QFile>

#include "rom/hex_text.h"
#include "support/main_session.h"

namespace {

constexpr int kEntry = 12;
// Copy to standard writes two neighbouring bytes from this offset on, so the tests give both
// expected values at this one place.
constexpr std::int32_t kStandardDestination = rom::kStandardRecord + rom::kDestination1;

// Right just for entries at ImageBuilder's default address; the last test moves entry 12 and works
// out its own offset.
std::int32_t recordOf(int entry) { return rom::recordOffset(ImageBuilder::defaultAddress(entry)); }

// The picture skip is switched off so that a load stays on the entry asked for.
void openAndLoad(MainSession& s, const QString& entry, const ImageBuilder& image = ImageBuilder())
{
    // The trigger flips the option and does not set it, so call this once on a fresh session; a
    // second call would bring the skip back.
    s.item("igpics")->trigger();
    s.open(image);
    s.load(entry);
}

void setBoxes(MainSession& s, const QStringList& texts)
{
    // This is the order of record bytes 3 to 6, which lets the tests list the four expected values
    // in a row. The list must hold four texts.
    const char* names[] = {"loc1", "loc2", "nation1", "nation2"};
    for (int k = 0; k < 4; ++k)
        s.box(names[k])->setText(texts[k]);
}

QStringList boxes(const MainSession& s)
{
    // Same order as in setBoxes, so what was typed and what is shown compare directly.
    return {s.text("loc1"), s.text("loc2"), s.text("nation1"), s.text("nation2")};
}

QByteArray withBytes(QByteArray bytes, std::int32_t offset, std::initializer_list<int> values)
{
    // The array is the function's own copy, so the caller's bytes stay as they were and can serve
    // for the next expectation. The offsets must lie inside the array.
    for (int value : values)
        bytes[offset++] = static_cast<char>(value);
    return bytes;
}

} // namespace

// The tests compare the whole file with a copy taken earlier and patched at the expected offsets,
// so a stray write anywhere fails, not just a wrong value in the right place.
class WritingTest : public QObject {
    Q_OBJECT
private slots:
    void applyWritesTheFourBoxes_data();
    void applyWritesTheFourBoxes();
    void applyWritesTheEntryLoadedLast();
    void nothingHappensWithoutAnImage();
    void theTwoButtonsReadTheSameTextDifferently();
    void copyToStandardThenApply();
    void refusedBoxesWriteNothing_data();
    void refusedBoxesWriteNothing();
    void applyRefusedWithoutAnEntryFromThisImage_data();
    void applyRefusedWithoutAnEntryFromThisImage();
    void applyRefusedWhenTheRecordNoLongerFits();
};

void WritingTest::applyWritesTheFourBoxes_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QList<int>>("written");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("two digits, either case") << QStringList{"AB", "cd", "0F", "FF"} << QList<int>{0xAB, 0xCD, 0x0F, 0xFF}
                                             << QStringList{"AB", "cd", "0F", "FF"};
    // A single digit is the low one: "7" is written as 0x07, not 0x70.
    QTest::newRow("one digit is its value") << QStringList{"7", "a", "0", "F"} << QList<int>{7, 10, 0, 15}
                                            << QStringList{"7", "a", "0", "F"};
    // Apply changes takes an empty box as 0 and also puts "0" into it; this is the one row where
    // the boxes change.
    QTest::newRow("empty boxes become 0") << QStringList{"", "", "", ""} << QList<int>{0, 0, 0, 0}
                                          << QStringList{"0", "0", "0", "0"};
    // What follows the second character is neither read nor checked: "ABZ" gives 0xAB although Z
    // is no hex digit, and "00F" gives 0x00, not 0x0F. The boxes keep the full text.
    QTest::newRow("only the first two characters count")
        << QStringList{"123", "ABZ", "FF and more", "00F"} << QList<int>{0x12, 0xAB, 0xFF, 0}
        << QStringList{"123", "ABZ", "FF and more", "00F"};
}

void WritingTest::applyWritesTheFourBoxes()
{
    QFETCH(QStringList, typed);
    QFETCH(QList<int>, written);
    QFETCH(QStringList, shown);
    MainSession s;
    openAndLoad(s, QString::number(kEntry));
    const QByteArray before = fileBytes(s.folder.romPath());
    const QString line = s.text("we");

    setBoxes(s, typed);
    s.click("Command3");

    // The image is read while still open: each write is in the file at once.
    QCOMPARE(fileBytes(s.folder.romPath()),
             withBytes(before, recordOf(kEntry) + 3, {written[0], written[1], written[2], written[3]}));
    QCOMPARE(boxes(s), shown);
    // Apply changes does not refresh the line of record bytes; it still shows them as they were
    // loaded.
    QCOMPARE(s.text("we"), line);
    QVERIFY(s.dialogs.messages.isEmpty());
}

void WritingTest::applyWritesTheEntryLoadedLast()
{
    MainSession s;
    openAndLoad(s, QString::number(kEntry));
    const QByteArray before = fileBytes(s.folder.romPath());

    // The target is the entry loaded last, 12, whatever number has been typed into the box since.
    s.box("nm")->setText(QStringLiteral("13")); // typed, not loaded
    setBoxes(s, {"1", "2", "3", "4"});
    s.click("Command3");
    QCOMPARE(fileBytes(s.folder.romPath()), withBytes(before, recordOf(kEntry) + 3, {1, 2, 3, 4}));

    // Loading 12 again reads the record back from the image, so now the line shows the new bytes
    // too.
    s.load(QString::number(kEntry));
    rom::RecordBytes expected = ImageBuilder::defaultRecord(kEntry);
    expected[3] = 1, expected[4] = 2, expected[5] = 3, expected[6] = 4;
    QCOMPARE(s.text("we"), QString::fromStdString(rom::nineByteLine(expected)));
    // Values below 0x10 are shown without a leading zero.
    QCOMPARE(boxes(s), (QStringList{"1", "2", "3", "4"}));
}

void WritingTest::nothingHappensWithoutAnImage()
{
    MainSession s;
    openAndLoad(s, QString::number(kEntry));
    s.item("close")->trigger();
    const QByteArray before = fileBytes(s.folder.romPath());

    s.click("Command3");
    // Closing has emptied the boxes, and without an image Apply changes does not even fill in the
    // zeros it puts into empty boxes otherwise.
    QCOMPARE(boxes(s), (QStringList{"", "", "", ""}));
    // Valid text now, so that the missing image is what keeps the two buttons from writing.
    setBoxes(s, {"1", "2", "3", "4"});
    s.click("Command3");
    s.click("Command2");

    QCOMPARE(fileBytes(s.folder.romPath()), before);
    QVERIFY(s.dialogs.messages.isEmpty());
}

void WritingTest::theTwoButtonsReadTheSameTextDifferently()
{
    MainSession s;
    openAndLoad(s, QString::number(kEntry));
    const QByteArray before = fileBytes(s.folder.romPath());
    // The last two texts are longer than two characters but have small values, which is where the
    // two ways of reading part.
    setBoxes(s, {"1", "2", "00F", "001"});

    s.click("Command3");
    // Apply changes reads the first two characters, and both texts start with "00".
    QByteArray expected = withBytes(before, recordOf(kEntry) + 3, {1, 2, 0, 0});
    QCOMPARE(fileBytes(s.folder.romPath()), expected);

    s.click("Command2");
    // Copy to standard reads the whole text as one number, 0x0F and 0x01, and writes just the two
    // nation boxes. The bytes Apply changes wrote must still be there.
    expected = withBytes(expected, kStandardDestination, {0x0F, 0x01});
    QCOMPARE(fileBytes(s.folder.romPath()), expected);
    QVERIFY(s.dialogs.messages.isEmpty());
}

void WritingTest::copyToStandardThenApply()
{
    MainSession s;
    openAndLoad(s, QString::number(kEntry));
    const QByteArray before = fileBytes(s.folder.romPath());

    setBoxes(s, {"11", "22", "aa", "BB"});
    s.click("Command2");
    // The values 11 and 22 from the location boxes must appear nowhere in the file.
    QByteArray expected = withBytes(before, kStandardDestination, {0xAA, 0xBB});
    QCOMPARE(fileBytes(s.folder.romPath()), expected);
    QCOMPARE(boxes(s), (QStringList{"11", "22", "aa", "BB"}));

    // New values in all four boxes, so the bytes written next cannot be mistaken for the copied
    // ones.
    setBoxes(s, {"31", "32", "33", "34"});
    s.click("Command3");
    // Copying does not make the standard record the target: Apply changes still writes to entry
    // 12, and the copied AA and BB stay.
    QCOMPARE(fileBytes(s.folder.romPath()), withBytes(expected, recordOf(kEntry) + 3, {0x31, 0x32, 0x33, 0x34}));
}

void WritingTest::refusedBoxesWriteNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("title");
    const QString apply = QStringLiteral("Command3");
    const QString standard = QStringLiteral("Command2");
    QTest::newRow("apply: not hex") << apply << QStringList{"G1", "2", "3", "4"} << "Apply changes";
    // The bad text comes last, so this row fails if the boxes are written one by one as they are
    // checked.
    QTest::newRow("apply: last box bad, first three good") << apply << QStringList{"1", "2", "3", "x"}
                                                          << "Apply changes";
    // A space is refused, while an empty box would count as 0.
    QTest::newRow("apply: blank is not empty") << apply << QStringList{"1", " ", "3", "4"} << "Apply changes";
    QTest::newRow("apply: minus sign") << apply << QStringList{"1", "2", "-1", "4"} << "Apply changes";
    // The two buttons differ here: Apply changes would take the empty box as 0.
    QTest::newRow("standard: empty box") << standard << QStringList{"1", "2", "", "4"} << "Copy to standard";
    // The third box is valid, so its byte must not be written before the fourth is checked.
    QTest::newRow("standard: second box empty") << standard << QStringList{"1", "2", "3", ""} << "Copy to standard";
    // Hex 100 is 256, one more than a byte holds.
    QTest::newRow("standard: above FF") << standard << QStringList{"1", "2", "3", "100"} << "Copy to standard";
    // The whole text has to be hex here; Apply changes would stop after "FF" and accept it.
    QTest::newRow("standard: not hex after two digits") << standard << QStringList{"1", "2", "FFx", "4"}
                                                       << "Copy to standard";
}

void WritingTest::refusedBoxesWriteNothing()
{
    QFETCH(QString, button);
    QFETCH(QStringList, typed);
    QFETCH(QString, title);
    MainSession s;
    openAndLoad(s, QString::number(kEntry));
    const QByteArray before = fileBytes(s.folder.romPath());

    setBoxes(s, typed);
    s.click(qPrintable(button));
    QCOMPARE(fileBytes(s.folder.romPath()), before);
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages[0].title, title);
    QCOMPARE(s.dialogs.messages[0].icon, MessageIcon::Exclamation);

    // A refused Copy to standard leaves the current record as Apply changes' target.
    setBoxes(s, {"5", "6", "7", "8"});
    // This also shows that a refusal does not block the next, valid attempt.
    s.click("Command3");
    QCOMPARE(fileBytes(s.folder.romPath()), withBytes(before, recordOf(kEntry) + 3, {5, 6, 7, 8}));
}

void WritingTest::applyRefusedWithoutAnEntryFromThisImage_data()
{
    QTest::addColumn<bool>("loadedBefore");
    QTest::newRow("first image, nothing loaded") << false;
    // Entry 12 was loaded from the earlier opening. Its record must not serve as the target after
    // the image is opened again.
    QTest::newRow("reopened, the earlier entry is not read again") << true;
}

void WritingTest::applyRefusedWithoutAnEntryFromThisImage()
{
    QFETCH(bool, loadedBefore);
    MainSession s;
    s.item("igpics")->trigger();
    if (loadedBefore) {
        s.open(ImageBuilder());
        s.load(QString::number(kEntry));
        s.box("nm")->setText(QStringLiteral("1300"));
        s.item("load")->trigger(); // reopens without asking; loads nothing for 1300
    } else {
        // Number 1300 lies past the last entry, 1279, so opening the image loads nothing.
        s.box("nm")->setText(QStringLiteral("1300"));
        s.open(ImageBuilder());
    }
    const QByteArray before = fileBytes(s.folder.romPath());
    // Messages from the preparation are dropped, so the count below covers just the click.
    s.dialogs.clear();

    setBoxes(s, {"1", "2", "3", "4"});
    s.click("Command3");
    QCOMPARE(fileBytes(s.folder.romPath()), before);
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages[0].title, QStringLiteral("Apply changes"));

    // Copy to standard does not depend on the entry and still writes.
    s.click("Command2");
    // The third and fourth boxes hold the destination, hence 3 and 4.
    QCOMPARE(fileBytes(s.folder.romPath()), withBytes(before, kStandardDestination, {3, 4}));
}

void WritingTest::applyRefusedWhenTheRecordNoLongerFits()
{
    // Entry 12's record lies far up; another program then cuts the file
    // between record bytes 4 and 5.
    constexpr std::int32_t address = 0xC30000;
    MainSession s;
    openAndLoad(s, QString::number(kEntry),
                ImageBuilder().slot(kEntry, address).record(address, ImageBuilder::defaultRecord(kEntry)));
    QFile file(s.folder.romPath());
    // Record bytes 0 to 4 remain. Of the four bytes to write, 3 to 6, the first two would still
    // fit and the last two would not.
    QVERIFY(file.resize(rom::recordOffset(address) + 5));
    // Taken after the cut, so the comparison fails both when bytes 3 and 4 are written and when
    // the file grows again.
    const QByteArray before = fileBytes(s.folder.romPath());

    setBoxes(s, {"1", "2", "3", "4"});
    s.click("Command3");
    QCOMPARE(fileBytes(s.folder.romPath()), before);
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages[0].title, QStringLiteral("Apply changes"));
}

// As the macro supplies main, these tests form a program of their own.
QTEST_MAIN(WritingTest)
#include "test_writing.moc"
