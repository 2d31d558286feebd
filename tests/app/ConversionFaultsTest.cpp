// What went wrong for a user trying the conversion, through the real main
// window and the real engine: outputs the merge cannot join by copying, and
// an output folder that takes no file. ffprobe checks what is left.
#include "app/MainWindowFixture.h"
#include "common/AppLog.h"
#include "common/ChannelFixtures.h"
#include "common/FlashAndBeep.h"
#include "common/FlippedBits.h"
#include "common/JumpedTimestamps.h"
#include "common/LostPictures.h"
#include "common/LyingHeaders.h"
#include "common/MediaFixtures.h"
#include "common/QtPrinters.h"
#include "common/UserInput.h"
#include "common/Wait.h"
#include "controls/MergeButton.h"
#include "controls/NSProgressView.h"
#include "controls/ZQButton.h"
#include "foundation/MainStrings.h"
#include "foundation/UserDefaults.h"
#include "jobs/FailureText.h"
#include "model/SettingKeys.h"

#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <gtest/gtest.h>

namespace {
struct ConversionFaults : MainWindowFixture {
    QString out;
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        out = useOutputFolder();
    }
    QStringList outputs() const { return QDir(out).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    qint64 bytesWritten() const
    {
        qint64 bytes = 0;
        for (QDirIterator it(out, QDir::Files | QDir::Hidden); it.hasNext();)
            bytes += QFileInfo(it.next()).size();
        return bytes;
    }
    bool batchAndMergeDone() const
    {
        return !view->batchRuns() && insides::queueState(view).mergeOutputPath.isEmpty()
               && !insides::queueState(view).joinHVC && insides::toolBar(view)->clickableArray().size() > 1;
    }
    // Starts the batch and waits until it and its merge end; a batch still
    // writing past `runaway` bytes is cancelled, so that the window can
    // close, and counted as running away (false).
    bool convertUnlessRunningAway(qint64 runaway)
    {
        view->convertStartButtonAction();
        const bool ended = waitFor([&] { return batchAndMergeDone() || bytesWritten() > runaway; }, 240000);
        if (ended && bytesWritten() <= runaway)
            return true;
        view->convertStartButtonAction();
        waitFor([&] { return batchAndMergeDone(); }, 30000);
        return false;
    }
};
}  // namespace

