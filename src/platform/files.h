#pragma once
// The file system as the windows need it: whether a picture exists, the
// entry log, and the folder that holds the program.

#include <QByteArray>
#include <QString>

struct FileTest {
    enum class Result { Exists, Missing, Failed };
    Result result = Result::Missing;
    QString error; // why the test failed, for Failed
};

// Tests the path literally (no wildcards): an existing regular file, or not.
// A path through a missing folder or a plain file, or one too long to name a
// file, is simply missing;
// a folder that cannot be searched is a failure.
FileTest testFile(const QString& path);

// Appends the bytes in one write, creating the file when it is missing.
// Returns an empty string on success, else why it failed.
QString appendToFile(const QString& path, const QByteArray& bytes);

// The folder that holds the program file.
QString programFolder();
