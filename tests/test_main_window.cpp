// The main window as it opens: frame, controls, focus order, menus, shortcuts.

#include <limits>

#include <QMenuBar>
#include <QShortcut>

#include "platform/twips.h"
#include "support/main_session.h"

// Opens the window in a MainSession for each test and compares it with fixed expectations:
// geometry, captions, tab order, menu contents and start values. The tables in the _data slots
// give one row for each control, menu item or focus position, and the slot of the same name looks
// the object up by its object name, so renaming an object breaks its row. The later tests send
// keys to the focused widget and count the signals or dialogs that follow. They show which
// shortcuts pass through a text box and which the box keeps for itself.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void frame();
    void controls_data();
    void controls();
    void focusOrder();
    void menus_data();
    void menus();
    void searchItemHidden();
    void startUp();
    void shortcutsReachTheWindowFromEveryBox_data();
    void shortcutsReachTheWindowFromEveryBox();
    void ctrlCCopiesInABoxAndClosesElsewhere();
    void accessKeys();
};

void MainWindowTest::frame()
{
    MainSession s;
    QCOMPARE(s.window->windowTitle(), QStringLiteral("Vorn Editor Beta 0.7"));
    QCOMPARE(s.window->centralWidget()->size(), QSize(536, 245));
    // Equal minimum and maximum sizes mean that the window cannot be resized, which goes with the
    // absent maximize button below.
    QCOMPARE(s.window->minimumSize(), s.window->maximumSize());
    const Qt::WindowFlags flags = s.window->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!s.window->windowIcon().isNull());
}

void MainWindowTest::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("place");
    // Takes left, top, width and height in twips, 15 to a pixel. The copy button at 1680, 3000
    // with 1815 x 495 thus becomes 112, 200 with 121 x 33 pixels.
    const auto row = [](const char* name, const char* caption, int l, int t, int w, int h) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption) << twipsRect(l, t, w, h);
    };
    row("copy", "&Copy", 1680, 3000, 1815, 495);
    row("destpic", "", 6000, 1920, 1815, 1575);
    row("locpic", "", 3960, 1920, 1815, 1575);
    row("nm", "", 5400, 960, 735, 285);
    row("loc1", "", 4440, 1560, 375, 285);
    row("nation2", "", 6840, 1560, 375, 285);
    // loc1 starts at 4440 and is 375 wide, so it ends at 4815, while loc2 starts at 4800. The two
    // boxes overlap by one pixel, as nation1 and nation2 do, and the numbers must stay that way.
    row("loc2", "", 4800, 1560, 375, 285);
    row("nation1", "", 6480, 1560, 375, 285);
    row("Command3", "&Apply changes", 1680, 1800, 1815, 495);
    row("Command2", "Copy to &standard", 1680, 2400, 1815, 495);
    row("loade", "&Load entry", 1680, 1200, 1815, 495);
    row("we", "", 3240, 120, 2415, 255);
    row("Label8", "Entire Entry:", 2280, 120, 975, 255);
    row("ds", "", 6840, 240, 735, 375);
    row("Label7", "Entry is:", 6120, 240, 615, 255);
    row("Label4(1)", "0x", 480, 3240, 255, 255);
    row("plo", "", 720, 3240, 855, 255);
    row("Label6", "Pointer", 720, 2880, 495, 255);
    row("l5", "", 720, 840, 855, 255);
    row("Label4(0)", "0x", 480, 840, 255, 255);
    row("label5(1)", "Hex", 720, 480, 495, 255);
    row("label5(0)", "$", 480, 2040, 135, 255);
    row("l4", "", 720, 2040, 855, 255);
    row("Label3", "SNES", 720, 1680, 495, 255);
    row("Label2", "Destination", 6480, 1320, 855, 255);
    row("Label1", "Location", 4440, 1320, 615, 255);
    row("l1", "Entry number", 5280, 720, 975, 255);
}

// Checks place and visibility for all controls and the text according to the type found. For a
// control that is none of the three types below, the caption column is not compared.
void MainWindowTest::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    MainSession s;
    auto* control = s.window->findChild<QWidget*>(name);
    QVERIFY(control);
    QVERIFY(control->isVisible());
    QCOMPARE(control->geometry(), place);
    if (auto* b = qobject_cast<QPushButton*>(control)) {
        QCOMPARE(b->text(), caption);
        QVERIFY(!b->isDefault() && !b->autoDefault());
    } else if (auto* l = qobject_cast<QLabel*>(control)) {
        QCOMPARE(l->text(), caption);
    } else if (auto* e = qobject_cast<QLineEdit*>(control)) {
        QVERIFY(e->text().isEmpty());
        // QLineEdit stops at 32767 characters unless told otherwise, so the limit has to be raised
        // explicitly for each box.
        QCOMPARE(e->maxLength(), std::numeric_limits<int>::max()); // no box limits its text
    }
}

