// The main window's frame pictures: the window background and the picture
// shown while the file list is empty.
#include "ArtRegistry.h"
#include "Canvas.h"

ART_PIECE("Resources/Background.png")
{
    // A quiet light wash, stretched over the whole window.
    Canvas c(64, 64);
    c.painter().fillRect(QRectF(0, 0, 64, 64), verticalGradient(64, QColor(250, 250, 251), QColor(238, 239, 242)));
    return c.image();
}

ART_PIECE("Resources/bg.png")
{
    // A film strip sliding into an open tray with a down arrow: "drop files here".
    Canvas c(200, 170);
    QPainter& p = c.painter();
    const QColor line(200, 203, 210), accent(255, 81, 0);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(244, 245, 247));
    p.drawRoundedRect(QRectF(20, 104, 160, 56), 12, 12);
    p.setPen(QPen(line, 4, Qt::DashLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(20, 104, 160, 56), 12, 12);

    p.save();
    p.translate(100, 52);
    p.rotate(-8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(92, 96, 106));
    p.drawRoundedRect(QRectF(-62, -34, 124, 68), 8, 8);
    p.setBrush(QColor(250, 250, 252));
    for (int i = 0; i < 7; ++i) {
        p.drawRoundedRect(QRectF(-56 + i * 16.5, -30, 9, 7), 1.5, 1.5);
        p.drawRoundedRect(QRectF(-56 + i * 16.5, 23, 9, 7), 1.5, 1.5);
    }
    p.setBrush(QColor(176, 196, 222));
    p.drawRect(QRectF(-54, -18, 32, 36));
    p.setBrush(QColor(255, 190, 150));
    p.drawRect(QRectF(-16, -18, 32, 36));
    p.setBrush(QColor(180, 215, 190));
    p.drawRect(QRectF(22, -18, 32, 36));
    p.restore();

    p.setPen(roundPen(accent, 7));
    p.drawLine(QPointF(100, 100), QPointF(100, 138));
    QPainterPath head;
    head.moveTo(84, 126);
    head.lineTo(100, 146);
    head.lineTo(116, 126);
    p.drawPath(head);
    return c.image();
}
