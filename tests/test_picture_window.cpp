// The full-size picture window: the handover from the main window, the
// window's frame, and the repainting from disk at every tick.

#include <QFile>
#include <QPointer>
#include <QTimer>

#include "picture_window/picture_window.h"
#include "platform/twips.h"
#include "support/main_session.h"

namespace {

// Drives the main window as a user would and checks what the full-size picture window then shows.
// A test starts a MainSession, writes bitmaps to its folders, types an entry into the box nm and
// double-clicks a picture, which hands one path per side to a fullopen window. The files and the
// text must be in place before that click, because the paths are settled there and later typing
// does not change them. Later ticks read the same paths again, and the tests judge the result by
// the colours in the two large boxes.
const QColor kLocationColour(200, 40, 40);
const QColor kDestinationColour(40, 40, 200);
const QColor kWhite(Qt::white);
const QString kLocation = QStringLiteral("Location");
const QString kDestination = QStringLiteral("Destination");

// The one picture window on screen; a closed one may still wait for deletion.
fullopen* shownWindow()
{
    fullopen* found = nullptr;
    int shown = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<fullopen*>(widget); window && window->isVisible()) {
            found = window;
            ++shown;
        }
    }
    // Null stands for no visible window as well as for two or more, so a plain null check in a
    // test also catches a second window opened by mistake.
    return shown == 1 ? found : nullptr;
}

// The left box under "Location" and the right one under "Destination".
QColor left(fullopen* window) { return shownColour(childOf<PictureBox>(window, "fullpic")); }
QColor right(fullopen* window) { return shownColour(childOf<PictureBox>(window, "fullpic1")); }

// The gestures: each runs both handovers, in the order of the box clicked.
void destinationFirst(MainSession& s) { QTest::mouseDClick(s.picture("destpic"), Qt::LeftButton); }
void locationFirst(MainSession& s) { QTest::mouseDClick(s.picture("locpic"), Qt::LeftButton); }

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills a table first, and the
// test of the same name then runs once for each row.
class PictureWindowTest : public QObject {
    Q_OBJECT
private slots:
    void frame();
    void controls_data();
    void controls();
    void handover_data();
    void handover();
    void gestureShowsBothPicturesAtOnce();
    void timerRepaintsOnItsOwn();
    void everyTickReadsTheFilesAgain_data();
    void everyTickReadsTheFilesAgain();
    void quadrantsStretchedToTheLargeBoxes();
    void closedWindowIsCreatedAnew();
    void resizingLeavesTheBoxesInPlace();
};

void PictureWindowTest::frame()
{
    MainSession s;
    destinationFirst(s);
    fullopen* window = shownWindow();
    // QVERIFY leaves the test function when it fails, so the lines below never use a null window.
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Full Size Picture"));
    QCOMPARE(window->parent(), nullptr);
    // The window deletes itself once closed, so a pointer kept beyond a close has to be a
    // QPointer, as in closedWindowIsCreatedAnew.
    QVERIFY(window->testAttribute(Qt::WA_DeleteOnClose));
    // Sizes are given in twips, 15 to a pixel here: 7410 x 3600 twips make 494 x 240 pixels.
    QCOMPARE(window->size(), twipsSize(7410, 3600));
    // Equal minimum and maximum sizes would fix the window's size; resizingLeavesTheBoxesInPlace
    // needs it to be resizable.
    QVERIFY(window->minimumSize() != window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    auto* timer = window->findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(timer);
    // In milliseconds, so one repaint a second; the 3000 ms wait in timerRepaintsOnItsOwn rests on
    // this value.
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(timer->isActive());
    QVERIFY(!timer->isSingleShot());

    // The main window is no owner: it can close and leave this one open.
    s.window->close();
    QVERIFY(window->isVisible());
}

void PictureWindowTest::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<bool>("visible");
    // The name serves twice, as the row's label in the test output and as the object name by which
    // controls() finds the widget. Positions and sizes are in twips.
    const auto row = [](const char* name, const char* caption, int l, int t, int w, int h, bool visible) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption)
                            << twipsRect(l, t, w, h) << visible;
    };
    row("fullpic", "", 0, 240, 3855, 3375, true);
    // Starts one pixel before the left box ends: 3840 twips are pixel 256, while the left box
    // covers pixels 0 to 256.
    row("fullpic1", "", 3840, 240, 3855, 3375, true);
    row("Label1", "Location", 1320, 0, 735, 255, true);
    row("Label2", "Destination", 4920, 0, 855, 255, true);
    // The two hidden controls must exist with their exact geometry too, although nothing of them
    // is seen.
    row("testp", "", 2640, 0, 135, 135, false);
    row("testp1", "", 3240, 0, 15, 135, false);
}

