// Pictures of the player window: its control bar, the seek and volume knobs,
// and the bar's buttons, each in its usual light ink and, where the window
// uses one, an accent-coloured look for the pointer over it. Drawn at twice
// their display size.
#include "ArtRegistry.h"
#include "Canvas.h"

namespace {

const QColor kInk(214, 216, 222);
const QColor kAccent(255, 81, 0);
constexpr int kButton = 64;  // a 32-point button

// A play triangle pointing right (or left), inside `box`.
QPainterPath triangle(const QRectF& box, bool right)
{
    QPainterPath path;
    if (right) {
        path.moveTo(box.left(), box.top());
        path.lineTo(box.right(), box.center().y());
        path.lineTo(box.left(), box.bottom());
    } else {
        path.moveTo(box.right(), box.top());
        path.lineTo(box.left(), box.center().y());
        path.lineTo(box.right(), box.bottom());
    }
    path.closeSubpath();
    return path;
}

// Previous or next: a triangle against a bar.
QImage stepIcon(const QColor& ink, bool next)
{
    Canvas c(kButton, kButton);
    QPainter& p = c.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const QRectF body = next ? QRectF(16, 16, 24, 32) : QRectF(24, 16, 24, 32);
    p.drawPath(triangle(body, next));
    p.drawRoundedRect(next ? QRectF(42, 16, 6, 32) : QRectF(16, 16, 6, 32), 2, 2);
    return c.image();
}

// Play or pause: a ring holding a triangle or two bars.
QImage playIcon(const QColor& ink, bool pause)
{
    Canvas c(80, 80);
    QPainter& p = c.painter();
    p.setPen(roundPen(ink, 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(4, 4, 72, 72));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    if (pause) {
        p.drawRoundedRect(QRectF(28, 24, 8, 32), 2, 2);
        p.drawRoundedRect(QRectF(44, 24, 8, 32), 2, 2);
    } else {
        p.drawPath(triangle(QRectF(31, 22, 26, 36), true));
    }
    return c.image();
}

// A loudspeaker, with sound waves or a cross for silence.
QImage speakerIcon(const QColor& ink, bool silent)
{
    Canvas c(48, 48);
    QPainter& p = c.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    QPainterPath body;
    body.moveTo(6, 18);
    body.lineTo(14, 18);
    body.lineTo(24, 9);
    body.lineTo(24, 39);
    body.lineTo(14, 30);
    body.lineTo(6, 30);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(Qt::NoBrush);
    p.setPen(roundPen(ink, 3));
    if (silent) {
        p.drawLine(QPointF(30, 18), QPointF(42, 30));
        p.drawLine(QPointF(42, 18), QPointF(30, 30));
    } else {
        p.drawArc(QRectF(18, 16, 16, 16), -50 * 16, 100 * 16);
        p.drawArc(QRectF(14, 10, 28, 28), -50 * 16, 100 * 16);
        p.drawArc(QRectF(10, 4, 40, 40), -50 * 16, 100 * 16);
    }
    return c.image();
}

QImage cameraIcon(const QColor& ink)
{
    Canvas c(56, 56);
    QPainter& p = c.painter();
    p.setPen(roundPen(ink, 3.5));
    p.setBrush(Qt::NoBrush);
    QPainterPath body;
    body.addRoundedRect(QRectF(5, 16, 46, 32), 6, 6);
    p.drawPath(body);
    p.drawLine(QPointF(19, 16), QPointF(23, 9));
    p.drawLine(QPointF(23, 9), QPointF(33, 9));
    p.drawLine(QPointF(33, 9), QPointF(37, 16));
    p.drawEllipse(QPointF(28, 32), 9, 9);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawEllipse(QPointF(44, 23), 2.5, 2.5);
    return c.image();
}

// A caption: a box with two lines of text in it.
QImage captionIcon(const QColor& ink)
{
    Canvas c(56, 56);
    QPainter& p = c.painter();
    p.setPen(roundPen(ink, 3.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(5, 10, 46, 36), 6, 6);
    p.drawLine(QPointF(14, 26), QPointF(42, 26));
    p.drawLine(QPointF(14, 35), QPointF(32, 35));
    return c.image();
}

// Four corner marks pointing outward (enter full screen) or inward (leave).
QImage fullScreenIcon(const QColor& ink, bool leave)
{
    Canvas c(56, 56);
    QPainter& p = c.painter();
    p.setPen(roundPen(ink, 4));
    p.setBrush(Qt::NoBrush);
    const qreal near = 8;
    const qreal far = 48;
    const qreal arm = 12;
    for (int corner = 0; corner < 4; ++corner) {
        const bool right = corner & 1;
        const bool bottom = corner & 2;
        const qreal x = right ? far : near;
        const qreal y = bottom ? far : near;
        // The corner point of the mark: at the picture's corner to enter,
        // pulled in toward the middle to leave.
        const qreal cx = leave ? (right ? far - arm : near + arm) : x;
        const qreal cy = leave ? (bottom ? far - arm : near + arm) : y;
        const qreal dx = (right ? -1 : 1) * (leave ? -1 : 1) * arm;
        const qreal dy = (bottom ? -1 : 1) * (leave ? -1 : 1) * arm;
        QPainterPath mark;
        mark.moveTo(cx + dx, cy);
        mark.lineTo(cx, cy);
        mark.lineTo(cx, cy + dy);
        p.drawPath(mark);
    }
    return c.image();
}

}  // namespace

// The control bar, stretched on both axes under the controls: dark, with a
// faint light edge along its top.
ART_PIECE("Resources/eidt_playslider.png")
{
    Canvas c(40, 120);
    QPainter& p = c.painter();
    p.fillRect(QRectF(0, 0, 40, 120), verticalGradient(120, QColor(52, 54, 60), QColor(30, 31, 35)));
    p.fillRect(QRectF(0, 0, 40, 2), QColor(90, 92, 100));
    return c.image();
}

// The seek knob: a white disc with an accent centre (20 points).
ART_PIECE("PlayImages/进度默认.png")
{
    Canvas c(40, 40);
    QPainter& p = c.painter();
    p.setPen(QPen(QColor(0, 0, 0, 60), 2));
    p.setBrush(QColor(250, 250, 252));
    p.drawEllipse(QRectF(5, 5, 30, 30));
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(QRectF(14, 14, 12, 12));
    return c.image();
}

// The volume knob: a slim upright bar (6 by 13 points).
ART_PIECE("playImages/音量拖动默认.png")
{
    Canvas c(12, 26);
    QPainter& p = c.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 252));
    p.drawRoundedRect(QRectF(1, 1, 10, 24), 4, 4);
    return c.image();
}

ART_PIECE("playImages/上一个默认.png") { return stepIcon(kInk, false); }
ART_PIECE("playImages/上一个移动.png") { return stepIcon(kAccent, false); }
ART_PIECE("playImages/下一个默认.png") { return stepIcon(kInk, true); }
ART_PIECE("playImages/下一个移动.png") { return stepIcon(kAccent, true); }
ART_PIECE("playImages/播放默认.png") { return playIcon(kInk, false); }
ART_PIECE("playImages/播放移动.png") { return playIcon(kAccent, false); }
ART_PIECE("playImages/暂停默认.png") { return playIcon(kInk, true); }
ART_PIECE("playImages/静音默认.png") { return speakerIcon(kInk, true); }
ART_PIECE("playImages/音量默认.png") { return speakerIcon(kInk, false); }
ART_PIECE("playImages/相机默认.png") { return cameraIcon(kInk); }
ART_PIECE("playImages/文字默认.png") { return captionIcon(kInk); }
ART_PIECE("playImages/放大默认.png") { return fullScreenIcon(kInk, false); }
ART_PIECE("playImages/缩小默认.png") { return fullScreenIcon(kInk, true); }