TEST_F(ConversionFaults, MergeOfOutputsThatCannotBeCopiedTogetherSaysWhatDiffers)
{
    // Outputs of one target that differ in what their sources kept: the
    // alert names every file that differs from the first one in every way
    // it does, a line each, with both values and what to do, so that one
    // more conversion mends them all.
    struct Case {
        const char* label;
        QList<std::pair<QString, QString>> files;  // name, source
        QString differs;                           // the alert's sentences
    };
    const QString film = fixtures::flashAndBeepMkv(1, "24", 44100);
    const QString camera = fixtures::flashAndBeepMkv(1, "25", 44100);
    const QString phone = fixtures::flashAndBeepMkv(1, "30", 44100);
    // A phone's 320x240 at 30 fps beside a camera's 640x360 at 25, both
    // with stereo AAC at 44.1 kHz.
    const QString phone30 = fixtures::mediaFixture(
        {QStringLiteral("phone-30fps"), QStringLiteral("mp4"),
         QStringList{"-f", "lavfi", "-i", "testsrc2=s=320x240:r=30:d=1", "-f", "lavfi", "-i",
                     "sine=frequency=440:sample_rate=44100:duration=1", "-ac", "2", "-c:v", "libx264", "-preset",
                     "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest"}});
    const Case cases[] = {
        {"sources of 24, 25 and 30 fps",
         {{"film.mkv", film},
          {"camera.mkv", camera},
          {"phone.mkv", phone},
          {"camera 2.mkv", camera},
          {"film 2.mkv", film}},
         mainText("Merge_Differ_Frame_Rate").arg("camera.mp4", "25", "film.mp4", "24") + "\n"
             + mainText("Merge_Differ_Frame_Rate").arg("phone.mp4", "30", "film.mp4", "24") + "\n"
             + mainText("Merge_Differ_Frame_Rate").arg("camera 2.mp4", "25", "film.mp4", "24")},
        // Kept at their sources' sizes and rates: both are named at once.
        {"sources of other sizes and rates",
         {{"camera.mp4", fixtures::sitedChromaMp4("left")}, {"phone.mp4", phone30}},
         mainText("Merge_Differ_Frame_Size").arg("phone.mp4", "320x240", "camera.mp4", "640x360") + "\n"
             + mainText("Merge_Differ_Frame_Rate").arg("phone.mp4", "30", "camera.mp4", "25")},
        // A landscape clip and a portrait one keep their own frame sizes.
        {"landscape and portrait",
         {{"landscape.mp4", fixtures::h264AacMp4()}, {"portrait.mp4", fixtures::rotatedMp4()}},
         mainText("Merge_Differ_Frame_Size").arg("portrait.mp4", "240x320", "landscape.mp4", "320x240")},
        // HD pictures told in bt601 keep it at their size: their colour
        // cannot follow bt709 pictures by copying.
        {"HD told in bt709 and in bt601",
         {{"camera.mp4", fixtures::hdBarsMp4(true)}, {"old camera.mp4", fixtures::hdBarsBt601Mp4()}},
         mainText("Merge_Differ_Colour")
             .arg("old camera.mp4", mainText("Merge_Colour_SD_NTSC"), "camera.mp4", mainText("Merge_Colour_HD"))},
        // One frame size shown 16:9 and 4:3 (the sizes kept): no file of mixed shapes.
        {"16:9 and 4:3 of one frame size",
         {{"wide.mpg", fixtures::anamorphicMpeg2("720x576", "64/45")},
          {"narrow.mpg", fixtures::anamorphicMpeg2("720x576", "16/15")}},
         mainText("Merge_Differ_Shape").arg("narrow.mp4", "4:3", "wide.mp4", "16:9")},
    };
    for (const Case& c : cases) {
        out = folder.filePath(QStringLiteral("out %1").arg(c.label));
        QDir().mkpath(out);
        view->bottomBar->setOutputPath(out);
        QStringList paths;
        for (const auto& [name, source] : c.files)
            paths << copy(source, name);
        addThroughPanel(paths);
        ASSERT_EQ(view->files->entries().size(), c.files.size()) << c.label;
        view->bottomBar->state()._mergeAllVideosBtn->setselected(true);
        dialogs.alerts.clear();
        view->convertStartButtonAction();
        ASSERT_TRUE(waitFor([&] { return batchAndMergeDone() && !dialogs.alerts.isEmpty(); }, 120000))
            << c.label << ": " << outputs().join(", ").toStdString();
        QStringList converted;
        for (const SimpleDataPtr& entry : view->files->entries()) {
            EXPECT_EQ(entry->exportStatues(), mainText("Finished")) << c.label << ": " << entry->name.toStdString();
            converted << QFileInfo(entry->exportPath).fileName();
        }
        ASSERT_EQ(dialogs.alerts.size(), 1) << c.label;
        EXPECT_EQ(dialogs.alerts.first().messageText, mainText("Merge_Failed")) << c.label;
        EXPECT_EQ(dialogs.alerts.first().informativeText, c.differs + "\n\n" + mainText("Merge_Outputs_Kept"))
            << c.label;
        // Every output stays, as converted; no merged file, not even a partial one.
        converted.sort();
        EXPECT_EQ(outputs(), converted) << c.label;
        for (const QString& name : std::as_const(converted))
            EXPECT_TRUE(fixtures::decodesCleanly(QDir(out).filePath(name))) << c.label << ": " << name.toStdString();
        while (!view->files->entries().isEmpty())
            view->deleteEntry(view->files->entries().first());
    }
}

TEST_F(ConversionFaults, OutputFolderThatTakesNoFileIsNamedBeforeAnythingStarts)
{
    addThroughPanel({copy(fixtures::h264AacMp4(), "clip.mp4")});
    view->bottomBar->setOutputPath("/proc");  // readable, but no one may make a file there
    view->convertStartButtonAction();
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.alerts.size(), 1);
    EXPECT_EQ(dialogs.alerts.first().messageText, mainText("Output_Not_Writable"));
    EXPECT_EQ(dialogs.alerts.first().informativeText, "/proc");
    EXPECT_FALSE(view->batchRuns());
    EXPECT_FALSE(insides::queueState(view)._hVC);
    settle(300);
    const SimpleDataPtr entry = view->files->entries().first();
    EXPECT_NE(entry->exportStatues(), mainText("Fail"));
    EXPECT_NE(insides::shownRow(view, entry)->exportStatuesLabel()->text(), mainText("Fail"));
}

