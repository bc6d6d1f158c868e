#include "platform/picture_box.h"

#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent, bool bordered)
    : QFrame(parent)
{
    if (bordered) {
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        setLineWidth(2);
    }
}

void PictureBox::paintPicture(const QImage& picture, QSize size)
{
    fitCanvas();
    QPainter painter(&m_canvas);
    // A plain copy over what the box shows: an alpha channel neither blends
    // with the picture before nor, premultiplied, darkens the colours.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (picture.isNull())
        painter.fillRect(m_canvas.rect(), Qt::white);
    else if (picture.hasAlphaChannel())
        painter.drawImage(QRect(QPoint(0, 0), size), picture.convertToFormat(QImage::Format_RGB32));
    else
        painter.drawImage(QRect(QPoint(0, 0), size), picture);
    painter.end();
    update();
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), m_canvas);
}

void PictureBox::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    fitCanvas();
}

void PictureBox::fitCanvas()
{
    // A hidden box gets no resize event, yet is painted into at start-up.
    const QSize inner = contentsRect().size();
    if (m_canvas.size() == inner)
        return;
    // Keep what was painted; a grown box shows white where nothing was painted yet.
    QImage grown(inner, QImage::Format_RGB32);
    grown.fill(Qt::white);
    QPainter painter(&grown);
    painter.drawImage(0, 0, m_canvas);
    painter.end();
    m_canvas = grown;
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    QFrame::mouseDoubleClickEvent(event);
}
