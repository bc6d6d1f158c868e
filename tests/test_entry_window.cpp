// The whole-entry window: its frame and controls, Load Entry for any entry
// number, Apply Changes into the record it loaded last, and every refusal.

#include <cstdio>
#include <limits>

#include <QFile>
#include <QPointer>

#include "entry_window/entry_window.h"
#include "platform/twips.h"
#include "support/main_session.h"

namespace {

// Every byte shows a different side of the two-digit form.
const rom::RecordBytes kKnownRecord{0x00, 0x0A, 0x0F, 0x10, 0xFF, 0x5C, 0xA0, 0x01, 0xE7};
const QStringList kKnownTexts{"00", "0A", "0F", "10", "FF", "5C", "A0", "01", "E7"};
const char* const kByteBoxes[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};

QList<QWidget*> entryWindows()
{
    QList<QWidget*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("entireen"))
            found.append(widget);
    }
    return found;
}

// A main window over an open image, with both skip options off so that its
// Load entry stays on the entry named, and the whole-entry window beside it.
struct EntrySession {
    explicit EntrySession(const ImageBuilder& image = ImageBuilder())
        : built(image)
    {
        s.item("igsprts")->trigger();
        s.item("igpics")->trigger();
        s.open(image);
        if (!s.image.isOpen())
            qFatal("the test image did not open: %s", qPrintable(s.dialogs.messages.isEmpty() ? QString() : s.dialogs.messages.back().text));
        s.item("eden")->trigger();
        const QList<QWidget*> windows = entryWindows();
        if (windows.size() != 1)
            qFatal("Edit Entire Entry showed %d windows", int(windows.size()));
        window = windows.front();
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("the whole-entry window was not exposed");
    }

    QLineEdit* box(const char* name) const
    {
        auto* found = window->findChild<QLineEdit*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no box named %s", name);
        return found;
    }
    QPushButton* button(const char* name) const
    {
        auto* found = window->findChild<QPushButton*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no button named %s", name);
        return found;
    }
    void click(const char* name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    void loadEntry(const QString& number) const
    {
        box("entrynumber")->setText(number);
        click("loadentry");
    }
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const char* name : kByteBoxes)
            texts << box(name)->text();
        return texts;
    }
    void setBoxes(const QStringList& texts) const
    {
        for (int k = 0; k < 9; ++k)
            box(kByteBoxes[k])->setText(texts[k]);
    }
    QByteArray file() const { return fileBytes(s.folder.romPath()); }
    // The bytes the record at `offset` holds in the file now.
    QStringList recordInFile(std::int64_t offset) const
    {
        const QByteArray bytes = file();
        QStringList texts;
        for (int k = 0; k < 9; ++k)
            texts << QStringLiteral("%1").arg(uint(static_cast<std::uint8_t>(bytes.at(qsizetype(offset + k)))), 2, 16, QChar('0')).toUpper();
        return texts;
    }

    MainSession s;
    ImageBuilder built;
    QPointer<QWidget> window;
};

QStringList defaultTexts(int entry)
{
    QStringList texts;
    for (std::uint8_t byte : ImageBuilder::defaultRecord(entry))
        texts << QStringLiteral("%1").arg(uint(byte), 2, 16, QChar('0')).toUpper();
    return texts;
}

std::int64_t defaultRecordOffset(int entry) { return rom::recordOffset(ImageBuilder::defaultAddress(entry)); }

} // namespace

Q_DECLARE_METATYPE(ImageBuilder)

class EntryWindowTest : public QObject {
    Q_OBJECT
private slots:
    void frame();
    void controls_data();
    void controls();
    void focusOrderAndOpeningState();
    void accessKeysAndNoDefaultButton();

    void loadEntry_data();
    void loadEntry();

    void applyChanges_data();
    void applyChanges();
    void unchangedApplyLeavesFileAlone();
    void applyGoesToTheEntryLoadedBefore();
    void bothWindowsWritingTheSameRecord();

