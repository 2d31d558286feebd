// Pictures of the file list and the bottom strip: the row backgrounds, the
// information panel, the thumbnail frame, the row's buttons and column
// icons, the arrow between the columns, the music picture of audio files,
// and the strip's background and buttons. Drawn at twice their display size.
#include "ArtRegistry.h"
#include "Canvas.h"

namespace {
const QColor kAccent(255, 81, 0);
const QColor kBlue(58, 135, 248);
const QColor kInk(98, 103, 114);
const QColor kPanelFill(247, 248, 250);
const QColor kPanelEdge(226, 229, 235);

// Row backgrounds: stretched over the whole row on both axes.
QImage rowBackground(const QColor& top, const QColor& bottom)
{
    Canvas c(40, 240);
    c.painter().fillRect(QRectF(0, 0, 40, 240), verticalGradient(240, top, bottom));
    return c.image();
}

// One slice of the information panel: a rounded box cut in three.
enum class Slice { Left, Middle, Right };
QImage panelSlice(Slice slice)
{
    const int w = slice == Slice::Middle ? 20 : 10;
    Canvas c(w, 118);
    QPainter& p = c.painter();
    QRectF box(1, 1, 40, 116);
    if (slice == Slice::Middle)
        box = QRectF(-20, 1, w + 40, 116);
    else if (slice == Slice::Right)
        box = QRectF(w - 41, 1, 40, 116);
    p.setPen(QPen(kPanelEdge, 2));
    p.setBrush(kPanelFill);
    p.drawRoundedRect(box, 8, 8);
    return c.image();
}

// A small round button face with a symbol drawn by `symbol` on a 60 x 60 canvas.
template <typename Symbol>
QImage roundButton(const QColor& face, const QColor& edge, Symbol symbol, int h = 60)
{
    Canvas c(60, h);
    QPainter& p = c.painter();
    const qreal side = std::min(56, h - 4);
    const QRectF circle((60 - side) / 2, (h - side) / 2, side, side);
    p.setPen(QPen(edge, 2));
    p.setBrush(face);
    p.drawEllipse(circle);
    symbol(p, circle);
    return c.image();
}

QImage editButton(bool pressed)
{
    const QColor ink = pressed ? Qt::white : kInk;
    return roundButton(pressed ? kAccent : QColor(255, 255, 255), pressed ? kAccent.darker(115) : QColor(205, 209, 216),
                       [ink](QPainter& p, const QRectF& r) {
                           // A pencil across the face.
                           p.save();
                           p.translate(r.center());
                           p.rotate(-45);
                           p.setPen(Qt::NoPen);
                           p.setBrush(ink);
                           p.drawRoundedRect(QRectF(-13, -4.5, 20, 9), 2, 2);
                           QPainterPath tip;
                           tip.moveTo(9, -4.5);
                           tip.lineTo(17, 0);
                           tip.lineTo(9, 4.5);
                           tip.closeSubpath();
                           p.drawPath(tip);
                           p.restore();
                       });
}

// A column icon on a 24 x 24 canvas.
template <typename Draw>
QImage columnIcon(Draw draw)
{
    Canvas c(24, 24);
    QPainter& p = c.painter();
    p.setPen(roundPen(kInk, 2));
    p.setBrush(Qt::NoBrush);
    draw(p);
    return c.image();
}

QImage arrow(const QColor& color)
{
    Canvas c(96, 56);
    QPainter& p = c.painter();
    p.setPen(roundPen(color, 5));
    p.drawLine(QPointF(14, 28), QPointF(78, 28));
    QPainterPath head;
    head.moveTo(62, 14);
    head.lineTo(80, 28);
    head.lineTo(62, 42);
    p.drawPath(head);
    return c.image();
}
}  // namespace

ART_PIECE("Resources/download_tableviewBg.png") { return rowBackground(QColor(255, 255, 255), QColor(252, 252, 253)); }

ART_PIECE("Resources/tableViewBgSelected.png") { return rowBackground(QColor(238, 245, 255), QColor(228, 239, 254)); }

ART_PIECE("Resources/LeftSelectedImage.png") { return panelSlice(Slice::Left); }
ART_PIECE("Resources/MiddleSelectedImage.png") { return panelSlice(Slice::Middle); }
ART_PIECE("Resources/RightSelectedImage.png") { return panelSlice(Slice::Right); }

ART_PIECE("Resources/WSBoxA1.png")
{
    // The dark mat the thumbnail is fitted on.
    Canvas c(276, 180);
    QPainter& p = c.painter();
    p.setPen(QPen(QColor(30, 32, 38), 2));
    p.setBrush(verticalGradient(180, QColor(62, 66, 76), QColor(40, 43, 50)));
    p.drawRoundedRect(QRectF(1, 1, 274, 178), 10, 10);
    return c.image();
}

ART_PIECE("Resources/Con_play.png")
{
    return roundButton(QColor(0, 0, 0, 120), QColor(255, 255, 255, 200), [](QPainter& p, const QRectF& r) {
        QPainterPath triangle;
        const QPointF m = r.center();
        triangle.moveTo(m.x() - 7, m.y() - 12);
        triangle.lineTo(m.x() + 13, m.y());
        triangle.lineTo(m.x() - 7, m.y() + 12);
        triangle.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(triangle);
    });
}

ART_PIECE("Resources/Con_Edit.png") { return editButton(false); }
ART_PIECE("Resources/Con_EditDown.png") { return editButton(true); }

