// The crop and rotate tools through the real windows, the real player and
// the real engine, on a 320 x 240 picture of four quadrants (red, green /
// blue, white): the crop overlay's edges against the picture as drawn (grabbed
// from the window), and for each edit the lossless output decoded with the
// ffmpeg command, compared with the player's Snapshot of the paused preview
// (cropped by the stored crop, since the preview shows the whole picture).
#include "app/MainWindowFixture.h"
#include "common/MediaFixtures.h"
#include "common/UserInput.h"
#include "common/Wait.h"
#include "editor/EditVideoWindowController.h"
#include "foundation/Geometry.h"
#include "foundation/MainStrings.h"
#include "foundation/UserDefaults.h"
#include "model/TargetSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTest>
#include <QThread>

namespace {

const QString kQuadrantFilter = QStringLiteral(
    "color=c=red:s=160x120:r=25:d=0.4[a];color=c=lime:s=160x120:r=25:d=0.4[b];"
    "color=c=blue:s=160x120:r=25:d=0.4[c];color=c=white:s=160x120:r=25:d=0.4[d];"
    "[a][b]hstack[top];[c][d]hstack[bottom];[top][bottom]vstack");

// 320 x 240, lossless: red top left, green top right, blue bottom left, white bottom right.
QString quadrants()
{
    return fixtures::mediaFixture({QStringLiteral("quadrants-320"),
                                   QStringLiteral("mkv"),
                                   {"-f", "lavfi", "-i", kQuadrantFilter, "-pix_fmt", "yuv420p", "-c:v", "ffv1"}});
}

// The same stored with a stream rotation that turns it 90 degrees clockwise for showing.
QString streamTurnedQuadrants()
{
    const QString upright = fixtures::mediaFixture(
        {QStringLiteral("quadrants-320-h264"),
         QStringLiteral("mp4"),
         {"-i", quadrants(), "-c:v", "libx264", "-qp", "0", "-preset", "ultrafast", "-pix_fmt", "yuv420p"}});
    return fixtures::mediaFixture({QStringLiteral("quadrants-320-turned"),
                                   QStringLiteral("mp4"),
                                   {"-i", upright, "-c", "copy", "-metadata:s:v:0", "rotate=270"}});
}

// The same with pixels 4:3 wide, shown 16:9; the sample aspect is written
// into the H.264 stream itself, so every decoded picture carries it.
QString widePixelQuadrants()
{
    return fixtures::mediaFixture({QStringLiteral("quadrants-320-wide"),
                                   QStringLiteral("mp4"),
                                   {"-f", "lavfi", "-i", kQuadrantFilter, "-vf", "setsar=4/3", "-c:v", "libx264", "-qp",
                                    "0", "-preset", "ultrafast", "-pix_fmt", "yuv420p"}});
}

enum Colour : char { Red = 'R', Green = 'G', Blue = 'B', White = 'W', Other = '?' };

Colour colourOf(int r, int g, int b)
{
    const auto near = [](int v, int want) { return std::abs(v - want) <= 40; };
    if (near(r, 255) && near(g, 0) && near(b, 0))
        return Red;
    if (near(r, 0) && near(g, 255) && near(b, 0))
        return Green;
    if (near(r, 0) && near(g, 0) && near(b, 255))
        return Blue;
    if (near(r, 255) && near(g, 255) && near(b, 255))
        return White;
    return Other;
}

// A picture as a grid of colours: `cells` x `cells` samples at the centres
// of equal cells, row by row from the top, rows joined by "/".
template <typename Pixel>
QString grid(int width, int height, int cells, Pixel pixel)
{
    QString out;
    for (int j = 0; j < cells; ++j) {
        if (j)
            out += QLatin1Char('/');
        for (int i = 0; i < cells; ++i) {
            const int x = int((i + 0.5) * width / cells);
            const int y = int((j + 0.5) * height / cells);
            const auto [r, g, b] = pixel(x, y);
            out += QLatin1Char(colourOf(r, g, b));
        }
    }
    return out;
}

// "BR/WG" spread over a 4 x 4 grid.
QString quadrantGrid(const char* layout)
{
    const QString q = QString::fromLatin1(layout);
    QString out;
    for (int j = 0; j < 4; ++j) {
        if (j)
            out += QLatin1Char('/');
        const QString row = q.section(QLatin1Char('/'), j / 2, j / 2);
        for (int i = 0; i < 4; ++i)
            out += row.at(i / 2);
    }
    return out;
}

void sendMouse(QWidget* widget, QEvent::Type type, const QPointF& qtPoint, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, qtPoint, widget->mapToGlobal(qtPoint), Qt::LeftButton, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Drags on the overlay from `from` to `to` (y-up overlay points) in steps.
void dragOverlay(WQUICliper* c, const QPointF& from, const QPointF& to)
{
    const qreal H = c->frameSize().height();
    const auto qt = [H](const QPointF& up) { return QPointF(up.x(), H - up.y()); };
    sendMouse(c, QEvent::MouseButtonPress, qt(from), Qt::LeftButton);
    for (int i = 1; i <= 8; ++i)
        sendMouse(c, QEvent::MouseMove, qt(from + (to - from) * i / 8.0), Qt::LeftButton);
    sendMouse(c, QEvent::MouseButtonRelease, qt(to), Qt::NoButton);
}

void click(QWidget* widget)
{
    clickLikeUser(widget, widget->rect().center());
    QCoreApplication::processEvents();
}

struct Outcome {
    QSize size;
    QString grid;
    bool allSame = false;  // every pixel of the first picture has the grid's first colour
};

}  // namespace

struct CropRotateEndToEnd : MainWindowFixture {
    QString out;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        out = folder.filePath("out");
        QDir().mkpath(out);
        // A lossless output at the picture's own size: MKV with FFV1, no size,
        // rate or audio settings given.
        const char* values[] = {"mkv", "ffv1", " ", " ", " ", " ", " ", " ", " "};
        for (int i = 0; i < 9; ++i)
            UserDefaults::setString(kTargetSettings.at(size_t(i)).key, QString::fromLatin1(values[i]));
        start();
        view->bottomBar->setOutputPath(out);
    }