    void editEntireEntryNeedsAnOpenImage();
    void editEntireEntryTwiceGivesOneWindow();
    void closedWindowOpensAfresh_data();
    void closedWindowOpensAfresh();
    void outlivesTheMainWindow();
    void sameImageReopenedStillApplies();

    void refusedEntryNumber_data();
    void refusedEntryNumber();
    void refusedLoad_data();
    void refusedLoad();
    void refusedApply_data();
    void refusedApply();
};

void EntryWindowTest::frame()
{
    EntrySession e;
    QWidget* w = e.window;
    QCOMPARE(w->windowTitle(), QStringLiteral("Edit Entire Entry"));
    QVERIFY(w->isVisible());
    QVERIFY(!w->parentWidget());
    QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(w->size(), twipsSize(7035, 2145));
    QCOMPARE(w->minimumSize(), w->maximumSize());
    const Qt::WindowFlags flags = w->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QCOMPARE(w->windowIcon().pixmap(16, 16).size(), QSize(16, 16));
}

void EntryWindowTest::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("place");
    const auto row = [](const char* name, const char* caption, int l, int t, int w, int h) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption) << twipsRect(l, t, w, h);
    };
    row("Label2", "Entry:", 240, 720, 495, 255);
    row("entrynumber", "0", 720, 720, 495, 285);
    row("Label1", "Entry", 4920, 360, 495, 255);
    for (int k = 0; k < 9; ++k)
        row(kByteBoxes[k], "", 3600 + 360 * k, 720, 375, 285);
    row("loadentry", "&Load Entry", 120, 1200, 2535, 615);
    row("Command1", "&Apply Changes", 3840, 1200, 2535, 615);
}

void EntryWindowTest::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    EntrySession e;
    auto* control = e.window->findChild<QWidget*>(name);
    QVERIFY(control);
    QVERIFY(control->isVisible());
    QCOMPARE(control->geometry(), place);
    if (auto* b = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(b->text(), caption);
    } else if (auto* l = qobject_cast<QLabel*>(control)) {
        QCOMPARE(l->text(), caption);
    } else {
        auto* box = qobject_cast<QLineEdit*>(control);
        QVERIFY(box);
        QCOMPARE(box->text(), caption);
        QCOMPARE(box->maxLength(), std::numeric_limits<int>::max()); // no box limits its text
    }
}

void EntryWindowTest::focusOrderAndOpeningState()
{
    EntrySession e;
    QVERIFY(QTest::qWaitForWindowActive(e.window));
    QTRY_COMPARE(QApplication::focusWidget(), e.box("a"));
    for (const char* name : kByteBoxes)
        QVERIFY(e.box(name)->text().isEmpty());
    QCOMPARE(e.box("entrynumber")->text(), QStringLiteral("0"));

    const char* order[] = {"g", "b", "d", "c", "h", "e", "i", "f", "Command1", "loadentry", "entrynumber", "a"};
    for (const char* name : order) {
        e.s.key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
    }
    // Nothing was read or written by opening the window.
    QCOMPARE(e.file(), e.built.bytes());
    QVERIFY(e.s.dialogs.messages.isEmpty());
}

