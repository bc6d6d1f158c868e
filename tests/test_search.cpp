// The destination search (F3): reading the typed number, the scan from entry
// 0 up, the entry shown at a match, and an image left as it was.

#include "rom/search_text.h"
#include "support/main_session.h"

namespace {

using Destination = std::array<std::uint8_t, 2>;

// Compared with the whole prompt, so a change of one character in the program's wording fails
// lengthTest. kTitle heads the input box and the messages for a non-number, a missing image and a
// record outside the file; a wrong length is titled "Error" instead.
const QString kPrompt = QStringLiteral("Enter the destination number you wish to find, excluding spaces:");
const QString kTitle = QStringLiteral("Search Destination Number");

// Default records never hold 1A 2B: their byte 6 is always byte 5 plus one.
void giveDestination(ImageBuilder& image, int entry, Destination destination)
{
    // Starts from the entry's default record and overwrites just the two destination bytes, so the
    // other fields keep their defaults. The record goes to the entry's default address, so a slot
    // pointed elsewhere would not see it.
    rom::RecordBytes record = ImageBuilder::defaultRecord(entry);
    record[rom::kDestination1] = destination[0];
    record[rom::kDestination2] = destination[1];
    image.record(ImageBuilder::defaultAddress(entry), record);
}

// What the main window shows of its entry.
QStringList shown(const MainSession& s)
{
    // Tests compare the whole list from before and after a search, so a change in one of these
    // boxes is enough to fail them.
    QStringList texts;
    for (const char* name : {"nm", "plo", "l4", "l5", "we", "loc1", "loc2", "nation1", "nation2", "ds"})
        texts << s.text(name);
    return texts;
}

// An image open with entry 5 on show; the options as a test wants them.
struct Searching {
    explicit Searching(const ImageBuilder& image, bool options = false)
    {
        // Both options start switched on, so one trigger each turns them off. This has to come
        // before the load, or the skip could carry the window past entry 5, which has no pictures.
        if (!options) {
            s.item("igsprts")->trigger();
            s.item("igpics")->trigger();
        }
        s.open(image);
        s.load("5");
        // The baseline is read once the image is open and loaded, so later differences come from
        // the search. Messages from opening are cleared for the same reason.
        before = fileBytes(s.folder.romPath());
        s.dialogs.clear();
    }

    // F3 with one answer for the input box; no answer is Cancel.
    void search(std::optional<QString> answer)
    {
        // Clearing first lets a test count the boxes and messages of this search alone. The answer
        // must be queued before the key press, because the input box takes it while F3 is being
        // handled.
        s.dialogs.clear();
        if (answer)
            s.dialogs.inputAnswers << *answer;
        s.key(Qt::Key_F3);
    }
    bool imageUnchanged() const { return fileBytes(s.folder.romPath()) == before; }

    MainSession s;
    QByteArray before;
};

// The message a match brings. Its title and missing icon are the same as for a wrong length, so
// only the text tells the two apart.
bool isWoop(const ShownMessage& m)
{
    return m.text == "Woop" && m.title == "Error" && m.icon == MessageIcon::None;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data, so rename such a pair together. Each test builds its own session or parser call, and
// none relies on the order.
class SearchTest : public QObject {
    Q_OBJECT
private slots:
    void readSearchText_data();
    void readSearchText();
    void lengthTest_data();
    void lengthTest();
    void fourCharactersThatAreNoNumber_data();
    void fourCharactersThatAreNoNumber();
    void noImageOpen();
    void lowestMatchFound();
    void sameSearchTwiceFindsTheSameEntry();
    void onlyEntryAtAnEndFound_data();
    void onlyEntryAtAnEndFound();
    void noMatchChangesNothing();
    void skipWalkAfterMatch_data();
    void skipWalkAfterMatch();
    void recordOutsideTheFile_data();
    void recordOutsideTheFile();
};

void SearchTest::readSearchText_data()
{
    // Where valid is false, first and second are fillers that are not compared. "1A 2", "1A2 ",
    // "0x1A", "-1A2" and "+1A2" are four characters long, so length alone does not reject them; a
    // lenient number parser could accept some of them.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("mixed case") << "1a2B" << true << 0x1A << 0x2B;
    QTest::newRow("zeros") << "0000" << true << 0x00 << 0x00;
    QTest::newRow("top") << "ffFF" << true << 0xFF << 0xFF;
    QTest::newRow("leading zero kept in place") << "0A0b" << true << 0x0A << 0x0B;
    QTest::newRow("empty") << "" << false << 0 << 0;
    QTest::newRow("three") << "1A2" << false << 0 << 0;
    QTest::newRow("five") << "1A2B3" << false << 0 << 0;
    QTest::newRow("blank inside") << "1A 2" << false << 0 << 0;
    QTest::newRow("blank at the end") << "1A2 " << false << 0 << 0;
    QTest::newRow("not hex") << "1G2B" << false << 0 << 0;
    QTest::newRow("prefix") << "0x1A" << false << 0 << 0;
    QTest::newRow("sign") << "-1A2" << false << 0 << 0;
    QTest::newRow("plus") << "+1A2" << false << 0 << 0;
}

void SearchTest::readSearchText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, first);
    QFETCH(int, second);
    const std::optional<Destination> read = rom::readSearchText(text.toStdString());
    QCOMPARE(read.has_value(), valid);
    // An empty optional must not be dereferenced. The bytes are compared as int so that a failure
    // prints numbers, not characters.
    if (valid) {
        QCOMPARE(int((*read)[0]), first);
        QCOMPARE(int((*read)[1]), second);
    }
}

