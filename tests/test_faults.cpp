// Faults from outside the program: the image cut short, replaced under its
// name or refusing a write part-way, picture folders and pictures that are
// missing or broken. Each case: one clear message (none where a picture just
// cannot be shown: its box turns plain white), the program goes on working,
// and the image holds byte for byte what it should.

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "picture_window/picture_window.h"
#include "rom/hex_text.h"
#include "support/main_session.h"

namespace {

const char* const kByteBoxes[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
const QString kLocation = QStringLiteral("Location");
const QString kDestination = QStringLiteral("Destination");
const QColor kWhite(Qt::white);

// Entry 12's record lies far after the others, so cutting the file there
// reaches it and nothing the other entries need.
constexpr std::int32_t kFarAddress = 0xEFFE00;
constexpr qint64 kFarRecord = 0x300000;
const rom::RecordBytes kFarBytes{0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8};

ImageBuilder farImage() { return ImageBuilder().slot(12, kFarAddress).record(kFarAddress, kFarBytes); }

qint64 recordOf(int entry) { return rom::recordOffset(ImageBuilder::defaultAddress(entry)); }

QString offsetText(qint64 offset) { return QString::fromStdString(rom::offsetText(std::int32_t(offset))); }

// The whole-entry window, opened through Edit Entire Entry.
QWidget* entryWindow(MainSession& s)
{
    if (QWidget* window = shownWindow("entireen"))
        return window;
    s.item("eden")->trigger();
    if (QWidget* window = shownWindow("entireen"))
        return window;
    qFatal("Edit Entire Entry showed no window");
}

QLineEdit* entryBox(MainSession& s, const char* name) { return childOf<QLineEdit>(entryWindow(s), name); }

void entryClick(MainSession& s, const char* name)
{
    QTest::mouseClick(childOf<QPushButton>(entryWindow(s), name), Qt::LeftButton);
}

void entryLoad(MainSession& s, const QString& number)
{
    entryBox(s, "entrynumber")->setText(number);
    entryClick(s, "loadentry");
}

QStringList entryTexts(MainSession& s)
{
    QStringList texts;
    for (const char* name : kByteBoxes)
        texts << entryBox(s, name)->text();
    return texts;
}

void setEntryTexts(MainSession& s, const QStringList& texts)
{
    for (int k = 0; k < 9; ++k)
        entryBox(s, kByteBoxes[k])->setText(texts[k]);
}

void typeMainBoxes(MainSession& s)
{
    s.box("loc1")->setText("11");
    s.box("loc2")->setText("22");
    s.box("nation1")->setText("33");
    s.box("nation2")->setText("44");
}

void copy(MainSession& s, const QStringList& answers)
{
    s.dialogs.inputAnswers = answers;
    s.click("copy");
}

const QStringList kTyped{"11", "22", "33", "44", "55", "66", "77", "88", "99"};

// Entry 12 of a fresh image on show, and new bytes typed for a writing
// operation: into the whole-entry window's boxes, or the main window's.
void prepareWrite(MainSession& s, const ImageBuilder& image, const QString& operation, const QString& path = {})
{
    s.optionsOff();
    s.open(image, path);
    s.load("12");
    if (operation == QLatin1String("entry apply")) {
        entryLoad(s, "12");
        setEntryTexts(s, kTyped);
    } else {
        typeMainBoxes(s);
    }
}

// Apply changes, Copy to standard, Copy from entry 3 into 12, or the whole-entry Apply Changes.
void runWrite(MainSession& s, const QString& operation)
{
    if (operation == QLatin1String("apply"))
        s.click("Command3");
    else if (operation == QLatin1String("standard"))
        s.click("Command2");
    else if (operation == QLatin1String("copy"))
        copy(s, {"3", "12"});
    else
        entryClick(s, "Command1");
}

// The image as runWrite leaves it, with the bytes prepareWrite typed.
QByteArray written(const QByteArray& before, const QString& operation)
{
    QByteArray bytes = before;
    const qint64 record = recordOf(12);
    if (operation == QLatin1String("apply")) {
        for (int k = 0; k < 4; ++k)
            bytes[record + 3 + k] = char(0x11 * (k + 1));
    } else if (operation == QLatin1String("standard")) {
        bytes[rom::kStandardRecord + 5] = char(0x33);
        bytes[rom::kStandardRecord + 6] = char(0x44);
    } else if (operation == QLatin1String("copy")) {
        bytes[record + 5] = before[recordOf(3) + 5];
        bytes[record + 6] = before[recordOf(3) + 6];
    } else {
        for (int k = 0; k < 9; ++k)
            bytes[record + k] = char(0x11 * (k + 1));
    }
    return bytes;
}

void search(MainSession& s, const QString& typed)
{
    s.dialogs.inputAnswers = {typed};
    s.item("searchdest")->trigger();
}

// The program goes on: another image opens and shows an entry, without a
// message but those of a picture folder that is still broken.
void carriesOn(MainSession& s)
{
    s.optionsOff();
    s.dialogs.clear();
    s.item("close")->trigger();
    const QString path = ImageBuilder().write(s.folder.file(QStringLiteral("fresh.smc")));
    s.dialogs.fileAnswers = {path};
    s.item("load")->trigger();
    QVERIFY(s.image.isOpen());
    s.load("5");
    for (const ShownMessage& m : s.dialogs.messages)
        QVERIFY2(m.title.startsWith(QLatin1String("Error finding file: ")), qPrintable(m.text));
    QCOMPARE(s.text("l5"), offsetText(recordOf(5)));
}

// The one message a fault gives: under the operation's name, with something to say.
void oneMessage(const MainSession& s, const QString& title)
{
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages[0].title, title);
    QVERIFY(!s.dialogs.messages[0].text.isEmpty());
}

// Lowers the soft file size limit for one operation and puts it back after:
// a stand-in for a disk that fills up part-way through a write.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        if (::getrlimit(RLIMIT_FSIZE, &m_saved) != 0)
            qFatal("cannot read the file size limit");
        rlimit lowered = m_saved;
        lowered.rlim_cur = bytes;
        if (::setrlimit(RLIMIT_FSIZE, &lowered) != 0)
            qFatal("cannot lower the file size limit");
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &m_saved); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
};

