/*
 * Builds the entry editor's window: the controls first, then the menus, then the starting options
 * and placeholder pictures. After that, buttons, menu items, shortcuts and double-clicks reach the
 * methods of Main through the connections made here, while key presses in the entry-number box go
 * through the event filter to stepping. The Load entry button and its menu item share one handler.
 * A message sent through report first brings the window up to date with the held texts.
 */
#include "main_window/main_window.h"

#include <QAction>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>

#include "entry_window/entry_window.h"
#include "picture_window/picture_window.h"
#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/icons.h"
#include "platform/picture_box.h"
#include "platform/shortcut_pass.h"
#include "platform/twips.h"
#include "rom/rom_image.h"

// The order of the calls matters: createMenus watches text boxes that createControls made, and
// startUp ticks menu items and paints into the picture boxes. Image and dialogs are kept as
// references, so both must outlive the window.
Main::Main(rom::RomImage& image, Dialogs& dialogs, QString programFolder, QWidget* parent)
    : QMainWindow(parent)
    , m_image(image)
    , m_dialogs(dialogs)
    , m_folder(std::move(programFolder))
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Vorn Editor Beta 0.7"));
    setWindowIcon(programIcon());
    setFont(layoutFont(font()));
    // This call replaces the whole set of flags, so each wanted button is named, and there is none
    // to maximize. Changing the flags of a visible window hides it, so they are set before the
    // first showing.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    createControls();
    createMenus();
    // Ties the window to the size its contents ask for, menu bar included; the user cannot resize
    // it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    startUp();
}

Main::~Main() = default;

