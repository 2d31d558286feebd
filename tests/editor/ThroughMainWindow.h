#pragma once
// The edit window reached the way a user reaches it: files added to the real
// main window, the window opened from a row's edit button, Done pressed, and
// the list converted by the main window into lossless FFV1 in Matroska, so
// that the ffmpeg command's decoding of an output shows the engine's own
// pixels, to compare with the preview player's snapshot.
#include "app/MainWindowFixture.h"
#include "app/PresetItemButton.h"
#include "common/MediaFixtures.h"
#include "common/PictureCompare.h"
#include "common/UserInput.h"
#include "common/Wait.h"
#include "editor/EditVideoWindowController.h"
#include "foundation/MainStrings.h"
#include "foundation/UserDefaults.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QThread>
#include <cmath>

namespace throughmain {

// Picture `index` of `path` as the ffmpeg command decodes it, or a null image.
inline QImage ffmpegPicture(const QString& path, int index)
{
    const fixtures::DecodedPictures pictures = fixtures::decodePictures(path, QStringLiteral("rgb24"));
    if (index >= pictures.frames.size())
        return {};
    const QByteArray& bytes = pictures.frames[index];
    QImage image(reinterpret_cast<const uchar*>(bytes.constData()), pictures.width, pictures.height, pictures.width * 3,
                 QImage::Format_RGB888);
    return image.copy();
}

// What the preview player shows, at full size; null while it shows nothing.
inline QImage snapshot(EditVideoWindowController* edit)
{
    MoviePlayerControl* player = edit ? edit->wqPlayer() : nullptr;
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;
    if (!player || player->Snapshot(&width, &height, &pixels) < 0 || width <= 0 || height <= 0)
        return {};
    // Premultiplied BGRA in memory order is Qt's premultiplied ARGB32 on a little-endian machine.
    return QImage(pixels.data(), width, height, width * 4, QImage::Format_ARGB32_Premultiplied).copy();
}

// 320x240 at 25 pictures a second, FFV1 with an AAC tone, 2 s: the test
// pattern of second 0 held for the first second, that of second 1 after.
inline QString stillPatternMkv()
{
    return fixtures::mediaFixture({QStringLiteral("still-pattern"),
                                   QStringLiteral("mkv"),
                                   {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=1:d=2", "-f", "lavfi", "-i",
                                    "sine=frequency=440:sample_rate=44100:duration=2", "-r", "25", "-pix_fmt",
                                    "yuv420p", "-c:v", "ffv1", "-c:a", "aac", "-t", "2"}});
}

// Saves what `window` shows as gallery/<name>.png beside the test executable.
inline void saveToGallery(QWidget* window, const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/gallery");
    QDir().mkpath(folder);
    EXPECT_TRUE(window->grab().toImage().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
}

struct Fixture : MainWindowFixture {
    QString out;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        out = useOutputFolder();
    }

    // Adds copies of `source` named `names`, and chooses Matroska with the
    // lossless FFV1 picture at the source's own size and rate.
    QList<SimpleDataPtr> addLossless(const QString& source, const QStringList& names)
    {
        QStringList paths;
        for (const QString& name : names)
            paths << copy(source, name);
        addThroughPanel(paths);
        // The video presets, then Matroska with H.264, whose codec is replaced below.
        view->picker->actionFunctionItem(view->picker->state()._function_Items.first());
        const qint64 tag = view->picker->state()._functionItemChilds.indexOf(QStringLiteral("mkv(H.264)")) + 1;
        for (PresetItemButton* item : view->picker->state()._functionItemDocument->findChildren<PresetItemButton*>())
            if (item->tag() == tag)
                view->picker->actionFunctionItemScrollChild(item);
        EXPECT_EQ(view->targetSettings._extNameSelectTitle, "mkv");
        UserDefaults::setString(QStringLiteral("vcodecSelectTitle"), QStringLiteral("ffv1"));
        UserDefaults::setString(QStringLiteral("bitateSelectTitle"), QStringLiteral("0"));
        UserDefaults::setString(QStringLiteral("resolutionSelectTitle"), QStringLiteral("0"));
        UserDefaults::setString(QStringLiteral("framerateSelectTitle"), QStringLiteral("0"));
        // As the settings dialog does: each setting written, then handed to the window.
        for (const qint64 flag : {kSettingVideoCodec, kSettingVideoBitrate, kSettingFrameSize, kSettingFrameRate})
            view->settingChangedHandler(flag);
        return view->files->entries();
    }

    void pressDone(EditVideoWindowController* edit)
    {
        QPointer<EditVideoWindowController> guard(edit);
        clickLikeUser(insides::doneButton(edit), insides::doneButton(edit)->rect().center());
        EXPECT_TRUE(waitFor([&] { return guard.isNull(); }, 5000));
    }

    // Converts the list; the output of each entry, in list order.
    QStringList convertAll()
    {
        for (const QString& file : QDir(out).entryList(QDir::Files))
            QFile::remove(QDir(out).filePath(file));
        const int count = int(view->files->entries().size());
        view->convertStartButtonAction();
        const bool ended =
            waitFor([&] { return !view->batchRuns() && QDir(out).entryList(QDir::Files).size() == count; },
                    120000);
        EXPECT_TRUE(ended);
        QStringList outputs;
        for (const SimpleDataPtr& entry : view->files->entries()) {
            EXPECT_EQ(entry->exportStatues(), mainText("Finished")) << qPrintable(entry->name);
            outputs << entry->exportPath;
        }
        return outputs;
    }

    // The seek bar dragged to `fraction` of the file, as a user does.
    static void seekTo(EditVideoWindowController* edit, float fraction)
    {
        edit->strip->progressSlider()->setProgress(fraction);
        edit->strip->actionMouseDownForProgressSliderBlock(edit->strip->progressSlider(), fraction);
        edit->strip->actionProgressForProgressSliderBlock(edit->strip->progressSlider(), fraction);
        edit->strip->actionMouseUpForProgressSliderBlock(edit->strip->progressSlider(), fraction);
    }

    // Waits until the preview shows a picture close to `expected` (at least
    // `dB`); answers the last PSNR seen.
    double previewMatches(EditVideoWindowController* edit, const QImage& expected, double dB)
    {
        double seen = 0;
        waitFor(
            [&] {
                seen = psnr(snapshot(edit), expected);
                return seen >= dB;
            },
            10000);
        return seen;
    }
};

}  // namespace throughmain
