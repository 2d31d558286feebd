// The watermark overlay on its own: where presses choose the handles, what
// drags do, what is reported, that its text is the renderer's text, and
// that no empty size reaches a division.
#include "common/QtPrinters.h"
#include "editor/WQWaterView.h"
#include "jobs/DrawTextToBitmap.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Reports : WQWaterViewDelegate {
    int begins = 0;
    int moves = 0;
    QList<QRectF> ends;
    void actionMouseMoveBeginForWaterViewBlock(WQWaterView*, const QRectF& r) override
    {
        ++begins;
        EXPECT_TRUE(r.isNull());
    }
    void actionMouseMovedForWaterViewBlock(WQWaterView*, const QRectF&) override { ++moves; }
    void actionMouseMoveEndForWaterViewBlock(WQWaterView*, const QRectF& r) override { ends << r; }
};

struct Overlay {
    QWidget host;
    WQWaterView* view = nullptr;
    Reports reports;
    explicit Overlay(const QSizeF& size = QSizeF(400, 300))
    {
        host.resize(size.toSize());
        view = new WQWaterView(QRectF(QPointF(0, 0), size), &host);
        view->setDelegate(&reports);
    }
    // Points are the overlay's own, y-up.
    void send(QEvent::Type type, const QPointF& up, Qt::MouseButtons buttons)
    {
        const QPointF qt(up.x(), view->frameSize().height() - up.y());
        QMouseEvent event(type, qt, view->mapToGlobal(qt), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &event);
    }
    void press(const QPointF& p) { send(QEvent::MouseButtonPress, p, Qt::LeftButton); }
    void drag(const QPointF& p) { send(QEvent::MouseMove, p, Qt::LeftButton); }
    void release(const QPointF& p) { send(QEvent::MouseButtonRelease, p, Qt::NoButton); }
    // The handle a press at `p` chooses (the press is released again).
    int32_t handleAt(const QPointF& p)
    {
        press(p);
        const int32_t code = view->touchPoint();
        release(p);
        return code;
    }
};

// The bounding box of the pure red pixels of an image.
QRect redBox(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 160 && c.green() < 60 && c.blue() < 60)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

}  // namespace

TEST(WQWaterView, PressesChooseHandlesOnAPictureAndOnlyTheMoveOnAText)
{
    Overlay o;
    o.view->setMarkWaterType(WQWaterView::PictureMark);
    o.view->setClipRect(QRectF(100, 100, 80, 60));
    struct Case {
        const char* what;
        QPointF at;
        int32_t code;
    };
    const Case cases[] = {
        {"15 left of the left edge at the middle", {85, 130}, WQWaterView::LeftEdgeHandle},
        {"12 below the bottom edge at the middle", {140, 88}, WQWaterView::MoveHandle},
        {"5 inside the left edge, away from the handles", {105, 115}, WQWaterView::MoveHandle},
        {"on the top left corner", {100, 160}, WQWaterView::TopLeftHandle},
        {"near the top right corner", {195, 151}, WQWaterView::TopRightHandle},
        {"on the bottom right corner", {180, 100}, WQWaterView::BottomRightHandle},
        {"the right edge's middle", {181, 131}, WQWaterView::RightEdgeHandle},
        {"the top edge's middle", {141, 165}, WQWaterView::TopEdgeHandle},
        {"the bottom edge's middle", {139, 95}, WQWaterView::BottomEdgeHandle},
        {"far outside", {350, 280}, WQWaterView::MoveHandle},
    };
    for (const Case& c : cases)
        EXPECT_EQ(o.handleAt(c.at), c.code) << c.what;

    // A box 15 high: its corner zones overlap, the top left one comes first.
    o.view->setClipRect(QRectF(100, 100, 80, 15));
    EXPECT_EQ(o.handleAt({100, 100}), WQWaterView::BottomLeftHandle);
    EXPECT_EQ(o.handleAt({100, 106}), WQWaterView::TopLeftHandle);

    o.view->setMarkWaterType(WQWaterView::TextMark);
    o.view->setClipRect(QRectF(100, 100, 80, 60));
    for (const Case& c : cases)
        EXPECT_EQ(o.handleAt(c.at), WQWaterView::MoveHandle) << c.what;
    // Every press began with the zero rectangle; every release reported the fractions.
    EXPECT_EQ(o.reports.begins, int(std::size(cases)) * 2 + 2);
    EXPECT_EQ(o.reports.ends.size(), o.reports.begins);
    EXPECT_EQ(o.reports.ends.last(), o.view->getPercentImageClipRect());
}