void PictureWindowTest::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    QFETCH(bool, visible);
    MainSession s;
    destinationFirst(s);
    fullopen* window = shownWindow();
    QVERIFY(window);
    auto* control = window->findChild<QWidget*>(name);
    // The search by object name also finds hidden children, so testp and testp1 pass here and are
    // told apart only by the visibility check below.
    QVERIFY(control);
    QCOMPARE(control->geometry(), place);
    QCOMPARE(control->isVisible(), visible);
    // Only labels have a caption to compare; for other widgets the empty caption in the table goes
    // unchecked.
    if (auto* label = qobject_cast<QLabel*>(control))
        QCOMPARE(label->text(), caption);
}

void PictureWindowTest::handover_data()
{
    QTest::addColumn<QString>("entryText");
    QTest::addColumn<QStringList>("locationFiles");
    QTest::addColumn<QStringList>("destinationFiles");
    QTest::addColumn<QString>("locationHanded"); // the file name handed over, without .bmp
    QTest::addColumn<QString>("destinationHanded");

    // Each side is decided by its own folder: a side without a file of the typed name gets the
    // path of the picture called na, whatever the other side has.
    const QStringList twelve{QStringLiteral("12")};
    QTest::newRow("both pictures") << "12" << twelve << twelve << "12" << "12";
    QTest::newRow("destination only") << "12" << QStringList{} << twelve << "na" << "12";
    QTest::newRow("location only") << "12" << twelve << QStringList{} << "12" << "na";
    QTest::newRow("neither") << "12" << QStringList{} << QStringList{} << "na" << "na";
    // The text is used as a string and not as a number: 012 finds 012.bmp, but in the next row it
    // does not find 12.bmp.
    QTest::newRow("the text as typed") << "012" << QStringList{"012"} << QStringList{"012"} << "012" << "012";
    QTest::newRow("leading zero missing") << "012" << twelve << twelve << "na" << "na";
    QTest::newRow("empty box") << "" << twelve << twelve << "na" << "na";
    // Typed text that is no plain entry number never reaches a path.
    QTest::newRow("wildcard ?") << "1?" << twelve << twelve << "na" << "na";
    // Used as a file pattern, this would match the existing 12.bmp on both sides, so na shows that
    // no pattern search takes place.
    QTest::newRow("wildcard *") << "*" << twelve << twelve << "na" << "na";
    // Followed as a relative path from either folder, this would end at the existing Location
    // picture. Only the location file is written, so a destination box in the location colour
    // would give the mistake away.
    QTest::newRow("other folder") << "../Location/12" << twelve << QStringList{} << "na" << "na";
    // The trailing blank is not trimmed away, or 12.bmp would be found.
    QTest::newRow("blank") << "12 " << twelve << twelve << "na" << "na";
}

void PictureWindowTest::handover()
{
    QFETCH(QString, entryText);
    QFETCH(QStringList, locationFiles);
    QFETCH(QStringList, destinationFiles);
    QFETCH(QString, locationHanded);
    QFETCH(QString, destinationHanded);

    // No image is open: the handover needs only the box's text and the folders.
    MainSession s;
    for (const QString& name : locationFiles)
        s.folder.writePicture(kLocation, name, kLocationColour);
    for (const QString& name : destinationFiles)
        s.folder.writePicture(kDestination, name, kDestinationColour);
    // Typed before the double click, since the handover reads the box at that moment.
    s.box("nm")->setText(entryText);
    destinationFirst(s);
    fullopen* window = shownWindow();
    QVERIFY(window);
    // After a forced tick the colours below come from reading the handed paths again, not just
    // from the first painting.
    tick(window);

    QCOMPARE(window->locationPath(), s.folder.picturePath(kLocation, locationHanded));
    QCOMPARE(window->destinationPath(), s.folder.picturePath(kDestination, destinationHanded));
    // The na picture is a real file with a colour of its own, so a missing entry shows the
    // placeholder colour and not white.
    QCOMPARE(left(window), locationHanded == "na" ? kLocationPlaceholder : kLocationColour);
    QCOMPARE(right(window), destinationHanded == "na" ? kDestinationPlaceholder : kDestinationColour);
    QVERIFY(s.dialogs.messages.isEmpty());
    // The handover must leave the typed text alone, even where it was refused as an entry.
    QCOMPARE(s.text("nm"), entryText);
}