void SearchTest::lengthTest_data()
{
    // The optional keeps Cancel (no value) apart from OK on an empty field (an empty string),
    // though both must end in the same message.
    QTest::addColumn<std::optional<QString>>("answer");
    QTest::newRow("cancel") << std::optional<QString>();
    QTest::newRow("OK on an empty field") << std::optional<QString>(QString());
    QTest::newRow("three") << std::optional<QString>("1A2");
    QTest::newRow("five") << std::optional<QString>("1A2B0");
    // Entry 0 holds 1A 2B: none of these may be trimmed or cut down to find it.
    QTest::newRow("trailing blank") << std::optional<QString>("1A2B ");
    QTest::newRow("leading blank") << std::optional<QString>(" 1A2B");
    QTest::newRow("three blanks") << std::optional<QString>("   ");
}

void SearchTest::lengthTest()
{
    QFETCH(std::optional<QString>, answer);
    ImageBuilder image;
    giveDestination(image, 0, {0x1A, 0x2B});
    Searching t(image);
    const QStringList before = shown(t.s);

    t.search(answer);
    // One box and one message: a wrong length ends the search and does not ask again.
    QCOMPARE(t.s.dialogs.inputs.size(), 1);
    QCOMPARE(t.s.dialogs.inputs[0].prompt, kPrompt);
    QCOMPARE(t.s.dialogs.inputs[0].title, kTitle);
    QCOMPARE(t.s.dialogs.messages.size(), 1);
    QCOMPARE(t.s.dialogs.messages[0].text, QStringLiteral("Error"));
    QCOMPARE(t.s.dialogs.messages[0].title, QStringLiteral("Error"));
    QCOMPARE(t.s.dialogs.messages[0].icon, MessageIcon::None);
    QCOMPARE(shown(t.s), before);
    QVERIFY(t.imageUnchanged());
}

void SearchTest::fourCharactersThatAreNoNumber_data()
{
    // The last two rows are four characters but more than four bytes in UTF-8 (the wide digits
    // take twelve), so the length has to be counted on the QString. Entry 0 holds 1A 2B, so
    // folding wide digits to plain ones would find it.
    QTest::addColumn<QString>("answer");
    QTest::newRow("blank inside") << "1A 2";
    QTest::newRow("not hex") << "1G2B";
    QTest::newRow("prefix") << "0x1A";
    QTest::newRow("wide digits") << QString::fromUtf8("１Ａ２Ｂ");
    QTest::newRow("accented") << QString::fromUtf8("1A2é");
}

void SearchTest::fourCharactersThatAreNoNumber()
{
    QFETCH(QString, answer);
    ImageBuilder image;
    giveDestination(image, 0, {0x1A, 0x2B});
    Searching t(image);
    const QStringList before = shown(t.s);

    // Four characters pass the length test and then get a message of their own.
    t.search(answer);
    QCOMPARE(t.s.dialogs.messages.size(), 1);
    const ShownMessage& m = t.s.dialogs.messages[0];
    QCOMPARE(m.title, kTitle);
    // The answer must come back in the message as typed, accented and wide characters included.
    QVERIFY(m.text.contains(answer));
    QVERIFY(m.text.contains("hexadecimal"));
    QCOMPARE(shown(t.s), before);
    QVERIFY(t.imageUnchanged());
}