void EntryWindowTest::accessKeysAndNoDefaultButton()
{
    EntrySession e;
    QVERIFY(QTest::qWaitForWindowActive(e.window));
    QTRY_COMPARE(QApplication::focusWidget(), e.box("a"));
    e.box("entrynumber")->setText(QStringLiteral("3"));
    e.s.key(Qt::Key_L, Qt::AltModifier);
    QTRY_COMPARE(e.boxTexts(), defaultTexts(3));
    QCOMPARE(QApplication::focusWidget(), e.box("a")); // Load Entry leaves the focus where it was

    // Enter in a box presses no button.
    e.box("a")->setText(QStringLiteral("77"));
    e.s.key(Qt::Key_Return);
    e.s.key(Qt::Key_Enter);
    QTest::qWait(50);
    QCOMPARE(e.file(), e.built.bytes());
    QCOMPARE(e.box("a")->text(), QStringLiteral("77"));

    e.s.key(Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(e.recordInFile(defaultRecordOffset(3))[0], QStringLiteral("77"));
    QCOMPARE(QApplication::focusWidget(), e.box("a"));
    QVERIFY(!e.button("loadentry")->isDefault() && !e.button("loadentry")->autoDefault());
    QVERIFY(!e.button("Command1")->isDefault() && !e.button("Command1")->autoDefault());
    QVERIFY(e.s.dialogs.messages.isEmpty());
}

void EntryWindowTest::loadEntry_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<qint64>("slot");
    QTest::addColumn<int>("address");
    QTest::newRow("0") << "0" << qint64(0x100200) << 0xC20000;
    QTest::newRow("1279, the last slot") << "1279" << qint64(0x1015FC) << 0xC30A05;
    QTest::newRow("1280, after the table") << "1280" << qint64(0x101600) << 0xD12345;
    QTest::newRow("-1, before the table") << "-1" << qint64(0x1001FC) << 0xE00001;
    QTest::newRow("32767, the last number") << "32767" << qint64(0x1201FC) << 0xFFFFF0;
    // The first byte after the header.
    QTest::newRow("address C00000") << "5" << qint64(0x100214) << 0xC00000;
}

void EntryWindowTest::loadEntry()
{
    QFETCH(QString, number);
    QFETCH(qint64, slot);
    QFETCH(int, address);
    ImageBuilder image;
    // Slot bytes written by offset, not by entry number, so the window must find them there.
    image.byte(slot, address & 0xFF).byte(slot + 1, (address >> 8) & 0xFF).byte(slot + 2, (address >> 16) & 0xFF);
    image.byte(slot + 3, 0xEE); // slot byte 3 plays no part
    image.record(address, kKnownRecord);
    EntrySession e(image);

    e.loadEntry(number);
    QCOMPARE(e.boxTexts(), kKnownTexts);
    QCOMPARE(e.box("entrynumber")->text(), number);
    QVERIFY(e.s.dialogs.messages.isEmpty());
    QCOMPARE(e.file(), image.bytes());
}

void EntryWindowTest::applyChanges_data()
{
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("three characters") << 4 << "1FF" << "1F";
    QTest::newRow("one character") << 0 << "A" << "0A";
    QTest::newRow("lower case") << 8 << "ab" << "AB";
    QTest::newRow("leading zero") << 2 << "07" << "07";
    QTest::newRow("text after two digits") << 6 << "3c is the byte" << "3C";
}

void EntryWindowTest::applyChanges()
{
    QFETCH(int, box);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    EntrySession e;
    e.loadEntry(QStringLiteral("7"));
    QCOMPARE(e.boxTexts(), defaultTexts(7));

    e.box(kByteBoxes[box])->setText(typed);
    e.click("Command1");
    QVERIFY(e.s.dialogs.messages.isEmpty());

    QStringList expected = defaultTexts(7);
    expected[box] = shown;
    QCOMPARE(e.boxTexts(), expected);
    QByteArray file = e.built.bytes();
    file[qsizetype(defaultRecordOffset(7) + box)] = static_cast<char>(shown.toInt(nullptr, 16));
    QCOMPARE(e.file(), file);
    QCOMPARE(e.box("entrynumber")->text(), QStringLiteral("7"));
}

void EntryWindowTest::unchangedApplyLeavesFileAlone()
{
    ImageBuilder image;
    image.slot(12, 0xC40000).record(0xC40000, kKnownRecord);
    EntrySession e(image);
    e.loadEntry(QStringLiteral("12"));
    e.click("Command1");
    e.click("Command1");
    QCOMPARE(e.file(), image.bytes());
    QCOMPARE(e.boxTexts(), kKnownTexts);
    QVERIFY(e.s.dialogs.messages.isEmpty());
}