TEST(WQWaterView, DragsResizeAPictureWithinTheirLimitsAndOnlyMoveAText)
{
    Overlay o;
    o.view->setMarkWaterType(WQWaterView::PictureMark);
    o.view->setClipRect(QRectF(100, 100, 80, 60));
    // The right edge dragged far left stops at a width of 10, the left one at 40.
    o.press({181, 131});
    o.drag({20, 131});
    o.release({20, 131});
    EXPECT_EQ(o.view->getclipRectFrame(), QRectF(100, 100, 10, 60));
    o.view->setClipRect(QRectF(100, 100, 80, 60));
    o.press({99, 130});
    o.drag({300, 130});
    o.release({300, 130});
    EXPECT_EQ(o.view->getclipRectFrame(), QRectF(140, 100, 40, 60));
    // A corner follows the pointer, kept on the overlay.
    o.view->setClipRect(QRectF(100, 100, 80, 60));
    o.press({180, 100});
    o.drag({250, 500});
    EXPECT_EQ(o.view->getclipRectFrame(), QRectF(100, 150, 150, 10));
    o.release({250, 500});
    EXPECT_GT(o.reports.moves, 0);

    // A text box is moved by a corner too, and kept inside the overlay.
    o.view->setMarkWaterType(WQWaterView::TextMark);
    o.view->setClipRect(QRectF(100, 100, 80, 60));
    o.press({100, 160});
    o.drag({390, 290});
    o.release({390, 290});
    // Grabbed at its top left corner: the right edge stops at the overlay's.
    EXPECT_EQ(o.view->getclipRectFrame(), QRectF(320, 230, 80, 60));
    // The box never falls under 10 points.
    o.view->setClipRect(QRectF(10, 10, 4, 2));
    EXPECT_EQ(o.view->getclipRectFrame().size(), QSizeF(10, 10));
}