void SearchTest::noImageOpen()
{
    // Uses a bare session because Searching would open an image. The 12 typed into the box shows
    // that nothing was loaded over it, and the valid number queued rules out the length and digit
    // messages.
    MainSession s;
    s.box("nm")->setText("12");
    s.dialogs.inputAnswers << "1A2B";
    s.key(Qt::Key_F3);
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages[0].title, kTitle);
    QVERIFY(s.dialogs.messages[0].text.contains("Load ROM"));
    QCOMPARE(s.text("nm"), QStringLiteral("12"));
    QCOMPARE(s.text("plo"), QString());
}

void SearchTest::lowestMatchFound()
{
    // Entries 9 and 30 share one record holding 1A 2B; entry 200 has its own.
    const std::int32_t shared = 0xC30000;
    rom::RecordBytes record{0, 0, 0, 0x44, 0x55, 0x1A, 0x2B, 0, 0};
    ImageBuilder image;
    image.slot(9, shared).slot(30, shared).record(shared, record);
    giveDestination(image, 200, {0x1A, 0x2B});
    Searching t(image);
    const QStringList before = shown(t.s);

    // While the box is open the window still shows the entry before.
    QStringList atWoop;
    // The hook runs while the message is up and records the window at that moment. If no message
    // came, atWoop would stay empty and the comparison would fail.
    t.s.dialogs.onMessage = [&](const ShownMessage&) { atWoop = shown(t.s); };
    t.search(QStringLiteral("1a2B"));
    QCOMPARE(t.s.dialogs.messages.size(), 1);
    QVERIFY(isWoop(t.s.dialogs.messages[0]));
    QCOMPARE(atWoop, before);

    QCOMPARE(t.s.text("nm"), QStringLiteral("9"));
    // The pointer table starts at 100200 with four bytes an entry: 9 * 4 = 36 = 0x24, giving
    // 100224. Entry 30 has the same record, so this address and the number prove which entry was
    // loaded.
    QCOMPARE(t.s.text("plo"), QStringLiteral("100224"));
    QCOMPARE(t.s.text("l4"), QStringLiteral("C30000"));
    QCOMPARE(t.s.text("nation1"), QStringLiteral("1A"));
    QCOMPARE(t.s.text("nation2"), QStringLiteral("2B"));
    QCOMPARE(t.s.text("loc1"), QStringLiteral("44"));
    QVERIFY(t.imageUnchanged());
}

void SearchTest::sameSearchTwiceFindsTheSameEntry()
{
    ImageBuilder image;
    // 0A 0B fits the default pattern of byte 6 being byte 5 plus one, so this test needs the
    // default records below entry 40 to hold other numbers.
    giveDestination(image, 40, {0x0A, 0x0B});
    giveDestination(image, 900, {0x0A, 0x0B});
    Searching t(image);
    t.search(QStringLiteral("0A0B"));
    QCOMPARE(t.s.text("nm"), QStringLiteral("40"));

    // From a later entry the search starts at entry 0 again.
    t.s.load("1000");
    t.search(QStringLiteral("0a0b"));
    QCOMPARE(t.s.dialogs.messages.size(), 1);
    QVERIFY(isWoop(t.s.dialogs.messages[0]));
    QCOMPARE(t.s.text("nm"), QStringLiteral("40"));
    // The box drops the leading zero that the typed number must have.
    QCOMPARE(t.s.text("nation1"), QStringLiteral("A"));
    QVERIFY(t.imageUnchanged());
}

void SearchTest::onlyEntryAtAnEndFound_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("plo");
    // Entry 5 is on show: a scan that started there, or at entry 1, would miss entry 0.
    QTest::newRow("first entry") << 0 << "100200";
    // 1279 * 4 = 5116 = 0x13FC, and 0x100200 + 0x13FC = 0x1015FC.
    QTest::newRow("last entry") << 1279 << "1015FC";
}

void SearchTest::onlyEntryAtAnEndFound()
{
    QFETCH(int, entry);
    QFETCH(QString, plo);
    ImageBuilder image;
    giveDestination(image, entry, {0xC3, 0xD4});
    Searching t(image);
    t.search(QStringLiteral("C3D4"));
    QCOMPARE(t.s.dialogs.messages.size(), 1);
    QVERIFY(isWoop(t.s.dialogs.messages[0]));
    QCOMPARE(t.s.text("nm"), QString::number(entry));
    QCOMPARE(t.s.text("plo"), plo);
    QCOMPARE(t.s.text("nation1"), QStringLiteral("C3"));
    QCOMPARE(t.s.text("nation2"), QStringLiteral("D4"));
    QVERIFY(t.imageUnchanged());
}

