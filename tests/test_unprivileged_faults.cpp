// Faults that need a refused permission: an image whose write permission goes
// while it is open, and picture folders and pictures this user may not read.
// Root passes every permission check, so this runs as an unprivileged user.

#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

qint64 recordOf(int entry) { return rom::recordOffset(ImageBuilder::defaultAddress(entry)); }

// Sets a mode and puts the old one back, so the temporary folder can be removed.
class Mode {
public:
    Mode(const QString& path, mode_t mode) : m_path(QFile::encodeName(path))
    {
        struct stat info {};
        if (::stat(m_path.constData(), &info) != 0 || ::chmod(m_path.constData(), mode) != 0)
            qFatal("cannot change the mode of %s", m_path.constData());
        m_saved = info.st_mode & 07777;
    }
    ~Mode() { ::chmod(m_path.constData(), m_saved); }
    Mode(const Mode&) = delete;
    Mode& operator=(const Mode&) = delete;

private:
    QByteArray m_path;
    mode_t m_saved = 0;
};

QWidget* entryWindow(MainSession& s)
{
    if (QWidget* window = shownWindow("entireen"))
        return window;
    s.item("eden")->trigger();
    if (QWidget* window = shownWindow("entireen"))
        return window;
    qFatal("Edit Entire Entry showed no window");
}

template <typename T>
T* entryControl(MainSession& s, const char* name)
{
    return childOf<T>(entryWindow(s), name);
}

void entryClick(MainSession& s, const char* name)
{
    QTest::mouseClick(entryControl<QPushButton>(s, name), Qt::LeftButton);
}

QColor shownIn(QWidget* window, const char* name) { return shownColour(childOf<PictureBox>(window, name)); }

} // namespace

class UnprivilegedFaultsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void imageMadeReadOnlyWhileOpen_data();
    void imageMadeReadOnlyWhileOpen();
    void imageFolderMadeUnsearchableWhileOpen();
    void unreadablePictures_data();
    void unreadablePictures();
    void longWalkThroughUnsearchableFolders();
    void pictureWindowWithUnreadablePictures_data();
    void pictureWindowWithUnreadablePictures();
};

void UnprivilegedFaultsTest::initTestCase()
{
    QVERIFY2(::geteuid() != 0, "run as an unprivileged user: root passes every permission check");
    qputenv("TMPDIR", "/tmp");
}

void UnprivilegedFaultsTest::imageMadeReadOnlyWhileOpen_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("Apply changes") << "apply";
    QTest::newRow("whole-entry Apply Changes") << "entry apply";
    QTest::newRow("Copy") << "copy";
}

void UnprivilegedFaultsTest::imageMadeReadOnlyWhileOpen()
{
    QFETCH(QString, operation);
    MainSession s;
    s.optionsOff();
    s.open(ImageBuilder());
    QVERIFY(s.image.isOpen());
    s.load("12");
    const QString path = s.folder.romPath();
    QByteArray expected = fileBytes(path);

    // Write permission goes after the image was opened for reading and writing.
    const Mode readOnly(path, 0444);
    QVERIFY(!QFileInfo(path).isWritable());

    // Linux checks the permission when a file is opened, not at each write:
    // the open image still takes the writes, and nothing is refused.
    if (operation == QLatin1String("apply")) {
        s.box("loc1")->setText("11");
        s.box("loc2")->setText("22");
        s.box("nation1")->setText("33");
        s.box("nation2")->setText("44");
        s.click("Command3");
        for (int k = 3; k < 7; ++k)
            expected[recordOf(12) + k] = char(0x11 * (k - 2));
    } else if (operation == QLatin1String("entry apply")) {
        entryControl<QLineEdit>(s, "entrynumber")->setText("12");
        entryClick(s, "loadentry");
        for (int k = 0; k < 9; ++k) {
            entryControl<QLineEdit>(s, kByteBoxes[k])->setText(QString::number(0x11 * (k + 1), 16));
            expected[recordOf(12) + k] = char(0x11 * (k + 1));
        }
        entryClick(s, "Command1");
        QCOMPARE(entryControl<QLineEdit>(s, "i")->text(), QStringLiteral("99"));
    } else {
        s.dialogs.inputAnswers = {"3", "12"};
        s.click("copy");
        expected[recordOf(12) + 5] = expected[recordOf(3) + 5];
        expected[recordOf(12) + 6] = expected[recordOf(3) + 6];
    }
    QVERIFY(s.dialogs.messages.isEmpty());
    QCOMPARE(fileBytes(path), expected);

    // Opening it again for writing is refused: the rejected image message, and no image open.
    s.item("load")->trigger();
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages[0].text, QStringLiteral("Bad ROM or no ROM selected"));
    QVERIFY(!s.image.isOpen());
    QCOMPARE(s.text("nm"), QStringLiteral("12")); // the window keeps what it showed
    s.dialogs.clear();

    // The program goes on: without an image the writing buttons write nothing.
    s.click("Command3");
    QVERIFY(s.dialogs.messages.isEmpty());
    s.dialogs.inputAnswers = {"3", "12"};
    s.click("copy");
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages[0].title, QStringLiteral("Copy"));
    QCOMPARE(fileBytes(path), expected);
}