TEST_F(ConversionFaults, AFailedRowNamesItsReason)
{
    // Each file fails in its own way; the row keeps "Fail" and carries the
    // reason in the user's words as its tooltip, and the log names both.
    struct Case {
        const char* label;
        std::function<SimpleDataPtr()> prepare;  // adds the file and sets it up to fail
        int32_t reason;
        const char* engineWords;  // what the log line holds besides the reason
    };
    const Case cases[] = {
        {"damaged after it was added",
         [&] {
             const QString path = copy(fixtures::h264AacMp4(), "damaged.mp4");
             addThroughPanel({path});
             write("damaged.mp4", QByteArray(64 * 1024, '\x5a'));
             return view->files->entries().last();
         },
         MEDIACORE_REASON_INPUT_DAMAGED, "Invalid data found when processing input"},
        {"a codec its container cannot hold",
         [&] {
             addThroughPanel({copy(fixtures::h264AacMp4(), "codec.mp4")});
             UserDefaults::setString(SettingKey::extName, "webm");
             UserDefaults::setString(SettingKey::vcodec, "mpeg4");
             return view->files->entries().last();
         },
         MEDIACORE_REASON_TARGET_SETTINGS, "webm cannot hold video codec mpeg4"},
        {"a picture without sound into a sound-only format",
         [&] {
             addThroughPanel({copy(fixtures::oddSizeMp4(), "silent.mp4")});
             UserDefaults::setString(SettingKey::extName, "mp3");
             return view->files->entries().last();
         },
         MEDIACORE_REASON_NO_SOUND, "the input has no sound"},
        {"sound of 64 channels that name no places into a stereo format",
         [&] {
             addThroughPanel({copy(fixtures::unplacedChannelsWav(64), "channels.wav")});
             UserDefaults::setString(SettingKey::extName, "mp3");
             UserDefaults::setString(SettingKey::acodec, "mp3");
             UserDefaults::setString(SettingKey::achannel, "2");
             return view->files->entries().last();
         },
         MEDIACORE_REASON_CHANNELS, "64 channels"},
        {"a picture 1 pixel wide and 100000 high",
         [&] {
             const QString tall = fixtures::mediaFixture(
                 {"tall-picture",
                  "mkv",
                  {"-f", "lavfi", "-i", "testsrc2=s=16x16:r=25:d=0.2", "-vf", "scale=1:100000", "-c:v", "ffv1"}});
             addThroughPanel({copy(tall, "tall.mkv")});
             UserDefaults::setString(SettingKey::extName, "mp4");
             return view->files->entries().last();
         },
         MEDIACORE_REASON_FRAME_SIZE, "1x100000"},
        {"an output folder whose path leaves no room for the file's name",
         [&] {
             // 4090 bytes: the folder can be reached, its files' paths not (PATH_MAX).
             QString deep = folder.filePath("deep");
             while (deep.size() < 4090)
                 deep += "/" + QString(std::min<qsizetype>(200, 4090 - deep.size() - 1), 'd');
             EXPECT_TRUE(QDir().mkpath(deep));
             view->bottomBar->setOutputPath(deep);
             addThroughPanel({copy(fixtures::h264AacMp4(), "clip.mp4")});
             return view->files->entries().last();
         },
         MEDIACORE_REASON_PATH_TOO_LONG, "longer than the system allows"},
    };
    for (const Case& c : cases) {
        AppLog log;
        const SimpleDataPtr entry = c.prepare();
        view->convertStartButtonAction();
        ASSERT_TRUE(waitFor([&] { return batchAndMergeDone() && entry->exportStatues() == mainText("Fail"); }, 60000))
            << c.label << ": " << entry->exportStatues().toStdString();
        const QString why = conversion::failureText(c.reason);
        EXPECT_EQ(entry->exportFailure, why) << c.label;
        QCoreApplication::processEvents();
        CustomTableCellView* row = insides::shownRow(view, entry);
        ASSERT_TRUE(row) << c.label;
        EXPECT_EQ(row->exportStatuesLabel()->text(), mainText("Fail")) << c.label;
        EXPECT_EQ(row->exportStatuesLabel()->toolTip(), why) << c.label;
        EXPECT_EQ(log.linesWith({entry->path, why, c.engineWords}).size(), 1) << c.label << "\n"
                                                                             << log.lines().join("\n").toStdString();
        // A row made again from its entry carries the reason too.
        view->reloadFileTable();
        QCoreApplication::processEvents();
        EXPECT_EQ(insides::shownRow(view, entry)->exportStatuesLabel()->toolTip(), why) << c.label;
        for (const QString& key : {SettingKey::extName, SettingKey::vcodec, SettingKey::acodec, SettingKey::achannel})
            UserDefaults::remove(key);
        view->bottomBar->setOutputPath(out);
        view->deleteEntry(entry);
    }
}