// A program that has not opened an image yet has the signal's default action,
// which ends the process at a write past the file size limit.
class DefaultFileSizeSignal {
public:
    DefaultFileSizeSignal() : m_saved(std::signal(SIGXFSZ, SIG_DFL)) {}
    ~DefaultFileSizeSignal() { std::signal(SIGXFSZ, m_saved); }
    DefaultFileSizeSignal(const DefaultFileSizeSignal&) = delete;
    DefaultFileSizeSignal& operator=(const DefaultFileSizeSignal&) = delete;

private:
    void (*m_saved)(int);
};

// A folder that fails every test made in it: the stand-in, as root, for one
// that cannot be searched.
void makeLoop(const QString& folder)
{
    QVERIFY(QDir(folder).removeRecursively());
    QVERIFY(QFile::link(folder, folder));
}

void makePlainFile(const QString& path)
{
    QVERIFY(QDir(path).removeRecursively());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a folder");
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A bitmap cut off after its header and the lower third of its rows.
void writeDamagedBitmap(const QString& path, const QColor& colour)
{
    writeBitmap(path, colour, QSize(64, 64));
    const QByteArray whole = fileBytes(path);
    writeBytes(path, whole.left(whole.size() / 3));
}

void writePngNamedBmp(const QString& path, const QColor& colour)
{
    QImage image(QSize(16, 16), QImage::Format_RGB888);
    image.fill(colour);
    QVERIFY(image.save(path, "PNG"));
}

// What a broken picture or folder is.
void breakPicture(const QString& fault, const QString& path)
{
    if (fault == QLatin1String("missing"))
        QVERIFY(QFile::remove(path));
    else if (fault == QLatin1String("empty"))
        writeBytes(path, {});
    else if (fault == QLatin1String("damaged"))
        writeDamagedBitmap(path, Qt::red);
    else if (fault == QLatin1String("header damaged"))
        writeBytes(path, fileBytes(path).left(30));
    else if (fault == QLatin1String("PNG"))
        writePngNamedBmp(path, Qt::blue);
    else if (fault == QLatin1String("pipe")) // that nobody writes into
        QVERIFY(QFile::remove(path) && ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0);
    else
        qFatal("unknown picture fault %s", qPrintable(fault));
}

void breakFolder(const QString& fault, const QString& folder)
{
    if (fault == QLatin1String("missing"))
        QVERIFY(QDir(folder).removeRecursively());
    else if (fault == QLatin1String("plain file"))
        makePlainFile(folder);
    else if (fault == QLatin1String("loop"))
        makeLoop(folder);
    else if (fault != QLatin1String("sound"))
        qFatal("unknown folder fault %s", qPrintable(fault));
}

} // namespace

class FaultsTest : public QObject {
    Q_OBJECT
private slots:
    void imageCutShortWhileOpen_data();
    void imageCutShortWhileOpen();
    void replacedThenLoadRom_data();
    void replacedThenLoadRom();
    void replacedThenApply_data();
    void replacedThenApply();
    void movedThenApply_data();
    void movedThenApply();
    void writeFailsPartWay_data();
    void writeFailsPartWay();
    void putBackFails_data();
    void putBackFails();
    void flushFails_data();
    void flushFails();
    void logWriteFailsPartWay_data();
    void logWriteFailsPartWay();
    void logIsANamedPipe();
    void brokenPictures_data();
    void brokenPictures();
    void brokenPlaceholdersAtStartUp_data();
    void brokenPlaceholdersAtStartUp();
    void longWalkAtMostOneMessagePerFolder_data();
    void longWalkAtMostOneMessagePerFolder();
    void pictureWindowTicks_data();
    void pictureWindowTicks();
};

