// Copy: one entry's destination into another entry's record, asked for in
// two input boxes; exactly two bytes change, or none.

#include "rom/hex_text.h"
#include "support/main_session.h"

namespace {

// Uses the default address, so it does not follow a slot that a test has pointed elsewhere.
std::int32_t recordOf(int entry) { return rom::recordOffset(ImageBuilder::defaultAddress(entry)); }

// The destination bytes (record bytes 5 and 6) of an entry in the default image.
QList<int> destinationOf(int entry)
{
    // Entry 5 gives 5 * 9 + 5 + 1 = 51 and then 52, or 0x33 and 0x34.
    const rom::RecordBytes record = ImageBuilder::defaultRecord(entry);
    return {record[rom::kDestination1], record[rom::kDestination2]};
}

// Takes the array by value, so the caller's snapshot stays as it was. The values go to consecutive
// offsets, which must lie inside the array.
QByteArray withBytes(QByteArray bytes, std::int32_t offset, const QList<int>& values)
{
    for (int value : values)
        bytes[offset++] = static_cast<char>(value);
    return bytes;
}

// The first answer is the source and the second the target. They replace any answers left over,
// and must be in place before the click, which runs the whole copy before it returns.
void copy(MainSession& s, const QStringList& answers)
{
    s.dialogs.inputAnswers = answers;
    s.click("copy");
}

} // namespace

// Each test opens an image in a session of its own, takes the file's bytes, runs copy() and
// compares the whole file with that snapshot, patched where a change is due. A stray write
// anywhere in the image therefore fails the test.
class CopyTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs a slot with the rows of the slot of the same name plus _data.
    void copiesExactlyTwoBytes_data();
    void copiesExactlyTwoBytes();
    void sharedRecordTakesTheNewDestination();
    void sameEntryChangesNothing();
    void refusedInputWritesNothing_data();
    void refusedInputWritesNothing();
    void noImageOpenAsksNothing();
    void windowKeepsItsEntry();
};

void CopyTest::copiesExactlyTwoBytes_data()
{
    QTest::addColumn<int>("source");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("targetAddress");
    QTest::addColumn<int>("writtenAt");
    // The target keeps its default slot in these rows, so the expected offset follows from its
    // number alone.
    const auto row = [](const char* name, int source, int target) {
        QTest::newRow(name) << source << target << ImageBuilder::defaultAddress(target) << recordOf(target) + 5;
    };
    row("first to last", 0, 1279);
    row("last to first", 1279, 0);
    row("downwards", 300, 5);
    // Slot bytes below 16 still fill two digits each: C3 0A 05 is 0xC30A05.
    QTest::newRow("target slot bytes below 16") << 7 << 20 << 0xC30A05 << 0x30C0A;
}

// In the row with its own address, entry 7's bytes 0x45 and 0x46 are expected at 0x30C0A and
// 0x30C0B, not in entry 20's default record.
void CopyTest::copiesExactlyTwoBytes()
{
    QFETCH(int, source);
    QFETCH(int, target);
    QFETCH(int, targetAddress);
    QFETCH(int, writtenAt);
    MainSession s;
    s.open(ImageBuilder().slot(target, targetAddress));
    const QByteArray before = fileBytes(s.folder.romPath());

    copy(s, {QString::number(source), QString::number(target)});

    QCOMPARE(fileBytes(s.folder.romPath()), withBytes(before, writtenAt, destinationOf(source)));
    // A failed QCOMPARE leaves the function, so the indexing below only happens with two inputs
    // recorded.
    QCOMPARE(s.dialogs.inputs.size(), 2);
    QCOMPARE(s.dialogs.inputs[0].prompt, QStringLiteral("Enter the number of the entry you wish to copy"));
    QCOMPARE(s.dialogs.inputs[1].prompt, QStringLiteral("Enter the number of the entry you wish to copy to"));
    for (const AskedInput& asked : s.dialogs.inputs)
        QCOMPARE(asked.title, QStringLiteral("Input Entry Number"));
    QVERIFY(s.dialogs.messages.isEmpty());
}

void CopyTest::sharedRecordTakesTheNewDestination()
{
    MainSession s;
    // The loads below must stay on the entries named, which a skip option could prevent, so igpics
    // is switched first.
    s.item("igpics")->trigger();
    // Slots 30 and 31 now lead to one record, and entry 31's default record is used by neither.
    s.open(ImageBuilder().slot(31, ImageBuilder::defaultAddress(30)));
    const QByteArray before = fileBytes(s.folder.romPath());

    copy(s, {"5", "31"});
    // The copy names entry 31, but the change belongs in the record its slot points to, that of
    // entry 30.
    QCOMPARE(fileBytes(s.folder.romPath()), withBytes(before, recordOf(30) + 5, destinationOf(5)));

    const QString first = QString::fromStdString(rom::plainHex(static_cast<std::uint8_t>(destinationOf(5)[0])));
    // Both entries must show the new byte, since they read the same record.
    for (const char* entry : {"30", "31"}) {
        s.load(QString::fromLatin1(entry));
        QCOMPARE(s.text("nation1"), first);
    }
}

// Entry 12 gets the two bytes it already has. The absence of a message shows that the request was
// accepted and not refused; the file comparison alone could not tell the two apart.
void CopyTest::sameEntryChangesNothing()
{
    MainSession s;
    s.open(ImageBuilder());
    const QByteArray before = fileBytes(s.folder.romPath());
    copy(s, {"12", "12"});
    QCOMPARE(fileBytes(s.folder.romPath()), before);
    QVERIFY(s.dialogs.messages.isEmpty());
}