// A phone clip whose HEVC parameter sets were damaged, converted with the
// MP4 preset as a user does: its picture cannot be decoded, so the row fails
// for a damaged file and nothing is left in the output folder, where the row
// once said "Finished" over a file of sound alone.
TEST_F(ConversionFaults, APictureThatCannotBeDecodedFailsItsRow)
{
    const fixtures::DamagedPictures file = fixtures::damagedPictures(fixtures::PictureDamage::HevcParameterSetsGone);
    ASSERT_FALSE(file.damaged.isEmpty()) << "the patch found nothing to patch in " << file.clean.toStdString();
    ASSERT_LE(fixtures::decodedLength(file.damaged).pictures, 0)
        << "the fixture " << file.damaged.toStdString() << " still shows pictures";
    addThroughPanel({copy(file.damaged, "phone.mp4")});
    ASSERT_EQ(view->files->entries().size(), 1);
    choosePreset(QStringLiteral("Video"), QStringLiteral("mp4(H.264)"));

    clickLikeUser(view->bottomBar->state()._convertStartBtn, QPoint(20, 10));
    ASSERT_TRUE(waitFor([&] { return batchAndMergeDone(); }, 60000));
    const SimpleDataPtr entry = view->files->entries().first();
    const QString why = conversion::failureText(MEDIACORE_REASON_INPUT_DAMAGED);
    EXPECT_EQ(entry->exportStatues(), mainText("Fail"));
    EXPECT_EQ(entry->exportFailure, why);
    QCoreApplication::processEvents();
    CustomTableCellView* row = rowShowing(entry);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->exportStatuesLabel()->text(), mainText("Fail"));
    EXPECT_EQ(row->exportStatuesLabel()->toolTip(), why);
    EXPECT_TRUE(outputs().isEmpty()) << outputs().join(", ").toStdString();
    for (const QString& name : outputs()) {
        const ProbedMedia probed = ffprobe(QDir(out).filePath(name));
        ADD_FAILURE() << name.toStdString() << " holds " << probed.duration << " s"
                      << (probed.video() ? " with pictures" : " without pictures");
    }
}