void FaultsTest::imageCutShortWhileOpen_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<qint64>("cutTo");
    QTest::addColumn<QString>("title");

    // Record 12 keeps bytes 0 to 4: a write to bytes 3 and 4 would still fit.
    const qint64 midRecord = kFarRecord + 5;
    QTest::newRow("Load entry, record cut") << "load" << midRecord << "Load entry";
    QTest::newRow("Load entry, table cut") << "load" << qint64(0x100210) << "Load entry";
    QTest::newRow("Load entry, file emptied") << "load" << qint64(0) << "Load entry";
    QTest::newRow("Load entry 1279, bytes after the table cut") << "load 1279" << qint64(0x101601) << "Load entry";
    QTest::newRow("skip walk into a cut record") << "walk" << midRecord << "Load entry";
    QTest::newRow("Apply changes") << "apply" << midRecord << "Apply changes";
    QTest::newRow("Copy to standard") << "standard" << qint64(0xF2AD4) << "Copy to standard";
    QTest::newRow("Copy into a cut record") << "copy into" << kFarRecord + 6 << "Copy";
    QTest::newRow("Copy from a cut record") << "copy from" << kFarRecord + 6 << "Copy";
    QTest::newRow("whole-entry Load Entry") << "entry load" << midRecord << "Load Entry";
    QTest::newRow("whole-entry Apply Changes") << "entry apply" << midRecord << "Apply Changes";
    QTest::newRow("destination search") << "search" << midRecord << "Search Destination Number";
    QTest::newRow("Load ROM reopens, entry cut") << "reopen" << midRecord << "Load entry";
    QTest::newRow("Load ROM reopens, check byte cut") << "reopen" << qint64(rom::kCheckOffset) << "Bad ROM";
}

void FaultsTest::imageCutShortWhileOpen()
{
    QFETCH(QString, operation);
    QFETCH(qint64, cutTo);
    QFETCH(QString, title);
    MainSession s;
    s.optionsOff();
    s.open(farImage());
    QVERIFY(s.image.isOpen());
    const QString path = s.folder.romPath();
    const QStringList typed{"11", "22", "33", "44", "55", "66", "77", "88", "99"};

    // What each operation needs before another program cuts the file short.
    if (operation == QLatin1String("apply") || operation == QLatin1String("reopen")) {
        s.load("12");
        typeMainBoxes(s);
    } else if (operation == QLatin1String("walk")) {
        s.item("igpics")->trigger(); // entries 10 and 11 have no pictures
        s.folder.writePicture(kDestination, "0", Qt::green);
        s.load("0");
    } else if (operation == QLatin1String("entry load")) {
        entryLoad(s, "0");
    } else if (operation == QLatin1String("entry apply")) {
        entryLoad(s, "12");
        setEntryTexts(s, typed);
    } else {
        s.load("0");
    }
    const QString shownLine = s.text("we");
    const QString shownOffset = s.text("l5");
    const QStringList entryShown = operation.startsWith(QLatin1String("entry")) ? entryTexts(s) : QStringList();

    QVERIFY(QFile::resize(path, cutTo));
    const QByteArray cut = fileBytes(path);
    QCOMPARE(cut.size(), cutTo);
    s.dialogs.clear();

    if (operation == QLatin1String("load")) {
        s.load("12");
    } else if (operation == QLatin1String("load 1279")) {
        s.load("1279");
    } else if (operation == QLatin1String("walk")) {
        // The message stands over the window as the walk left it: at 12, showing 11.
        QString behind;
        s.dialogs.onMessage = [&s, &behind](const ShownMessage&) { behind = s.text("nm") + u' ' + s.text("l5"); };
        s.load("10");
        s.dialogs.onMessage = nullptr;
        QCOMPARE(behind, QStringLiteral("12 ") + offsetText(recordOf(11)));
    } else if (operation == QLatin1String("apply")) {
        s.click("Command3");
    } else if (operation == QLatin1String("standard")) {
        s.click("Command2");
    } else if (operation == QLatin1String("copy into")) {
        copy(s, {"0", "12"});
        QCOMPARE(s.dialogs.inputs.size(), 2);
    } else if (operation == QLatin1String("copy from")) {
        copy(s, {"12", "0"});
        QCOMPARE(s.dialogs.inputs.size(), 1); // stopped before asking for the target
    } else if (operation == QLatin1String("entry load")) {
        entryLoad(s, "12");
    } else if (operation == QLatin1String("entry apply")) {
        entryClick(s, "Command1");
    } else if (operation == QLatin1String("search")) {
        search(s, "FFFF"); // no entry before 12 holds it
    } else if (operation == QLatin1String("reopen")) {
        s.item("load")->trigger();
        QCOMPARE(s.dialogs.fileDialogs, 0);
    }

    oneMessage(s, title);
    QCOMPARE(fileBytes(path), cut); // nothing written, and not lengthened

    // The window keeps showing what it showed before, and the whole-entry window its boxes.
    if (operation == QLatin1String("walk")) {
        QCOMPARE(s.text("l5"), offsetText(recordOf(11))); // the last entry loaded whole
    } else {
        QCOMPARE(s.text("we"), shownLine);
        QCOMPARE(s.text("l5"), shownOffset);
    }
    if (operation == QLatin1String("entry load"))
        QCOMPARE(entryTexts(s), entryShown);
    if (operation == QLatin1String("entry apply"))
        QCOMPARE(entryTexts(s), typed);
    QCOMPARE(s.image.isOpen(), title != QLatin1String("Bad ROM"));
    carriesOn(s);
}

void FaultsTest::replacedThenLoadRom_data()
{
    QTest::addColumn<QString>("replacement");
    QTest::newRow("by a new file") << "file";
    QTest::newRow("by a folder") << "folder";
    QTest::newRow("removed") << "nothing";
}

