#include "picture_window/picture_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QShowEvent>
#include <QTimer>

#include "platform/controls.h"
#include "platform/picture_box.h"
#include "platform/pictures.h"
#include "platform/twips.h"

namespace {

// Every painting fills a large box's outer size, so the strip under its
// border at the right and bottom is cut off, as in the main window.
const QSize kPaintingSize = twipsSize(3855, 3375);

} // namespace

fullopen::fullopen()
    : QWidget(nullptr)
{
    setObjectName(QStringLiteral("fullopen"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Full Size Picture"));
    setFont(layoutFont(font()));
    // Sizable, with a close box but neither a minimize nor a maximize button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(twipsSize(7410, 3600));
    createControls();
}

void fullopen::createControls()
{
    // Fixed places: the boxes overlap by one pixel and reach past the client
    // area; only an enlarged window shows them whole.
    fullpic = place<PictureBox>(this, "fullpic", twipsRect(0, 240, 3855, 3375));
    fullpic1 = place<PictureBox>(this, "fullpic1", twipsRect(3840, 240, 3855, 3375));
    Label1 = label(this, "Label1", QStringLiteral("Location"), twipsRect(1320, 0, 735, 255));
    Label2 = label(this, "Label2", QStringLiteral("Destination"), twipsRect(4920, 0, 855, 255));
    testp = place<PictureBox>(this, "testp", twipsRect(2640, 0, 135, 135));
    testp1 = place<PictureBox>(this, "testp1", twipsRect(3240, 0, 15, 135));
    testp->hide();
    testp1->hide();

    fullpic->setFocusPolicy(Qt::StrongFocus);
    fullpic1->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(fullpic, fullpic1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { repaintPictures(); });
    Timer1->start();
}

void fullopen::repaintPictures()
{
    testp->setPicture(loadPicture(m_destinationPath));
    testp1->setPicture(loadPicture(m_locationPath));
    // Each picture under its own heading: location left, destination right.
    fullpic1->paintPicture(testp->picture(), kPaintingSize);
    fullpic->paintPicture(testp1->picture(), kPaintingSize);
}

void fullopen::showEvent(QShowEvent* event)
{
    if (!m_loaded) {
        m_loaded = true;
        repaintPictures();
    }
    QWidget::showEvent(event);
}

void fullopen::closeEvent(QCloseEvent* event)
{
    // The window is deleted shortly; no tick should read the files meanwhile.
    Timer1->stop();
    QWidget::closeEvent(event);
}