void MainWindowTest::focusOrder()
{
    MainSession s;
    QCOMPARE(QApplication::focusWidget(), s.box("nm"));
    // The order follows neither the reading direction nor the layout. It starts after nm, which
    // has the focus at first, and ends with nm, so the loop also proves that the tab chain closes
    // after eleven steps.
    const char* order[] = {"Command3", "Command2", "loade", "nation1", "loc2", "nation2",
                           "loc1", "locpic", "destpic", "copy", "nm"};
    for (const char* name : order) {
        s.key(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
    }
    QVERIFY(!s.picture("testpic")->isVisible());
    QCOMPARE(s.find<QFrame>("Line1")->geometry(), QRect(0, 0, 624, 1));
}

void MainWindowTest::menus_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("menuCaption");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("load") << "File" << "&File" << "load" << "Load ROM" << QKeySequence(Qt::CTRL | Qt::Key_L);
    // Ctrl+C is also the key for copying text; ctrlCCopiesInABoxAndClosesElsewhere() covers which
    // of the two meanings applies.
    QTest::newRow("close") << "File" << "&File" << "close" << "Close ROM" << QKeySequence(Qt::CTRL | Qt::Key_C);
    QTest::newRow("igsprts") << "options" << "&Options" << "igsprts" << "Ignore Sprite Entries"
                             << QKeySequence(Qt::CTRL | Qt::Key_I);
    QTest::newRow("igpics") << "options" << "&Options" << "igpics" << "Ignore Entries Without Pictures"
                            << QKeySequence(Qt::CTRL | Qt::Key_E);
    QTest::newRow("eden") << "tools" << "&Tools" << "eden" << "Edit Entire Entry" << QKeySequence(Qt::Key_F1);
    QTest::newRow("sventry") << "tools" << "&Tools" << "sventry" << "Save to Entry.txt" << QKeySequence(Qt::Key_F2);
    QTest::newRow("loaden") << "tools" << "&Tools" << "loaden" << "Load Entry" << QKeySequence(Qt::Key_F4);
    QTest::newRow("searchdest") << "tools" << "&Tools" << "searchdest" << "Search for destination number"
                                << QKeySequence(Qt::Key_F3);
}

void MainWindowTest::menus()
{
    QFETCH(QString, menu);
    QFETCH(QString, menuCaption);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    MainSession s;
    auto* m = s.window->findChild<QMenu*>(menu);
    QVERIFY(m);
    QCOMPARE(m->title(), menuCaption);
    QAction* item = s.item(qPrintable(name));
    // Finding the item by name would not show where it hangs, so its membership in the expected
    // menu is checked separately.
    QVERIFY(m->actions().contains(item));
    QCOMPARE(item->text(), caption);
    QCOMPARE(item->shortcut(), shortcut);

    QStringList bar;
    for (QAction* a : s.window->menuBar()->actions())
        bar << a->text();
    QCOMPARE(bar, (QStringList{"&File", "&Options", "&Tools"}));
    QStringList tools;
    for (QAction* a : s.window->findChild<QMenu*>("tools")->actions())
        tools << a->objectName();
    // The list includes searchdest, because a menu's actions() also returns hidden items. The
    // comparison fixes the order as well as the set.
    QCOMPARE(tools, (QStringList{"eden", "sventry", "loaden", "searchdest"}));
}

void MainWindowTest::searchItemHidden()
{
    MainSession s;
    // A hidden action does not respond to its own shortcut. F3 therefore works through a separate
    // QShortcut, which the shortcut test below looks up by name.
    QVERIFY(!s.item("searchdest")->isVisible());
}

void MainWindowTest::startUp()
{
    MainSession s;
    QVERIFY(s.item("igsprts")->isCheckable() && s.item("igsprts")->isChecked());
    QVERIFY(s.item("igpics")->isCheckable() && s.item("igpics")->isChecked());
    // Without an image both picture boxes already show their placeholders, not an empty area.
    QCOMPARE(shownColour(s.picture("locpic")), kLocationPlaceholder);
    QCOMPARE(shownColour(s.picture("destpic")), kDestinationPlaceholder);
    for (const char* name : {"nm", "loc1", "loc2", "nation1", "nation2", "ds", "we", "plo", "l4", "l5"})
        QVERIFY2(s.text(name).isEmpty(), name);

    // Load entry with no image open only fills the empty box.
    s.click("loade");
    // The empty box is turned into 0 before the lack of an image ends the load, so nm changes
    // while the entry line stays empty.
    QCOMPARE(s.text("nm"), QStringLiteral("0"));
    QVERIFY(s.text("we").isEmpty());
    QVERIFY(s.dialogs.messages.isEmpty());
}