    // A new main window holding only a copy of `source`.
    SimpleDataPtr addAlone(const QString& source)
    {
        start();
        view->bottomBar->setOutputPath(out);
        addThroughPanel({copy(source, QStringLiteral("picture.") + QFileInfo(source).suffix())});
        EXPECT_EQ(view->files->entries().size(), 1);
        return view->files->entries().value(0);
    }

    EditVideoWindowController* openCrop()
    {
        view->tools->actionCrop(nullptr);
        QCoreApplication::processEvents();
        auto* edit = qobject_cast<EditVideoWindowController*>(view->windows->_editWindow.data());
        EXPECT_TRUE(edit);
        if (edit) {
            EXPECT_TRUE(waitFor([&] { return snapshot(edit).width() > 0; }, 5000));
        }
        return edit;
    }

    // The player's picture of the paused preview (the whole turned picture).
    static QImage snapshot(EditVideoWindowController* edit)
    {
        int32_t w = 0, h = 0;
        std::vector<uint8_t> pixels;
        if (!edit->wqPlayer() || edit->wqPlayer()->Snapshot(&w, &h, &pixels) < 0 || w <= 0 || h <= 0)
            return {};
        QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < h; ++y)
            std::memcpy(image.scanLine(y), pixels.data() + size_t(y) * size_t(w) * 4, size_t(w) * 4);
        return image;
    }

    // What the preview shows of the crop: the snapshot cut by the stored
    // crop's fractions of the picture (y-up), as a grid.
    static QString previewGrid(EditVideoWindowController* edit, int cells)
    {
        const QImage shot = snapshot(edit);
        const QSizeF V = insides::videoSize(edit);
        const QRectF c = edit->edits.clipRect;
        const QRectF region(c.x() / V.width() * shot.width(),
                            (V.height() - c.y() - c.height()) / V.height() * shot.height(),
                            c.width() / V.width() * shot.width(), c.height() / V.height() * shot.height());
        return grid(int(region.width()), int(region.height()), cells, [&](int x, int y) {
            const QColor p = shot.pixelColor(int(region.x()) + x, int(region.y()) + y);
            return std::array{p.red(), p.green(), p.blue()};
        });
    }

    void pressDone(EditVideoWindowController* edit)
    {
        QPointer<EditVideoWindowController> guard(edit);
        clickLikeUser(insides::doneButton(edit), insides::doneButton(edit)->rect().center());
        ASSERT_TRUE(waitFor([&] { return guard.isNull(); }, 5000));
    }

    // Converts the list and decodes the one output: its size, its grid, and
    // whether every pixel of its first picture has one colour.
    Outcome convert(int cells)
    {
        for (const QString& f : QDir(out).entryList(QDir::Files))
            QFile::remove(QDir(out).filePath(f));
        view->convertStartButtonAction();
        const bool ended = waitFor(
            [&] { return !view->batchRuns() && QDir(out).entryList(QDir::Files).size() == 1; }, 60000);
        EXPECT_TRUE(ended);
        const QStringList files = QDir(out).entryList(QDir::Files);
        if (files.size() != 1)
            return {};
        const QString path = QDir(out).filePath(files.first());
        const ProbedMedia probed = ffprobe(path);
        EXPECT_TRUE(probed.ok && probed.video());
        if (probed.video()) {
            EXPECT_EQ(probed.video()->codecName, "ffv1");
        }
        const fixtures::DecodedPictures pictures = fixtures::decodePictures(path);
        if (pictures.frames.isEmpty())
            return {};
        Outcome o;
        o.size = QSize(pictures.width, pictures.height);
        o.grid = grid(pictures.width, pictures.height, cells, [&](int x, int y) { return pictures.rgb(0, x, y); });
        const auto [r0, g0, b0] = pictures.rgb(0, 0, 0);
        const Colour first = colourOf(r0, g0, b0);
        o.allSame = first != Other;
        for (int y = 0; y < pictures.height && o.allSame; ++y)
            for (int x = 0; x < pictures.width && o.allSame; ++x) {
                const auto [r, g, b] = pictures.rgb(0, x, y);
                o.allSame = colourOf(r, g, b) == first;
            }
        return o;
    }
};