void Main::createControls()
{
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    // Positions and sizes are in twips, 1440 to the inch. At 96 dots per inch a pixel is 15 twips,
    // so 8040 by 3675 comes to 536 by 245 pixels.
    client->setFixedSize(twipsSize(8040, 3675));
    setCentralWidget(client);
    // The pointers in m_ui own nothing: the controls are children of client and are deleted with
    // it.
    MainControls& ui = m_ui;

    ui.copy = button(client, "copy", QStringLiteral("&Copy"), twipsRect(1680, 3000, 1815, 495));
    // Never seen by the user: showPicture loads each picture into this box, then paints it from
    // here into the visible one.
    ui.testpic = place<PictureBox>(client, "testpic", twipsRect(120, 120, 255, 255));
    ui.testpic->hide();
    ui.destpic = place<PictureBox>(client, "destpic", twipsRect(6000, 1920, 1815, 1575));
    ui.locpic = place<PictureBox>(client, "locpic", twipsRect(3960, 1920, 1815, 1575));
    // Tab stops only at a widget whose focus policy allows it, and both picture boxes are in the
    // tab order below.
    ui.destpic->setFocusPolicy(Qt::StrongFocus);
    ui.locpic->setFocusPolicy(Qt::StrongFocus);
    ui.nm = textBox(client, "nm", twipsRect(5400, 960, 735, 285));
    // The boxes of a pair overlap slightly: loc1 ends at 4440 + 375 = 4815 twips and loc2 starts
    // at 4800. nation1 and nation2 do the same, so moving one box means moving its partner.
    ui.loc1 = textBox(client, "loc1", twipsRect(4440, 1560, 375, 285));
    ui.nation2 = textBox(client, "nation2", twipsRect(6840, 1560, 375, 285));
    ui.loc2 = textBox(client, "loc2", twipsRect(4800, 1560, 375, 285));
    ui.nation1 = textBox(client, "nation1", twipsRect(6480, 1560, 375, 285));
    ui.Command3 = button(client, "Command3", QStringLiteral("&Apply changes"), twipsRect(1680, 1800, 1815, 495));
    ui.Command2 = button(client, "Command2", QStringLiteral("Copy to &standard"), twipsRect(1680, 2400, 1815, 495));
    ui.loade = button(client, "loade", QStringLiteral("&Load entry"), twipsRect(1680, 1200, 1815, 495));
    ui.we = label(client, "we", QString(), twipsRect(3240, 120, 2415, 255));
    ui.Label8 = label(client, "Label8", QStringLiteral("Entire Entry:"), twipsRect(2280, 120, 975, 255));
    // A rule along the top edge, in the colour of the application workspace.
    ui.Line1 = place<QFrame>(client, "Line1", QRect(0, 0, twips(9360), 1));
    // A frame does not fill its own background by default, so without this the palette colour
    // would not show. The rule is wider than client, which clips it.
    ui.Line1->setAutoFillBackground(true);
    QPalette rule = ui.Line1->palette();
    rule.setColor(QPalette::Window, QColor(0xAB, 0xAB, 0xAB));
    ui.Line1->setPalette(rule);
    ui.ds = label(client, "ds", QString(), twipsRect(6840, 240, 735, 375));
    ui.Label7 = label(client, "Label7", QStringLiteral("Entry is:"), twipsRect(6120, 240, 615, 255));
    // "0x" stands before the file offsets in plo and l5, "$" before the SNES address in l4.
    ui.Label4[1] = label(client, "Label4(1)", QStringLiteral("0x"), twipsRect(480, 3240, 255, 255));
    ui.plo = label(client, "plo", QString(), twipsRect(720, 3240, 855, 255));
    ui.Label6 = label(client, "Label6", QStringLiteral("Pointer"), twipsRect(720, 2880, 495, 255));
    ui.l5 = label(client, "l5", QString(), twipsRect(720, 840, 855, 255));
    ui.Label4[0] = label(client, "Label4(0)", QStringLiteral("0x"), twipsRect(480, 840, 255, 255));
    ui.label5[1] = label(client, "label5(1)", QStringLiteral("Hex"), twipsRect(720, 480, 495, 255));
    ui.label5[0] = label(client, "label5(0)", QStringLiteral("$"), twipsRect(480, 2040, 135, 255));
    ui.l4 = label(client, "l4", QString(), twipsRect(720, 2040, 855, 255));
    ui.Label3 = label(client, "Label3", QStringLiteral("SNES"), twipsRect(720, 1680, 495, 255));
    ui.Label2 = label(client, "Label2", QStringLiteral("Destination"), twipsRect(6480, 1320, 855, 255));
    ui.Label1 = label(client, "Label1", QStringLiteral("Location"), twipsRect(4440, 1320, 615, 255));
    ui.l1 = label(client, "l1", QStringLiteral("Entry number"), twipsRect(5280, 720, 975, 255));

    // The kind label is two lines high: "possible vorn" wraps.
    ui.ds->setWordWrap(true);

    QWidget* order[] = {ui.nm, ui.Command3, ui.Command2, ui.loade, ui.nation1, ui.loc2,
                        ui.nation2, ui.loc1, ui.locpic, ui.destpic, ui.copy};
    // Each call links one pair, so eleven controls take ten calls; testing k + 1 keeps the last
    // pair inside the array.
    for (std::size_t k = 0; k + 1 < std::size(order); ++k)
        setTabOrder(order[k], order[k + 1]);

    connect(ui.loade, &QPushButton::clicked, this, [this] { loadEntry(); });
    connect(ui.Command3, &QPushButton::clicked, this, [this] { applyChanges(); });
    connect(ui.Command2, &QPushButton::clicked, this, [this] { copyToStandard(); });
    connect(ui.copy, &QPushButton::clicked, this, [this] { copyDestination(); });
    // A double-click on either picture shows both enlarged. Painting once more
    // after both handovers shows them together, not one a tick after the other.
    const auto showBothEnlarged = [this](bool destinationFirst) {
        // The picture double-clicked is handed over first. That handover creates the window if
        // none is visible, and the second finds it visible and adds its path to the same window.
        if (destinationFirst)
            destfull();
        locfull();
        if (!destinationFirst)
            destfull();
        // The pointer turns null by itself if the window is deleted.
        if (m_pictureWindow)
            m_pictureWindow->repaintPictures();
    };
    connect(ui.locpic, &PictureBox::doubleClicked, this, [showBothEnlarged] { showBothEnlarged(false); });
    connect(ui.destpic, &PictureBox::doubleClicked, this, [showBothEnlarged] { showBothEnlarged(true); });

    ui.nm->installEventFilter(this);
    ui.nm->setFocus();
}