void EntryWindowTest::applyGoesToTheEntryLoadedBefore()
{
    EntrySession e;
    e.loadEntry(QStringLiteral("2"));
    e.box("entrynumber")->setText(QStringLiteral("9"));
    e.box("d")->setText(QStringLiteral("55"));
    e.click("Command1");
    QCOMPARE(e.box("entrynumber")->text(), QStringLiteral("9"));
    QCOMPARE(e.recordInFile(defaultRecordOffset(2))[3], QStringLiteral("55"));
    QCOMPARE(e.recordInFile(defaultRecordOffset(9)), defaultTexts(9));
    // Each further press writes to that same record.
    e.box("e")->setText(QStringLiteral("66"));
    e.click("Command1");
    QCOMPARE(e.recordInFile(defaultRecordOffset(2)).mid(3, 2), (QStringList{"55", "66"}));
    QVERIFY(e.s.dialogs.messages.isEmpty());
}

void EntryWindowTest::bothWindowsWritingTheSameRecord()
{
    EntrySession e;
    const std::int64_t record = defaultRecordOffset(4);
    e.s.load(QStringLiteral("4"));
    e.loadEntry(QStringLiteral("4"));
    const QString mainLine = e.s.text("we");
    QCOMPARE(mainLine, defaultTexts(4).join(' '));

    // The main window writes location and destination; this window's boxes keep what they read.
    e.s.box("loc1")->setText(QStringLiteral("C1"));
    e.s.box("nation2")->setText(QStringLiteral("D2"));
    e.s.click("Command3");
    QCOMPARE(e.recordInFile(record)[3], QStringLiteral("C1"));
    QCOMPARE(e.boxTexts(), defaultTexts(4));

    // This window writes later: all nine boxes, so the main window's bytes are gone again.
    e.box("a")->setText(QStringLiteral("A0"));
    e.click("Command1");
    QStringList expected = defaultTexts(4);
    expected[0] = QStringLiteral("A0");
    QCOMPARE(e.recordInFile(record), expected);
    QCOMPARE(e.boxTexts(), expected);
    QCOMPARE(e.s.text("we"), mainLine);
    QCOMPARE(e.s.text("loc1"), QStringLiteral("C1"));

    // And the other way round: the main window's later write wins for bytes 3 to 6.
    e.s.box("loc2")->setText(QStringLiteral("C2"));
    e.s.click("Command3");
    expected[3] = QStringLiteral("C1");
    expected[4] = QStringLiteral("C2");
    expected[6] = QStringLiteral("D2");
    QCOMPARE(e.recordInFile(record), expected);
    QCOMPARE(e.box("e")->text(), defaultTexts(4)[4]);
    QVERIFY(e.s.dialogs.messages.isEmpty());
}

void EntryWindowTest::editEntireEntryNeedsAnOpenImage()
{
    MainSession s;
    s.key(Qt::Key_F1);
    s.item("eden")->trigger();
    QVERIFY(entryWindows().isEmpty());

    // Nor after the image was closed again.
    s.item("igpics")->trigger();
    s.open(ImageBuilder());
    s.item("close")->trigger();
    s.item("eden")->trigger();
    QVERIFY(entryWindows().isEmpty());
    QVERIFY(s.text("nm").isEmpty());
    QVERIFY(s.dialogs.messages.isEmpty());
}

