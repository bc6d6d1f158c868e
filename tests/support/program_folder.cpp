/*
 * Sets up the temporary folders and plain-colour bitmaps that the tests run on, and reads back
 * which colour a picture box shows. A failure to create a folder or save a bitmap ends the test
 * run at once, so later checks never run on a half-made setup.
 */
#include "support/program_folder.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include "platform/picture_box.h"

ProgramFolder::ProgramFolder()
{
    if (!m_dir.isValid())
        qFatal("cannot make a temporary program folder");
    // Saving a picture does not create its folder, so both folders come before the placeholders.
    QDir(path()).mkpath(QStringLiteral("Location"));
    QDir(path()).mkpath(QStringLiteral("Destination"));
    writePicture(QStringLiteral("Location"), QStringLiteral("na"), kLocationPlaceholder);
    writePicture(QStringLiteral("Destination"), QStringLiteral("na"), kDestinationPlaceholder);
}

QString ProgramFolder::picturePath(const QString& folder, const QString& name) const
{
    return path() + u'/' + folder + u'/' + name + QStringLiteral(".bmp");
}

void ProgramFolder::writePicture(const QString& folder, const QString& name, const QColor& colour,
                                 QSize size) const
{
    writeBitmap(picturePath(folder, name), colour, size);
}

// All three members are set before the body changes TMPDIR: the folder lies in the usual temporary
// place, and the old value is kept for the destructor.
UnusualTempPath::UnusualTempPath()
    : m_dir(QDir::tempPath() + u'/' + kUnusualName + QStringLiteral(" XXXXXX"))
    , m_previous(qgetenv("TMPDIR"))
    , m_wasSet(qEnvironmentVariableIsSet("TMPDIR"))
{
    if (!m_dir.isValid())
        qFatal("cannot make a temporary folder named %s", qPrintable(kUnusualName));
    // Qt reads TMPDIR each time it names a temporary folder.
    qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
}

UnusualTempPath::~UnusualTempPath()
{
    // An unset variable and an empty one both read as an empty value; m_wasSet tells them apart.
    // The folder itself is removed after this body, once TMPDIR no longer names it.
    if (m_wasSet)
        qputenv("TMPDIR", m_previous);
    else
        qunsetenv("TMPDIR");
}

void writeBitmap(const QString& path, const QColor& colour, QSize size)
{
    // This format has no alpha channel, so the colour is stored opaque.
    QImage image(size, QImage::Format_RGB888);
    image.fill(colour);
    if (!image.save(path, "BMP"))
        qFatal("cannot write the test bitmap %s", qPrintable(path));
}

QColor shownColour(const PictureBox* box)
{
    // For a 16 by 16 canvas this is pixel (8, 8). An empty canvas has no such pixel and gives an
    // invalid colour.
    const QImage& canvas = box->canvas();
    return canvas.pixelColor(canvas.width() / 2, canvas.height() / 2);
}
