// The skip walk, the Up and Down keys in the entry-number box, and the options.

#include "support/main_session.h"

namespace {

// Entries 0..1279 without pictures unless a test gives them some.
void picturesFor(MainSession& s, std::initializer_list<int> entries)
{
    // Both folders get a picture, red for Location and green for Destination, so a test can tell
    // from the colour which folder a picture box was filled from.
    for (int n : entries) {
        s.folder.writePicture("Location", QString::number(n), Qt::red);
        s.folder.writePicture("Destination", QString::number(n), Qt::green);
    }
}

// The entry on show, by its slot offset.
int shownEntry(const MainSession& s)
{
    // Slot n starts at file offset 0x100200 + 4 * n and the text holds that offset in hex: 100214
    // gives 0x14 / 4 = 5. An empty text converts to 0 and gives a negative result, so tests that
    // expect nothing on show check the text itself.
    return (s.text("plo").toInt(nullptr, 16) - 0x100200) / 4;
}

} // namespace

// Qt Test runs the private slots in order of declaration, and a slot ending in _data supplies the
// rows for the slot of the same name. Each test builds its own MainSession, so the options it
// flips are counted from their state at the start, which is on.
class WalkTest : public QObject {
    Q_OBJECT
private slots:
    void optionsOffNeverMove();
    void onePictureIsEnough();
    void upwardToTheTop_data();
    void upwardToTheTop();
    void topWithPicturesAndSprite();
    void downwardTurnsAtZero();
    void spriteSkipThroughUnchangedLabel();
    void unreadableEntryEndsTheWalk();
    void longestWalk_data();
    void longestWalk();
    void emptyBoxSteps();
    void stepsWithImage();
    void upAtTheTopAndDownFromIt();
    void stepLimitsAndBadText_data();
    void stepLimitsAndBadText();
    void typedDigitReplacesTheZero();
    void optionItemsFlipAndNeverReload();
    void f4IsTheButton();
    void negativeNumberTurnsTheWalkUpward();
};

void WalkTest::optionsOffNeverMove()
{
    MainSession s;
    // One trigger each switches the two options off.
    s.item("igsprts")->trigger();
    s.item("igpics")->trigger();
    // An entry's kind follows from the distance between its address and the next slot's. Slot 6 at
    // 2 past entry 5's address makes 5 a sprite, and 5 has no pictures either, so both options
    // would have moved the walk on.
    s.open(ImageBuilder().slot(6, ImageBuilder::defaultAddress(5) + 2)); // 5 is a sprite
    s.load("5");
    QCOMPARE(s.text("nm"), QStringLiteral("5"));
    QCOMPARE(shownEntry(s), 5);
    QCOMPARE(s.text("ds"), QStringLiteral("sprite"));
}

void WalkTest::onePictureIsEnough()
{
    MainSession s;
    // From 0 the walk passes the bare entries up to 6. Entry 7 has just a destination picture and
    // 9 just a location picture, so each stop proves that either one is enough.
    s.folder.writePicture("Destination", "7", Qt::green);
    s.folder.writePicture("Location", "9", Qt::red);
    s.open(ImageBuilder());
    QCOMPARE(s.text("nm"), QStringLiteral("7"));
    QCOMPARE(shownColour(s.picture("destpic")), QColor(Qt::green));
    QCOMPARE(shownColour(s.picture("locpic")), kLocationPlaceholder);
    s.load("8");
    QCOMPARE(s.text("nm"), QStringLiteral("9"));
    QCOMPARE(shownColour(s.picture("locpic")), QColor(Qt::red));
}

void WalkTest::upwardToTheTop_data()
{
    QTest::addColumn<bool>("lastIsSprite");
    QTest::addColumn<bool>("spriteSkip");
    QTest::addColumn<QString>("nm");
    // From 1275 the walk visits five entries, 1275 to 1279, and leaves 1280 in the box. If the
    // label then reads "sprite" and the sprite skip is on, the five visits add one step each: 1280
    // + 5 = 1285.
    QTest::newRow("1279 not a sprite") << false << true << "1280";
    QTest::newRow("1279 a sprite") << true << true << "1285";
    QTest::newRow("1279 a sprite, sprite skip off") << true << false << "1280";
}

