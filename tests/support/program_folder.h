#pragma once
// A temporary program folder: Location/ and Destination/ with their
// placeholders, room for entry.txt and a test image.

#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

class PictureBox;

// Each test picture is one plain colour, so a box shows which one it got.
inline const QColor kLocationPlaceholder(0, 128, 128);
inline const QColor kDestinationPlaceholder(128, 0, 128);

class ProgramFolder {
public:
    ProgramFolder();

    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }
    QString romPath() const { return file(QStringLiteral("test.smc")); }
    QString picturePath(const QString& folder, const QString& name) const;

    // A plain-colour bitmap named `name`.bmp in Location or Destination.
    void writePicture(const QString& folder, const QString& name, const QColor& colour,
                      QSize size = QSize(16, 16)) const;

private:
    QTemporaryDir m_dir;
};

// A name with blanks, an accented letter and CJK letters, for paths that
// must reach the file system as they are.
inline const QString kUnusualName = QStringLiteral("Vorn é 日本");

// While it lives, temporary folders made with Qt's default names (the program
// folder of a session made meanwhile among them) lie in a folder named after
// kUnusualName. Make it before the session, so that it outlives it.
class UnusualTempPath {
public:
    UnusualTempPath();
    ~UnusualTempPath();

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
    bool m_wasSet;
};

void writeBitmap(const QString& path, const QColor& colour, QSize size = QSize(16, 16));

// The colour a picture box shows in the middle of its drawing area.
QColor shownColour(const PictureBox* box);
