// Recordings whose pixels are not square (standard-definition 16:9 and 4:3),
// converted through the real main window with the frame size kept: by the
// preset's own size, or by "Keep original" in the advanced settings. The
// whole frame holds the whole picture (the ffmpeg command's cropdetect finds
// no bars) and the output is shown as its source was (ffprobe's display
// aspect); the row's Target column gives the frame's size in pixels. A size
// chosen is filled with square pixels, the picture fitted inside it.
#include "app/MainWindowFixture.h"
#include "app/SettingWindowController.h"
#include "common/MediaFixtures.h"
#include "common/QtPrinters.h"
#include "common/UserInput.h"
#include "common/Wait.h"
#include "controls/ZQButton.h"
#include "foundation/MainStrings.h"

#include <QFileInfo>
#include <QLabel>

namespace {

using fixtures::anamorphic;

QString mpeg2(const QString& size, const QString& sar) { return fixtures::anamorphicMpeg2(size, sar); }

QString displayAspect(const ProbedStream& video) { return video.raw.value("display_aspect_ratio").toString(); }

enum class Size { Preset, KeepOriginal, Chosen };

struct Case {
    const char* label;
    QString (*source)();
    const char* preset;
    Size size;
    const char* chosen;  // with Size::Chosen
    QSize written;
    const char* aspect;  // the output's display aspect
    const char* crop;    // what cropdetect finds
    const char* target;  // the row's Target column
};

}  // namespace

struct AnamorphicSources : MainWindowFixture {
    // Picks `item` in the frame-size list of the advanced settings, opened by
    // the chosen preset's gear as a user does.
    void chooseInAdvancedSettings(const QString& item)
    {
        bool picked = false;
        ASSERT_TRUE(useAdvancedSettings(
            [&](SettingWindowController* dialog) { picked = chooseFromList(dialog->popUp(2), item); }));
        ASSERT_TRUE(picked) << qPrintable(item);
    }
};

