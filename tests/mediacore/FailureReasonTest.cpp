// Every failed job says why, in terms the app can put to its user: the
// reason a job gives after a refused setting or a failed Start, for the
// faults users meet (a missing or damaged input, a setting out of range, an
// edit that cannot be made, a vanished output folder, a full disk, clips
// that cannot be joined), and none after a success or a stop.
#include "EngineTestSupport.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// What run() reads back from a job: Start's result, the failure code from GetFailure (kept at -1
// until run() sets it) and the detail text.
struct Outcome {
    int32_t result = 0;
    int32_t reason = -1;
    QString detail;
};

// Runs a prepared conversion job and reads what it tells.
Outcome run(MediaConvertHandle job)
{
    Outcome outcome;
    // Start, then GetFailure, then Close: the reason and detail are read and the detail is copied
    // into a QString before Close, so nothing is read from a closed job.
    outcome.result = apiMediaConvertStart(job);
    const char* detail = nullptr;
    outcome.reason = apiMediaConvertGetFailure(job, &detail);
    // A null detail becomes an empty string, so a case that expects text fails its contains()
    // check instead of crashing.
    outcome.detail = QString::fromUtf8(detail ? detail : "");
    apiMediaConvertClose(job);
    return outcome;
}

// Returns the path so a case can build its input in the same expression that prepares the job.
QString writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

TEST(FailureReason, EachFailedConversionSaysWhy)
{
    struct Case {
        const char* label;
        std::function<MediaConvertHandle(const QString& folder)> prepare;
        int32_t reason;
        const char* detail;  // part of the text for the log
    };
    const Case cases[] = {
        {"input gone", [](const QString& f) { return prepareConversion(f + "/gone.mp4", f + "/out.mp4", {}); },
         MEDIACORE_REASON_INPUT_MISSING, "No such file or directory"},
        {"input damaged",
         [](const QString& f) {
             // 50000 identical bytes exist on disk but form no media file, so opening succeeds and
             // only reading it fails.
             return prepareConversion(writeBytes(f + "/noise.mp4", QByteArray(50000, '\x5a')), f + "/out.mp4", {});
         },
         MEDIACORE_REASON_INPUT_DAMAGED, "Invalid data found when processing input"},
        {"frame size out of range",
         [](const QString& f) {
             ConvertRequest request;
             // A width of 99999 is outside what the engine accepts, while the height of 240 is
             // ordinary, so only the frame size is refused.
             request.width = 99999;
             request.height = 240;
             return prepareConversion(fixtures::h264AacMp4(), f + "/out.mp4", request);
         },
         MEDIACORE_REASON_TARGET_SETTINGS, "frame size out of range"},
        {"unknown codec",
         [](const QString& f) {
             ConvertRequest request;
             request.vcodec = "no-such-codec";
             return prepareConversion(fixtures::h264AacMp4(), f + "/out.mp4", request);
         },
         MEDIACORE_REASON_TARGET_SETTINGS, "unknown video codec"},
        {"subtitle file gone",
         [](const QString& f) {
             MediaConvertHandle job = prepareConversion(fixtures::h264AacMp4(), f + "/out.mp4", {});
             SUBTITLE_PARAM subtitle{};
             const QByteArray path = utf8(f + "/gone.srt");
             // The zero-initialised struct supplies the terminating zero after the copied bytes,
             // so the path must be shorter than subtitle_path.
             std::memcpy(subtitle.subtitle_path, path.constData(), size_t(path.size()));
             apiMediaConvertSetSubtitle(job, subtitle);
             return job;
         },
         MEDIACORE_REASON_EDITS, "subtitle file cannot be read"},
        {"output folder removed before the start",
         [](const QString& f) {
             // The folder exists while the output path is set, so setting it is accepted; removing
             // it afterwards leaves only Start to find it missing.
             QDir().mkpath(f + "/sub");
             MediaConvertHandle job = prepareConversion(fixtures::h264AacMp4(), f + "/sub/out.mp4", {});
             QDir(f + "/sub").removeRecursively();
             return job;
         },
         MEDIACORE_REASON_OUTPUT_FOLDER, "No such file or directory"},
        {"a folder at the output's name",
         [](const QString& f) {
             // A directory takes the output's name.
             QDir(f).mkdir("out.mp4");
             return prepareConversion(fixtures::h264AacMp4(), f + "/out.mp4", {});
         },
         MEDIACORE_REASON_OUTPUT_TAKEN, "a folder is there"},
        {"a link to a file at the output's name",
         [](const QString& f) {
             // A link to an existing file here and a dangling link in the next case both count as
             // the output name being taken.
             QFile::link(fixtures::h264AacMp4(), f + "/out.mp4");
             return prepareConversion(fixtures::h264AacMp4(), f + "/out.mp4", {});
         },
         MEDIACORE_REASON_OUTPUT_TAKEN, "a link is there"},
        {"a link to nothing at the output's name",
         [](const QString& f) {
             QFile::link(f + "/gone.mp4", f + "/out.mp4");
             return prepareConversion(fixtures::h264AacMp4(), f + "/out.mp4", {});
         },
         MEDIACORE_REASON_OUTPUT_TAKEN, "a link is there"},
        {"an output name longer than the system allows",
         [](const QString& f) {
             // 252 letters plus ".mp4" make a 256-character name, one past the 255 bytes Linux
             // file systems allow in a single name.
             return prepareConversion(fixtures::h264AacMp4(), f + "/" + QString(252, 'o') + ".mp4", {});
         },
         MEDIACORE_REASON_PATH_TOO_LONG, "longer than the system allows"},
        {"an input path longer than the system allows",
         [](const QString& f) { return prepareConversion(f + "/" + QString(300, 'i') + ".mp4", f + "/out.mp4", {}); },
         MEDIACORE_REASON_PATH_TOO_LONG, "File name too long"},
        {"a picture wider than MPEG-1 takes",
         [](const QString& f) {
             const QString wide = fixtures::mediaFixture(
                 {"wide-picture", "mkv", {"-f", "lavfi", "-i", "testsrc2=s=5000x16:r=25:d=0.2", "-c:v", "ffv1"}});
             return prepareConversion(wide, f + "/out.mpg", {});
         },
         MEDIACORE_REASON_FRAME_SIZE, "mpeg1video cannot encode a picture of 5000x16"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh temporary folder, so no case sees another's files.
        QTemporaryDir folder;
        const Outcome outcome = run(c.prepare(folder.path()));
        EXPECT_EQ(outcome.result, MEDIACORE_FAILED) << c.label;
        EXPECT_EQ(outcome.reason, c.reason) << c.label << ": " << qPrintable(outcome.detail);
        EXPECT_TRUE(outcome.detail.contains(c.detail)) << c.label << ": " << qPrintable(outcome.detail);
    }
}

TEST(FailureReason, NoneAfterSuccessOrStop)
{
    QTemporaryDir folder;
    MediaConvertHandle job = prepareConversion(fixtures::h264AacMp4(), folder.filePath("out.mp4"), {});
    const Outcome done = run(job);
    // A finished conversion returns 1.
    EXPECT_EQ(done.result, 1);
    EXPECT_EQ(done.reason, MEDIACORE_REASON_NONE);

    job = prepareConversion(fixtures::h264AacMp4(), folder.filePath("stopped.mp4"), {});
    // Stop before Start makes Start return MEDIACORE_STOPPED; a stopped job reports no failure
    // reason.
    apiMediaConvertStop(job);
    const Outcome stopped = run(job);
    EXPECT_EQ(stopped.result, MEDIACORE_STOPPED);
    EXPECT_EQ(stopped.reason, MEDIACORE_REASON_NONE);
    // A null handle gives MEDIACORE_FAILED from GetFailure and a null output file name.
    EXPECT_EQ(apiMediaConvertGetFailure(nullptr, nullptr), MEDIACORE_FAILED);
    EXPECT_EQ(apiMediaConvertGetOutputFile(nullptr), nullptr);
}

TEST(FailureReason, AFullDiskIsNamed)
{
    // A child process whose files may not grow past 20 kB meets what a full
    // disk does to a conversion; it exits with the reason it was given.
    QTemporaryDir folder;
    const QByteArray input = utf8(fixtures::h264AacMp4());
    const QByteArray output = utf8(folder.filePath("out.mp4"));
    // The file-size limit is set only in the forked child, so the test process itself can still
    // write.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limits are both 20000 bytes, far below what the conversion writes.
        const rlimit limit{20000, 20000};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        MediaConvertHandle job = apiMediaConvertCreate();
        apiMediaConvertSetInputMedia(job, input.constData());
        apiMediaConvertSetOutputPath(job, output.constData());
        const int32_t result = apiMediaConvertStart(job);
        const int32_t reason = apiMediaConvertGetFailure(job, nullptr);
        ::_exit(result == MEDIACORE_FAILED ? reason : 100);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), MEDIACORE_REASON_DISK_FULL);
    // The folder must be empty afterwards: the failed job leaves no partial output.
    EXPECT_TRUE(folderEntries(folder.path()).isEmpty()) << "no part file left";
}

