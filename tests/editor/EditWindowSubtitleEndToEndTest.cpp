// The subtitle tool through the real main window, the real player and the
// real engine, with a font folder holding one fixture font: a cue "IIII"
// loaded in the window, coloured pure green and placed half-way down, shows
// in the lossless output where the preview showed it, and not after the
// cue; reopening the window brings the file, the position and the colour
// back; an ASS file keeps its own yellow style.
#include "editor/ColorWell.h"
#include "editor/ThroughMainWindow.h"
#include "editor/ValueSlider.h"
#include "foundation/FontFolder.h"

#include <QComboBox>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

using namespace throughmain;

// 320x240 dark grey at 25 pictures a second with a tone, FFV1, 5 s.
QString darkFiveSecondsMkv()
{
    // The source is generated from two lavfi inputs, a solid 0x303030 colour and a 440 Hz sine, so
    // every picture is uniform dark grey. Any green or yellow pixel found later can only come from
    // the subtitle, and FFV1 keeps the output lossless.
    return fixtures::mediaFixture({QStringLiteral("dark-five-seconds"),
                                   QStringLiteral("mkv"),
                                   {"-f", "lavfi", "-i", "color=c=0x303030:s=320x240:r=25:d=5", "-f", "lavfi", "-i",
                                    "sine=frequency=440:sample_rate=44100:duration=5", "-pix_fmt", "yuv420p", "-c:v",
                                    "ffv1", "-c:a", "aac", "-t", "5"}});
}

// The smallest rectangle holding every pixel that `is` picks; null when none does.
QRect boxOf(const QImage& picture, const std::function<bool(QRgb)>& is)
{
    // The box starts null and grows by 1x1 unions only where `is` accepts a pixel. A picture with
    // no match therefore returns a null rect, which the tests read as nothing shown.
    QRect box;
    // Converting to RGB32 lets every scan line be read as QRgb words, whatever format the snapshot
    // or the decoded frame came in.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (is(row[x]))
                box |= QRect(x, y, 1, 1);
    }
    return box;
}

// Thresholds rather than exact values allow for antialiased edges and yuv420p chroma. The grey
// background, 48 in each channel, fails green's 150 and yellow's 180, so only text passes.
bool green(QRgb c) { return qGreen(c) >= 150 && qRed(c) <= 90 && qBlue(c) <= 90; }
bool yellow(QRgb c) { return qRed(c) >= 180 && qGreen(c) >= 180 && qBlue(c) <= 90; }

// One fixture per test, holding a temporary folder for the font and the subtitle files, and the
// single entry added from the dark clip.
struct SubtitleThroughMainWindow : Fixture {
    QTemporaryDir files;
    SimpleDataPtr entry;

    void SetUp() override
    {
        Fixture::SetUp();
        // The font sits two folders below the font root. The fontPath stored after Done is checked
        // against this exact path.
        const QString font = files.filePath("fonts/fixture/FixtureSans.ttf");
        QDir().mkpath(QFileInfo(font).path());
        ASSERT_TRUE(QFile::copy("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", font));
        // Font lookup is pointed at the temporary folder before any window opens. TearDown hands
        // nullopt back so later tests see the default folder.
        setFontFolderForTesting(files.filePath("fonts"));
        // The lossless clip is added under the name dark.mkv, and exactly one entry is required,
        // because later checks read that entry's subtitleParam.
        const QList<SimpleDataPtr> entries = addLossless(darkFiveSecondsMkv(), {"dark.mkv"});
        ASSERT_EQ(entries.size(), 1);
        entry = entries[0];
    }
    void TearDown() override
    {
        Fixture::TearDown();
        setFontFolderForTesting(std::nullopt);
    }

    QString writeFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = files.filePath(name);
        QFile file(path);
        // EXPECT, not ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The main window's subtitle command (the tool has no visible tab).
    EditVideoWindowController* openSubtitles()
    {
        // The caption command is invoked with a null sender.
        view->tools->actionCaptions(nullptr);
        // Pending events are processed once, so the window the command opens exists and is shown
        // before it is looked up.
        QCoreApplication::processEvents();
        // qobject_cast gives null when there is no edit window or it is another kind. The EXPECT
        // reports that, and callers stop on ASSERT_TRUE.
        auto* edit = qobject_cast<EditVideoWindowController*>(view->windows->_editWindow.data());
        EXPECT_TRUE(edit && edit->panels.subtitle->captionView()->isVisible());
        return edit;
    }
    void load(EditVideoWindowController* edit, const QString& path)
    {
        // The open panel takes its answer from a queue, so the path must be queued before the item
        // that opens the panel is activated.
        dialogs.openAnswers.enqueue({path});
        QComboBox* menu = edit->panels.subtitle->state().subtitle_popUpBtn;
        // setCurrentIndex does not emit activated, which Qt sends only for user choices. The
        // signal is emitted by hand for the last item, "Load other subtitle".
        menu->setCurrentIndex(menu->count() - 1);
        emit menu->activated(menu->count() - 1);
    }
    // The preview's picture once it shows pixels that `is` picks.
    static QImage previewShowing(EditVideoWindowController* edit, const std::function<bool(QRgb)>& is)
    {
        QImage shown;
        // Rendering through the real player is asynchronous, so snapshots are polled for up to
        // 10000 ms. On timeout the last snapshot is returned and callers check it.
        waitFor(
            [&] {
                shown = snapshot(edit);
                return !shown.isNull() && !boxOf(shown, is).isNull();
            },
            10000);
        return shown;
    }
};

}  // namespace