void WalkTest::upwardToTheTop()
{
    QFETCH(bool, lastIsSprite);
    QFETCH(bool, spriteSkip);
    QFETCH(QString, nm);
    MainSession s;
    if (!spriteSkip)
        s.item("igsprts")->trigger();
    // Pictures just below the start: a walk in the wrong direction would stop at 1274 and never
    // reach the top.
    picturesFor(s, {1274});
    s.folder.writePicture("Location", nm, Qt::blue); // named by the number the walk leaves
    ImageBuilder image;
    // Entry 1279 is the last one, yet its kind still needs a following address, which comes from
    // slot 1280.
    if (lastIsSprite)
        image.slot(1280, ImageBuilder::defaultAddress(1279) + 2);
    // The number goes in before the image is opened, because opening loads the entry named in the
    // box.
    s.box("nm")->setText("1275");
    s.open(image);
    QCOMPARE(s.text("nm"), nm);
    // Numbers from 1280 up load nothing, so 1279 stays on show while the box moves on.
    QCOMPARE(shownEntry(s), 1279);
    QCOMPARE(s.text("ds"), lastIsSprite ? QStringLiteral("sprite") : QStringLiteral("possible vorn"));
    // The two picture boxes go by different numbers here: the destination belongs to entry 1279,
    // which has none, while the location follows the number left in the box.
    QCOMPARE(shownColour(s.picture("destpic")), kDestinationPlaceholder);
    QCOMPARE(shownColour(s.picture("locpic")), QColor(Qt::blue));
}

void WalkTest::topWithPicturesAndSprite()
{
    MainSession s;
    s.folder.writePicture("Destination", "1279", Qt::green);
    s.folder.writePicture("Location", "1279", Qt::red);
    s.box("nm")->setText("1277");
    s.open(ImageBuilder().slot(1280, ImageBuilder::defaultAddress(1279) + 2));
    // Entry 1279 has its pictures, so just its kind makes a step, to 1280; the two entries before
    // it then add one each.
    QCOMPARE(s.text("nm"), QStringLiteral("1282")); // 1277 and 1278 lacked pictures
    QCOMPARE(shownColour(s.picture("destpic")), QColor(Qt::green));
    // The location picture is looked up as 1282, which does not exist, although there is one for
    // 1279.
    QCOMPARE(shownColour(s.picture("locpic")), kLocationPlaceholder);
}

void WalkTest::downwardTurnsAtZero()
{
    MainSession s;
    s.item("igsprts")->trigger();
    s.folder.writePicture("Location", "4", Qt::red);
    // With pictures on both sides of 5, the entry that the last load ends on tells the direction
    // of the walk.
    s.folder.writePicture("Location", "6", Qt::red);
    s.open(ImageBuilder()); // walks up from 0 to 4
    QCOMPARE(s.text("nm"), QStringLiteral("4"));
    s.key(Qt::Key_Down); // 3, 2, 1, 0, 0 again, then up: 1, 2, 3, 4
    QCOMPARE(s.text("nm"), QStringLiteral("4"));
    QCOMPARE(shownEntry(s), 4);
    // The direction is upward again: from 5 the walk goes to 6, not back to 4.
    s.load("5");
    QCOMPARE(s.text("nm"), QStringLiteral("6"));
}

void WalkTest::spriteSkipThroughUnchangedLabel()
{
    MainSession s;
    s.item("igpics")->trigger();
    ImageBuilder image;
    // The distances decide the kinds: 10 to 11 is 2, a sprite; 11 to 12 is 4, which leaves the
    // label as it was; 12 to 13 is 7, a vorn.
    image.slot(10, 0xC20000).slot(11, 0xC20002).slot(12, 0xC20006).slot(13, 0xC2000D);
    s.open(image);
    s.load("10"); // sprite; 11 keeps "sprite" (distance 4); 12 is a vorn
    QCOMPARE(s.text("nm"), QStringLiteral("12"));
    QCOMPARE(s.text("ds"), QStringLiteral("vorn"));
    // The label left by the entry shown before decides on the first visit too.
    s.item("igsprts")->trigger();
    // With the sprite skip off the walk stays on 10 and leaves "sprite" in the label for the next
    // load.
    s.load("10");
    s.item("igsprts")->trigger();
    s.load("11");
    QCOMPARE(s.text("nm"), QStringLiteral("12"));
}

void WalkTest::unreadableEntryEndsTheWalk()
{
    // Entry 4 on show; Down from 10 passes over 9, a sprite entry with both
    // pictures, to 8, whose slot names a record outside the image. Each entry
    // has pictures of its own colours, so a box shows which entry named it.
    MainSession s;
    picturesFor(s, {9});
    s.folder.writePicture("Location", "8", Qt::blue);
    s.folder.writePicture("Destination", "8", Qt::cyan);
    s.folder.writePicture("Location", "4", Qt::yellow);
    s.folder.writePicture("Destination", "4", Qt::magenta);
    s.box("nm")->setText("4");
    // Slot 10 at 2 past entry 9's address makes 9 a sprite, so the walk leaves it in spite of its
    // pictures.
    s.open(ImageBuilder().slot(8, 0x001234).slot(10, ImageBuilder::defaultAddress(9) + 2));
    QCOMPARE(shownEntry(s), 4);
    s.box("nm")->setText("10");
    s.key(Qt::Key_Down);
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages[0].title, QStringLiteral("Load entry"));
    // The space after the 8 keeps a longer number such as 80 from matching.
    QVERIFY(s.dialogs.messages[0].text.startsWith(QStringLiteral("Entry 8 ")));
    // The window keeps entry 9 whole, its pictures too, though the box reads 8.
    QCOMPARE(s.text("nm"), QStringLiteral("8"));
    QCOMPARE(shownEntry(s), 9);
    QCOMPARE(s.text("ds"), QStringLiteral("sprite"));
    // Red and green are entry 9's. Blue or cyan would mean that pictures of 8 were shown although
    // its record could not be read; yellow or magenta would be left over from 4.
    QCOMPARE(shownColour(s.picture("locpic")), QColor(Qt::red));
    QCOMPARE(shownColour(s.picture("destpic")), QColor(Qt::green));
}

