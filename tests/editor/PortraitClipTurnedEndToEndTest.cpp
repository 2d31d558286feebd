// A phone clip (coded landscape, a quarter turn in its header: shown
// portrait) turned once more in the edit window, so that it shows landscape,
// then given a landscape frame size in the advanced settings: through the
// real windows and the real engine it comes out at that size, filled by the
// picture the right way up, and the row's Target column says so. ffprobe and
// the ffmpeg command judge the output.
#include "app/SettingWindowController.h"
#include "common/QtPrinters.h"
#include "editor/ThroughMainWindow.h"

#include <QLabel>
#include <QTransform>
#include <cstdlib>

namespace {

// 320x180 coded: red top left, green top right, blue bottom left, white
// bottom right; shown turned a quarter (180x320), as a phone held upright writes it.
QString phoneClip()
{
    const QString coded = fixtures::mediaFixture(
        {QStringLiteral("quadrants-320x180"),
         QStringLiteral("mp4"),
         {"-f", "lavfi", "-i",
          "color=c=red:s=160x90:r=25:d=0.4[a];color=c=lime:s=160x90:r=25:d=0.4[b];"
          "color=c=blue:s=160x90:r=25:d=0.4[c];color=c=white:s=160x90:r=25:d=0.4[d];"
          "[a][b]hstack[top];[c][d]hstack[bottom];[top][bottom]vstack",
          "-c:v", "libx264", "-qp", "0", "-preset", "ultrafast", "-pix_fmt", "yuv420p"}});
    return fixtures::mediaFixture({QStringLiteral("quadrants-320x180-phone"),
                                   QStringLiteral("mp4"),
                                   {"-i", coded, "-c", "copy", "-metadata:s:v:0", "rotate=90"}});
}

// The colours at the centres of a picture's four quarters, row by row: "RG/BW".
QString quarters(const QImage& picture)
{
    const auto letter = [](QRgb p) {
        const auto near = [](int v, int want) { return std::abs(v - want) <= 48; };
        const int r = qRed(p), g = qGreen(p), b = qBlue(p);
        if (near(r, 255) && near(g, 0) && near(b, 0))
            return 'R';
        if (near(r, 0) && near(g, 255) && near(b, 0))
            return 'G';
        if (near(r, 0) && near(g, 0) && near(b, 255))
            return 'B';
        if (near(r, 255) && near(g, 255) && near(b, 255))
            return 'W';
        return '?';
    };
    const int w = picture.width();
    const int h = picture.height();
    QString text;
    text += QLatin1Char(letter(picture.pixel(w / 4, h / 4)));
    text += QLatin1Char(letter(picture.pixel(3 * w / 4, h / 4)));
    text += QLatin1Char('/');
    text += QLatin1Char(letter(picture.pixel(w / 4, 3 * h / 4)));
    text += QLatin1Char(letter(picture.pixel(3 * w / 4, 3 * h / 4)));
    return text;
}

void click(QWidget* widget)
{
    clickLikeUser(widget, widget->rect().center());
    QCoreApplication::processEvents();
}

}  // namespace

struct PortraitClipTurned : throughmain::Fixture {
    // Opens the advanced settings by the chosen preset's gear and picks `size`.
    bool chooseFrameSize(const QString& size)
    {
        bool picked = false;
        const bool opened = useAdvancedSettings(
            [&](SettingWindowController* dialog) { picked = chooseFromList(dialog->popUp(2), size); });
        return opened && picked;
    }
};

TEST_F(PortraitClipTurned, LandscapeSizeFilledTheRightWayUp)
{
    const QString source = phoneClip();
    ASSERT_FALSE(source.isEmpty());
    addThroughPanel({copy(source, QStringLiteral("phone.mp4"))});
    ASSERT_EQ(view->files->entries().size(), 1);
    const SimpleDataPtr entry = view->files->entries().first();
    ASSERT_EQ(QSize(entry->sourceData.width, entry->sourceData.height), QSize(180, 320));
    choosePreset(QStringLiteral("Video"), QStringLiteral("mp4(H.264)"));

    EditVideoWindowController* edit = openEditFromRow(entry);
    ASSERT_TRUE(edit);
    click(edit->tabs->rotateItem());
    click(edit->panels.rotate->state().right_ratioBtn);
    pressDone(edit);
    ASSERT_EQ(std::abs(entry->convertRateAngle), 90);

    ASSERT_TRUE(chooseFrameSize(QStringLiteral("640x360")));
    CustomTableCellView* row = insides::shownRow(view, entry);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->targetLabels().resolution->text(), "640*360");
    throughmain::saveToGallery(controller->window(), QStringLiteral("main-window-portrait-clip-laid-down"));

    const QStringList outputs = convertAll();
    ASSERT_EQ(outputs.size(), 1);
    const ProbedMedia probed = ffprobe(outputs[0]);
    ASSERT_TRUE(probed.video());
    EXPECT_EQ(QSize(probed.video()->width, probed.video()->height), QSize(640, 360));
    EXPECT_EQ(probed.video()->rotation, 0);
    // The clip as the ffmpeg command shows it (its header's turn applied),
    // turned as the user turned it.
    const QString shownPath = folder.filePath(QStringLiteral("shown.png"));
    ASSERT_TRUE(fixtures::runFfmpeg({"-i", source, "-frames:v", "1", shownPath}));
    const QImage shown(shownPath);
    ASSERT_EQ(shown.size(), QSize(180, 320));
    const QImage expected = shown.transformed(QTransform().rotate(entry->convertRateAngle));
    EXPECT_EQ(quarters(throughmain::ffmpegPicture(outputs[0], 0)), quarters(expected));
}
