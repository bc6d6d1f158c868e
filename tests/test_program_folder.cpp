// The program's folder, where entry.txt and the picture folders belong: the
// folder that holds the program file, whatever folder it was started from.

#include <cstdio>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "platform/files.h"
#include "support/program_folder.h"

namespace {

// Started with this argument, the test program only prints its folder.
const QString kPrintFolder = QStringLiteral("--print-program-folder");

} // namespace

class ProgramFolderTest : public QObject {
    Q_OBJECT
private slots:
    void folderOfTheProgramFile_data();
    void folderOfTheProgramFile();
};

void ProgramFolderTest::folderOfTheProgramFile_data()
{
    QTest::addColumn<bool>("relative");
    QTest::newRow("full path, started from an unrelated folder") << false;
    QTest::newRow("relative path, started from the folder above") << true;
}

void ProgramFolderTest::folderOfTheProgramFile()
{
    QFETCH(bool, relative);
    // A copy of this program in a folder whose path has blanks and non-ASCII letters.
    QTemporaryDir place(QDir::tempPath() + u'/' + kUnusualName + QStringLiteral(" XXXXXX"));
    QVERIFY(place.isValid());
    const QString folderName = kUnusualName + QStringLiteral(" program");
    QVERIFY(QDir(place.path()).mkdir(folderName));
    const QString programName = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString copy = place.filePath(folderName + u'/' + programName);
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));

    QTemporaryDir unrelated;
    QVERIFY(unrelated.isValid());
    QProcess process;
    process.setWorkingDirectory(relative ? place.path() : unrelated.path());
    process.start(relative ? QStringLiteral("./") + folderName + u'/' + programName : copy, {kPrintFolder});
    QVERIFY2(process.waitForFinished(-1), qPrintable(process.errorString()));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), QFileInfo(copy).canonicalPath());
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (QCoreApplication::arguments().value(1) == kPrintFolder) {
        std::fputs(programFolder().toUtf8().constData(), stdout);
        return 0;
    }
    ProgramFolderTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_program_folder.moc"