// The overlay draws the text where and as the renderer draws it into the
// video: the same glyphs, the same baseline 8 pixels above the box's lower
// edge, scaled from the video onto the overlay.
TEST(WQWaterView, TextLiesWhereTheRendererPutsIt)
{
    struct Case {
        const char* what;
        QSizeF overlay;
        QSizeF video;
        QRectF fractionsBox;
    };
    const Case cases[] = {
        {"same size", {640, 360}, {640, 360}, {0.55, 0.1, 0.3, 0.2}},
        {"video twice the overlay", {640, 360}, {1280, 720}, {0.6, 0.05, 0.3, 0.2}},
        {"small video on a large overlay", {700, 525}, {320, 240}, {0.5, 0.2, 0.3, 0.2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Overlay o(c.overlay);
        WQWaterView* v = o.view;
        v->setVideoSize(c.video);
        v->setMarkWaterType(WQWaterView::TextMark);
        v->setWaterMarkString(QStringLiteral("IIII"));
        v->setWaterMarkFont(QFont(QStringLiteral("DejaVu Sans")));
        v->setWaterMarkColor(QColor(255, 0, 0));
        v->setTextPixelSize(int(c.video.height() / 8));
        const QRectF f = c.fractionsBox;
        v->setClipRect(QRectF(f.x() * c.overlay.width(), f.y() * c.overlay.height(), f.width() * c.overlay.width(),
                              f.height() * c.overlay.height()));
        QImage shown(c.overlay.toSize(), QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::black);
        v->render(&shown);
        const QRect onOverlay = redBox(shown);
        ASSERT_FALSE(onOverlay.isEmpty());

        const QRectF r = v->getPercentTextClipRect();
        TEXT_WATERMARK_PARAM record;
        std::memset(&record, 0, sizeof record);
        std::strcpy(record.text, "IIII");
        std::strcpy(record.szFontName, "DejaVu Sans");
        record.fontsize = v->textPixelSize();
        record.fontclr = 0xFF000000u;
        record.rect.left = int32_t(r.x() * c.video.width());
        record.rect.top = int32_t(r.y() * c.video.height());
        QImage video(c.video.toSize(), QImage::Format_ARGB32_Premultiplied);
        video.fill(Qt::black);
        DrawTextToBitmap(video.width(), video.height(), video.bits(), record);
        const QRect inVideo = redBox(video);
        ASSERT_FALSE(inVideo.isEmpty());

        const double sx = c.overlay.width() / c.video.width(), sy = c.overlay.height() / c.video.height();
        EXPECT_NEAR(onOverlay.left(), inVideo.left() * sx, 1.5);
        EXPECT_NEAR(onOverlay.right() + 1, (inVideo.right() + 1) * sx, 1.5);
        EXPECT_NEAR(onOverlay.top(), inVideo.top() * sy, 1.5);
        EXPECT_NEAR(onOverlay.bottom() + 1, (inVideo.bottom() + 1) * sy, 1.5);
        // "IIII" stands on its baseline, 8 video pixels above the box's lower edge.
        EXPECT_NEAR(c.video.height() - (inVideo.bottom() + 1), record.rect.top + 8, 1);
    }
}

TEST(WQWaterView, NoEmptySizeReachesADivision)
{
    for (const QSizeF& size : {QSizeF(0, 0), QSizeF(0, 200), QSizeF(300, 0)}) {
        Overlay o(size);
        o.view->setVideoSize(QSizeF(0, 0));
        o.view->setMarkWaterType(WQWaterView::TextMark);
        o.view->setWaterMarkString(QStringLiteral("mark"));
        o.view->setWaterMarkFont(QFont(QStringLiteral("DejaVu Sans")));
        o.view->setTextPixelSize(30);
        EXPECT_EQ(o.view->pointsPerPixel(), QSizeF(1, 1));
        const QSizeF extent = o.view->textExtent();
        EXPECT_TRUE(std::isfinite(extent.width()) && std::isfinite(extent.height()));
        EXPECT_EQ(o.view->getPercentImageClipRect(), QRectF());
        o.view->setClipRect(QRectF(0, 0, 50, 50));
        o.view->grab();
        o.press({1, 1});
        o.drag({5, 5});
        o.release({5, 5});
    }
    // An empty text is drawn as one blank, which the overlay then holds.
    Overlay o;
    o.view->setMarkWaterType(WQWaterView::TextMark);
    o.view->setWaterMarkFont(QFont(QStringLiteral("DejaVu Sans")));
    o.view->setTextPixelSize(20);
    o.view->grab();
    EXPECT_EQ(o.view->waterMarkString(), " ");
}

TEST(WQWaterView, APictureAtFullTransparencyLeavesNothingVisible)
{
    Overlay o;
    QImage mark(20, 20, QImage::Format_ARGB32);
    mark.fill(Qt::red);
    o.view->setWaterMark(mark);
    o.view->setMarkWaterType(WQWaterView::PictureMark);
    o.view->setClipRect(QRectF(100, 100, 80, 60));
    for (const auto& [percent, visible] : {std::pair{0, true}, std::pair{100, false}}) {
        o.view->setWaterMarkAlph(percent);
        QImage shown(400, 300, QImage::Format_ARGB32_Premultiplied);
        shown.fill(Qt::black);
        o.view->render(&shown);
        bool any = false;
        for (int y = 0; y < shown.height() && !any; ++y)
            for (int x = 0; x < shown.width() && !any; ++x)
                any = shown.pixel(x, y) != qRgb(0, 0, 0);
        EXPECT_EQ(any, visible) << percent;
        if (visible) {
            EXPECT_EQ(redBox(shown), QRect(100, 140, 80, 60));
        }
    }
}
