// A recording whose pixels are not square (720x576 shown 16:9), turned a
// quarter and cropped in the edit window, converted through the real main
// window with no frame size chosen: the output shows what the crop box
// showed on the preview, the whole frame filled (the ffmpeg command's
// cropdetect finds no bars), in the shape of the box (ffprobe's display
// aspect), as the row's Target column says.
#include "app/CustomTableCellView.h"
#include "common/QtPrinters.h"
#include "editor/ThroughMainWindow.h"

#include <QLabel>

namespace {

// 720x576 FFV1 with pixels 64:45 wide (shown 1024x576), 0.4 s of the test pattern.
QString wideSd()
{
    return fixtures::mediaFixture({QStringLiteral("pal-wide-ffv1"),
                                   QStringLiteral("mkv"),
                                   {"-f", "lavfi", "-i", "testsrc2=s=720x576:r=25:d=0.4", "-vf", "setsar=64/45",
                                    "-pix_fmt", "yuv420p", "-c:v", "ffv1"}});
}

double ratioOf(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    return parts.size() == 2 && parts[1].toDouble() > 0 ? parts[0].toDouble() / parts[1].toDouble() : 0;
}

void click(QWidget* widget)
{
    clickLikeUser(widget, widget->rect().center());
    QCoreApplication::processEvents();
}

}  // namespace

struct AnamorphicCrop : throughmain::Fixture {};

TEST_F(AnamorphicCrop, OutputShowsWhatTheCropBoxShowed)
{
    addLossless(wideSd(), {QStringLiteral("wide.mkv")});
    ASSERT_EQ(view->files->entries().size(), 1);
    const SimpleDataPtr entry = view->files->entries().first();

    EditVideoWindowController* edit = openEditFromRow(entry);
    ASSERT_TRUE(edit);
    click(edit->tabs->rotateItem());
    click(edit->panels.rotate->state().right_ratioBtn);
    click(edit->tabs->cropItem());
    // Pixels of the turned picture (576 x 720 stored, shown 405 x 720).
    typeLikeUser(edit->panels.crop->state().cropWidthField, QStringLiteral("400"));
    typeLikeUser(edit->panels.crop->state().cropHeightField, QStringLiteral("300"));
    typeLikeUser(edit->panels.crop->state().cropLeftField, QStringLiteral("100"));
    typeLikeUser(edit->panels.crop->state().cropTopField, QStringLiteral("200"));
    const RECT& m = edit->edits.convertCropSize;
    ASSERT_EQ(QList<int32_t>({m.left, m.top, m.right, m.bottom}), QList<int32_t>({100, 200, 76, 220}));

    // What the crop box holds on the preview: the player's picture (shown
    // shape) cut by the crop's fractions of the turned picture.
    QImage shown;
    ASSERT_TRUE(waitFor([&] { return !(shown = throughmain::snapshot(edit)).isNull(); }, 5000));
    const QSizeF V = insides::videoSize(edit);
    const QRectF c = edit->edits.clipRect;  // y-up
    const QRect box =
        QRectF(c.x() / V.width() * shown.width(), (V.height() - c.y() - c.height()) / V.height() * shown.height(),
               c.width() / V.width() * shown.width(), c.height() / V.height() * shown.height())
            .toRect();
    const QImage inBox = shown.copy(box);
    pressDone(edit);

    EXPECT_EQ(insides::shownRow(view, entry)->targetLabels().resolution->text(), "400*300");
    const QStringList outputs = convertAll();
    ASSERT_EQ(outputs.size(), 1);
    const ProbedMedia probed = ffprobe(outputs[0]);
    ASSERT_TRUE(probed.video());
    EXPECT_EQ(QSize(probed.video()->width, probed.video()->height), QSize(400, 300));
    const QString aspect = probed.video()->raw.value("display_aspect_ratio").toString();
    EXPECT_EQ(aspect, QStringLiteral("15:16"));
    EXPECT_NEAR(ratioOf(aspect), double(inBox.width()) / inBox.height(), 0.01);
    EXPECT_EQ(fixtures::detectedCrop(outputs[0]), QStringLiteral("400:300:0:0"));

    // The output as a viewer sees it (its pixels stretched by their aspect)
    // against the box, both at a quarter of the box's size.
    const QImage written = throughmain::ffmpegPicture(outputs[0], 0);
    ASSERT_FALSE(written.isNull());
    const QSize small = inBox.size() / 4;
    const auto reduced = [&](const QImage& picture) {
        return picture.convertToFormat(QImage::Format_RGB32)
            .scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    EXPECT_GE(psnr(reduced(written), reduced(inBox)), 30.0);
}