void Main::createMenus()
{
    MainControls& ui = m_ui;
    auto item = [](QMenu* menu, const char* name, const QString& caption, QKeySequence key) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        return action;
    };

    ui.File = menuBar()->addMenu(QStringLiteral("&File"));
    ui.File->setObjectName(QStringLiteral("File"));
    ui.load = item(ui.File, "load", QStringLiteral("Load ROM"), QKeySequence(Qt::CTRL | Qt::Key_L));
    ui.close = item(ui.File, "close", QStringLiteral("Close ROM"), QKeySequence(Qt::CTRL | Qt::Key_C));

    ui.options = menuBar()->addMenu(QStringLiteral("&Options"));
    ui.options->setObjectName(QStringLiteral("options"));
    ui.igsprts = item(ui.options, "igsprts", QStringLiteral("Ignore Sprite Entries"), QKeySequence(Qt::CTRL | Qt::Key_I));
    ui.igpics = item(ui.options, "igpics", QStringLiteral("Ignore Entries Without Pictures"),
                     QKeySequence(Qt::CTRL | Qt::Key_E));
    ui.igsprts->setCheckable(true);
    ui.igpics->setCheckable(true);

    ui.tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    ui.tools->setObjectName(QStringLiteral("tools"));
    ui.eden = item(ui.tools, "eden", QStringLiteral("Edit Entire Entry"), QKeySequence(Qt::Key_F1));
    ui.sventry = item(ui.tools, "sventry", QStringLiteral("Save to Entry.txt"), QKeySequence(Qt::Key_F2));
    ui.loaden = item(ui.tools, "loaden", QStringLiteral("Load Entry"), QKeySequence(Qt::Key_F4));
    ui.searchdest = item(ui.tools, "searchdest", QStringLiteral("Search for destination number"),
                         QKeySequence(Qt::Key_F3));
    // The item stays hidden, and a hidden item's shortcut never fires, so F3
    // gets a shortcut of its own: without it the search cannot be reached.
    ui.searchdest->setVisible(false);
    // Making the item visible again would give F3 two owners in one window, and Qt triggers
    // neither when a key is ambiguous.
    auto* search = new QShortcut(QKeySequence(Qt::Key_F3), this);
    search->setObjectName(QStringLiteral("searchdestShortcut"));
    connect(search, &QShortcut::activated, this, [this] { searchDestination(); });

    connect(ui.load, &QAction::triggered, this, [this] { loadRom(); });
    connect(ui.close, &QAction::triggered, this, [this] { closeRom(); });
    connect(ui.igsprts, &QAction::triggered, this, [this] { switchSpriteOption(); });
    connect(ui.igpics, &QAction::triggered, this, [this] { switchPictureOption(); });
    connect(ui.eden, &QAction::triggered, this, [this] { editEntireEntry(); });
    connect(ui.sventry, &QAction::triggered, this, [this] { saveEntry(); });
    connect(ui.loaden, &QAction::triggered, this, [this] { loadEntry(); });
    connect(ui.searchdest, &QAction::triggered, this, [this] { searchDestination(); });

    // Every shortcut but Ctrl+C (copy, inside a text box) works whatever has the focus.
    auto* pass = new ShortcutPass({ui.load->shortcut(), ui.igsprts->shortcut(), ui.igpics->shortcut(),
                                   ui.eden->shortcut(), ui.sventry->shortcut(), ui.loaden->shortcut(),
                                   QKeySequence(Qt::Key_F3)},
                                  this);
    // These are all the text boxes of the window; a new one has to be added here as well.
    for (QLineEdit* box : {ui.nm, ui.loc1, ui.loc2, ui.nation1, ui.nation2})
        pass->watch(box);
}

void Main::startUp()
{
    // setChecked does not emit triggered, so the switch methods do not run here. Flag and tick are
    // therefore set separately and must agree, or the menu would show the opposite of what
    // loadEntry does.
    ignoresprites = true;
    m_ui.igsprts->setChecked(true);
    m_ui.igpics->setChecked(true);
    ignorepics = true;
    paintPlaceholders();
}

// May be called in the middle of a walk. showHeld leaves nothing held, so the showing at the end
// of loadEntry repeats nothing.
void Main::report(const QString& title, const QString& text)
{
    showHeld(); // a message stands over the window as it is
    // message takes the text before the title, the reverse of this method's own order.
    m_dialogs.message(this, text, title, MessageIcon::Exclamation);
}

QString Main::writeFailure(const QString& what, const rom::RomError& error)
{
    return QString::fromStdString(rom::writeFailureText(what.toStdString(), error));
}

bool Main::eventFilter(QObject* watched, QEvent* event)
{
    // The cast is valid only because the event type was tested first. stepping runs before the box
    // handles the key: with 12 in the box and 3 pressed, nm still reads 12 when stepping is
    // called.
    if (watched == m_ui.nm && event->type() == QEvent::KeyPress)
        stepping(static_cast<QKeyEvent*>(event)); // the box still gets the key
    // The base class answers false, which lets the event go on to the box; true would swallow the
    // key.
    return QMainWindow::eventFilter(watched, event);
}
