// The two pictures of an entry, named by the text of the entry-number box,
// with a placeholder where a picture is missing.

#include <QFileInfo>
#include <QLineEdit>
#include <QStringBuilder>

#include "main_window/main_window.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/picture_box.h"
#include "platform/pictures.h"

QString Main::entryPicturePath(const QString& folder, const QString& entryText) const
{
    // Built in one go: a walk builds two paths at every visit.
    return m_folder % u'/' % folder % u'/' % entryText % QLatin1String(".bmp");
}

QString Main::placeholderPath(const QString& folder) const { return entryPicturePath(folder, QStringLiteral("na")); }

bool Main::FileExists(const QString& path)
{
    const FileTest test = testFile(path);
    if (test.result != FileTest::Result::Failed)
        return test.result == FileTest::Result::Exists;
    // A broken folder fails for every entry of a walk: say so once, not thousands of times.
    const QString folder = QFileInfo(path).path();
    if (!m_loadingEntry || !m_reportedFolders.contains(folder)) {
        m_reportedFolders.insert(folder);
        showHeld(); // the message stands over the entry being tested
        m_dialogs.message(this, test.error, QStringLiteral("Error finding file: ") + path, MessageIcon::None);
    }
    return false;
}

void Main::showPicture(const QString& path, PictureBox* box)
{
    m_ui.testpic->setPicture(loadPicture(path));
    box->paintPicture(m_ui.testpic->picture(), m_ui.destpic->size());
}

void Main::paintPlaceholders()
{
    showPicture(placeholderPath(kLocation), m_ui.locpic);
    showPicture(placeholderPath(kDestination), m_ui.destpic);
}

void Main::pictureTests(bool& destinationPicture, bool& locationPicture)
{
    const QString entryText = m_held.text(m_ui.nm);
    destpicpath = entryPicturePath(kDestination, entryText);
    destinationPicture = FileExists(destpicpath);
    locationPicture = FileExists(entryPicturePath(kLocation, entryText));
}

void Main::paintEntryPictures(const QString& locationText)
{
    showPicture(FileExists(destpicpath) ? destpicpath : placeholderPath(kDestination), m_ui.destpic);
    const QString location = entryPicturePath(kLocation, locationText);
    showPicture(FileExists(location) ? location : placeholderPath(kLocation), m_ui.locpic);
}