void EntryWindowTest::editEntireEntryTwiceGivesOneWindow()
{
    EntrySession e;
    e.loadEntry(QStringLiteral("6"));
    e.box("entrynumber")->setText(QStringLiteral("12"));
    e.box("b")->setText(QStringLiteral("zz"));

    // F1 again, from the main window's entry-number box: the same window, its contents untouched,
    // and the main window loads the entry in its box.
    e.s.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(e.s.window.get()));
    e.s.box("nm")->setFocus();
    e.s.box("nm")->setText(QStringLiteral("8"));
    e.s.key(Qt::Key_F1);
    QCOMPARE(entryWindows(), QList<QWidget*>{e.window.data()});
    QCOMPARE(e.box("entrynumber")->text(), QStringLiteral("12"));
    QStringList expected = defaultTexts(6);
    expected[1] = QStringLiteral("zz");
    QCOMPARE(e.boxTexts(), expected);
    QCOMPARE(e.s.text("we"), defaultTexts(8).join(' '));
}

void EntryWindowTest::closedWindowOpensAfresh_data()
{
    QTest::addColumn<bool>("deletedFirst");
    QTest::newRow("F1 after the closed window is gone") << true;
    // A long walk, say, keeps the closed window waiting for its deletion.
    QTest::newRow("F1 in the same turn of the event loop") << false;
}

void EntryWindowTest::closedWindowOpensAfresh()
{
    QFETCH(bool, deletedFirst);
    EntrySession e;
    e.loadEntry(QStringLiteral("6"));
    const QPointer<QWidget> closed = e.window;
    closed->close();
    if (deletedFirst) {
        QTRY_VERIFY(closed.isNull());
        QVERIFY(entryWindows().isEmpty());
    }

    e.s.item("eden")->trigger();
    QWidget* shown = shownWindow("entireen");
    QVERIFY(shown);
    QVERIFY(shown != closed.data());
    QTRY_VERIFY(closed.isNull());
    QCOMPARE(entryWindows(), QList<QWidget*>{shown});
    e.window = shown;
    QCOMPARE(e.box("entrynumber")->text(), QStringLiteral("0"));
    for (const char* name : kByteBoxes)
        QVERIFY(e.box(name)->text().isEmpty());
    // The new window has loaded nothing, whatever the one before did.
    e.setBoxes(defaultTexts(6));
    e.click("Command1");
    QCOMPARE(e.s.dialogs.messages.size(), 1);
    QCOMPARE(e.file(), e.built.bytes());
}

void EntryWindowTest::outlivesTheMainWindow()
{
    EntrySession e;
    e.s.window.reset();
    QVERIFY(e.window);
    QVERIFY(e.window->isVisible());

    e.loadEntry(QStringLiteral("20"));
    QCOMPARE(e.boxTexts(), defaultTexts(20));
    e.box("i")->setText(QStringLiteral("99"));
    e.click("Command1");
    QCOMPARE(e.recordInFile(defaultRecordOffset(20))[8], QStringLiteral("99"));
    QVERIFY(e.s.dialogs.messages.isEmpty());
}

void EntryWindowTest::sameImageReopenedStillApplies()
{
    EntrySession e;
    e.loadEntry(QStringLiteral("3"));
    // Load ROM while open reopens the same file without a dialog.
    e.s.item("load")->trigger();
    e.box("a")->setText(QStringLiteral("31"));
    e.click("Command1");
    QCOMPARE(e.recordInFile(defaultRecordOffset(3))[0], QStringLiteral("31"));

    // Closed and chosen again in the dialog: still the same file.
    e.s.item("close")->trigger();
    e.s.dialogs.fileAnswers.append(e.s.folder.romPath());
    e.s.item("load")->trigger();
    e.box("b")->setText(QStringLiteral("32"));
    e.click("Command1");
    QCOMPARE(e.recordInFile(defaultRecordOffset(3)).mid(0, 2), (QStringList{"31", "32"}));
    QVERIFY(e.s.dialogs.messages.isEmpty());
}