TEST_F(SubtitleThroughMainWindow, GreenCueHalfWayDownMatchesThePreviewAndReopens)
{
    // One SRT cue from 0 to 3 s, text IIII.
    const QString cue = writeFile("cue.srt", "1\n00:00:00,000 --> 00:00:03,000\nIIII\n\n");
    EditVideoWindowController* edit = openSubtitles();
    ASSERT_TRUE(edit);
    load(edit, cue);
    // The colour answer is queued before the click that opens the colour dialog.
    dialogs.colorAnswers.enqueue(QColor(0, 255, 0));
    clickLikeUser(edit->panels.subtitle->state().colorWell, edit->panels.subtitle->state().colorWell->rect().center());
    ValueSlider* slider = edit->panels.subtitle->state().subtitleAlphSlider;
    // On the 240-row picture, slider 0.5 maps to position 120, which is 0.5 × 240.
    slider->setValue(slider->stepFor(0.5));
    EXPECT_EQ(edit->edits.subtitleParam.positon, 120);
    // On the 5 s clip, 0.2 of the length is 1 s, inside the cue.
    seekTo(edit, 0.2f);  // 1 s
    const QImage preview = previewShowing(edit, green);
    const QRect shownBox = boxOf(preview, green);
    ASSERT_FALSE(shownBox.isNull()) << "the preview shows the green cue";
    // The view follows the snapshot's picture a moment later; the gallery shows it.
    waitFor([] { return false; }, 1000);
    saveToGallery(edit, "edit-window-subtitle-in-use");
    pressDone(edit);

    const SubtitleParam& stored = entry->subtitleParam;
    EXPECT_EQ(stored.subtitlePath, cue);
    EXPECT_EQ(stored.positon, 120);
    EXPECT_EQ(stored.fontColor, QColor(0, 255, 0));
    EXPECT_EQ(stored.fontPath, files.filePath("fonts/fixture/FixtureSans.ttf"));

    const QStringList outputs = convertAll();
    ASSERT_EQ(outputs.size(), 1);
    // At 25 pictures a second, picture 25 is 1 s into the output, inside the 0–3 s cue.
    const QImage during = ffmpegPicture(outputs[0], 25);
    const QRect writtenBox = boxOf(during, green);
    ASSERT_FALSE(writtenBox.isNull()) << "the output shows the green cue at 1 s";
    // Each edge of the written box may differ from the preview's by at most 2 pixels.
    EXPECT_LE(std::abs(writtenBox.left() - shownBox.left()), 2);
    EXPECT_LE(std::abs(writtenBox.right() - shownBox.right()), 2);
    EXPECT_LE(std::abs(writtenBox.top() - shownBox.top()), 2);
    EXPECT_LE(std::abs(writtenBox.bottom() - shownBox.bottom()), 2);
    const auto text = [](const QRect& r) {
        return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    RecordProperty("previewBox", text(shownBox));
    RecordProperty("outputBox", text(writtenBox));
    // Half-way down: the line's top at 120 of 240 rows.
    EXPECT_NEAR(writtenBox.top(), 120, 12);
    // Picture 100 is 4 s in, a second after the cue ends at 3 s.
    const QImage after = ffmpegPicture(outputs[0], 100);
    ASSERT_FALSE(after.isNull());
    EXPECT_TRUE(boxOf(after, green).isNull()) << "nothing after the cue";

    // Opening again reads back what Done stored in the entry.
    edit = openSubtitles();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->panels.subtitle->state().subtitle_popUpBtn->currentText(), "cue.srt");
    EXPECT_NEAR(edit->panels.subtitle->state().subtitleAlphSlider->doubleValue(), 0.5, 0.001);
    EXPECT_EQ(edit->panels.subtitle->state().colorWell->color(), QColor(0, 255, 0));
    EXPECT_TRUE(edit->panels.subtitle->state().colorWell->isEnabled());
    seekTo(edit, 0.2f);
    EXPECT_FALSE(boxOf(previewShowing(edit, green), green).isNull()) << "the reopened preview shows the cue";
    edit->close();
}

TEST_F(SubtitleThroughMainWindow, AnAssFileComesOutInItsOwnYellow)
{
    const QString styled = writeFile(
        "styled.ass",
        "[Script Info]\nScriptType: v4.00+\nPlayResX: 320\nPlayResY: 240\n\n[V4+ Styles]\n"
        "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, "
        "Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, "
        "MarginR, MarginV, Encoding\n"
        "Style: Default,DejaVu Sans,40,&H0000FFFF,&H0000FFFF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,1,0,2,10,10,"
        "20,1\n\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
        "Dialogue: 0,0:00:00.00,0:00:03.00,Default,,0,0,0,,IIII\n");
    EditVideoWindowController* edit = openSubtitles();
    ASSERT_TRUE(edit);
    load(edit, styled);
    // The ASS file carries its own style, so the colour well is switched off once it is loaded.
    EXPECT_FALSE(edit->panels.subtitle->state().colorWell->isEnabled());
    pressDone(edit);

    const QStringList outputs = convertAll();
    ASSERT_EQ(outputs.size(), 1);
    // Picture 25 is 1 s in, inside this file's 0–3 s dialogue line.
    const QImage during = ffmpegPicture(outputs[0], 25);
    EXPECT_FALSE(boxOf(during, yellow).isNull()) << "the file's own yellow";
    // Near-white pixels in all three channels would mean the window's colour was applied over the
    // file's style.
    EXPECT_TRUE(boxOf(during, [](QRgb c) { return qRed(c) >= 200 && qGreen(c) >= 200 && qBlue(c) >= 200; }).isNull())
        << "no white text of the window's colour";
}