void SearchTest::noMatchChangesNothing()
{
    ImageBuilder image;
    // Byte 5 alone, and byte 6 alone, are no match; nor are the two swapped.
    giveDestination(image, 10, {0x1A, 0x00});
    giveDestination(image, 11, {0x00, 0x2B});
    giveDestination(image, 12, {0x2B, 0x1A});
    Searching t(image);
    const QStringList before = shown(t.s);
    t.search(QStringLiteral("1A2B"));
    // The box did open, so the missing message means a search without a match ends silently.
    QCOMPARE(t.s.dialogs.inputs.size(), 1);
    QVERIFY(t.s.dialogs.messages.isEmpty());
    QCOMPARE(shown(t.s), before);
    QVERIFY(t.imageUnchanged());
}

void SearchTest::skipWalkAfterMatch_data()
{
    QTest::addColumn<bool>("afterDown");
    QTest::addColumn<QString>("ends");
    QTest::newRow("upward") << false << "8";
    QTest::newRow("downward after a Down arrow") << true << "6";
}

void SearchTest::skipWalkAfterMatch()
{
    QFETCH(bool, afterDown);
    QFETCH(QString, ends);
    ImageBuilder image;
    giveDestination(image, 7, {0x1A, 0x2B}); // found, but without pictures
    Searching t(image, true);
    // A Location picture alone is enough to stop the walk. 6 and 8 are the nearest stops on either
    // side of 7; 10 and 11 hold the loads before the search in place.
    for (int n : {6, 8, 10, 11})
        t.s.folder.writePicture("Location", QString::number(n), Qt::red);

    t.s.load("10");
    // Both rows reach entry 10 before the search, so only the direction of the last move differs.
    // The walk from 7 keeps that direction: up to 8, or down to 6 after the Down arrow.
    if (afterDown) {
        t.s.load("11");
        t.s.box("nm")->setFocus();
        t.s.key(Qt::Key_Down);
    }
    QCOMPARE(t.s.text("nm"), QStringLiteral("10"));
    t.s.dialogs.clear();
    t.search(QStringLiteral("1A2B"));
    QCOMPARE(t.s.dialogs.messages.size(), 1);
    QVERIFY(isWoop(t.s.dialogs.messages[0]));
    QCOMPARE(t.s.text("nm"), ends);
    QCOMPARE(t.s.text("plo"), QString::number(0x100200 + 4 * ends.toInt(), 16).toUpper());
    QCOMPARE(shownColour(t.s.picture("locpic")), QColor(Qt::red));
    QVERIFY(t.imageUnchanged());
}

void SearchTest::recordOutsideTheFile_data()
{
    QTest::addColumn<std::int32_t>("address");
    // The offset expected is that of the first destination byte outside the file: address -
    // 0xC00000 + 0x200, plus 5 or 6. For 0xFFFFFF that is 0x4001FF + 5 = 0x400204; for address 0
    // it is negative and printed with a minus sign.
    QTest::addColumn<QString>("offset");
    // The image is 0x400200 bytes long.
    QTest::newRow("past the end") << std::int32_t(0xFFFFFF) << "0x400204";
    QTest::newRow("before the start") << std::int32_t(0x000000) << "-0xBFFDFB";
    // The record starts at 0x4001FA, so byte 5 is the last byte of the file, 0x4001FF, and byte 6
    // falls at 0x400200. A check of byte 5 alone would let this through.
    QTest::newRow("byte 6 just past the end") << std::int32_t(0xFFFFFA) << "0x400200";
}

void SearchTest::recordOutsideTheFile()
{
    QFETCH(std::int32_t, address);
    QFETCH(QString, offset);
    ImageBuilder image;
    image.slot(3, address);
    giveDestination(image, 4, {0x1A, 0x2B}); // never reached
    Searching t(image);
    const QStringList before = shown(t.s);

    t.search(QStringLiteral("1A2B"));
    QCOMPARE(t.s.dialogs.messages.size(), 1);
    const ShownMessage& m = t.s.dialogs.messages[0];
    QCOMPARE(m.title, kTitle);
    // The blank after the 3 keeps "Entry 30" from passing. Naming entry 3 shows that the scan
    // stops at the bad record and does not go on to the match in entry 4.
    QVERIFY2(m.text.contains("Entry 3 ") && m.text.contains(offset), qPrintable(m.text));
    QCOMPARE(shown(t.s), before);
    QVERIFY(t.imageUnchanged());
}

// The class with Q_OBJECT is defined in this .cpp file, so its moc output has to be included here,
// after the class.
QTEST_MAIN(SearchTest)
#include "test_search.moc"
