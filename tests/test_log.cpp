// Save to Entry.txt: the line appended to entry.txt beside the program, with
// or without an image open, and what happens when the file cannot be written.

#include <optional>

#include <QDir>
#include <QFile>

#include "rom/hex_text.h"
#include "support/main_session.h"

namespace {

// Builds the expected line from the default record of the entry, so it fits images whose record
// was left as ImageBuilder makes it. For entry 12 the line is "Entry 12:", the nine bytes in hex
// and a CR LF pair.
QByteArray lineOf(int entry)
{
    return "Entry " + QByteArray::number(entry) + ':' +
           QByteArray::fromStdString(rom::nineByteLine(ImageBuilder::defaultRecord(entry))) + "\r\n";
}

// Steps: "no picture skip", "open", "load N", "type N" (into nm, not loaded),
// "close", "save" (the menu item), "F2" (the key, from the focused box).
void run(MainSession& s, const QStringList& steps)
{
    for (const QString& step : steps) {
        // Takes what follows the last blank, so "load 12" gives 12. A step without a number gets a
        // value too, but does not use it.
        const QString argument = step.section(u' ', -1);
        if (step == QLatin1String("no picture skip"))
            s.item("igpics")->trigger();
        else if (step == QLatin1String("open"))
            s.open(ImageBuilder());
        else if (step.startsWith(QLatin1String("load ")))
            s.load(argument);
        else if (step.startsWith(QLatin1String("type ")))
            s.box("nm")->setText(argument);
        else if (step == QLatin1String("close"))
            s.item("close")->trigger();
        else if (step == QLatin1String("save"))
            s.item("sventry")->trigger();
        else if (step == QLatin1String("F2")) {
            // The key goes to the widget that has the focus, so this shows that F2 works from
            // within a text box.
            s.box("nm")->setFocus();
            s.key(Qt::Key_F2);
        } else
            qFatal("unknown step %s", qPrintable(step));
    }
}

} // namespace

// Runs lists of steps against a fresh window and compares entry.txt byte for byte. The global data
// makes Qt Test repeat all test functions for both folders, with init() and cleanup() around each
// run.
class LogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase_data();
    void init();
    void cleanup();
    void appendsTheLine_data();
    void appendsTheLine();
    void walkToTheTopSavesTheLastEntryRead();
    void entryTxtThatIsAFolder();

private:
    // Holds the changed temporary path for the length of one test. init() fills it before the test
    // makes its MainSession, and cleanup() empties it after that session is gone, so the session's
    // folder lies inside the path as long as it is used.
    std::optional<UnusualTempPath> m_place;
};

void LogTest::initTestCase_data()
{
    // Every case beside a program in a plain folder, and in one whose path has
    // blanks and non-ASCII letters.
    QTest::addColumn<bool>("unusualFolder");
    QTest::newRow("plain folder") << false;
    QTest::newRow("unusual folder") << true;
}

void LogTest::init()
{
    QFETCH_GLOBAL(bool, unusualFolder);
    if (unusualFolder)
        m_place.emplace();
    // Checked for the plain folder too, where it shows that the cleanup of an earlier run has put
    // the path back.
    QCOMPARE(QDir::tempPath().contains(kUnusualName), unusualFolder);
}

void LogTest::cleanup() { m_place.reset(); }