// The asked column is the number of input boxes expected: 1 when the source is refused, 2 when the
// target is. Most rows refused at the first box still script a second answer, so a box opened by
// mistake would be answered and show up in the count. The source record outside the file must be
// refused before the second box opens.
void CopyTest::refusedInputWritesNothing_data()
{
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<int>("slotEntry"); // -1: the default image
    QTest::addColumn<int>("slotAddress");
    QTest::addColumn<int>("asked");
    // The values are streamed in column order, which differs from the parameter order: asked comes
    // last.
    const auto row = [](const char* name, QStringList answers, int asked, int entry = -1, int address = 0) {
        QTest::newRow(name) << answers << entry << address << asked;
    };
    row("first box cancelled", {}, 1);
    row("first box empty", {""}, 1);
    row("first not a number", {"abc", "3"}, 1);
    row("first with a blank", {"12 ", "3"}, 1);
    row("first above the table", {"1280", "3"}, 1);
    row("first negative", {"-1", "3"}, 1);
    row("first beyond 16 bits", {"40000", "3"}, 1);
    row("second box cancelled", {"12"}, 2);
    row("second not a number", {"12", "x"}, 2);
    row("second above the table", {"12", "1280"}, 2);
    row("second far below the table", {"12", "-9000"}, 2);
    // Slot 3 holds address 0: a record before the start of the file.
    row("source record before the file", {"3", "4"}, 1, 3, 0);
    // Target record byte 5 is the file's last byte, byte 6 lies past the end.
    row("target record runs past the end", {"12", "4"}, 2, 4, 0xFFFFFA);
}

void CopyTest::refusedInputWritesNothing()
{
    QFETCH(QStringList, answers);
    QFETCH(int, slotEntry);
    QFETCH(int, slotAddress);
    QFETCH(int, asked);
    ImageBuilder image;
    if (slotEntry >= 0)
        image.slot(slotEntry, slotAddress);
    MainSession s;
    s.open(image);
    const QByteArray before = fileBytes(s.folder.romPath());
    // Drops what opening the image recorded, so the counts below are those of the copy alone.
    s.dialogs.clear();

    copy(s, answers);
    QCOMPARE(fileBytes(s.folder.romPath()), before);
    QCOMPARE(s.dialogs.inputs.size(), asked);
    // Checked before the message is indexed. The text is left open; only the title and icon are
    // fixed for all refusals.
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages[0].title, QStringLiteral("Copy"));
    QCOMPARE(s.dialogs.messages[0].icon, MessageIcon::Exclamation);
}

void CopyTest::noImageOpenAsksNothing()
{
    MainSession s;
    s.open(ImageBuilder());
    // Closing leaves the file on disk, so it can still be compared.
    s.item("close")->trigger();
    const QByteArray before = fileBytes(s.folder.romPath());
    s.dialogs.clear();

    copy(s, {"5", "6"});
    QCOMPARE(fileBytes(s.folder.romPath()), before);
    // The answers are scripted but must stay unused: the refusal comes before the first box.
    QCOMPARE(s.dialogs.inputs.size(), 0);
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages[0].title, QStringLiteral("Copy"));
}

void CopyTest::windowKeepsItsEntry()
{
    MainSession s;
    s.item("igpics")->trigger();
    s.open(ImageBuilder());
    s.load(QStringLiteral("12"));
    // Taken before the copy, to show that the controls keep the old values while the file changes.
    const QStringList shown{s.text("nm"), s.text("nation1"), s.text("nation2"), s.text("we"), s.text("l5")};
    const QByteArray before = fileBytes(s.folder.romPath());

    copy(s, {"5", "12"});
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((QStringList{s.text("nm"), s.text("nation1"), s.text("nation2"), s.text("we"), s.text("l5")}), shown);
    const QByteArray copied = withBytes(before, recordOf(12) + 5, destinationOf(5));
    QCOMPARE(fileBytes(s.folder.romPath()), copied);

    // Only a new load brings the copied destination into the window: 0x33 in nation1 where entry
    // 12 had 0x72.
    s.load(QStringLiteral("12"));
    QCOMPARE(s.text("nation1"), QString::fromStdString(rom::plainHex(static_cast<std::uint8_t>(destinationOf(5)[0]))));

    // Copy moves no target: Apply changes still writes into the entry loaded last.
    copy(s, {"6", "40"});
    // If the copy to entry 40 had moved the target, this change would land in that record.
    s.box("loc1")->setText(QStringLiteral("AA"));
    s.click("Command3");
    const QList<int> shownDestination = destinationOf(5);
    QByteArray expected = withBytes(copied, recordOf(40) + 5, destinationOf(6));
    // Apply changes writes record bytes 3 to 6 from the window: AA, the unchanged 0x71, then 0x33
    // and 0x34 as loaded above. Of these only byte 3 differs from what the file held.
    expected = withBytes(expected, recordOf(12) + 3,
                         {0xAA, ImageBuilder::defaultRecord(12)[4], shownDestination[0], shownDestination[1]});
    QCOMPARE(fileBytes(s.folder.romPath()), expected);
    QVERIFY(s.dialogs.messages.isEmpty());
}

// The class with Q_OBJECT is defined in a .cpp file, so its moc output has to be included after
// it.
QTEST_MAIN(CopyTest)
#include "test_copy.moc"