void UnprivilegedFaultsTest::imageFolderMadeUnsearchableWhileOpen()
{
    MainSession s;
    s.optionsOff();
    QVERIFY(QDir(s.folder.path()).mkdir(QStringLiteral("images")));
    const QString path = s.folder.file(QStringLiteral("images/test.smc"));
    s.open(ImageBuilder(), path);
    QVERIFY(s.image.isOpen());
    s.load("12");
    QByteArray expected = fileBytes(path);
    s.box("loc1")->setText("EE");
    expected[recordOf(12) + 3] = char(0xEE);
    {
        // The name cannot be looked up any more, but the open file is still on disk under it.
        const Mode unsearchable(s.folder.file(QStringLiteral("images")), 0);
        QVERIFY(!QFileInfo::exists(path));
        s.click("Command3");
    }
    QVERIFY2(s.dialogs.messages.isEmpty(), qPrintable(s.dialogs.messages.value(0).text));
    QCOMPARE(fileBytes(path), expected);
}

void UnprivilegedFaultsTest::unreadablePictures_data()
{
    QTest::addColumn<QString>("target"); // under the program folder
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QColor>("location");
    QTest::addColumn<QColor>("destination");
    QTest::addColumn<int>("messages");

    const QColor red(Qt::red), green(Qt::green);
    // Entry 3 has both pictures: red in Location, green in Destination.
    QTest::newRow("Destination unsearchable") << "Destination" << 0 << "3" << red << kWhite << 1;
    QTest::newRow("Location readable, unsearchable") << "Location" << 0644 << "3" << kWhite << green << 1;
    // A picture is tested by its path, not by a listing: reading the folder is not needed.
    QTest::newRow("Location searchable, unreadable") << "Location" << 0311 << "3" << red << green << 0;
    // There, so not passed over; it only cannot be shown.
    QTest::newRow("picture unreadable") << "Location/3.bmp" << 0 << "3" << kWhite << green << 0;
    QTest::newRow("placeholder unreadable") << "Destination/na.bmp" << 0 << "4" << kLocationPlaceholder << kWhite
                                            << 0;
}