void FaultsTest::replacedThenLoadRom()
{
    QFETCH(QString, replacement);
    MainSession s;
    s.optionsOff();
    const ImageBuilder oldImage;
    s.open(oldImage);
    s.load("12");
    const QString shownLine = s.text("we");
    const QString path = s.folder.romPath();
    const QString kept = s.folder.file(QStringLiteral("old.smc"));
    // A second name keeps the old file reachable after it is replaced.
    QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(kept).constData()) == 0);

    // Another program writes a new file elsewhere and renames it over the image.
    const rom::RecordBytes newBytes{0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7, 0xB8};
    const ImageBuilder newImage = ImageBuilder().slot(12, kFarAddress).record(kFarAddress, newBytes);
    QVERIFY(QFile::remove(path));
    if (replacement == QLatin1String("file")) {
        const QString other = newImage.write(s.folder.file(QStringLiteral("other.smc")));
        QVERIFY(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
    } else if (replacement == QLatin1String("folder")) {
        QVERIFY(QDir(s.folder.path()).mkdir(QStringLiteral("test.smc")));
    }

    s.item("load")->trigger();
    QCOMPARE(s.dialogs.fileDialogs, 1); // only the first Load ROM asked
    QCOMPARE(fileBytes(kept), oldImage.bytes());
    QCOMPARE(s.text("nm"), QStringLiteral("12"));
    if (replacement == QLatin1String("file")) {
        // Reopened by its name: the window shows the file now there.
        QVERIFY(s.dialogs.messages.isEmpty());
        QVERIFY(s.image.isOpen());
        QCOMPARE(s.text("we"), QString::fromStdString(rom::nineByteLine(newBytes)));
        QCOMPARE(s.text("l5"), offsetText(kFarRecord));
        QCOMPARE(fileBytes(path), newImage.bytes());
    } else {
        oneMessage(s, QStringLiteral("Bad ROM"));
        QCOMPARE(s.dialogs.messages[0].text, QStringLiteral("Bad ROM or no ROM selected"));
        QVERIFY(!s.image.isOpen());
        QCOMPARE(s.text("we"), shownLine);
        QCOMPARE(QFileInfo(path).isDir(), replacement == QLatin1String("folder"));
        QCOMPARE(QFileInfo::exists(path), replacement == QLatin1String("folder")); // nothing created
    }
    carriesOn(s);
}

void FaultsTest::replacedThenApply_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("change"); // what another program does to the name
    QTest::addColumn<bool>("reopen");
    QTest::addColumn<QString>("title");
    // Load ROM opens the new file; a record read from the old one is not written into it.
    QTest::newRow("whole-entry Apply Changes after Load ROM") << "entry apply" << "replaced" << true << "Apply Changes";
    // Without Load ROM a write would be lost: the open file has no name left,
    // or its name leads to another file. Every writing operation refuses it.
    QTest::newRow("Apply changes, replaced") << "apply" << "replaced" << false << "Apply changes";
    QTest::newRow("Apply changes, removed") << "apply" << "removed" << false << "Apply changes";
    QTest::newRow("Copy to standard, replaced") << "standard" << "replaced" << false << "Copy to standard";
    QTest::newRow("Copy, removed") << "copy" << "removed" << false << "Copy";
    QTest::newRow("whole-entry Apply Changes, replaced") << "entry apply" << "replaced" << false << "Apply Changes";
    QTest::newRow("whole-entry Apply Changes, removed") << "entry apply" << "removed" << false << "Apply Changes";
}

void FaultsTest::replacedThenApply()
{
    QFETCH(QString, operation);
    QFETCH(QString, change);
    QFETCH(bool, reopen);
    QFETCH(QString, title);
    MainSession s;
    const ImageBuilder oldImage;
    prepareWrite(s, oldImage, operation);
    const QString path = s.folder.romPath();
    const QString kept = s.folder.file(QStringLiteral("old.smc"));

    const ImageBuilder newImage = ImageBuilder().slot(12, kFarAddress).record(kFarAddress, kFarBytes);
    if (change == QLatin1String("replaced")) {
        // A second name keeps the old file reachable after it is replaced.
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(kept).constData()) == 0);
        const QString other = newImage.write(s.folder.file(QStringLiteral("other.smc")));
        QVERIFY(std::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()) == 0);
    } else {
        QVERIFY(QFile::remove(path)); // its only name
    }
    if (reopen)
        s.item("load")->trigger();
    s.dialogs.clear();
    runWrite(s, operation);

    oneMessage(s, title);
    if (QTest::currentTestFailed())
        return;
    const QString text = s.dialogs.messages[0].text;
    if (!reopen) {
        // Which of the two happened, and one way on: a line for each.
        const QString otherWay = change == QLatin1String("removed") ? "replaced" : "removed";
        QVERIFY2(text.contains(change) && !text.contains(otherWay) && text.count(u'\n') == 1 &&
                     text.count(QLatin1String("Load ROM")) == 1,
                 qPrintable(text));
    }
    if (operation == QLatin1String("entry apply")) {
        // Load ROM in the main window first, then Load Entry here.
        if (!reopen)
            QVERIFY2(text.count(QLatin1String("Load Entry")) == 1 &&
                         text.indexOf(QLatin1String("Load ROM")) < text.indexOf(QLatin1String("Load Entry")),
                     qPrintable(text));
        QCOMPARE(entryTexts(s), kTyped);
    }
    if (change == QLatin1String("replaced")) {
        QCOMPARE(fileBytes(kept), oldImage.bytes());
        QCOMPARE(fileBytes(path), newImage.bytes());
    } else {
        QVERIFY(!QFileInfo::exists(path)); // nothing created
    }
    carriesOn(s);
}

