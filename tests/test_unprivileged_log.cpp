// Save to Entry.txt where the program's folder or entry.txt refuses writing.
// Root passes every permission check, so this runs as an unprivileged user.

#include <QFile>

#include <unistd.h>

#include "support/main_session.h"

namespace {

// Puts the permissions back, so the temporary folder can be removed.
struct Permissions {
    QString path;
    QFileDevice::Permissions saved;
    Permissions(const QString& p, QFileDevice::Permissions now) : path(p), saved(QFile::permissions(p))
    {
        QFile::setPermissions(path, now);
    }
    ~Permissions() { QFile::setPermissions(path, saved); }
};

constexpr QFileDevice::Permissions kReadOnly =
    QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

} // namespace

class UnprivilegedLogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void refused_data();
    void refused();
};

void UnprivilegedLogTest::initTestCase()
{
    QVERIFY2(::geteuid() != 0, "run as an unprivileged user: root passes every permission check");
    // The temporary program folder must be one this user can make and then lock.
    qputenv("TMPDIR", "/tmp");
}

void UnprivilegedLogTest::refused_data()
{
    QTest::addColumn<bool>("folderReadOnly"); // else entry.txt itself is read-only
    QTest::newRow("read-only program folder, no entry.txt yet") << true;
    QTest::newRow("read-only entry.txt") << false;
}

void UnprivilegedLogTest::refused()
{
    QFETCH(bool, folderReadOnly);
    MainSession s;
    QVERIFY(s.folder.path().startsWith(QLatin1String("/tmp/")));
    s.item("igpics")->trigger();
    s.open(ImageBuilder());
    s.load(QStringLiteral("12"));
    const QString log = s.folder.file(QStringLiteral("entry.txt"));
    const QByteArray earlier("Entry 3:earlier line\r\n");
    if (!folderReadOnly) {
        QFile file(log);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    const QByteArray image = fileBytes(s.folder.romPath());
    const QString line = s.text("we");

    const QFileDevice::Permissions searchable = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    Permissions locked(folderReadOnly ? s.folder.path() : log, folderReadOnly ? kReadOnly | searchable : kReadOnly);
    s.item("sventry")->trigger();

    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages[0].title, QStringLiteral("Save to Entry.txt"));
    QVERIFY2(s.dialogs.messages[0].text.contains(log), qPrintable(s.dialogs.messages[0].text));
    QCOMPARE(QFile::exists(log), !folderReadOnly);
    if (!folderReadOnly)
        QCOMPARE(fileBytes(log), earlier);
    QCOMPARE(fileBytes(s.folder.romPath()), image);
    QCOMPARE(s.text("we"), line);
}

QTEST_MAIN(UnprivilegedLogTest)
#include "test_unprivileged_log.moc"
