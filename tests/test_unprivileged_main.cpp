// Cases that need a refused permission; run as an unprivileged user, since
// root passes every permission check.

#include <QFile>

#include "support/main_session.h"

#include <sys/stat.h>
#include <unistd.h>

class UnprivilegedMainTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readOnlyImageIsRejected();
    void unsearchableFolderReportedOnce();
};

void UnprivilegedMainTest::initTestCase()
{
    if (geteuid() == 0)
        QFAIL("run this program as an unprivileged user: root passes every permission check");
}

void UnprivilegedMainTest::readOnlyImageIsRejected()
{
    MainSession s;
    ImageBuilder().write(s.folder.romPath());
    QVERIFY(QFile::setPermissions(s.folder.romPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = fileBytes(s.folder.romPath());
    s.dialogs.fileAnswers << s.folder.romPath();
    s.item("load")->trigger();
    QVERIFY(!s.image.isOpen());
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages[0].text, QStringLiteral("Bad ROM or no ROM selected"));
    QCOMPARE(fileBytes(s.folder.romPath()), before);
}

void UnprivilegedMainTest::unsearchableFolderReportedOnce()
{
    MainSession s;
    s.folder.writePicture("Destination", "3", Qt::green);
    const QString location = s.folder.file("Location");
    QVERIFY(::chmod(QFile::encodeName(location).constData(), 0) == 0);
    s.open(ImageBuilder());
    QCOMPARE(s.text("nm"), QStringLiteral("3"));
    // One message for the folder, though every visit and the painting test it.
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages[0].title, QStringLiteral("Error finding file: ") + location + "/0.bmp");
    QCOMPARE(shownColour(s.picture("destpic")), QColor(Qt::green));
    // The placeholder cannot be read either: plain white.
    QCOMPARE(shownColour(s.picture("locpic")), QColor(Qt::white));
    // Each Load entry may say so once more.
    s.load("3");
    QCOMPARE(s.dialogs.messages.size(), 2);
    QVERIFY(::chmod(QFile::encodeName(location).constData(), 0755) == 0);
}

QTEST_MAIN(UnprivilegedMainTest)
#include "test_unprivileged_main.moc"