TEST(FailureReason, ClipsThatCannotBeJoinedSaySo)
{
    QTemporaryDir folder;
    const QString smaller = folder.filePath("smaller.mp4");
    ConvertRequest request;
    request.width = 160;
    request.height = 120;
    // The second clip is a 160x120 copy of the 320x240 fixture, so a stream-copy join meets two
    // frame sizes and names clip 2.
    ASSERT_EQ(convertFile(fixtures::h264AacMp4(), smaller, request), 1);
    MediaJoinHandle job = apiMediaJoinCreate();
    apiMediaJoinSetOutputPath(job, utf8(folder.filePath("joined.mp4")).constData());
    apiMediaJoinAddMediaClip(job, utf8(fixtures::h264AacMp4()).constData(), 0, 0);
    apiMediaJoinAddMediaClip(job, utf8(smaller).constData(), 0, 0);
    apiMediaJoinSetAudioCodec(job, "copy");
    apiMediaJoinSetVideoCodec(job, "copy");
    EXPECT_EQ(apiMediaJoinStart(job), MEDIACORE_FAILED);
    const char* detail = nullptr;
    EXPECT_EQ(apiMediaJoinGetFailure(job, &detail), MEDIACORE_REASON_CLIPS_DIFFER);
    EXPECT_STREQ(detail, "clip 2 is 160x120, the first 320x240");
    // A refused join reports an empty output file name, not a null one.
    EXPECT_STREQ(apiMediaJoinGetOutputFile(job), "");
    apiMediaJoinClose(job);
}

}  // namespace
