/*
 * Builds the whole-entry window: its frame, its controls at fixed places, its tab order and its
 * starting text. The constructor creates the controls before it fills in the entry number, because
 * the control pointers are null until then. From there on the two buttons drive everything, one
 * calling loadEntry and the other applyChanges, and both tell the user of failures through report.
 */
#include "entry_window/entry_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/icons.h"
#include "platform/twips.h"


// Both arguments are kept as references, so the image and the dialogs must outlive the window.
entireen::entireen(rom::RomImage& image, Dialogs& dialogs)
    : QWidget(nullptr)
    , m_image(image)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("entireen"));
    // Closing deletes the object, so it has to be created with new, and no pointer to it may be
    // used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Edit Entire Entry"));
    setWindowIcon(entryWindowIcon());
    setFont(layoutFont(font()));
    // A fixed single border: the title bar keeps its system menu and Close, nothing more.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(twipsSize(7035, 2145));
    createControls();
    windowLoad();
}

void entireen::createControls()
{
    EntryControls& ui = m_ui;
    ui.Label2 = label(this, "Label2", QStringLiteral("Entry:"), twipsRect(240, 720, 495, 255));
    ui.entrynumber = textBox(this, "entrynumber", twipsRect(720, 720, 495, 285));
    ui.Label1 = label(this, "Label1", QStringLiteral("Entry"), twipsRect(4920, 360, 495, 255));
    // The byte boxes stand 360 twips apart but are 375 wide, so each overlaps the next by 15 and
    // their borders meet.
    ui.a = textBox(this, "a", twipsRect(3600, 720, 375, 285));
    ui.b = textBox(this, "b", twipsRect(3960, 720, 375, 285));
    ui.c = textBox(this, "c", twipsRect(4320, 720, 375, 285));
    ui.d = textBox(this, "d", twipsRect(4680, 720, 375, 285));
    ui.e = textBox(this, "e", twipsRect(5040, 720, 375, 285));
    ui.f = textBox(this, "f", twipsRect(5400, 720, 375, 285));
    ui.g = textBox(this, "g", twipsRect(5760, 720, 375, 285));
    ui.h = textBox(this, "h", twipsRect(6120, 720, 375, 285));
    ui.i = textBox(this, "i", twipsRect(6480, 720, 375, 285));
    ui.loadentry = button(this, "loadentry", QStringLiteral("&Load Entry"), twipsRect(120, 1200, 2535, 615));
    ui.Command1 = button(this, "Command1", QStringLiteral("&Apply Changes"), twipsRect(3840, 1200, 2535, 615));

    // Tab does not follow the boxes from left to right. Record order comes from byteBoxes() alone,
    // so neither list can stand in for the other.
    QWidget* order[] = {ui.a, ui.g, ui.b, ui.d, ui.c, ui.h, ui.e, ui.i, ui.f, ui.Command1, ui.loadentry,
                        ui.entrynumber};
    for (std::size_t k = 0; k + 1 < std::size(order); ++k)
        setTabOrder(order[k], order[k + 1]);

    connect(ui.loadentry, &QPushButton::clicked, this, [this] { loadEntry(); });
    connect(ui.Command1, &QPushButton::clicked, this, [this] { applyChanges(); });

    ui.a->setFocus();
}

void entireen::windowLoad()
{
    // Nothing is read from the image yet; the byte boxes stay empty.
    m_ui.entrynumber->setText(QStringLiteral("0"));
}

void entireen::report(const QString& title, const QString& text)
{
    m_dialogs.message(this, text, title, MessageIcon::Exclamation);
}