void PictureWindowTest::gestureShowsBothPicturesAtOnce()
{
    MainSession s;
    s.folder.writePicture(kLocation, "12", kLocationColour);
    s.folder.writePicture(kDestination, "12", kDestinationColour);
    s.box("nm")->setText("12");

    destinationFirst(s);
    fullopen* window = shownWindow();
    QVERIFY(window);
    // No tick is forced before these checks, so the handover itself has to paint both boxes.
    QCOMPARE(left(window), kLocationColour);
    QCOMPARE(right(window), kDestinationColour);

    // An open window comes to the front again, not a second one, with the new entry's pictures.
    const QPointer<fullopen> first = window;
    // Entry 13 gets a location picture only. The right box must therefore drop the picture of
    // entry 12 and turn to the placeholder.
    s.folder.writePicture(kLocation, "13", Qt::yellow);
    s.box("nm")->setText("13");
    locationFirst(s);
    // Covers both halves of the rule: a second visible window would make shownWindow() return
    // null, and a replaced one would differ from the first.
    QCOMPARE(shownWindow(), first.data());
    QCOMPARE(left(window), QColor(Qt::yellow));
    QCOMPARE(right(window), kDestinationPlaceholder);
}

void PictureWindowTest::timerRepaintsOnItsOwn()
{
    MainSession s;
    s.box("nm")->setText("12");
    destinationFirst(s);
    fullopen* window = shownWindow();
    QVERIFY(window);
    QCOMPARE(left(window), kLocationPlaceholder);
    // Entry 12 has no picture, so the window holds the path of na. Overwriting that file changes
    // what the next repaint finds without another handover.
    s.folder.writePicture(kLocation, "na", kLocationColour);
    // Keeps the event loop running for up to three intervals, so Timer1 can fire by itself; tick()
    // is left out on purpose.
    QTRY_COMPARE_WITH_TIMEOUT(left(window), kLocationColour, 3000);
}

void PictureWindowTest::everyTickReadsTheFilesAgain_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QColor>("shown");
    // Differs from the first destination colour, so a box that kept its old picture cannot pass.
    QTest::newRow("replaced") << "replaced" << QColor(10, 200, 10);
    // A file gone or no bitmap leaves its box white, without a message every second.
    QTest::newRow("removed") << "removed" << kWhite;
    QTest::newRow("not a bitmap") << "garbage" << kWhite;
    QTest::newRow("empty file") << "empty" << kWhite;
}

void PictureWindowTest::everyTickReadsTheFilesAgain()
{
    QFETCH(QString, change);
    QFETCH(QColor, shown);
    MainSession s;
    s.folder.writePicture(kLocation, "12", kLocationColour);
    s.folder.writePicture(kDestination, "12", kDestinationColour);
    s.box("nm")->setText("12");
    locationFirst(s);
    fullopen* window = shownWindow();
    QVERIFY(window);
    tick(window);
    QCOMPARE(right(window), kDestinationColour);

    // The main window moving on does not reach the picture window.
    s.box("nm")->setText("13");
    const QString path = s.folder.picturePath(kDestination, "12");
    if (change == "replaced") {
        // The new file also has other proportions, 300 x 7, and must still fill the box.
        s.folder.writePicture(kDestination, "12", shown, QSize(300, 7));
    } else if (change == "removed") {
        QVERIFY(QFile::remove(path));
    } else {
        QFile file(path);
        // Truncate already empties the file, so the "empty" case writes nothing more. The QFile
        // closes at the end of this block, which puts the bytes on disk before the tick.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        if (change == "garbage")
            file.write("not a picture at all");
    }
    QCOMPARE(right(window), kDestinationColour); // nothing before the tick
    tick(window);
    QCOMPARE(right(window), shown);
    QCOMPARE(left(window), kLocationColour);
    // A second tick on the same file must give the same result: a failed load neither brings back
    // the old picture nor raises a message later.
    tick(window);
    QCOMPARE(right(window), shown);
    QVERIFY(s.dialogs.messages.isEmpty());
}