void FaultsTest::movedThenApply_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("change"); // what another program does to the name
    // The open file is still on disk under a name the user can find, so the write is not lost.
    QTest::newRow("Apply changes, image renamed") << "apply" << "renamed";
    QTest::newRow("Apply changes, folder renamed") << "apply" << "folder renamed";
    QTest::newRow("Apply changes, one of two names removed") << "apply" << "one name removed";
    QTest::newRow("Copy to standard, folder renamed") << "standard" << "folder renamed";
    QTest::newRow("Copy, one of two names removed") << "copy" << "one name removed";
    QTest::newRow("whole-entry Apply Changes, image renamed") << "entry apply" << "renamed";
    QTest::newRow("whole-entry Apply Changes, folder renamed") << "entry apply" << "folder renamed";
    QTest::newRow("whole-entry Apply Changes, one of two names removed") << "entry apply" << "one name removed";
}

void FaultsTest::movedThenApply()
{
    QFETCH(QString, operation);
    QFETCH(QString, change);
    MainSession s;
    QVERIFY(QDir(s.folder.path()).mkdir(QStringLiteral("images")));
    const QString path = s.folder.file(QStringLiteral("images/test.smc"));
    const ImageBuilder image;
    prepareWrite(s, image, operation, path);
    QVERIFY(s.image.isOpen());

    QString now; // where the open file lies afterwards
    if (change == QLatin1String("renamed")) {
        now = s.folder.file(QStringLiteral("images/moved.smc"));
        QVERIFY(QFile::rename(path, now));
    } else if (change == QLatin1String("folder renamed")) {
        now = s.folder.file(QStringLiteral("moved/test.smc"));
        QVERIFY(QDir(s.folder.path()).rename(QStringLiteral("images"), QStringLiteral("moved")));
    } else {
        now = s.folder.file(QStringLiteral("kept.smc"));
        QVERIFY(::link(QFile::encodeName(path).constData(), QFile::encodeName(now).constData()) == 0);
        QVERIFY(QFile::remove(path));
    }
    s.dialogs.clear();
    runWrite(s, operation);

    QVERIFY2(s.dialogs.messages.isEmpty(), qPrintable(s.dialogs.messages.value(0).text));
    QCOMPARE(fileBytes(now), written(image.bytes(), operation));
    if (operation == QLatin1String("entry apply"))
        QCOMPARE(entryTexts(s), kTyped); // read back from the image
}

void FaultsTest::writeFailsPartWay_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<qint64>("limit"); // the first offset the file system refuses
    QTest::addColumn<QString>("title");
    // Each limit lets the first byte or bytes through and refuses the next one.
    QTest::newRow("Apply changes") << "apply" << recordOf(12) + 5 << "Apply changes";
    QTest::newRow("Apply changes, last byte") << "apply" << recordOf(12) + 6 << "Apply changes";
    QTest::newRow("Copy to standard") << "standard" << qint64(0xF2AD4) << "Copy to standard";
    QTest::newRow("Copy") << "copy" << recordOf(12) + 6 << "Copy";
    QTest::newRow("whole-entry Apply Changes") << "entry apply" << recordOf(12) + 4 << "Apply Changes";
    QTest::newRow("whole-entry Apply Changes, last byte") << "entry apply" << recordOf(12) + 8 << "Apply Changes";
}

void FaultsTest::writeFailsPartWay()
{
    QFETCH(QString, operation);
    QFETCH(qint64, limit);
    QFETCH(QString, title);
    MainSession s;
    prepareWrite(s, ImageBuilder(), operation);
    const QString path = s.folder.romPath();
    const QByteArray before = fileBytes(path);
    s.dialogs.clear();

    {
        const FileSizeLimit full(static_cast<rlim_t>(limit));
        runWrite(s, operation);
    }

    oneMessage(s, title);
    QVERIFY2(s.dialogs.messages[0].text.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
             qPrintable(s.dialogs.messages[0].text));
    // The bytes written before the refused one are put back.
    QCOMPARE(fileBytes(path), before);
    if (operation == QLatin1String("entry apply"))
        QCOMPARE(entryTexts(s), kTyped);
    carriesOn(s);
}

void FaultsTest::putBackFails_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("told"); // the offsets that may hold new bytes
    // The third system write fails, and so does every write that would put a byte back.
    QTest::newRow("Apply changes") << "apply" << "Apply changes"
                                   << QStringLiteral("offsets 0x%1 and 0x%2").arg(offsetText(recordOf(12) + 3),
                                                                              offsetText(recordOf(12) + 4));
    QTest::newRow("whole-entry Apply Changes") << "entry apply" << "Apply Changes"
                                               << QStringLiteral("offsets 0x%1 and 0x%2").arg(offsetText(recordOf(12)),
                                                                                          offsetText(recordOf(12) + 1));
}

