#include "platform/icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

QIcon programIcon()
{
    // A cartridge: grey shell, dark label strip, gold contacts.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.fillRect(2, 1, 12, 13, QColor(150, 150, 160));
    p.fillRect(4, 3, 8, 6, QColor(40, 40, 90));
    p.fillRect(5, 4, 6, 1, QColor(230, 230, 240));
    for (int x = 4; x <= 11; x += 2)
        p.fillRect(x, 12, 1, 3, QColor(210, 170, 40));
    p.end();
    return QIcon(pixmap);
}

QIcon entryWindowIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(0.5, 0.5, 15, 11), 3, 3);
    bubble.moveTo(3, 11.5);
    bubble.lineTo(3, 15.5);
    bubble.lineTo(7, 11.5);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawPath(bubble.simplified());
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(7, 2, 2, 5, Qt::red);
    p.fillRect(7, 8, 2, 2, Qt::red);
    p.end();
    return QIcon(pixmap);
}