ART_PIECE("Resources/关闭3.png")
{
    // 30 x 27 points: a small cross in the row's top-right corner.
    Canvas c(60, 54);
    QPainter& p = c.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(236, 238, 242));
    p.drawEllipse(QRectF(14, 11, 32, 32));
    p.setPen(roundPen(QColor(130, 135, 146), 3.5));
    p.drawLine(QPointF(23, 20), QPointF(37, 34));
    p.drawLine(QPointF(37, 20), QPointF(23, 34));
    return c.image();
}

ART_PIECE("Resources/Con_Waiting.png")
{
    // An hourglass: the file is being converted.
    return roundButton(QColor(255, 255, 255), kBlue, [](QPainter& p, const QRectF& r) {
        const QPointF m = r.center();
        QPainterPath glass;
        glass.moveTo(m.x() - 10, m.y() - 14);
        glass.lineTo(m.x() + 10, m.y() - 14);
        glass.lineTo(m.x() - 10, m.y() + 14);
        glass.lineTo(m.x() + 10, m.y() + 14);
        glass.closeSubpath();
        p.setPen(roundPen(kBlue, 3));
        p.setBrush(Qt::NoBrush);
        p.drawPath(glass);
        QPainterPath sand;
        sand.moveTo(m.x() - 6, m.y() + 11);
        sand.lineTo(m.x() + 6, m.y() + 11);
        sand.lineTo(m.x(), m.y() + 3);
        sand.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawPath(sand);
    });
}

ART_PIECE("Resources/video_format.png")
{
    // A film frame: the container.
    return columnIcon([](QPainter& p) {
        p.drawRoundedRect(QRectF(3, 4, 18, 16), 2, 2);
        p.drawLine(QPointF(7, 4), QPointF(7, 20));
        p.drawLine(QPointF(17, 4), QPointF(17, 20));
    });
}

ART_PIECE("Resources/video_resolution.png")
{
    // A frame with its diagonal: the picture size.
    return columnIcon([](QPainter& p) {
        p.drawRect(QRectF(3, 5, 18, 14));
        p.drawLine(QPointF(7, 15), QPointF(17, 9));
        p.drawLine(QPointF(13, 9), QPointF(17, 9));
        p.drawLine(QPointF(17, 9), QPointF(17, 13));
    });
}

ART_PIECE("Resources/time_length.png")
{
    // A clock face: the length.
    return columnIcon([](QPainter& p) {
        p.drawEllipse(QRectF(3, 3, 18, 18));
        p.drawLine(QPointF(12, 12), QPointF(12, 7));
        p.drawLine(QPointF(12, 12), QPointF(16, 14));
    });
}

ART_PIECE("Resources/video_size.png")
{
    // A page with a folded corner: the file size.
    return columnIcon([](QPainter& p) {
        QPainterPath page;
        page.moveTo(6, 3);
        page.lineTo(14, 3);
        page.lineTo(19, 8);
        page.lineTo(19, 21);
        page.lineTo(6, 21);
        page.closeSubpath();
        p.drawPath(page);
        p.drawLine(QPointF(14, 3), QPointF(14, 8));
        p.drawLine(QPointF(14, 8), QPointF(19, 8));
    });
}

ART_PIECE("Resources/Arrow.png") { return arrow(QColor(188, 192, 200)); }
ART_PIECE("Resources/ArrowSelected.png") { return arrow(kAccent); }

ART_PIECE("Resources/defaultMusicZoom.png")
{
    // The thumbnail of a file without pictures: a note on a warm wash.
    Canvas c(240, 180);
    QPainter& p = c.painter();
    p.fillRect(QRectF(0, 0, 240, 180), verticalGradient(180, QColor(255, 150, 90), QColor(232, 70, 40)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 235));
    p.drawEllipse(QRectF(78, 104, 34, 26));
    p.drawEllipse(QRectF(136, 94, 34, 26));
    p.drawRect(QRectF(106, 48, 6, 70));
    p.drawRect(QRectF(164, 38, 6, 70));
    QPainterPath beam;
    beam.moveTo(106, 48);
    beam.lineTo(170, 38);
    beam.lineTo(170, 54);
    beam.lineTo(106, 64);
    beam.closeSubpath();
    p.drawPath(beam);
    return c.image();
}

ART_PIECE("Resources/footer_bg.png")
{
    // The strip under the list: a light wash with a line along its top.
    Canvas c(40, 100);
    QPainter& p = c.painter();
    p.fillRect(QRectF(0, 0, 40, 100), verticalGradient(100, QColor(246, 247, 249), QColor(234, 236, 240)));
    p.fillRect(QRectF(0, 0, 40, 2), QColor(214, 217, 223));
    return c.image();
}

ART_PIECE("Resources/AddFiles.png")
{
    Canvas c(50, 50);
    QPainter& p = c.painter();
    p.setPen(roundPen(kAccent, 6));
    p.drawLine(QPointF(25, 10), QPointF(25, 40));
    p.drawLine(QPointF(10, 25), QPointF(40, 25));
    return c.image();
}

ART_PIECE("Resources/OpenOutPath.png")
{
    // An open folder.
    Canvas c(50, 50);
    QPainter& p = c.painter();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 176, 60));
    p.drawRoundedRect(QRectF(4, 9, 18, 10), 3, 3);
    p.drawRoundedRect(QRectF(4, 13, 40, 28), 4, 4);
    p.setBrush(QColor(255, 205, 100));
    QPainterPath front;
    front.moveTo(10, 21);
    front.lineTo(47, 21);
    front.lineTo(41, 41);
    front.lineTo(4, 41);
    front.closeSubpath();
    p.drawPath(front);
    return c.image();
}