void LogTest::appendsTheLine_data()
{
    QTest::addColumn<QByteArray>("existing"); // entry.txt before; null: no file
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("before any load") << QByteArray() << QStringList{"save"} << QByteArray("Entry 0:\r\n");
    // The picture skip is on at the start and there are no pictures here, so it is switched off
    // before opening. Otherwise the opening would walk past entry 0 to the top.
    QTest::newRow("image open, nothing loaded yet by hand")
        << QByteArray() << QStringList{"no picture skip", "open", "save"} << lineOf(0);
    QTest::newRow("after a load") << QByteArray() << QStringList{"no picture skip", "open", "load 12", "save"}
                                  << lineOf(12);
    // The line comes from the entry last loaded, not from the number now in nm, so the typed 13
    // has no effect.
    QTest::newRow("typed but not loaded")
        << QByteArray() << QStringList{"no picture skip", "open", "load 12", "type 13", "save"} << lineOf(12);
    // After Close ROM the number of the last entry is still known but its bytes are gone, so the
    // line ends after the colon.
    QTest::newRow("after Close ROM") << QByteArray()
                                     << QStringList{"no picture skip", "open", "load 345", "close", "save"}
                                     << QByteArray("Entry 345:\r\n");
    QTest::newRow("saved twice, by item and by F2")
        << QByteArray() << QStringList{"no picture skip", "open", "load 7", "save", "F2"} << lineOf(7) + lineOf(7);
    QTest::newRow("two entries, one line each")
        << QByteArray() << QStringList{"no picture skip", "open", "load 5", "save", "load 1234", "save"}
        << lineOf(5) + lineOf(1234);
    QTest::newRow("existing content is kept")
        << QByteArray("Entry 3:old line\r\n") << QStringList{"no picture skip", "open", "load 9", "save"}
        << QByteArray("Entry 3:old line\r\n") + lineOf(9);
}

void LogTest::appendsTheLine()
{
    QFETCH(QByteArray, existing);
    QFETCH(QStringList, steps);
    QFETCH(QByteArray, expected);
    MainSession s;
    const QString log = s.folder.file(QStringLiteral("entry.txt"));
    // A null array means that no file exists beforehand. An empty array that is not null would
    // create an empty file instead.
    if (!existing.isNull()) {
        QFile file(log);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file object ends with this block, which closes it and writes out its buffer before
        // the program appends to the same file.
        file.write(existing);
    }

    run(s, steps);
    QCOMPARE(fileBytes(log), expected);
    QVERIFY(s.dialogs.messages.isEmpty());
}

// After such a walk nm shows 1280, which is no entry. The saved line has to name 1279, the last
// entry whose bytes were read.
void LogTest::walkToTheTopSavesTheLastEntryRead()
{
    // Picture skip on and no entry pictures: the walk from 1275 runs off the top.
    MainSession s;
    s.open(ImageBuilder());
    s.load(QStringLiteral("1275"));
    QCOMPARE(s.text("nm"), QStringLiteral("1280"));

    s.item("sventry")->trigger();
    const QByteArray line = fileBytes(s.folder.file(QStringLiteral("entry.txt")));
    QCOMPARE(line, lineOf(1279));
    // "Entry 1279:" has 11 characters and the nine bytes take 26, which makes 37; the other 2 are
    // CR and LF.
    QCOMPARE(line.size(), 37 + 2);
}

void LogTest::entryTxtThatIsAFolder()
{
    MainSession s;
    run(s, {"no picture skip", "open", "load 12"});
    const QString log = s.folder.file(QStringLiteral("entry.txt"));
    // A folder of that name prevents the file from being opened for writing, so the save must fail
    // with one message.
    QVERIFY(QDir(s.folder.path()).mkdir(QStringLiteral("entry.txt")));
    const QByteArray image = fileBytes(s.folder.romPath());
    const QString line = s.text("we");

    s.item("sventry")->trigger();
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages[0].title, QStringLiteral("Save to Entry.txt"));
    QVERIFY2(s.dialogs.messages[0].text.contains(QDir::toNativeSeparators(log)), qPrintable(s.dialogs.messages[0].text));
    QVERIFY(QFileInfo(log).isDir());
    // The failed save must leave both the image file and the window as they were.
    QCOMPARE(fileBytes(s.folder.romPath()), image);
    QCOMPARE(s.text("we"), line);
    QCOMPARE(s.text("nm"), QStringLiteral("12"));
}

QTEST_MAIN(LogTest)
#include "test_log.moc"