void WalkTest::longestWalk_data()
{
    QTest::addColumn<bool>("lastIsSprite");
    QTest::addColumn<QString>("nm");
    QTest::newRow("1279 not a sprite") << false << "1280";
    // The walk makes 1,280 visits down and 1,280 up. With "sprite" in the label at the end each
    // visit adds one step: 1280 + 2560 = 3840.
    QTest::newRow("1279 a sprite") << true << "3840";
}

void WalkTest::longestWalk()
{
    QFETCH(bool, lastIsSprite);
    QFETCH(QString, nm);
    MainSession s;
    ImageBuilder image;
    if (lastIsSprite)
        image.slot(1280, ImageBuilder::defaultAddress(1279) + 2);
    // Starting one above the last entry lets the image open without a walk, so that Down begins
    // with 1279 and covers the whole table.
    s.box("nm")->setText("1280");
    s.open(image); // 1280: loads nothing
    QVERIFY(s.text("plo").isEmpty());
    s.key(Qt::Key_Down); // 1279 down to 0, 0 again, up to 1279: 2,560 visits
    QCOMPARE(s.text("nm"), nm);
    QCOMPARE(shownEntry(s), 1279);
    QVERIFY(s.dialogs.messages.isEmpty());
}

void WalkTest::emptyBoxSteps()
{
    MainSession s;
    s.key(Qt::Key_Up);
    QCOMPARE(s.text("nm"), QStringLiteral("1"));
    // An empty box counts as 0, so Down gives -1.
    s.box("nm")->clear();
    s.key(Qt::Key_Down);
    QCOMPARE(s.text("nm"), QStringLiteral("-1"));
    s.key(Qt::Key_Down);
    QCOMPARE(s.text("nm"), QStringLiteral("-2")); // nothing brings it back without an image
    // Shift held down does not keep the key from stepping.
    s.key(Qt::Key_Up, Qt::ShiftModifier);
    QCOMPARE(s.text("nm"), QStringLiteral("-1"));
    QVERIFY(s.text("plo").isEmpty());
    QVERIFY(s.dialogs.messages.isEmpty());
}

void WalkTest::stepsWithImage()
{
    MainSession s;
    // No entry has pictures here, so with the picture skip on a load would not stay on the entry
    // asked for.
    s.item("igpics")->trigger();
    s.open(ImageBuilder());
    s.box("nm")->clear();
    s.key(Qt::Key_Up);
    QCOMPARE(s.text("nm"), QStringLiteral("1"));
    QCOMPARE(shownEntry(s), 1);
    s.box("nm")->clear();
    s.key(Qt::Key_Down); // -1, which Load entry makes 0
    QCOMPARE(s.text("nm"), QStringLiteral("0"));
    QCOMPARE(shownEntry(s), 0);
}

void WalkTest::upAtTheTopAndDownFromIt()
{
    MainSession s;
    picturesFor(s, {1277});
    s.box("nm")->setText("1279");
    // The picture skip is off just while the image opens, so that the bare entry 1279 stays on
    // show. Switching it on again loads nothing.
    s.item("igpics")->trigger();
    s.open(ImageBuilder());
    s.item("igpics")->trigger();
    QCOMPARE(shownEntry(s), 1279);
    const QString line = s.text("we");
    s.key(Qt::Key_Up);
    QCOMPARE(s.text("nm"), QStringLiteral("1280"));
    s.key(Qt::Key_Up);
    QCOMPARE(s.text("nm"), QStringLiteral("1281"));
    // The same record line as before shows that neither step past the top loaded anything.
    QCOMPARE(s.text("we"), line);
    s.box("nm")->setText("1280");
    s.key(Qt::Key_Down); // 1279, then down past 1278 to 1277, which has pictures
    QCOMPARE(s.text("nm"), QStringLiteral("1277"));
    QCOMPARE(shownEntry(s), 1277);
}