void EntryWindowTest::refusedEntryNumber_data()
{
    QTest::addColumn<QString>("number");
    QTest::newRow("empty") << "";
    QTest::newRow("letters") << "abc";
    QTest::newRow("above 32767") << "32768";
    QTest::newRow("below -32768") << "-32769";
    QTest::newRow("leading blank") << " 1";
    QTest::newRow("fraction") << "1.5";
    QTest::newRow("minus alone") << "-";
    QTest::newRow("hex") << "0x10";
}

void EntryWindowTest::refusedEntryNumber()
{
    QFETCH(QString, number);
    EntrySession e;
    e.loadEntry(QStringLiteral("2"));
    e.loadEntry(number);
    QCOMPARE(e.s.dialogs.messages.size(), 1);
    QCOMPARE(e.s.dialogs.messages[0].title, QStringLiteral("Load Entry"));
    QCOMPARE(e.s.dialogs.messages[0].icon, MessageIcon::Exclamation);
    QCOMPARE(e.box("entrynumber")->text(), number);
    QCOMPARE(e.boxTexts(), defaultTexts(2));

    // The entry loaded before is still the one Apply Changes writes to.
    e.box("a")->setText(QStringLiteral("66"));
    e.click("Command1");
    QCOMPARE(e.s.dialogs.messages.size(), 1);
    QCOMPARE(e.recordInFile(defaultRecordOffset(2))[0], QStringLiteral("66"));
}

void EntryWindowTest::refusedLoad_data()
{
    QTest::addColumn<ImageBuilder>("image");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("closeImage");
    QTest::newRow("slot past the end") << ImageBuilder(0x101700) << "32767" << false;
    QTest::newRow("slot straddling the end") << ImageBuilder(0x101601) << "1280" << false;
    // 0x4001FC to 0x400204 against a file of 0x400200 bytes: four bytes inside, five past.
    QTest::newRow("record straddling the end") << ImageBuilder().slot(4, 0xFFFFFC) << "4" << false;
    QTest::newRow("record before the start") << ImageBuilder().slot(4, 0x001234) << "4" << false;
    QTest::newRow("record just before the start") << ImageBuilder().slot(4, 0xBFFDFF) << "4" << false;
    QTest::newRow("no image open") << ImageBuilder() << "4" << true;
}

void EntryWindowTest::refusedLoad()
{
    QFETCH(ImageBuilder, image);
    QFETCH(QString, number);
    QFETCH(bool, closeImage);
    EntrySession e(image);
    e.loadEntry(QStringLiteral("2"));
    if (closeImage)
        e.s.item("close")->trigger();
    e.loadEntry(number);
    QCOMPARE(e.s.dialogs.messages.size(), 1);
    QCOMPARE(e.s.dialogs.messages[0].title, QStringLiteral("Load Entry"));
    QCOMPARE(e.s.dialogs.messages[0].icon, MessageIcon::Exclamation);
    QCOMPARE(e.boxTexts(), defaultTexts(2));

    // The number was read, so the entry loaded before is gone: Apply Changes has nowhere to write.
    e.click("Command1");
    QCOMPARE(e.s.dialogs.messages.size(), 2);
    QCOMPARE(e.s.dialogs.messages[1].title, QStringLiteral("Apply Changes"));
    QCOMPARE(e.file(), image.bytes());
}

enum class ApplyFault { NoLoad, NoImage, AnotherImage, ReplacedFile, BadBox, RecordCutOff };
Q_DECLARE_METATYPE(ApplyFault)

