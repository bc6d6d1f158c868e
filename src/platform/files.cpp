#include "platform/files.h"

#include <cerrno>
#include <cstring>

#include <QCoreApplication>
#include <QFile>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

FileTest testFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) == 0)
        return {S_ISREG(info.st_mode) ? FileTest::Result::Exists : FileTest::Result::Missing, {}};
    // A name too long for the file system names no file: an entry number
    // typed with thousands of leading zeros simply has no picture.
    if (errno == ENOENT || errno == ENOTDIR || errno == ENAMETOOLONG)
        return {FileTest::Result::Missing, {}};
    return {FileTest::Result::Failed, QString::fromLocal8Bit(std::strerror(errno))};
}

QString appendToFile(const QString& path, const QByteArray& bytes)
{
    // A write past a file size limit must fail with an error, not end the
    // program; no image need have been opened before a save.
    signal(SIGXFSZ, SIG_IGN);
    const QByteArray name = QFile::encodeName(path);
    // Without O_NONBLOCK a named pipe with nobody reading it would hold the
    // program here for good; a plain file does not notice the flag.
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0)
        return errno == ENXIO ? QStringLiteral("not a plain file") : QString::fromLocal8Bit(std::strerror(errno));
    QString failure;
    struct stat before {};
    if (::fstat(fd, &before) != 0 || !S_ISREG(before.st_mode)) {
        failure = S_ISREG(before.st_mode) ? QString::fromLocal8Bit(std::strerror(errno))
                                          : QStringLiteral("not a plain file");
        ::close(fd);
        return failure;
    }
    const ssize_t put = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
    if (put < 0) {
        failure = QString::fromLocal8Bit(std::strerror(errno));
    } else if (put != bytes.size()) {
        // Leave no half line behind: take the part that was written back off.
        failure = QStringLiteral("only part of the line could be written (the disk may be full)");
        if (::ftruncate(fd, before.st_size) != 0)
            failure += QStringLiteral("; the file now ends in a partial line");
    }
    if (::close(fd) != 0 && failure.isEmpty())
        failure = QString::fromLocal8Bit(std::strerror(errno));
    return failure;
}

QString programFolder() { return QCoreApplication::applicationDirPath(); }