void UnprivilegedFaultsTest::unreadablePictures()
{
    QFETCH(QString, target);
    QFETCH(int, mode);
    QFETCH(QString, entry);
    QFETCH(QColor, location);
    QFETCH(QColor, destination);
    QFETCH(int, messages);
    MainSession s;
    QVERIFY(s.folder.path().startsWith(QLatin1String("/tmp/")));
    s.optionsOff();
    s.folder.writePicture(kLocation, "3", Qt::red);
    s.folder.writePicture(kDestination, "3", Qt::green);
    s.open(ImageBuilder());
    const QByteArray image = fileBytes(s.folder.romPath());
    s.dialogs.clear();

    const QString path = s.folder.file(target);
    const Mode refused(path, mode_t(mode));
    s.load(entry);
    QCOMPARE(s.text("nm"), entry);
    QCOMPARE(s.dialogs.messages.size(), messages);
    for (const ShownMessage& m : s.dialogs.messages) {
        QVERIFY2(m.title.startsWith(QStringLiteral("Error finding file: ") + path + u'/'), qPrintable(m.title));
        QVERIFY(!m.text.isEmpty());
    }
    QCOMPARE(shownColour(s.picture("locpic")), location);
    QCOMPARE(shownColour(s.picture("destpic")), destination);

    // With the picture skip on, a picture that is there but unreadable still keeps the walk at its entry.
    s.dialogs.clear();
    s.item("igpics")->trigger();
    s.load(entry);
    QCOMPARE(s.dialogs.messages.size(), messages);
    if (entry == QLatin1String("3"))
        QCOMPARE(s.text("nm"), entry);
    QCOMPARE(fileBytes(s.folder.romPath()), image);
}

void UnprivilegedFaultsTest::longWalkThroughUnsearchableFolders()
{
    // Both options on and no pictures anywhere: each walk runs off the top,
    // testing both folders at every visit; each folder is reported once a walk.
    MainSession s;
    const Mode location(s.folder.file(kLocation), 0);
    const Mode destination(s.folder.file(kDestination), 0);
    const auto reported = [&s] {
        QStringList folders;
        for (const ShownMessage& m : s.dialogs.messages)
            folders << QFileInfo(m.title.mid(int(qstrlen("Error finding file: ")))).dir().dirName();
        folders.sort();
        return folders;
    };
    s.open(ImageBuilder());
    QCOMPARE(s.text("nm"), QStringLiteral("1280"));
    QCOMPARE(reported(), (QStringList{"Destination", "Location"}));
    s.dialogs.clear();
    s.box("nm")->setFocus();
    s.key(Qt::Key_Down); // 2,560 visits
    QCOMPARE(s.text("nm"), QStringLiteral("1280"));
    QCOMPARE(reported(), (QStringList{"Destination", "Location"}));
    QCOMPARE(shownColour(s.picture("locpic")), kWhite);
    QCOMPARE(shownColour(s.picture("destpic")), kWhite);
}

void UnprivilegedFaultsTest::pictureWindowWithUnreadablePictures_data()
{
    QTest::addColumn<bool>("beforeHandover"); // else while the window is open
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("messages");
    // The handover tests the picture, once; the ticks only load what they were given.
    QTest::newRow("Destination unsearchable at the handover") << true << "Destination" << 1;
    QTest::newRow("Destination made unsearchable") << false << "Destination" << 0;
    QTest::newRow("picture unreadable at the handover") << true << "Destination/12.bmp" << 0;
    QTest::newRow("picture made unreadable") << false << "Destination/12.bmp" << 0;
}

void UnprivilegedFaultsTest::pictureWindowWithUnreadablePictures()
{
    QFETCH(bool, beforeHandover);
    QFETCH(QString, target);
    QFETCH(int, messages);
    MainSession s;
    s.folder.writePicture(kLocation, "12", Qt::red);
    s.folder.writePicture(kDestination, "12", Qt::green);
    s.box("nm")->setText("12");
    std::optional<Mode> refused;
    if (beforeHandover)
        refused.emplace(s.folder.file(target), 0);
    QTest::mouseDClick(s.picture("destpic"), Qt::LeftButton);
    QWidget* window = shownWindow("fullopen");
    QVERIFY(window);
    if (!beforeHandover) {
        QCOMPARE(shownIn(window, "fullpic1"), QColor(Qt::green));
        refused.emplace(s.folder.file(target), 0);
    }
    for (int k = 0; k < 3; ++k)
        tick(window);
    QCOMPARE(shownIn(window, "fullpic1"), kWhite);
    QCOMPARE(shownIn(window, "fullpic"), QColor(Qt::red));
    QCOMPARE(s.dialogs.messages.size(), messages);
    QVERIFY(window->isVisible());
}

QTEST_MAIN(UnprivilegedFaultsTest)
#include "test_unprivileged_faults.moc"