void EntryWindowTest::refusedApply_data()
{
    QTest::addColumn<ApplyFault>("fault");
    QTest::addColumn<int>("box");
    QTest::addColumn<QString>("typed");
    QTest::newRow("before any Load Entry") << ApplyFault::NoLoad << -1 << "";
    QTest::newRow("no image open") << ApplyFault::NoImage << -1 << "";
    QTest::newRow("another image opened") << ApplyFault::AnotherImage << -1 << "";
    QTest::newRow("file replaced under its name") << ApplyFault::ReplacedFile << -1 << "";
    QTest::newRow("record cut off the file") << ApplyFault::RecordCutOff << -1 << "";
    QTest::newRow("first box empty") << ApplyFault::BadBox << 0 << "";
    QTest::newRow("last box empty") << ApplyFault::BadBox << 8 << "";
    QTest::newRow("not hex") << ApplyFault::BadBox << 8 << "G0";
    QTest::newRow("second character not hex") << ApplyFault::BadBox << 4 << "1G";
    QTest::newRow("one character, not hex") << ApplyFault::BadBox << 5 << "x";
    QTest::newRow("minus") << ApplyFault::BadBox << 2 << "-1";
    QTest::newRow("leading blank") << ApplyFault::BadBox << 3 << " 1";
}

void EntryWindowTest::refusedApply()
{
    QFETCH(ApplyFault, fault);
    QFETCH(int, box);
    QFETCH(QString, typed);
    // Entry 1279's record ends the file here, so cutting the file short reaches it.
    constexpr std::int32_t kLastAddress = 0xD01E00; // record at 0x102000, after the table
    const std::int64_t lastRecord = rom::recordOffset(kLastAddress);
    EntrySession e(ImageBuilder(lastRecord + 9).slot(1279, kLastAddress));
    const QString romPath = e.s.folder.romPath();
    const QString otherPath = e.s.folder.file(QStringLiteral("other.smc"));
    const ImageBuilder otherImage = ImageBuilder().slot(1279, 0xC20000);
    // Each file that must come through unchanged, with the bytes it holds.
    QList<QPair<QString, QByteArray>> files{{romPath, e.built.bytes()}};

    if (fault != ApplyFault::NoLoad)
        e.loadEntry(QStringLiteral("1279"));
    QStringList typedBoxes{"11", "22", "33", "44", "55", "66", "77", "88", "99"};
    if (box >= 0)
        typedBoxes[box] = typed;
    e.setBoxes(typedBoxes);

    switch (fault) {
    case ApplyFault::NoLoad:
    case ApplyFault::BadBox:
        break;
    case ApplyFault::NoImage:
        e.s.item("close")->trigger();
        break;
    case ApplyFault::AnotherImage:
        e.s.item("close")->trigger();
        otherImage.write(otherPath);
        e.s.dialogs.fileAnswers.append(otherPath);
        e.s.item("load")->trigger();
        files.append({otherPath, otherImage.bytes()});
        break;
    case ApplyFault::ReplacedFile:
        // A new file put in the old one's place; Load ROM reopens the name.
        otherImage.write(otherPath);
        QVERIFY(std::rename(QFile::encodeName(otherPath).constData(), QFile::encodeName(romPath).constData()) == 0);
        e.s.item("load")->trigger();
        files = {{romPath, otherImage.bytes()}};
        break;
    case ApplyFault::RecordCutOff:
        // Another program shortens the file after Load Entry.
        QVERIFY(QFile::resize(romPath, lastRecord + 5));
        files = {{romPath, fileBytes(romPath)}};
        break;
    }
    if (fault == ApplyFault::AnotherImage || fault == ApplyFault::ReplacedFile)
        QVERIFY(e.s.image.isOpen());
    e.s.dialogs.clear();

    e.click("Command1");
    QCOMPARE(e.s.dialogs.messages.size(), 1);
    QCOMPARE(e.s.dialogs.messages[0].title, QStringLiteral("Apply Changes"));
    QCOMPARE(e.s.dialogs.messages[0].icon, MessageIcon::Exclamation);
    QVERIFY(!e.s.dialogs.messages[0].text.isEmpty());
    for (const auto& [path, bytes] : files)
        QVERIFY2(fileBytes(path) == bytes, qPrintable(path));
    // The boxes still show what the user typed.
    QCOMPARE(e.boxTexts(), typedBoxes);
}

QTEST_MAIN(EntryWindowTest)
#include "test_entry_window.moc"