// The second of three files is spoilt between its listing and its turn, as
// a user's disk or another program leaves it: the engine refuses it, and the
// batch stops there as a cancel would. The first file's output stays, every
// row shows " " but the refused one, which shows "Fail" with its reason as
// its tooltip, no alert comes, and the window is usable again.
TEST_F(ConversionFaults, AnInputRefusedMidBatchStopsTheBatchThere)
{
    struct Case {
        const char* label;
        std::function<void(const QString& path)> spoil;
    };
    const Case cases[] = {
        {"replaced by other bytes", [&](const QString&) { write("b.mp4", QByteArray(64 * 1024, '\x5a')); }},
        {"cut short to its first kilobyte", [](const QString& path) { QFile(path).resize(1024); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QDir(out).removeRecursively();
        QDir().mkpath(out);
        addThroughPanel({copy(fixtures::h264AacMp4(), "a.mp4"), copy(fixtures::h264AacMp4(), "b.mp4"),
                         copy(fixtures::h264AacMp4(), "c.mp4")});
        ASSERT_EQ(view->files->entries().size(), 3);
        const FileList entries = view->files->entries();
        c.spoil(entries.at(1)->path);
        view->convertStartButtonAction();
        ASSERT_TRUE(
            waitFor([&] { return batchAndMergeDone() && entries.at(1)->exportStatues() == mainText("Fail"); }, 60000));
        QCoreApplication::processEvents();

        const QStringList left = outputs();
        ASSERT_EQ(left.size(), 1) << left.join(", ").toStdString();
        EXPECT_TRUE(left.first().startsWith("a.")) << left.first().toStdString();
        const ProbedMedia first = ffprobe(QDir(out).filePath(left.first()));
        EXPECT_TRUE(first.ok && first.video());
        EXPECT_NEAR(first.duration, 3.0, 0.2);

        const QStringList shown = {mainText(" "), mainText("Fail"), mainText(" ")};
        for (int i = 0; i < 3; ++i) {
            CustomTableCellView* row = insides::shownRow(view, entries.at(i));
            ASSERT_TRUE(row) << i;
            EXPECT_EQ(row->exportStatuesLabel()->text(), shown.at(i)) << i;
            EXPECT_EQ(row->exportStatuesLabel()->toolTip(), i == 1 ? entries.at(1)->exportFailure : QString()) << i;
            EXPECT_FALSE(row->progressView()->isVisible()) << i;
        }
        EXPECT_EQ(entries.at(1)->exportFailure, conversion::failureText(MEDIACORE_REASON_INPUT_DAMAGED));
        EXPECT_TRUE(dialogs.alerts.isEmpty());
        EXPECT_FALSE(view->batchRuns());
        EXPECT_EQ(view->bottomBar->state()._convertStartBtn->text(), mainText("Convert ALL"));
        EXPECT_TRUE(insides::shownRow(view, entries.at(0))->deletedFilesBtn->isVisible());
        for (const SimpleDataPtr& entry : entries)
            view->deleteEntry(entry);
    }
}

TEST_F(ConversionFaults, ANameTakenWhileConvertingCostsNothing)
{
    // Another instance finishes q1.mp4 into the same folder while this one
    // converts its own q1: both files stay, and the merge joins the one this
    // instance really wrote.
    addThroughPanel({copy(fixtures::greySecondsMp4(), "q1.mp4"), copy(fixtures::greySecondsMp4(), "b.mp4")});
    ASSERT_EQ(view->files->entries().size(), 2);
    const SimpleDataPtr q1 = view->files->entries().first();
    UserDefaults::setString(SettingKey::extName, "mp4");
    view->bottomBar->state()._mergeAllVideosBtn->setselected(true);
    view->convertStartButtonAction();
    ASSERT_TRUE(waitFor([&] { return outputs().filter(".q1.mp4.part-").size() == 1; }, 60000));
    {
        QFile other(QDir(out).filePath("q1.mp4"));
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        other.write("another instance's q1");
    }
    ASSERT_TRUE(waitFor([&] { return batchAndMergeDone(); }, 120000)) << outputs().join(", ").toStdString();
    EXPECT_EQ(q1->exportStatues(), mainText("Finished"));
    EXPECT_EQ(q1->exportPath, QDir(out).filePath("q1(2).mp4"));
    EXPECT_TRUE(dialogs.alerts.isEmpty());
    // Left: the other instance's file, as it wrote it, and the merge of both of ours.
    const QStringList left = outputs();
    ASSERT_EQ(left.size(), 2) << left.join(", ").toStdString();
    QFile other(QDir(out).filePath("q1.mp4"));
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), "another instance's q1");
    const QString merged = QDir(out).filePath(left.at(0) == "q1.mp4" ? left.at(1) : left.at(0));
    EXPECT_NEAR(ffprobe(merged).duration, 20.0, 0.1);
}

TEST_F(ConversionFaults, FilesWhoseTimestampsJumpConvertToTheirOwnLength)
{
    // One packet of each file is timed hours ahead, as a flipped bit leaves
    // it: each row ends "Finished" with an output as long as its source, and
    // the batch ends rather than writing on.
    struct Case {
        const char* name;
        fixtures::JumpedContainer container;
    };
    const Case cases[] = {{"jumped-flv", fixtures::JumpedContainer::Flv},
                          {"jumped-ts", fixtures::JumpedContainer::MpegTs},
                          {"jumped-mpeg", fixtures::JumpedContainer::MpegPs}};
    QStringList paths;
    QMap<QString, double> lengths;  // by file name
    for (const Case& c : cases) {
        const QString made = folder.filePath(c.name);
        QDir().mkpath(made);
        const fixtures::JumpedFile file = fixtures::jumpedTimestampFile(c.container, made);
        ASSERT_FALSE(file.damaged.isEmpty()) << c.name;
        ASSERT_GT(fixtures::latestPacketSeconds(file.damaged), 1000.0) << c.name;
        const QString name = c.name + QStringLiteral(".") + QFileInfo(file.damaged).suffix();
        paths << copy(file.damaged, name);
        lengths[name] = ffprobe(file.clean).duration;
    }
    addThroughPanel(paths);
    ASSERT_EQ(view->files->entries().size(), 3);
    // The three convert to well under a megabyte each.
    ASSERT_TRUE(convertUnlessRunningAway(16 * 1024 * 1024)) << "still writing: " << bytesWritten() << " bytes";
    for (const SimpleDataPtr& entry : view->files->entries()) {
        SCOPED_TRACE(entry->name.toStdString());
        ASSERT_TRUE(lengths.contains(entry->name));
        const double length = lengths.value(entry->name);
        EXPECT_EQ(entry->exportStatues(), mainText("Finished"));
        const ProbedMedia probed = ffprobe(entry->exportPath);
        ASSERT_TRUE(probed.ok && probed.video());
        // At most a frame (of the target's rate) more; nothing lost.
        const double frame = probed.video()->frameRate > 0 ? 1 / probed.video()->frameRate : 0.04;
        EXPECT_LE(probed.duration, length + frame + 0.03);
        EXPECT_GE(probed.video()->duration, length - 2 * frame);
    }
}