void WalkTest::stepLimitsAndBadText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    // Steps stay within the signed 16-bit range: the next numbers would be 32768 here and -32769
    // in the row below, so both are refused.
    QTest::newRow("up at 32767") << "32767" << int(Qt::Key_Up);
    QTest::newRow("down at -32768") << "-32768" << int(Qt::Key_Down);
    QTest::newRow("letters") << "abc" << int(Qt::Key_Up);
    // A space is not an empty box: it is refused, where an empty box would count as 0.
    QTest::newRow("blank") << " " << int(Qt::Key_Down);
    QTest::newRow("too large") << "99999" << int(Qt::Key_Up);
}

void WalkTest::stepLimitsAndBadText()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    MainSession s;
    s.item("igpics")->trigger();
    s.open(ImageBuilder());
    const QString line = s.text("we");
    s.box("nm")->setText(typed);
    s.key(Qt::Key(key));
    // A refused step keeps the typed text and the entry on show, and gives one message.
    QCOMPARE(s.text("nm"), typed);
    QCOMPARE(s.text("we"), line);
    QCOMPARE(s.dialogs.messages.size(), 1);
    QCOMPARE(s.dialogs.messages[0].title, QStringLiteral("Step"));
}

void WalkTest::typedDigitReplacesTheZero()
{
    MainSession s;
    // The keys go to whichever widget has the focus, so this also requires the entry-number box to
    // have it at the start, with its 0 ready to be overwritten.
    QTest::keyClicks(QApplication::focusWidget(), "5");
    QCOMPARE(s.text("nm"), QStringLiteral("5"));
    s.box("nm")->clear();
    // The second digit must be added to the first, not replace it as the first one replaced the 0.
    QTest::keyClicks(QApplication::focusWidget(), "12");
    QCOMPARE(s.text("nm"), QStringLiteral("12"));
}

void WalkTest::optionItemsFlipAndNeverReload()
{
    MainSession s;
    s.folder.writePicture("Location", "2", Qt::red);
    s.open(ImageBuilder());
    QCOMPARE(s.text("nm"), QStringLiteral("2"));
    // The box now says 0 while entry 2 is on show, so a reload by an option item would change what
    // is shown.
    s.box("nm")->setText("0");
    for (const char* name : {"igpics", "igsprts"}) {
        s.item(name)->trigger();
        QVERIFY(!s.item(name)->isChecked());
        QCOMPARE(s.text("nm"), QStringLiteral("0"));
        QCOMPARE(shownEntry(s), 2);
    }
    s.click("loade"); // now entry 0 stays
    QCOMPARE(s.text("nm"), QStringLiteral("0"));
    s.key(Qt::Key_E, Qt::ControlModifier);
    s.key(Qt::Key_I, Qt::ControlModifier);
    QVERIFY(s.item("igpics")->isChecked() && s.item("igsprts")->isChecked());
    // Entry 0 has no pictures, so its staying on show proves that the shortcuts did not reload;
    // the click below then walks from 0 to 2.
    QCOMPARE(shownEntry(s), 0);
    s.click("loade");
    QCOMPARE(s.text("nm"), QStringLiteral("2"));
}

void WalkTest::f4IsTheButton()
{
    MainSession s;
    s.folder.writePicture("Location", "9", Qt::red);
    s.open(ImageBuilder());
    // Neither 7 nor 8 has a picture, so ending on 9 shows that the key starts the same walk as the
    // button.
    s.box("nm")->setText("7");
    s.key(Qt::Key_F4);
    QCOMPARE(s.text("nm"), QStringLiteral("9"));
    QCOMPARE(shownEntry(s), 9);
}

void WalkTest::negativeNumberTurnsTheWalkUpward()
{
    MainSession s;
    s.folder.writePicture("Location", "3", Qt::red);
    // A picture above the start: if the walk went upward after Down it would end on 8 instead of
    // 3.
    s.folder.writePicture("Location", "8", Qt::red);
    s.open(ImageBuilder());
    s.box("nm")->setText("7");
    s.key(Qt::Key_Down); // 6, 5, 4, 3
    QCOMPARE(s.text("nm"), QStringLiteral("3"));
    // Still downward for the button, until a negative number turns it.
    s.load("2");
    QCOMPARE(s.text("nm"), QStringLiteral("3")); // 2, 1, 0, 0, 1, 2, 3
    // A negative number is loaded as entry 0, and from there the walk passes 1 and 2, which have
    // no pictures.
    s.load("-4");
    QCOMPARE(s.text("nm"), QStringLiteral("3"));
}

// The macro supplies main with the application object. The class is declared in a .cpp file, so
// its moc output has to be included here.
QTEST_MAIN(WalkTest)
#include "test_walk.moc"