void PictureWindowTest::quadrantsStretchedToTheLargeBoxes()
{
    // Four colours, one a pixel, stretched to 3855 x 3375 twips in each large box.
    const QColor topLeft(Qt::red), topRight(Qt::green), bottomLeft(Qt::blue), bottomRight(Qt::yellow);
    QImage quadrants(2, 2, QImage::Format_RGB888);
    quadrants.setPixelColor(0, 0, topLeft);
    quadrants.setPixelColor(1, 0, topRight);
    quadrants.setPixelColor(0, 1, bottomLeft);
    quadrants.setPixelColor(1, 1, bottomRight);
    MainSession s;
    // Saved directly because the picture needs four colours, where writePicture takes one.
    QVERIFY(quadrants.save(s.folder.picturePath(kLocation, "12"), "BMP"));
    QVERIFY(quadrants.save(s.folder.picturePath(kDestination, "12"), "BMP"));
    s.box("nm")->setText("12");
    destinationFirst(s);
    fullopen* window = shownWindow();
    QVERIFY(window);

    // 257 x 225 pixels: the middle lines run through pixel 128 across and 112
    // down; the strip under the border at the right and bottom is cut off.
    const QSize painted = twipsSize(3855, 3375);
    // Whole-number division gives 257 / 2 = 128 and 225 / 2 = 112. The points below lie one pixel
    // to either side, at 127 and 129 across and 111 and 113 down, so the pixel on the seam itself
    // is not judged.
    const int middleX = painted.width() / 2;
    const int middleY = painted.height() / 2;
    for (const char* name : {"fullpic", "fullpic1"}) {
        const QImage& canvas = childOf<PictureBox>(window, name)->canvas();
        QVERIFY(canvas.width() < painted.width() && canvas.height() < painted.height());
        // Taken from the canvas and not from the painted size, whose last column and row lie
        // outside the canvas. Within this loop the name hides the helper right().
        const int right = canvas.width() - 1;
        const int bottom = canvas.height() - 1;
        const struct {
            int x, y;
            QColor colour;
        } points[] = {
            {0, 0, topLeft},
            {middleX - 1, middleY - 1, topLeft},
            {middleX + 1, middleY - 1, topRight},
            {middleX - 1, middleY + 1, bottomLeft},
            {middleX + 1, middleY + 1, bottomRight},
            {right, 0, topRight},
            {0, bottom, bottomLeft},
            {right, bottom, bottomRight},
        };
        for (const auto& point : points)
            QCOMPARE(canvas.pixelColor(point.x, point.y), point.colour);
    }
}

void PictureWindowTest::closedWindowIsCreatedAnew()
{
    MainSession s;
    s.folder.writePicture(kLocation, "12", kLocationColour);
    s.folder.writePicture(kDestination, "12", kDestinationColour);
    s.box("nm")->setText("12");
    destinationFirst(s);
    // Has to be a QPointer: the window is deleted later in this test, and the pointer turns null
    // by itself.
    const QPointer<fullopen> first = shownWindow();
    QVERIFY(first);
    tick(first);
    QCOMPARE(left(first), kLocationColour);

    // Shown again at once, before the closed window is deleted.
    QVERIFY(first->close());
    locationFirst(s);
    fullopen* second = shownWindow();
    QVERIFY(second);
    QVERIFY(second != first.data());
    QCOMPARE(left(second), kLocationColour);
    QCOMPARE(right(second), kDestinationColour);
    // The deletion waits for the event loop, which this check keeps running until the pointer is
    // null.
    QTRY_VERIFY(first.isNull());

    // A window is created with both paths empty: one handover alone leaves the other box white.
    auto* fresh = new fullopen;
    QVERIFY(fresh->destinationPath().isEmpty() && fresh->locationPath().isEmpty());
    // Only the location path is set, so the right box stays white both on showing and after a
    // tick.
    fresh->setLocationPath(s.folder.picturePath(kLocation, "12"));
    fresh->show();
    QCOMPARE(left(fresh), kLocationColour);
    QCOMPARE(right(fresh), kWhite);
    tick(fresh);
    QCOMPARE(right(fresh), kWhite);
    // Made here without a parent and never closed, so nothing else deletes it.
    delete fresh;
}

void PictureWindowTest::resizingLeavesTheBoxesInPlace()
{
    MainSession s;
    s.folder.writePicture(kDestination, "12", kDestinationColour);
    s.box("nm")->setText("12");
    destinationFirst(s);
    fullopen* window = shownWindow();
    QVERIFY(window);
    const QRect leftBox = twipsRect(0, 240, 3855, 3375);
    const QRect rightBox = twipsRect(3840, 240, 3855, 3375);
    // At its first size the right box reaches past the client area.
    QVERIFY(!window->rect().contains(rightBox));

    // Larger than the boxes need, then much smaller, then back to the first size; a layout that
    // scaled or moved the boxes would show at one of these steps.
    for (const QSize size : {QSize(700, 400), QSize(200, 100), twipsSize(7410, 3600)}) {
        window->resize(size);
        // The window system may apply a new size with a delay, so the check waits for it before
        // the boxes are measured.
        QTRY_COMPARE(window->size(), size);
        QCOMPARE(childOf<PictureBox>(window, "fullpic")->geometry(), leftBox);
        QCOMPARE(childOf<PictureBox>(window, "fullpic1")->geometry(), rightBox);
        QCOMPARE(right(window), kDestinationColour);
        if (size.width() >= 700)
            QVERIFY(window->rect().contains(rightBox));
    }
}

// Supplies main() with the QApplication that widgets need. The moc include has to follow the
// class, because its Q_OBJECT stands in a source file and not in a header.
QTEST_MAIN(PictureWindowTest)
#include "test_picture_window.moc"