void FaultsTest::putBackFails()
{
    QFETCH(QString, operation);
    QFETCH(QString, title);
    QFETCH(QString, told);
    bool failing = false;
    int call = 0;
    rom::FileCalls calls;
    calls.pwrite = [&](int fd, const void* bytes, std::size_t count, off_t offset) -> ssize_t {
        if (failing && ++call >= 3) {
            errno = EIO;
            return -1;
        }
        return ::pwrite(fd, bytes, count, offset);
    };
    MainSession s(calls);
    prepareWrite(s, ImageBuilder(), operation);
    s.dialogs.clear();
    // The first two bytes stay written: the record's 3 and 4, or 0 and 1.
    QByteArray expected = fileBytes(s.folder.romPath());
    const qint64 first = recordOf(12) + (operation == QLatin1String("apply") ? 3 : 0);
    expected[first] = char(0x11);
    expected[first + 1] = char(0x22);
    failing = true;
    runWrite(s, operation);
    failing = false;

    oneMessage(s, title);
    if (QTest::currentTestFailed())
        return;
    const QString text = s.dialogs.messages[0].text;
    QVERIFY2(text.contains(told + QLatin1String(" may now hold new bytes")) && !text.contains("Nothing was written") &&
                 !text.contains("nothing was written"),
             qPrintable(text));
    QCOMPARE(fileBytes(s.folder.romPath()), expected);
    carriesOn(s);
}

void FaultsTest::flushFails_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("Close ROM") << "Close ROM";
    QTest::newRow("Load ROM while open") << "Load ROM";
}

void FaultsTest::flushFails()
{
    QFETCH(QString, operation);
    bool failing = false;
    rom::FileCalls calls;
    calls.fsync = [&](int fd) {
        if (!failing)
            return ::fsync(fd);
        errno = EIO;
        return -1;
    };
    MainSession s(calls);
    s.optionsOff();
    s.open(ImageBuilder());
    s.load("12");
    s.box("loc1")->setText("EE");
    s.click("Command3");
    s.dialogs.clear();

    failing = true;
    s.item(operation == QLatin1String("Close ROM") ? "close" : "load")->trigger();
    failing = false;

    oneMessage(s, operation);
    if (QTest::currentTestFailed())
        return;
    const QString text = s.dialogs.messages[0].text;
    QVERIFY2(text.contains(s.folder.romPath()) && text.contains(QString::fromLocal8Bit(std::strerror(EIO))),
             qPrintable(text));
    // Close ROM closes all the same; Load ROM goes on and opens the file again.
    QCOMPARE(s.image.isOpen(), operation == QLatin1String("Load ROM"));
    QCOMPARE(s.text("nm"), operation == QLatin1String("Load ROM") ? QStringLiteral("12") : QString());
    QCOMPARE(quint8(fileBytes(s.folder.romPath()).at(recordOf(12) + 3)), quint8(0xEE));
    carriesOn(s);
}

void FaultsTest::logWriteFailsPartWay_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::newRow("line cut part-way") << qint64(30);
    QTest::newRow("log already at the limit") << qint64(22);
}

void FaultsTest::logWriteFailsPartWay()
{
    QFETCH(qint64, limit);
    // No image opened yet in this program: the signal of a write past the limit has its default action.
    const DefaultFileSizeSignal fresh;
    MainSession s;
    const QString log = s.folder.file(QStringLiteral("entry.txt"));
    const QByteArray earlier("Entry 3:earlier line\r\n");
    writeBytes(log, earlier);
    {
        const FileSizeLimit full(static_cast<rlim_t>(limit));
        s.item("sventry")->trigger();
    }
    oneMessage(s, QStringLiteral("Save to Entry.txt"));
    // No half line is left behind.
    QCOMPARE(fileBytes(log), earlier);
    s.item("sventry")->trigger();
    QCOMPARE(fileBytes(log), earlier + "Entry 0:\r\n");
    QCOMPARE(s.dialogs.messages.size(), 1);
}

void FaultsTest::logIsANamedPipe()
{
    // Nobody reads the pipe: a save must not wait for a reader.
    MainSession s;
    const QString log = s.folder.file(QStringLiteral("entry.txt"));
    QVERIFY(::mkfifo(QFile::encodeName(log).constData(), 0644) == 0);
    s.item("sventry")->trigger();
    oneMessage(s, QStringLiteral("Save to Entry.txt"));
    QVERIFY2(s.dialogs.messages[0].text.contains(QLatin1String("not a plain file")), qPrintable(s.dialogs.messages[0].text));
    QVERIFY(QFileInfo(log).isFile() == false && QFileInfo::exists(log));
    carriesOn(s);
}