TEST_F(ConversionFaults, HeadersThatLieAboutTheLengthConvertWhatTheFileHolds)
{
    // A file whose header says 1 s while it holds 20: its row ends
    // "Finished" with all 20 s. A fragmented MP4 with flipped bits, whose
    // header says it lasts eleven hours and whose times leap as far: the batch
    // ends with at most the 6 s it holds, kept, and the row fails, telling
    // how little of what the header promised was there. The same file with
    // nothing left that decodes: "Fail" and no file.
    const fixtures::LyingFile lying = fixtures::lyingHeaderFile(fixtures::LyingContainer::Matroska);
    ASSERT_FALSE(lying.lying.isEmpty());
    const QString fragments = fixtures::fragmentedMp4();
    const QString leaping = fixtures::flippedBits(fragments, 1000, 3);
    const QString nothing = fixtures::flippedBits(fragments, 1000, 6);
    ASSERT_FALSE(leaping.isEmpty() || nothing.isEmpty());
    ASSERT_GT(fixtures::latestPacketSeconds(leaping), 3 * fixtures::kFragmentedMp4Seconds)
        << "the fixture " << leaping.toStdString() << " carries no leap";
    ASSERT_LE(fixtures::decodedLength(nothing).pictures, 0)
        << "the fixture " << nothing.toStdString() << " still holds pictures that decode";
    addThroughPanel({copy(lying.lying, "lying.mkv"), copy(leaping, "leaping.mp4"), copy(nothing, "nothing.mp4")});
    ASSERT_EQ(view->files->entries().size(), 3);
    UserDefaults::setString(SettingKey::extName, "mp4");
    ASSERT_TRUE(convertUnlessRunningAway(16 * 1024 * 1024)) << "still writing: " << bytesWritten() << " bytes";
    QCoreApplication::processEvents();
    QMap<QString, SimpleDataPtr> rows;
    for (const SimpleDataPtr& entry : view->files->entries())
        rows[entry->name] = entry;
    const auto shown = [&](const QString& name) {
        return insides::shownRow(view, rows.value(name))->exportStatuesLabel()->text();
    };

    EXPECT_EQ(shown("lying.mkv"), mainText("Finished"));
    const fixtures::DecodedLength held = fixtures::decodedLength(lying.clean);
    const fixtures::DecodedLength whole = fixtures::decodedLength(rows.value("lying.mkv")->exportPath);
    EXPECT_EQ(whole.pictures, held.pictures);
    EXPECT_NEAR(whole.soundSeconds, held.soundSeconds, 0.1);

    EXPECT_EQ(shown("leaping.mp4"), mainText("Fail"));
    const fixtures::DecodedLength leapt = fixtures::decodedLength(QDir(out).filePath("leaping.mp4"));
    EXPECT_GT(leapt.pictures, 0);
    EXPECT_LE(leapt.pictures, fixtures::kFragmentedMp4Pictures);
    EXPECT_LE(leapt.soundSeconds, fixtures::kFragmentedMp4Seconds + 0.05);

    EXPECT_EQ(shown("nothing.mp4"), mainText("Fail"));
    EXPECT_EQ(outputs(), QStringList({"leaping.mp4", "lying.mp4"}));
}
