// The watermark through the real windows, the real player and the real
// engine: a mark placed on the watermark tab is compared, in the preview's
// Snapshot taken on another tab, with the same picture of the converted
// file, which is lossless (FFV1) and decoded by the ffmpeg command.
#include "app/MainWindowFixture.h"
#include "common/MediaFixtures.h"
#include "common/QtPrinters.h"
#include "common/UserInput.h"
#include "common/Wait.h"
#include "editor/ColorWell.h"
#include "editor/EditVideoWindowController.h"
#include "foundation/MainStrings.h"
#include "foundation/UserDefaults.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSlider>
#include <QTest>
#include <QThread>
#include <cmath>
#include <functional>

namespace {

// Mid grey pictures stored losslessly: plain, full HD, and one stored
// 320 x 240 that the stream turns to 240 x 320 for showing.
QString greyMkv(int width, int height, double seconds)
{
    // Each call asks the fixture helper for a lossless grey clip built by ffmpeg's lavfi colour
    // source at 25 pictures a second, so the duration sets the picture count: 0.4 seconds gives 10
    // pictures and 3 seconds gives 75. The fixture's name carries the size but not the duration.
    return fixtures::mediaFixture(
        {QStringLiteral("grey-%1x%2").arg(width).arg(height),
         QStringLiteral("mkv"),
         {"-f", "lavfi", "-i", QStringLiteral("color=c=0x808080:s=%1x%2:r=25:d=%3").arg(width).arg(height).arg(seconds),
          "-pix_fmt", "yuv444p", "-c:v", "ffv1"}});
}
QString greyTurnedMp4()
{
    // The upright source is H.264 at qp 0 in yuv444p, so its grey pixels stay exact before the
    // second step only rewrites the container.
    const QString upright =
        fixtures::mediaFixture({QStringLiteral("grey-upright-h264"),
                                QStringLiteral("mp4"),
                                {"-f", "lavfi", "-i", "color=c=0x808080:s=320x240:r=25:d=1", "-c:v", "libx264", "-qp",
                                 "0", "-preset", "ultrafast", "-pix_fmt", "yuv444p"}});
    // The stream is copied unchanged and only gains rotate=270 metadata, so the stored pixels
    // remain 320 x 240 while the test case expects a 240 x 320 picture when shown.
    return fixtures::mediaFixture({QStringLiteral("grey-turned"),
                                   QStringLiteral("mp4"),
                                   {"-i", upright, "-c", "copy", "-metadata:s:v:0", "rotate=270"}});
}

// A picture as rows of {red, green, blue}.
struct Picture {
    // The width is the row length that at() uses to index the flat pixel list.
    int width = 0;
    int height = 0;
    // Pixels are stored row by row, top row first, as {red, green, blue} in 0 to 255.
    QList<std::array<int, 3>> pixels;
    // Indexes row-major: in a picture 320 wide, (5, 2) is entry 2 * 320 + 5 = 645. There is no
    // bounds check beyond QList::at.
    std::array<int, 3> at(int x, int y) const { return pixels.at(y * width + x); }
    // A Picture with no pixels is what both converters return when they have nothing to give, and
    // callers test for it.
    bool isNull() const { return pixels.isEmpty(); }
};

// Reads the player's current frame and reorders each 4-byte pixel into red, green, blue. A null
// player or a negative result from Snapshot gives an empty Picture.
Picture fromSnapshot(MoviePlayerControl* player)
{
    Picture picture;
    std::vector<uint8_t> bytes;
    if (!player || player->Snapshot(&picture.width, &picture.height, &bytes) < 0)
        return {};
    // The condition i + 3 < size only admits complete 4-byte groups: with 8 bytes, i takes 0 and 4
    // and stops at 8. Alpha is dropped, which relies on the frame being opaque so premultiplied
    // and plain colour agree.
    for (size_t i = 0; i + 3 < bytes.size(); i += 4)  // premultiplied blue, green, red, alpha; opaque
        picture.pixels << std::array<int, 3>{bytes[i + 2], bytes[i + 1], bytes[i]};
    return picture;
}

// Copies one decoded frame into a Picture in the same row-major order that Picture::at reads.
Picture fromOutput(const fixtures::DecodedPictures& decoded, int frame)
{
    Picture picture;
    // A frame index past the last decoded frame yields an empty Picture, so callers can assert on
    // isNull instead of crashing.
    if (frame >= decoded.frames.size())
        return picture;
    picture.width = decoded.width;
    picture.height = decoded.height;
    for (int y = 0; y < decoded.height; ++y)
        for (int x = 0; x < decoded.width; ++x)
            picture.pixels << decoded.rgb(frame, x, y);
    return picture;
}

// Decodes the whole file on each call; the cut-out test decodes once and uses the other overload
// for every frame.
Picture fromOutput(const QString& path, int frame) { return fromOutput(fixtures::decodePictures(path), frame); }

// Grows a rectangle over every pixel the predicate accepts. The default QRect is null and uniting
// with it gives the other rectangle, so the result stays empty when nothing matches. Pixels (10,
// 5) and (12, 7) give QRect(10, 5, 3, 3), whose right() is 12 and bottom() is 7, both inclusive.
QRect boxOf(const Picture& picture, const std::function<bool(const std::array<int, 3>&)>& inside)
{
    QRect box;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (inside(picture.at(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// The thresholds admit only nearly fully covered red pixels: a half-covered edge over grey 128
// gives about (191, 64, 64) and fails on every channel, so antialiased fringes stay out of the
// boxes.
bool pureRed(const std::array<int, 3>& p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; }

// Compares each of the four edges on its own, so a box that is shifted and one that is only
// resized both fail, and the message names which comparison it was.
void expectBoxesWithin(const QRect& a, const QRect& b, int pixels, const char* what)
{
    EXPECT_NEAR(a.left(), b.left(), pixels) << what;
    EXPECT_NEAR(a.top(), b.top(), pixels) << what;
    EXPECT_NEAR(a.right(), b.right(), pixels) << what;
    EXPECT_NEAR(a.bottom(), b.bottom(), pixels) << what;
}

// Presses, drags and releases on an overlay in its own y-up points.
void dragOn(WQWaterView* view, const QPointF& from, const QPointF& to)
{
    // The overlay's points have y growing upward, so each point is flipped against the frame
    // height: with H = 300, y-up 66 becomes Qt y 234.
    const qreal H = view->frameSize().height();
    const auto send = [&](QEvent::Type type, const QPointF& up, Qt::MouseButtons buttons) {
        const QPointF qt(up.x(), H - up.y());
        QMouseEvent event(type, qt, view->mapToGlobal(qt), Qt::LeftButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &event);
    };
    // The press lands on `from`, eight moves each advance one eighth of the way with the button
    // held, the last reaching `to`, and the release reports no buttons held.
    send(QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= 8; ++i)
        send(QEvent::MouseMove, from + (to - from) * i / 8.0, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// Clicks at the widget's centre through the shared user-input helper rather than calling slots
// directly.
void click(QWidget* widget) { clickLikeUser(widget, widget->rect().center()); }

}  // namespace

// add() fills both fields; convert() reads `out` and checks the status of `entry`.
struct WatermarkEndToEnd : MainWindowFixture {
    QString out;
    SimpleDataPtr entry;

    // `source` listed with a lossless target: FFV1 in Matroska, its own size.
    void add(const QString& source, const QString& name)
    {
        // The output format is fixed to FFV1 in Matroska, and the other listed choices are removed
        // so no value set earlier stays in effect and the output keeps the source's own size.
        out = useOutputFolder();
        UserDefaults::setString(QStringLiteral("extNameSelectTitle"), QStringLiteral("mkv"));
        UserDefaults::setString(QStringLiteral("vcodecSelectTitle"), QStringLiteral("ffv1"));
        for (const char* key :
             {"resolutionSelectTitle", "framerateSelectTitle", "bitateSelectTitle", "acodecSelectTitle",
              "abitateSelectTitle", "achannelSelectTitle", "asamplerateSelectTitle"})
            UserDefaults::remove(QLatin1String(key));
        // The file goes in through the add panel, and exactly one row must result so `entry` is
        // the file under test.
        addThroughPanel({copy(source, name)});
        ASSERT_EQ(view->files->entries().size(), 1);
        entry = view->files->entries().first();
    }

    // A 64 x 48 blue picture in the test's folder; empty when it cannot be saved.
    QString bluePicture()
    {
        // ARGB32 filled with an opaque colour, so the saved PNG is fully opaque blue with no
        // transparent pixels.
        QImage blue(64, 48, QImage::Format_ARGB32);
        blue.fill(QColor(0, 0, 255));
        const QString path = folder.filePath("blue.png");
        return blue.save(path) ? path : QString();
    }

    // Returns null when the row's edit window could not be opened. The wait for visibility is not
    // checked; the watermark tab is clicked either way.
    EditVideoWindowController* openOnWatermark()
    {
        EditVideoWindowController* edit = openEditFromRow(entry);
        if (edit) {
            waitFor([&] { return edit->isVisible(); }, 2000);
            click(edit->tabs->waterItem());
        }
        return edit;
    }

    // The preview's picture on another tab, where the player draws the mark,
    // once it shows what `ready` asks for.
    Picture snapshotOnAnotherTab(EditVideoWindowController* edit, const std::function<bool(const Picture&)>& ready)
    {
        // Switching away from the watermark tab first matters because the mark is looked for in
        // the player's drawing on the other tab.
        click(edit->tabs->effecttem());
        Picture shot;
        // Polls the player's snapshot for up to 5 seconds until it is non-empty and passes
        // `ready`. On timeout the last shot is still returned after a non-fatal failure, so
        // callers may receive a picture without the mark.
        const bool shown = waitFor(
            [&] {
                shot = fromSnapshot(edit->wqPlayer());
                return !shot.isNull() && ready(shot);
            },
            5000);
        EXPECT_TRUE(shown) << "the preview never showed the mark";
        return shot;
    }

    void pressDone(EditVideoWindowController* edit)
    {
        // The QPointer clears when the window is destroyed, so the wait confirms that Done closed
        // and deleted it; the raw `edit` pointer must not be used afterwards.
        QPointer<EditVideoWindowController> guard(edit);
        click(insides::doneButton(edit));
        ASSERT_TRUE(waitFor([&] { return guard.isNull(); }, 5000));
    }

    QString convert()
    {
        // Emptying the folder first means the wait's "exactly one file" can only be met by this
        // conversion's output.
        for (const QString& file : QDir(out).entryList(QDir::Files))
            QFile::remove(QDir(out).filePath(file));
        view->convertStartButtonAction();
        // Waits up to two minutes for the batch to stop and one file to appear, then requires the
        // row's status to read "Finished".
        const bool ended = waitFor(
            [&] { return !view->batchRuns() && QDir(out).entryList(QDir::Files).size() == 1; }, 120000);
        EXPECT_TRUE(ended);
        EXPECT_EQ(entry->exportStatues(), mainText("Finished"));
        const QStringList files = QDir(out).entryList(QDir::Files);
        // Returns an empty path unless exactly one file is present, which fromOutput then turns
        // into an empty Picture.
        return files.size() == 1 ? QDir(out).filePath(files.first()) : QString();
    }

    // Text "IIII" in a chosen font, pure red, opaque, dragged into the lower
    // right quadrant of the picture.
    void placeRedText(EditVideoWindowController* edit)
    {
        // The type button must come first: the assertion checks it switched the record to Text
        // before the content is typed.
        click(edit->panels.watermark->state().textCntentTypeBtn);
        ASSERT_EQ(edit->edits.waterParam.waterType, WaterParam::Text);
        WQTextField* field = edit->panels.watermark->state().waterContentLabel;
        field->setFocus();
        // Selecting all before typing replaces whatever text the field held.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("IIII"));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(40);
        // Each answer is queued before its button is clicked, because the dialog stub answers from
        // the queue when the button opens it.
        dialogs.fontAnswers.enqueue(font);
        click(edit->panels.watermark->state().waterFontBtn);
        dialogs.colorAnswers.enqueue(QColor(255, 0, 0));
        click(edit->panels.watermark->state().waterColorBtn);
        ASSERT_EQ(edit->edits.waterParam.waterText, "IIII");
        ASSERT_EQ(edit->edits.waterParam.waterFontName, "DejaVu Sans");
        ASSERT_EQ(edit->edits.waterParam.waterFontColor, QColor(255, 0, 0));
        // The mark is moved by dragging its box's centre on the overlay, so the record's fractions
        // come from the overlay's own mouse handling.
        WQWaterView* overlay = edit->panels.watermark->state().watermarkView;
        const QRectF box = overlay->getclipRectFrame();
        const QSizeF O = overlay->frameSize();
        // In y-up points, 0.72 across and 0.22 up puts the mark right of centre and in the lower
        // half of the picture.
        dragOn(overlay, box.center(), QPointF(O.width() * 0.72, O.height() * 0.22));
        // The fractions are y-up as well: x above 0.5 means right half, and y + height below 0.5
        // means the box lies wholly in the lower half.
        const QRectF fractions = edit->edits.waterParam.waterPercentClipRect;
        EXPECT_GT(fractions.x(), 0.5);
        EXPECT_LT(fractions.y() + fractions.height(), 0.5);
    }
};

TEST_F(WatermarkEndToEnd, RedTextLandsWhereThePreviewShowsIt)
{
    // Each case names the source and the picture size the preview and output must have, which for
    // the turned stream differs from its stored size.
    struct Case {
        const char* what;
        QString source;
        QSize shown;
    };
    const Case cases[] = {
        {"320x240", greyMkv(320, 240, 0.4), {320, 240}},
        {"1920x1080", greyMkv(1920, 1080, 0.2), {1920, 1080}},
        {"stream turned to 240x320", greyTurnedMp4(), {240, 320}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the list and calling start() before each case keeps one case's row and window
        // from affecting the next.
        view->files->clear();
        start();
        add(c.source, QStringLiteral("grey.") + QFileInfo(c.source).suffix());
        EditVideoWindowController* edit = openOnWatermark();
        ASSERT_TRUE(edit);
        placeRedText(edit);
        // What the overlay shows, measured in the video's pixels.
        const QImage overlayShot = edit->panels.watermark->state().watermarkView->grab().toImage();
        QRect onOverlay;
        for (int y = 0; y < overlayShot.height(); ++y)
            for (int x = 0; x < overlayShot.width(); ++x) {
                const QColor p = overlayShot.pixelColor(x, y);
                if (p.alpha() > 200 && pureRed({p.red(), p.green(), p.blue()}))
                    onOverlay |= QRect(x, y, 1, 1);
            }
        ASSERT_FALSE(onOverlay.isEmpty());
        // Video pixels per overlay point: for example 1920 video pixels across an overlay 640
        // points wide give 3.
        const double scale = c.shown.width() / edit->panels.watermark->state().watermarkView->frameSize().width();
        const Picture preview =
            snapshotOnAnotherTab(edit, [](const Picture& p) { return !boxOf(p, pureRed).isEmpty(); });
        // The player's snapshot must already have the shown size, so for the turned stream it is
        // 240 x 320, not the stored 320 x 240.
        ASSERT_EQ(QSize(preview.width, preview.height), c.shown);
        const QRect previewBox = boxOf(preview, pureRed);
        pressDone(edit);

        const QString output = convert();
        const Picture first = fromOutput(output, 0);
        ASSERT_EQ(QSize(first.width, first.height), c.shown);
        const QRect outputBox = boxOf(first, pureRed);
        ASSERT_FALSE(outputBox.isEmpty());
        // The output's first picture and the preview must place the mark within 2 pixels on every
        // edge.
        expectBoxesWithin(outputBox, previewBox, 2, "first picture");
        // The overlay's pixels are coarser or finer than the video's: within
        // one overlay pixel and one video pixel.
        const int slack = int(std::ceil(scale)) + 1;
        EXPECT_NEAR(outputBox.left(), onOverlay.left() * scale, slack);
        // right() is inclusive, so one is added to compare exclusive edges: an overlay right edge
        // at 199 maps to (199 + 1) * 3 = 600.
        EXPECT_NEAR(outputBox.right() + 1, (onOverlay.right() + 1) * scale, slack);
        EXPECT_NEAR(outputBox.top(), onOverlay.top() * scale, slack);
        EXPECT_NEAR(outputBox.bottom() + 1, (onOverlay.bottom() + 1) * scale, slack);
        // In the output's top-down rows, a mark dragged low and right must start past the middle
        // in both directions.
        EXPECT_GT(outputBox.left(), c.shown.width() / 2);
        EXPECT_GT(outputBox.top(), c.shown.height() / 2);
        qInfo("%s: preview (%d,%d %dx%d) output (%d,%d %dx%d)", c.what, previewBox.x(), previewBox.y(),
              previewBox.width(), previewBox.height(), outputBox.x(), outputBox.y(), outputBox.width(),
              outputBox.height());
    }
}

// Full screen, closing and reopening, the watermark tab shown again: the
// preview's mark and the stored fractions stay exactly where they were.
TEST_F(WatermarkEndToEnd, FullScreenAndReopeningMoveNothing)
{
    add(greyMkv(320, 240, 0.4), QStringLiteral("grey.mkv"));
    EditVideoWindowController* edit = openOnWatermark();
    ASSERT_TRUE(edit);
    placeRedText(edit);
    // The predicate waits for any red at all, and the box of that first shot becomes the reference
    // for the later comparisons.
    const auto marked = [](const Picture& p) { return !boxOf(p, pureRed).isEmpty(); };
    const QRect placed = boxOf(snapshotOnAnotherTab(edit, marked), pureRed);
    const QRectF fractions = edit->edits.waterParam.waterPercentClipRect;
    pressDone(edit);
    // Done must hand the window's fractions to the row unchanged.
    ASSERT_EQ(entry->waterParam.waterPercentClipRect, fractions);

    // Full screen, the watermark tab and another; then closed by its close button.
    edit = openOnWatermark();
    ASSERT_TRUE(edit);
    // The windowed overlay size is kept to prove that full screen really relaid the overlay out
    // before the positions are compared.
    const QSizeF windowed = edit->panels.watermark->state().watermarkView->frameSize();
    edit->showFullScreen();
    waitFor([&] { return edit->isFullScreen(); }, 2000);
    // Pending events are handled so the full-screen layout has happened before the tab is clicked.
    QCoreApplication::processEvents();
    click(edit->tabs->waterItem());
    // The overlay's size must change while the stored fractions and the preview's box in video
    // pixels stay exactly equal.
    EXPECT_NE(edit->panels.watermark->state().watermarkView->frameSize(), windowed) << "no relayout";
    EXPECT_EQ(edit->edits.waterParam.waterPercentClipRect, fractions);
    EXPECT_EQ(boxOf(snapshotOnAnotherTab(edit, marked), pureRed), placed);
    // The window returns to normal size and is then closed without Done; the QPointer confirms it
    // is destroyed.
    edit->showNormal();
    QPointer<EditVideoWindowController> guard(edit);
    edit->close();
    ASSERT_TRUE(waitFor([&] { return guard.isNull(); }, 5000));

    // Reopened: the same again, and Done hands back the same fractions.
    edit = openOnWatermark();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->edits.waterParam.waterPercentClipRect, fractions);
    EXPECT_EQ(boxOf(snapshotOnAnotherTab(edit, marked), pureRed), placed);
    // Visiting the watermark tab and leaving it again before Done must not rewrite the fractions.
    click(edit->tabs->waterItem());
    click(edit->tabs->effecttem());
    pressDone(edit);
    EXPECT_EQ(entry->waterParam.waterPercentClipRect, fractions);
}

// A picture made larger by its corner handle, at transparency 50: the same
// rectangle and the same blend in the preview and in the output.
TEST_F(WatermarkEndToEnd, ResizedHalfTransparentPictureMatchesThePreview)
{
    add(greyMkv(320, 240, 0.4), QStringLiteral("grey.mkv"));
    const QString mark = bluePicture();
    ASSERT_FALSE(mark.isEmpty());
    EditVideoWindowController* edit = openOnWatermark();
    ASSERT_TRUE(edit);
    click(edit->panels.watermark->state().imageCntentTypeBtn);
    // The file dialog's answer is queued before the add button is clicked, and the record must
    // hold that exact path.
    dialogs.openAnswers.enqueue({mark});
    click(edit->panels.watermark->state().addWaterImageFilesBtn);
    ASSERT_EQ(edit->edits.waterParam.waterImagePath, mark);
    WQWaterView* overlay = edit->panels.watermark->state().watermarkView;
    // The frame is in the overlay's y-up points, so topLeft plus the full width and height is the
    // upper right corner.
    const QRectF before = overlay->getclipRectFrame();
    // The top right corner handle, dragged up and right.
    dragOn(overlay, before.topLeft() + QPointF(before.width(), before.height()),
           before.topLeft() + QPointF(before.width() + 90, before.height() + 60));
    const QRectF after = overlay->getclipRectFrame();
    // A drag of (90, 60) points on that handle must grow the box by exactly the drag, to within
    // 0.01.
    EXPECT_NEAR(after.width(), before.width() + 90, 0.01);
    EXPECT_NEAR(after.height(), before.height() + 60, 0.01);
    // Setting the slider programmatically must still reach the record as transparency 50.
    edit->panels.watermark->state().waterAlphSlider->setValue(50);
    ASSERT_EQ(edit->edits.waterParam.waterAlph, 50);

    // Grey 128 gives a blue-minus-red of 0 and the half blend about 191 - 64 = 127, so only the
    // mark passes.
    const auto bluish = [](const std::array<int, 3>& p) { return p[2] - p[0] > 60; };
    const Picture preview = snapshotOnAnotherTab(edit, [&](const Picture& p) { return !boxOf(p, bluish).isEmpty(); });
    const QRect previewBox = boxOf(preview, bluish);
    pressDone(edit);
    const Picture first = fromOutput(convert(), 0);
    ASSERT_FALSE(first.isNull());
    const QRect outputBox = boxOf(first, bluish);
    // The rectangles in preview and output must agree to one pixel on every edge.
    expectBoxesWithin(outputBox, previewBox, 1, "rectangle");
    // The box's fractions of the picture, as the record truncates them.
    const QRectF f = entry->waterParam.waterPercentClipRect;
    // The expected columns truncate fraction times 320 as the record does: a fraction of 0.6 gives
    // column 192.
    EXPECT_NEAR(outputBox.left(), int(f.x() * 320), 1);
    EXPECT_NEAR(outputBox.right() + 1, int((f.x() + f.width()) * 320), 1);
    // The same pixel, the preview box's centre, is sampled in both pictures, and each channel must
    // agree within 3.
    const std::array<int, 3> shown = preview.at(previewBox.center().x(), previewBox.center().y());
    const std::array<int, 3> written = first.at(previewBox.center().x(), previewBox.center().y());
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(written[i], shown[i], 3) << i;
    qInfo("picture: preview (%d,%d %dx%d) rgb %d,%d,%d; output (%d,%d %dx%d) rgb %d,%d,%d", previewBox.x(),
          previewBox.y(), previewBox.width(), previewBox.height(), shown[0], shown[1], shown[2], outputBox.x(),
          outputBox.y(), outputBox.width(), outputBox.height(), written[0], written[1], written[2]);
    // Half of the grey and half of the blue.
    EXPECT_NEAR(written[0], 64, 6);
    EXPECT_NEAR(written[2], 191, 6);
}

// Image type chosen, no picture: the file converts, "Finished", unmarked.
TEST_F(WatermarkEndToEnd, ImageTypeWithoutAPictureConvertsWithNoMark)
{
    add(greyMkv(320, 240, 0.4), QStringLiteral("grey.mkv"));
    EditVideoWindowController* edit = openOnWatermark();
    ASSERT_TRUE(edit);
    click(edit->panels.watermark->state().imageCntentTypeBtn);
    // Choosing Image without opening any picture leaves the record at Image type with no file.
    ASSERT_EQ(edit->edits.waterParam.waterType, WaterParam::Image);
    pressDone(edit);
    const Picture first = fromOutput(convert(), 0);
    ASSERT_FALSE(first.isNull());
    // A pixel counts as marked when red or blue is more than 3 from 128; green is not checked, and
    // an empty box means the first picture is grey.
    const QRect notGrey =
        boxOf(first, [](const std::array<int, 3>& p) { return std::abs(p[0] - 128) > 3 || std::abs(p[2] - 128) > 3; });
    EXPECT_TRUE(notGrey.isEmpty()) << notGrey.x() << "," << notGrey.y();
}

// A text mark on a file whose middle second is cut out: both parts carry it,
// so every picture of the joined output does.
TEST_F(WatermarkEndToEnd, CutOutKeepsTheMarkOnEveryPicture)
{
    add(greyMkv(320, 240, 3), QStringLiteral("grey.mkv"));
    EditVideoWindowController* edit = openOnWatermark();
    ASSERT_TRUE(edit);
    placeRedText(edit);
    click(edit->tabs->trimItem());
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so the signal
    // is emitted by hand to run the panel's handler.
    edit->panels.trim->state().preferenceBtn->setCurrentIndex(1);
    emit edit->panels.trim->state().preferenceBtn->activated(1);
    // Typing after selectAll replaces each field's seconds: stop becomes 02 and then start 01.
    for (auto [field, text] : {std::pair{edit->panels.trim->state().stop.second, "02"},
                               std::pair{edit->panels.trim->state().start.second, "01"}}) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QString::fromLatin1(text));
    }
    edit->panels.trim->state().start.second->clearFocus();
    pressDone(edit);
    ASSERT_TRUE(entry->isTrimFanxuan);
    // The cut bounds are stored in microseconds: second 1 is 1000000 and second 2 is 2000000.
    ASSERT_EQ(entry->cutTimeRange_start, 1000000);
    ASSERT_EQ(entry->cutTimeRange_stop, 2000000);

    const QString output = convert();
    const fixtures::DecodedPictures decoded = fixtures::decodePictures(output);
    // 3 seconds at 25 pictures a second are 75 pictures; cutting one second removes 25, leaving
    // about 50.
    EXPECT_NEAR(decoded.frames.size(), 50, 1);
    QRect first;
    // Every picture of the joined output must carry the mark in exactly the box of picture 0, so
    // both parts place it alike.
    for (int frame = 0; frame < decoded.frames.size(); ++frame) {
        const QRect box = boxOf(fromOutput(decoded, frame), pureRed);
        EXPECT_FALSE(box.isEmpty()) << "picture " << frame;
        if (frame == 0)
            first = box;
        EXPECT_EQ(box, first) << "picture " << frame;
    }
}

// Text at transparency 60, None, Text again: the slider and the record say
// 0, and the overlay, the preview and the output all draw the mark opaque.
TEST_F(WatermarkEndToEnd, TransparencyAfterNoneIsTheRecordsEverywhere)
{
    add(greyMkv(320, 240, 0.4), QStringLiteral("grey.mkv"));
    EditVideoWindowController* edit = openOnWatermark();
    ASSERT_TRUE(edit);
    placeRedText(edit);
    // The transparency is set to 60 first, so the later zero can only come from switching the type
    // to None and back.
    edit->panels.watermark->state().waterAlphSlider->setValue(60);
    ASSERT_EQ(edit->edits.waterParam.waterAlph, 60);
    click(edit->panels.watermark->state().noneCntentTypeBtn);
    click(edit->panels.watermark->state().textCntentTypeBtn);
    EXPECT_EQ(edit->panels.watermark->state().waterAlphSlider->value(), 0);
    EXPECT_EQ(edit->edits.waterParam.waterAlph, 0);
    EXPECT_EQ(edit->panels.watermark->state().watermarkView->waterMarkAlph(), 0);
    // The overlay draws opaque red.
    const QImage overlayShot = edit->panels.watermark->state().watermarkView->grab().toImage();
    // Counts pixels with alpha above 240, stricter than the 200 used elsewhere; more than 20 of
    // them show the overlay paints the mark opaque.
    int opaqueRed = 0;
    for (int y = 0; y < overlayShot.height(); ++y)
        for (int x = 0; x < overlayShot.width(); ++x) {
            const QColor p = overlayShot.pixelColor(x, y);
            opaqueRed += p.alpha() > 240 && pureRed({p.red(), p.green(), p.blue()});
        }
    EXPECT_GT(opaqueRed, 20) << "the overlay draws the mark half transparent";
    const QRect previewBox =
        boxOf(snapshotOnAnotherTab(edit, [](const Picture& p) { return !boxOf(p, pureRed).isEmpty(); }), pureRed);
    pressDone(edit);
    const QRect outputBox = boxOf(fromOutput(convert(), 0), pureRed);
    // pureRed rejects red blended with grey, so a non-empty box already means the output drew the
    // mark opaque.
    ASSERT_FALSE(outputBox.isEmpty()) << "the output's mark is not opaque red";
    expectBoxesWithin(outputBox, previewBox, 2, "opaque mark");
}

// Choosing a type again keeps the box where it stood: a picture at the
// box's origin (centred only on an untouched overlay), a text as wide as its
// box left in place; the output has the mark where the overlay put it.
TEST_F(WatermarkEndToEnd, ChoosingATypeAgainKeepsTheBoxWhereItStood)
{
    add(greyMkv(320, 240, 0.4), QStringLiteral("grey.mkv"));
    const QString mark = bluePicture();
    ASSERT_FALSE(mark.isEmpty());
    EditVideoWindowController* edit = openOnWatermark();
    ASSERT_TRUE(edit);
    WQWaterView* overlay = edit->panels.watermark->state().watermarkView;
    // The overlay size is read once, before any type is chosen, and all later drags and widths use
    // it.
    const QSizeF O = overlay->frameSize();
    click(edit->panels.watermark->state().imageCntentTypeBtn);
    dialogs.openAnswers.enqueue({mark});
    click(edit->panels.watermark->state().addWaterImageFilesBtn);
    // Dragging to 0.2 across and 0.25 up puts the picture in the left part of the overlay, which
    // the next check requires.
    dragOn(overlay, overlay->getclipRectFrame().center(), QPointF(O.width() * 0.2, O.height() * 0.25));
    const QRectF picturePlaced = edit->edits.waterParam.waterPercentClipRect;
    ASSERT_LT(picturePlaced.x(), 0.3);

    click(edit->panels.watermark->state().noneCntentTypeBtn);
    click(edit->panels.watermark->state().imageCntentTypeBtn);
    // None and then Image again must leave the stored rectangle exactly as placed.
    EXPECT_EQ(edit->edits.waterParam.waterPercentClipRect, picturePlaced) << "Image after None";

    click(edit->panels.watermark->state().textCntentTypeBtn);
    dragOn(overlay, overlay->getclipRectFrame().center(), QPointF(O.width() * 0.4, O.height() * 0.6));
    const QRectF textPlaced = edit->edits.waterParam.waterPercentClipRect;
    click(edit->panels.watermark->state().noneCntentTypeBtn);
    click(edit->panels.watermark->state().textCntentTypeBtn);
    EXPECT_EQ(edit->edits.waterParam.waterPercentClipRect, textPlaced) << "Text after None";

    // The picture at the text's origin, at its own size.
    click(edit->panels.watermark->state().imageCntentTypeBtn);
    // Switching from text to picture keeps the text's origin but takes the picture's 64-pixel
    // width in overlay points.
    const QRectF f = edit->edits.waterParam.waterPercentClipRect;
    EXPECT_NEAR(f.x(), textPlaced.x(), 1e-6);
    EXPECT_NEAR(f.y(), textPlaced.y(), 1e-6);
    EXPECT_NEAR(f.width() * O.width(), 64, 0.01);

    const auto bluish = [](const std::array<int, 3>& p) { return p[2] - p[0] > 60; };
    const QRect previewBox =
        boxOf(snapshotOnAnotherTab(edit, [&](const Picture& p) { return !boxOf(p, bluish).isEmpty(); }), bluish);
    pressDone(edit);
    const QRect outputBox = boxOf(fromOutput(convert(), 0), bluish);
    ASSERT_FALSE(outputBox.isEmpty());
    expectBoxesWithin(outputBox, previewBox, 1, "picture");
    // Fractions are y-up, so the top row is (1 - y - height) * 240: for y 0.3 and height 0.2 that
    // is row 120.
    EXPECT_NEAR(outputBox.left(), int(f.x() * 320), 1);
    EXPECT_NEAR(outputBox.top(), int((1 - f.y() - f.height()) * 240), 1);
}

// DejaVu Sans Bold 48 chosen in the font dialog: the overlay, the preview
// and the output draw the bold face, whose strokes are far wider than the
// regular face's at the same size.
TEST_F(WatermarkEndToEnd, ABoldFaceIsBoldInTheOverlayThePreviewAndTheOutput)
{
    // The ink of the widest row of a red text: its pixels over the four strokes of "IIII".
    const auto strokeOf = [](const Picture& picture) {
        // Counts the red pixels in each row and keeps the largest count; dividing by the four
        // strokes of "IIII" gives the mean stroke width in pixels.
        int widest = 0;
        for (int y = 0; y < picture.height; ++y) {
            int row = 0;
            for (int x = 0; x < picture.width; ++x)
                row += pureRed(picture.at(x, y));
            widest = std::max(widest, row);
        }
        return widest / 4.0;
    };
    // Applies the same measure to the overlay's grab, counting only red pixels with alpha above
    // 200.
    const auto overlayStroke = [](WQWaterView* view) {
        const QImage shot = view->grab().toImage();
        int widest = 0;
        for (int y = 0; y < shot.height(); ++y) {
            int row = 0;
            for (int x = 0; x < shot.width(); ++x) {
                const QColor p = shot.pixelColor(x, y);
                row += p.alpha() > 200 && pureRed({p.red(), p.green(), p.blue()});
            }
            widest = std::max(widest, row);
        }
        return widest / 4.0;
    };
    struct Seen {
        double overlay = 0, preview = 0, output = 0;
    };
    // Each run starts from an empty list and a fresh 640 x 480 file and places the 40-point text
    // first; only then is the font changed to the given 48-point style.
    const auto run = [&](const char* style) {
        Seen seen;
        view->files->clear();
        start();
        add(greyMkv(640, 480, 0.4), QStringLiteral("grey.mkv"));
        EditVideoWindowController* edit = openOnWatermark();
        EXPECT_TRUE(edit);
        if (!edit)
            return seen;
        placeRedText(edit);
        QFont face(QStringLiteral("DejaVu Sans"));
        face.setStyleName(QString::fromLatin1(style));
        face.setPointSize(48);
        dialogs.fontAnswers.enqueue(face);
        click(edit->panels.watermark->state().waterFontBtn);
        // The expected name drops " Book": "DejaVu Sans Book" must be stored as "DejaVu Sans",
        // while "DejaVu Sans Bold" keeps its style.
        EXPECT_EQ(edit->edits.waterParam.waterFontName,
                  QStringLiteral("DejaVu Sans %1").arg(QLatin1String(style)).remove(QStringLiteral(" Book")));
        // Pending events are handled so the overlay's grab shows the new font.
        QCoreApplication::processEvents();
        seen.overlay = overlayStroke(edit->panels.watermark->state().watermarkView);
        seen.preview =
            strokeOf(snapshotOnAnotherTab(edit, [](const Picture& p) { return !boxOf(p, pureRed).isEmpty(); }));
        pressDone(edit);
        seen.output = strokeOf(fromOutput(convert(), 0));
        return seen;
    };
    const Seen regular = run("Book");
    const Seen bold = run("Bold");
    qInfo("stroke pixels: regular overlay %.1f preview %.1f output %.1f; bold overlay %.1f preview %.1f output %.1f",
          regular.overlay, regular.preview, regular.output, bold.overlay, bold.preview, bold.output);
    // A zero regular width would make every ratio test below pass trivially, so it stops the test
    // first.
    ASSERT_GT(regular.output, 0);
    // The bold face must be more than 1.4 times as thick as the regular one in the overlay, the
    // preview and the output alike.
    EXPECT_GT(bold.overlay, regular.overlay * 1.4);
    EXPECT_GT(bold.preview, regular.preview * 1.4);
    EXPECT_GT(bold.output, regular.output * 1.4);
    // The output's bold strokes must match the preview's to within one pixel.
    EXPECT_NEAR(bold.output, bold.preview, 1);
}

// Pictures of the watermark tab with a text and with a picture, for a look
// (gallery/edit-window-watermark-<kind>.png beside the test executable),
// among them a text in a bold face.
TEST_F(WatermarkEndToEnd, ScreenshotsOfTheWatermarkTab)
{
    add(fixtures::h264AacMp4(), QStringLiteral("film.mp4"));
    // The pictures go in a gallery folder beside the test executable, created if missing.
    const QString gallery = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
    QDir().mkpath(gallery);
    const auto shoot = [&](EditVideoWindowController* edit, const char* kind) {
        QElapsedTimer clock;
        clock.start();
        // Waits until 300 ms have passed, up to 1 second, before grabbing the window.
        waitFor([&] { return clock.elapsed() > 300; }, 1000);
        const QImage shot = edit->grab().toImage();
        // The whole edit window is grabbed and expected to be 1252 x 644; each kind is saved under
        // its own name.
        EXPECT_EQ(shot.size(), QSize(1252, 644));
        EXPECT_TRUE(shot.save(gallery + QStringLiteral("/edit-window-watermark-%1.png").arg(kind)));
    };
    EditVideoWindowController* edit = openOnWatermark();
    ASSERT_TRUE(edit);
    placeRedText(edit);
    shoot(edit, "text");
    // A word in DejaVu Sans Bold 48.
    WQTextField* field = edit->panels.watermark->state().waterContentLabel;
    field->setFocus();
    field->selectAll();
    // Selecting all first replaces "IIII" with the new text before the bold font is chosen.
    QTest::keyClicks(field, QStringLiteral("Bold mark"));
    QFont bold(QStringLiteral("DejaVu Sans"));
    bold.setStyleName(QStringLiteral("Bold"));
    bold.setPointSize(48);
    dialogs.fontAnswers.enqueue(bold);
    click(edit->panels.watermark->state().waterFontBtn);
    EXPECT_EQ(edit->edits.waterParam.waterFontName, "DejaVu Sans Bold");
    shoot(edit, "text-bold");
    // An opaque 120 x 60 picture filled with (255, 200, 0) is saved in the test's folder to be
    // opened as the image mark.
    QImage mark(120, 60, QImage::Format_ARGB32);
    mark.fill(QColor(255, 200, 0));
    const QString path = folder.filePath("mark.png");
    ASSERT_TRUE(mark.save(path));
    click(edit->panels.watermark->state().imageCntentTypeBtn);
    dialogs.openAnswers.enqueue({path});
    click(edit->panels.watermark->state().addWaterImageFilesBtn);
    // The picture's transparency is set to 30 before its watermark tab and then its preview are
    // shot.
    edit->panels.watermark->state().waterAlphSlider->setValue(30);
    shoot(edit, "image");
    click(edit->tabs->effecttem());
    shoot(edit, "image-in-the-preview");
    pressDone(edit);
}