void FaultsTest::brokenPictures_data()
{
    QTest::addColumn<QString>("folderFault");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("pictureFault"); // of the entry's own picture, or of the placeholder
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QColor>("location");
    QTest::addColumn<QColor>("destination");
    QTest::addColumn<int>("messages");

    const QColor red(Qt::red), green(Qt::green), blue(Qt::blue);
    // Entry 3 has both pictures: red in Location, green in Destination.
    QTest::newRow("Location missing") << "missing" << "Location" << "" << "" << kWhite << green << 0;
    QTest::newRow("Location a plain file") << "plain file" << "Location" << "" << "" << kWhite << green << 0;
    QTest::newRow("Location fails every test") << "loop" << "Location" << "" << "" << kWhite << green << 1;
    QTest::newRow("Destination missing") << "missing" << "Destination" << "" << "" << red << kWhite << 0;
    QTest::newRow("Destination a plain file") << "plain file" << "Destination" << "" << "" << red << kWhite << 0;
    QTest::newRow("Destination fails every test") << "loop" << "Destination" << "" << "" << red << kWhite << 1;
    // A picture that is there but cannot be shown leaves its box plain white.
    QTest::newRow("picture empty") << "sound" << "" << "empty" << "Location/3" << kWhite << green << 0;
    QTest::newRow("picture damaged") << "sound" << "" << "damaged" << "Location/3" << kWhite << green << 0;
    QTest::newRow("picture header damaged") << "sound" << "" << "header damaged" << "Destination/3" << red << kWhite
                                            << 0;
    // Decoded by what it holds, whatever its name says.
    QTest::newRow("PNG named .bmp") << "sound" << "" << "PNG" << "Destination/3" << red << blue << 0;
    // Entry 4 has no pictures: the placeholders stand in.
    QTest::newRow("placeholders missing") << "sound" << "" << "missing" << "*/na" << kWhite << kWhite << 0;
    QTest::newRow("placeholders empty") << "sound" << "" << "empty" << "*/na" << kWhite << kWhite << 0;
    QTest::newRow("placeholders damaged") << "sound" << "" << "damaged" << "*/na" << kWhite << kWhite << 0;
    QTest::newRow("placeholder PNG named .bmp") << "sound" << "" << "PNG" << "*/na" << blue << blue << 0;
    QTest::newRow("placeholders named pipes") << "sound" << "" << "pipe" << "*/na" << kWhite << kWhite << 0;
}

void FaultsTest::brokenPictures()
{
    QFETCH(QString, folderFault);
    QFETCH(QString, folder);
    QFETCH(QString, pictureFault);
    QFETCH(QString, picture);
    QFETCH(QColor, location);
    QFETCH(QColor, destination);
    QFETCH(int, messages);
    MainSession s;
    s.optionsOff();
    s.folder.writePicture(kLocation, "3", Qt::red);
    s.folder.writePicture(kDestination, "3", Qt::green);
    s.open(ImageBuilder());
    const QByteArray image = fileBytes(s.folder.romPath());
    s.dialogs.clear();

    breakFolder(folderFault, s.folder.file(folder));
    QString entry = QStringLiteral("3");
    if (picture.startsWith(u'*')) {
        entry = QStringLiteral("4");
        for (const QString& f : {kLocation, kDestination})
            breakPicture(pictureFault, s.folder.picturePath(f, picture.section(u'/', 1)));
    } else if (!picture.isEmpty()) {
        breakPicture(pictureFault, s.folder.picturePath(picture.section(u'/', 0, 0), picture.section(u'/', 1)));
    }

    s.load(entry);
    QCOMPARE(s.text("nm"), entry);
    QCOMPARE(s.text("plo"), offsetText(rom::slotOffset(entry.toInt())));
    QCOMPARE(s.dialogs.messages.size(), messages);
    for (const ShownMessage& m : s.dialogs.messages) {
        QVERIFY2(m.title.startsWith(QStringLiteral("Error finding file: ") + s.folder.file(folder)), qPrintable(m.title));
        QVERIFY(!m.text.isEmpty());
    }
    QCOMPARE(shownColour(s.picture("locpic")), location);
    QCOMPARE(shownColour(s.picture("destpic")), destination);
    QCOMPARE(fileBytes(s.folder.romPath()), image);
    carriesOn(s);
}

void FaultsTest::brokenPlaceholdersAtStartUp_data()
{
    QTest::addColumn<QString>("fault");
    QTest::newRow("missing") << "missing";
    QTest::newRow("empty") << "empty";
    QTest::newRow("damaged") << "damaged";
    QTest::newRow("header damaged") << "header damaged";
    QTest::newRow("named pipe") << "pipe";
}

void FaultsTest::brokenPlaceholdersAtStartUp()
{
    QFETCH(QString, fault);
    // The window paints the placeholders as it is made, so they are broken first.
    ProgramFolder folder;
    for (const QString& f : {kLocation, kDestination})
        breakPicture(fault, folder.picturePath(f, "na"));
    rom::RomImage image;
    ScriptedDialogs dialogs;
    Main window(image, dialogs, folder.path());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(dialogs.messages.isEmpty());
    for (const char* name : {"locpic", "destpic"})
        QCOMPARE(shownColour(window.findChild<PictureBox*>(QString::fromLatin1(name))), kWhite);
}