void MainWindowTest::shortcutsReachTheWindowFromEveryBox_data()
{
    QTest::addColumn<QString>("focus");
    for (const char* name : {"nm", "loc1", "loc2", "nation1", "nation2", "Command3", "locpic"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void MainWindowTest::shortcutsReachTheWindowFromEveryBox()
{
    QFETCH(QString, focus);
    MainSession s;
    s.window->findChild<QWidget*>(focus)->setFocus();
    // Makes sure that the widget accepted the focus. Otherwise the keys would go elsewhere and the
    // row would prove nothing about it.
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);

    s.key(Qt::Key_I, Qt::ControlModifier);
    // Both options are checked at the start, so one press that arrives once leaves them unchecked.
    // A press handled twice would leave them as they were.
    QVERIFY(!s.item("igsprts")->isChecked());
    s.key(Qt::Key_E, Qt::ControlModifier);
    QVERIFY(!s.item("igpics")->isChecked());

    // Counters instead of flags, so that a key that fires its command twice fails the test just
    // like one that does nothing.
    int saves = 0, loads = 0, edits = 0, searches = 0;
    QObject::connect(s.item("sventry"), &QAction::triggered, [&] { ++saves; });
    QObject::connect(s.item("loaden"), &QAction::triggered, [&] { ++loads; });
    QObject::connect(s.item("eden"), &QAction::triggered, [&] { ++edits; });
    // F3 starts the search though its item is hidden.
    QObject::connect(s.find<QShortcut>("searchdestShortcut"), &QShortcut::activated, [&] { ++searches; });
    for (Qt::Key key : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4})
        s.key(key);
    QCOMPARE(edits, 1);
    QCOMPARE(saves, 1);
    QCOMPARE(searches, 1);
    QCOMPARE(loads, 1);
    s.key(Qt::Key_L, Qt::ControlModifier);
    // No image is open, so Ctrl+L has to bring up the file dialog. The count of 1 also shows that
    // none of the function keys opened one.
    QCOMPARE(s.dialogs.fileDialogs, 1);
    QCOMPARE(s.dialogs.fileTitle, QStringLiteral("File Open"));
    QCOMPARE(s.dialogs.fileFilter, QStringLiteral("*.smc"));
    QCOMPARE(s.dialogs.fileExtension, QStringLiteral(".smc"));
}

void MainWindowTest::ctrlCCopiesInABoxAndClosesElsewhere()
{
    MainSession s;
    // Switches the picture skip off, so that the opening stays at entry 0 and there is a filled
    // entry line for Close ROM to empty.
    s.item("igpics")->trigger(); // entry 0 has no pictures here
    s.open(ImageBuilder());
    QCOMPARE(s.text("nm"), QStringLiteral("0"));
    QVERIFY(!s.text("we").isEmpty());

    // In a text box Ctrl+C copies, as the platform does.
    s.box("nm")->setFocus();
    // Ctrl+C is pressed with text selected, so there is something to copy. QLineEdit claims the
    // key for itself, and the menu shortcut with the same key does not fire.
    s.box("nm")->selectAll();
    s.key(Qt::Key_C, Qt::ControlModifier);
    QVERIFY(!s.text("we").isEmpty());

    // A button has no use for Ctrl+C, so from here the same key reaches Close ROM, which empties
    // the entry line and closes the image.
    s.button("loade")->setFocus();
    s.key(Qt::Key_C, Qt::ControlModifier);
    QVERIFY(s.text("we").isEmpty());
    QVERIFY(!s.image.isOpen());
}

void MainWindowTest::accessKeys()
{
    MainSession s;
    int presses = 0;
    for (const char* name : {"copy", "Command3", "Command2", "loade"})
        QObject::connect(s.button(name), &QPushButton::clicked, [&] { ++presses; });
    // An access key presses its button the way a click does, after a short animation.
    s.key(Qt::Key_L, Qt::AltModifier);
    // The click comes after the animation and not during the key press, so the test has to wait
    // for the count. The check of nm below relies on that wait.
    QTRY_COMPARE(presses, 1);
    QCOMPARE(s.text("nm"), QStringLiteral("0"));
    // These are the letters marked with & in the captions of copy, Command3 and Command2. Together
    // with the earlier press of loade they bring the count to 4.
    for (Qt::Key key : {Qt::Key_C, Qt::Key_A, Qt::Key_S})
        s.key(key, Qt::AltModifier);
    QTRY_COMPARE(presses, 4);
}

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