// The overlay's edges lie on the edges of the picture as the player draws it,
// within a pixel, for square pixels, a stream rotation and wide pixels.
TEST_F(CropRotateEndToEnd, OverlayEdgesMatchTheDrawnPicture)
{
    struct Case {
        const char* name;
        QString (*source)();
        double aspect;  // of the drawn picture
    };
    const Case cases[] = {
        {"square-pixels", quadrants, 4.0 / 3.0},
        {"stream-rotation", streamTurnedQuadrants, 3.0 / 4.0},
        {"wide-pixels", widePixelQuadrants, 16.0 / 9.0},
    };
    const QString gallery = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
    QDir().mkpath(gallery);
    for (const Case& c : cases) {
        ASSERT_TRUE(addAlone(c.source())) << c.name;
        EditVideoWindowController* edit = openCrop();
        ASSERT_TRUE(edit) << c.name;
        // The player draws its first picture.
        QElapsedTimer clock;
        clock.start();
        waitFor([&] { return clock.elapsed() > 300; }, 1000);
        const QImage shot = edit->grab().toImage();
        WQUICliper* cliper = edit->panels.crop->state().cliper;
        ASSERT_TRUE(cliper && cliper->isVisible()) << c.name;
        const QRect overlay(cliper->mapTo(edit, QPoint(0, 0)), cliper->size());
        // The bright picture inside the player's black view: its bounding box.
        QWidget* playerView = edit->wqPlayer()->view();
        const QRect preview(playerView->mapTo(edit, QPoint(0, 0)), playerView->size());
        QRect drawn;
        for (int y = preview.top(); y <= preview.bottom(); ++y)
            for (int x = preview.left(); x <= preview.right(); ++x) {
                const QColor p = shot.pixelColor(x, y);
                if (std::max({p.red(), p.green(), p.blue()}) > 60)
                    drawn |= QRect(x, y, 1, 1);
            }
        ASSERT_FALSE(drawn.isEmpty()) << c.name;
        EXPECT_LE(std::abs(drawn.left() - overlay.left()), 1) << c.name;
        EXPECT_LE(std::abs(drawn.right() - overlay.right()), 1) << c.name;
        EXPECT_LE(std::abs(drawn.top() - overlay.top()), 1) << c.name;
        EXPECT_LE(std::abs(drawn.bottom() - overlay.bottom()), 1) << c.name;
        EXPECT_NEAR(double(drawn.width()) / drawn.height(), c.aspect, 0.01) << c.name;
        shot.save(gallery + QStringLiteral("/crop-overlay-%1.png").arg(QLatin1String(c.name)));
        edit->actionCancelBtn(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Each edit through the real window: the preview (the player's Snapshot,
// cut by the stored crop) and the lossless output show the same picture.
TEST_F(CropRotateEndToEnd, PreviewEqualsOutput)
{
    using Edit = std::function<void(EditVideoWindowController*)>;
    const auto rotateTab = [](EditVideoWindowController* e) { click(e->tabs->rotateItem()); };
    const auto cropTab = [](EditVideoWindowController* e) { click(e->tabs->cropItem()); };
    struct Case {
        const char* label;
        QString (*source)();
        Edit edit;
        QSize size;
        const char* quadrants;  // the output's four quarters, "top/bottom"
        bool allSame;
    };
    const Case cases[] = {
        {"bottom left handle dragged to the centre",
         quadrants,
         [](EditVideoWindowController* e) {
             WQUICliper* c = e->panels.crop->state().cliper;
             dragOverlay(c, c->handleSquare(3).center(),
                         QPointF(c->frameSize().width() / 2, c->frameSize().height() / 2));
         },
         {160, 120},
         "GG/GG",
         true},
        {"a crop dragged smaller than the overlay's minimum, then the Rotate and Crop tabs",
         quadrants,
         [&](EditVideoWindowController* e) {
             WQUICliper* c = e->panels.crop->state().cliper;
             // The bottom left corner to pixel (299, 219): 21 x 21 pixels of
             // the green quarter, some 46 points, below the overlay's 60.
             const QSizeF O = c->frameSize();
             dragOverlay(c, c->handleSquare(3).center(), QPointF(299 * O.width() / 320, 219 * O.height() / 240));
             ASSERT_LT(c->getclipRectFrame().width(), WQUICliper::kMinimumCrop);
             rotateTab(e);
             cropTab(e);
             EXPECT_NEAR(e->edits.clipRect.width(), 21, 0.01);
         },
         {22, 22},
         "GG/GG",
         true},
        {"typed width 100, height 80, left 30, top 20",
         quadrants,
         [](EditVideoWindowController* e) {
             typeLikeUser(e->panels.crop->state().cropWidthField, "100");
             typeLikeUser(e->panels.crop->state().cropHeightField, "80");
             typeLikeUser(e->panels.crop->state().cropLeftField, "30");
             typeLikeUser(e->panels.crop->state().cropTopField, "20");
             const RECT& m = e->edits.convertCropSize;
             EXPECT_EQ(QList<int32_t>({m.left, m.top, m.right, m.bottom}), QList<int32_t>({30, 20, 190, 140}));
         },
         {100, 80},
         "RR/RR",
         true},
        {"turned right, the top left cropped",
         quadrants,
         [&](EditVideoWindowController* e) {
             rotateTab(e);
             click(e->panels.rotate->state().right_ratioBtn);
             cropTab(e);
             WQUICliper* c = e->panels.crop->state().cliper;
             dragOverlay(c, c->handleSquare(4).center(),
                         QPointF(c->frameSize().width() / 2, c->frameSize().height() / 2));
         },
         {120, 160},
         "BB/BB",
         true},
        {"turned right",
         quadrants,
         [&](EditVideoWindowController* e) {
             rotateTab(e);
             click(e->panels.rotate->state().right_ratioBtn);
         },
         {240, 320},
         "BR/WG",
         false},
        {"turned right and mirrored by the horizontal button",
         quadrants,
         [&](EditVideoWindowController* e) {
             rotateTab(e);
             click(e->panels.rotate->state().right_ratioBtn);
             click(e->panels.rotate->state().horizontal_mirrorBtn);
         },
         {240, 320},
         "RB/GW",
         false},
        {"four turns left",
         quadrants,
         [&](EditVideoWindowController* e) {
             rotateTab(e);
             for (int i = 0; i < 4; ++i)
                 click(e->panels.rotate->state().left_ratioBtn);
         },
         {320, 240},
         "RG/BW",
         false},
        {"a stream rotation turned once more",
         streamTurnedQuadrants,
         [&](EditVideoWindowController* e) {
             rotateTab(e);
             click(e->panels.rotate->state().right_ratioBtn);
         },
         {320, 240},
         "WB/GR",
         false},
        {"a crop set before a rotation is gone",
         quadrants,
         [&](EditVideoWindowController* e) {
             typeLikeUser(e->panels.crop->state().cropWidthField, "100");
             rotateTab(e);
             click(e->panels.rotate->state().right_ratioBtn);
         },
         {240, 320},
         "BR/WG",
         false},
        {"Reset returns to the source's orientation",
         quadrants,
         [&](EditVideoWindowController* e) {
             rotateTab(e);
             click(e->panels.rotate->state().right_ratioBtn);
             click(e->panels.rotate->state().vertical_mirrorBtn);
             cropTab(e);
             typeLikeUser(e->panels.crop->state().cropWidthField, "100");
             rotateTab(e);
             click(e->panels.rotate->state().reset_ratioBtn);
         },
         {320, 240},
         "RG/BW",
         false},
    };
    const QString gallery = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
    QDir().mkpath(gallery);
    for (const Case& c : cases) {
        SimpleDataPtr entry = addAlone(c.source());
        ASSERT_TRUE(entry) << c.label;
        EditVideoWindowController* edit = openCrop();
        ASSERT_TRUE(edit) << c.label;
        c.edit(edit);
        QCoreApplication::processEvents();
        edit->grab().toImage().save(gallery + QStringLiteral("/crop-rotate-%1.png").arg(&c - cases));
        const QString expected = quadrantGrid(c.quadrants);
        EXPECT_EQ(previewGrid(edit, 4), expected) << c.label << ": the preview";
        pressDone(edit);
        const Outcome o = convert(4);
        EXPECT_EQ(o.size, c.size) << c.label;
        EXPECT_EQ(o.grid, expected) << c.label << ": the output";
        if (c.allSame) {
            EXPECT_TRUE(o.allSame) << c.label;
        }
    }
}

// A watermark stored with the file reaches the output; after a rotation it
// is gone from it.
TEST_F(CropRotateEndToEnd, WatermarkSetBeforeARotationIsAbsent)
{
    for (const bool turn : {false, true}) {
        SimpleDataPtr entry = addAlone(quadrants());
        ASSERT_TRUE(entry);
        WaterParam& water = entry->waterParam;
        water.waterType = WaterParam::Image;
        water.waterImagePath = fixtures::magentaPng();
        water.waterRect = QRectF(10, 10, 100, 100);
        water.waterPercentClipRect = QRectF(0.1, 0.1, 0.3, 0.3);
        water.waterAlph = 0;
        EditVideoWindowController* edit = openCrop();
        ASSERT_TRUE(edit);
        if (turn) {
            click(edit->tabs->rotateItem());
            click(edit->panels.rotate->state().right_ratioBtn);
        }
        pressDone(edit);
        EXPECT_EQ(entry->waterParam.waterType, turn ? WaterParam::None : WaterParam::Image);
        for (const QString& f : QDir(out).entryList(QDir::Files))
            QFile::remove(QDir(out).filePath(f));
        view->convertStartButtonAction();
        ASSERT_TRUE(waitFor(
            [&] { return !view->batchRuns() && QDir(out).entryList(QDir::Files).size() == 1; }, 60000));
        const fixtures::DecodedPictures pictures =
            fixtures::decodePictures(QDir(out).filePath(QDir(out).entryList(QDir::Files).first()));
        ASSERT_FALSE(pictures.frames.isEmpty());
        int magenta = 0;
        for (int y = 0; y < pictures.height; ++y)
            for (int x = 0; x < pictures.width; ++x) {
                const auto [r, g, b] = pictures.rgb(0, x, y);
                magenta += r > 200 && g < 60 && b > 200;
            }
        if (turn) {
            EXPECT_EQ(magenta, 0);
        } else {
            EXPECT_GT(magenta, 1000);
        }
    }
}