void FaultsTest::longWalkAtMostOneMessagePerFolder_data()
{
    QTest::addColumn<QString>("locationFault");
    QTest::addColumn<QString>("destinationFault");
    QTest::addColumn<QStringList>("failing"); // the folders each walk reports
    QTest::newRow("both fail every test") << "loop" << "loop" << QStringList{"Destination", "Location"};
    QTest::newRow("Location fails, Destination missing") << "loop" << "missing" << QStringList{"Location"};
    QTest::newRow("Destination fails, Location a plain file") << "plain file" << "loop" << QStringList{"Destination"};
    QTest::newRow("both missing") << "missing" << "missing" << QStringList{};
    QTest::newRow("both plain files") << "plain file" << "plain file" << QStringList{};
}

void FaultsTest::longWalkAtMostOneMessagePerFolder()
{
    QFETCH(QString, locationFault);
    QFETCH(QString, destinationFault);
    QFETCH(QStringList, failing);
    // Both options on: no entry has a picture, so each walk runs off the top.
    MainSession s;
    breakFolder(locationFault, s.folder.file(kLocation));
    breakFolder(destinationFault, s.folder.file(kDestination));
    const auto reported = [&s] {
        QStringList folders;
        for (const ShownMessage& m : s.dialogs.messages)
            folders << QFileInfo(m.title.mid(int(qstrlen("Error finding file: ")))).dir().dirName();
        folders.sort();
        return folders;
    };

    // Each message stands over the entry whose pictures were being tested: the first of the walk.
    QStringList behind;
    s.dialogs.onMessage = [&s, &behind](const ShownMessage&) { behind << s.text("nm") + u' ' + s.text("plo"); };
    s.open(ImageBuilder()); // 1280 visits upward
    s.dialogs.onMessage = nullptr;
    QCOMPARE(s.text("nm"), QStringLiteral("1280"));
    QCOMPARE(reported(), failing);
    QCOMPARE(behind, QStringList(failing.size(), QStringLiteral("0 ") + offsetText(rom::slotOffset(0))));
    s.dialogs.clear();
    s.box("nm")->setFocus();
    s.key(Qt::Key_Down); // 2,560 visits: down to 0, then up to the top
    QCOMPARE(s.text("nm"), QStringLiteral("1280"));
    QCOMPARE(s.text("plo"), offsetText(rom::slotOffset(rom::kLastEntry)));
    QCOMPARE(reported(), failing);
    QCOMPARE(shownColour(s.picture("locpic")), kWhite);
    QCOMPARE(shownColour(s.picture("destpic")), kWhite);
    carriesOn(s);
}

void FaultsTest::pictureWindowTicks_data()
{
    QTest::addColumn<bool>("beforeHandover"); // else while the window is open
    QTest::addColumn<QString>("folderFault"); // of Destination
    QTest::addColumn<QString>("pictureFault"); // of Destination/12.bmp
    QTest::addColumn<QColor>("shown"); // in the destination's large box
    QTest::addColumn<int>("messages");

    QTest::newRow("picture damaged") << false << "sound" << "damaged" << kWhite << 0;
    QTest::newRow("picture header damaged") << false << "sound" << "header damaged" << kWhite << 0;
    QTest::newRow("PNG named .bmp") << false << "sound" << "PNG" << QColor(Qt::blue) << 0;
    QTest::newRow("picture replaced by a named pipe") << false << "sound" << "pipe" << kWhite << 0;
    QTest::newRow("folder removed") << false << "missing" << "" << kWhite << 0;
    QTest::newRow("folder made a plain file") << false << "plain file" << "" << kWhite << 0;
    QTest::newRow("folder fails every test") << false << "loop" << "" << kWhite << 0;
    // The handover tests the picture once; the ticks only load what they were given.
    QTest::newRow("folder fails at the handover") << true << "loop" << "" << kWhite << 1;
    QTest::newRow("folder missing at the handover") << true << "missing" << "" << kWhite << 0;
    QTest::newRow("damaged at the handover") << true << "sound" << "damaged" << kWhite << 0;
}

void FaultsTest::pictureWindowTicks()
{
    QFETCH(bool, beforeHandover);
    QFETCH(QString, folderFault);
    QFETCH(QString, pictureFault);
    QFETCH(QColor, shown);
    QFETCH(int, messages);
    MainSession s;
    s.folder.writePicture(kLocation, "12", Qt::red);
    s.folder.writePicture(kDestination, "12", Qt::green);
    s.box("nm")->setText("12");
    const auto breakIt = [&] {
        if (!pictureFault.isEmpty())
            breakPicture(pictureFault, s.folder.picturePath(kDestination, "12"));
        breakFolder(folderFault, s.folder.file(kDestination));
    };

    if (beforeHandover)
        breakIt();
    QTest::mouseDClick(s.picture("destpic"), Qt::LeftButton);
    QWidget* window = shownWindow("fullopen");
    QVERIFY(window);
    if (!beforeHandover) {
        QCOMPARE(shownColour(childOf<PictureBox>(window, "fullpic1")), QColor(Qt::green));
        breakIt();
    }
    for (int k = 0; k < 3; ++k)
        tick(window);
    QCOMPARE(shownColour(childOf<PictureBox>(window, "fullpic1")), shown);
    QCOMPARE(shownColour(childOf<PictureBox>(window, "fullpic")), QColor(Qt::red));
    QCOMPARE(s.dialogs.messages.size(), messages);
    QVERIFY(window->isVisible());
}

QTEST_MAIN(FaultsTest)
#include "test_faults.moc"