TEST_F(AnamorphicSources, ShownAsTheSourceWas)
{
    const Case cases[] = {
        {"MPEG-2 PAL 16:9",
         [] { return mpeg2("720x576", "64/45"); },
         "mpg(MPEG-2)",
         Size::Preset,
         nullptr,
         {720, 576},
         "16:9",
         "720:576:0:0",
         "720*576"},
        {"MPEG-2 PAL 4:3, Keep original",
         [] { return mpeg2("720x576", "16/15"); },
         "mpg(MPEG-2)",
         Size::KeepOriginal,
         nullptr,
         {720, 576},
         "4:3",
         "720:576:0:0",
         "720*576"},
        {"MPEG-2 NTSC 16:9 to H.264",
         [] { return mpeg2("720x480", "32/27"); },
         "mp4(H.264)",
         Size::Preset,
         nullptr,
         {720, 480},
         "16:9",
         "720:480:0:0",
         "720*480"},
        {"MPEG-4 AVI 16:9",
         [] {
             return anamorphic("avi", "720x576", "64/45", {"-c:v", "mpeg4", "-q:v", "3"});
         },
         "avi(MPEG-4)",
         Size::Preset,
         nullptr,
         {720, 576},
         "16:9",
         "720:576:0:0",
         "720*576"},
        {"H.264 MP4 16:9, Keep original",
         [] {
             return anamorphic("mp4", "720x576", "64/45", {"-c:v", "libx264", "-preset", "ultrafast"});
         },
         "mp4(H.264)",
         Size::KeepOriginal,
         nullptr,
         {720, 576},
         "16:9",
         "720:576:0:0",
         "720*576"},
        {"H.264 MKV NTSC 16:9",
         [] {
             return anamorphic("mkv", "720x480", "32/27", {"-c:v", "libx264", "-preset", "ultrafast"});
         },
         "mkv(H.264)",
         Size::Preset,
         nullptr,
         {720, 480},
         "16:9",
         "720:480:0:0",
         "720*480"},
        // WebM is no accepted input: VP9 comes in Matroska, and goes out in WebM.
        {"VP9 16:9",
         [] {
             return anamorphic("mkv", "720x576", "64/45", {"-c:v", "libvpx-vp9", "-deadline", "realtime"});
         },
         "webm(VP9)",
         Size::Preset,
         nullptr,
         {720, 576},
         "16:9",
         "720:576:0:0",
         "720*576"},
        {"MOV 4:3, Keep original",
         [] {
             return anamorphic("mov", "720x576", "16/15", {"-c:v", "libx264", "-preset", "ultrafast"});
         },
         "mov(H.264)",
         Size::KeepOriginal,
         nullptr,
         {720, 576},
         "4:3",
         "720:576:0:0",
         "720*576"},
        // A size chosen: square pixels, the picture fitted inside it.
        {"MPEG-2 PAL 16:9 into 640x360",
         [] { return mpeg2("720x576", "64/45"); },
         "mp4(H.264)",
         Size::Chosen,
         "640x360",
         {640, 360},
         "16:9",
         "640:360:0:0",
         "640*360"},
        {"MOV 4:3 into 1280x720",
         [] {
             return anamorphic("mov", "720x576", "16/15", {"-c:v", "libx264", "-preset", "ultrafast"});
         },
         "mp4(H.264)",
         Size::Chosen,
         "1280x720",
         {1280, 720},
         "16:9",
         "960:720:160:0",
         "1280*720"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString source = c.source();
        ASSERT_FALSE(source.isEmpty());
        // The pattern itself has no black edge for cropdetect to take for a bar.
        const ProbedMedia probed = ffprobe(source);
        ASSERT_TRUE(probed.video());
        ASSERT_EQ(fixtures::detectedCrop(source),
                  QStringLiteral("%1:%2:0:0").arg(probed.video()->width).arg(probed.video()->height));
        start();
        useOutputFolder();
        addThroughPanel({copy(source, QStringLiteral("recording.") + QFileInfo(source).suffix())});
        ASSERT_EQ(view->files->entries().size(), 1);
        const SimpleDataPtr entry = view->files->entries().first();
        choosePreset(QStringLiteral("Video"), QString::fromLatin1(c.preset));
        if (c.size == Size::KeepOriginal)
            chooseInAdvancedSettings(mainText("Keep_Origen"));
        else if (c.size == Size::Chosen)
            chooseInAdvancedSettings(QString::fromLatin1(c.chosen));
        EXPECT_EQ(insides::shownRow(view, entry)->targetLabels().resolution->text(), QString::fromLatin1(c.target));
        if (&c == cases) {
            const QString gallery = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
            QDir().mkpath(gallery);
            EXPECT_TRUE(controller->window()->grab().save(gallery + QStringLiteral("/filelist-anamorphic.png")));
        }

        clickLikeUser(view->bottomBar->state()._convertStartBtn, QPoint(20, 10));
        ASSERT_TRUE(waitFor([&] { return !view->batchRuns(); }, 60000));
        ASSERT_EQ(entry->exportStatues(), mainText("Finished"));
        const ProbedMedia written = ffprobe(entry->exportPath);
        ASSERT_TRUE(written.ok && written.video());
        EXPECT_EQ(QSize(written.video()->width, written.video()->height), c.written);
        EXPECT_EQ(displayAspect(*written.video()), QString::fromLatin1(c.aspect));
        EXPECT_EQ(fixtures::detectedCrop(entry->exportPath), QString::fromLatin1(c.crop));
    }
}

// The row's thumbnail is drawn in the shape the picture is shown in (the
// display aspect ffprobe reads), the whole of it: no bars, not squashed.
TEST_F(AnamorphicSources, RowThumbnailHasTheShownShape)
{
    const struct {
        const char* label;
        QString source;
    } cases[] = {
        {"MPEG-2 PAL 16:9", mpeg2("720x576", "64/45")},
        {"MPEG-2 PAL 4:3", mpeg2("720x576", "16/15")},
        {"MPEG-2 NTSC 16:9", mpeg2("720x480", "32/27")},
        {"H.264 MP4 16:9", anamorphic("mp4", "720x576", "64/45", {"-c:v", "libx264", "-preset", "ultrafast"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_FALSE(c.source.isEmpty());
        const ProbedMedia probed = ffprobe(c.source);
        ASSERT_TRUE(probed.video());
        const QStringList aspect = displayAspect(*probed.video()).split(':');
        ASSERT_EQ(aspect.size(), 2);
        const double shown = aspect[0].toDouble() / aspect[1].toDouble();
        addThroughPanel({copy(c.source, QStringLiteral("recording.") + QFileInfo(c.source).suffix())});
        ASSERT_EQ(view->files->entries().size(), 1);
        const QImage thumbnail = view->files->entries().first()->thumbImage;
        ASSERT_FALSE(thumbnail.isNull());
        EXPECT_EQ(thumbnail.height(), 180);
        EXPECT_NEAR(double(thumbnail.width()) / thumbnail.height(), shown, 1.0 / thumbnail.height());
        // The pattern reaches every edge: no black bars.
        for (const int y : {0, thumbnail.height() - 1}) {
            int lit = 0;
            for (int x = 0; x < thumbnail.width(); ++x)
                lit += qGray(thumbnail.pixel(x, y)) > 24 ? 1 : 0;
            EXPECT_GT(lit, thumbnail.width() / 2) << "row " << y;
        }
        view->deleteEntry(view->files->entries().first());
    }
}

// The Target column gives the written frame as "%ld*%ld", pixels square or
// not, and its labels keep their places: a 16:9 recording of 720 x 576 and
// a square-pixel clip show their sizes at the same frames.
TEST_F(AnamorphicSources, TargetColumnGivesTheFrameInItsPlace)
{
    addThroughPanel({copy(mpeg2("720x576", "64/45"), "wide.mpg"), copy(fixtures::h264AacMp4(), "square.mp4")});
    ASSERT_EQ(view->files->entries().size(), 2);
    choosePreset(QStringLiteral("Video"), QStringLiteral("mpg(MPEG-2)"));  // the frame size kept
    const char* sizes[] = {"720*576", "320*240"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(sizes[i]);
        CustomTableCellView* row = insides::shownRow(view, view->files->entries().at(i));
        ASSERT_TRUE(row);
        const int pi = row->contentBackImageView()->width();
        const CustomTableCellView::ColumnLabels target = row->targetLabels();
        EXPECT_EQ(target.resolution->text(), QString::fromLatin1(sizes[i]));
        EXPECT_EQ(target.extension->geometry().x(), pi - 310);
        EXPECT_EQ(target.resolution->geometry().x(), pi - 240);
        EXPECT_EQ(target.resolution->width(), 100);
        EXPECT_EQ(target.timeLength->geometry().x(), pi - 150);
    }
}
