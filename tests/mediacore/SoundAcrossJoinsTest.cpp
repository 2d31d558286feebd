// Sound stays with its picture across a cut-out's join and a merge's joins,
// at the frame and sample rates people's files have: when the ffmpeg command
// decodes each beep, against when each flash is shown.
#include "EngineTestSupport.h"
#include "common/FlashAndBeep.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {

struct Rates {
    const char* frameRate;
    int sampleRate;
};

void PrintTo(const Rates& rates, std::ostream* out)
{
    *out << rates.frameRate << " fps, " << rates.sampleRate << " Hz";
}

// The most a beep may be heard away from its flash.
constexpr double kInStep = 0.010;

int32_t joinClips(const QStringList& clips, const QString& output)
{
    MediaJoinHandle job = apiMediaJoinCreate();
    apiMediaJoinSetOutputPath(job, utf8(output).constData());
    for (const QString& clip : clips)
        EXPECT_NE(apiMediaJoinAddMediaClip(job, utf8(clip).constData(), 0, 0), 0) << qPrintable(clip);
    apiMediaJoinSetAudioCodec(job, "copy");
    apiMediaJoinSetVideoCodec(job, "copy");
    const int32_t result = apiMediaJoinStart(job);
    apiMediaJoinClose(job);
    return result;
}

// Beep minus flash of every mark of `path`, in seconds, in the order shown.
QList<double> soundOffsets(const QString& path)
{
    const QList<double> flashes = fixtures::flashTimes(path);
    const QList<double> beeps = fixtures::beepTimes(path);
    QList<double> offsets;
    for (qsizetype i = 0; i < flashes.size() && i < beeps.size(); ++i)
        offsets << beeps[i] - flashes[i];
    return offsets;
}

QString inMilliseconds(const QList<double>& offsets)
{
    QStringList texts;
    for (double offset : offsets)
        texts << QString::number(offset * 1000, 'f', 1);
    return texts.join(' ');
}

class SoundAcrossJoins : public ::testing::TestWithParam<Rates> {};

TEST_P(SoundAcrossJoins, StaysWithinTenMillisecondsOfItsPicture)
{
    const Rates rates = GetParam();
    constexpr int kSeconds = 6;
    const QString source = fixtures::flashAndBeepMkv(kSeconds, rates.frameRate, rates.sampleRate);
    ASSERT_FALSE(source.isEmpty());
    QTemporaryDir folder;
    ConvertRequest request;
    request.vcodec = "libx264";
    request.acodec = "aac";
    request.channels = 2;
    request.sampleRate = rates.sampleRate;

    // A cut-out of 1.3 s to 2.55 s, as the app makes it: two parts, neither
    // range on a picture boundary, joined by copying.
    const int64_t cutStart = 1300000;
    const int64_t cutStop = 2550000;
    const QString before = folder.filePath("befor_marks.mp4");
    const QString behind = folder.filePath("behand_marks.mp4");
    request.cut = std::pair<int64_t, int64_t>{0, cutStart};
    ASSERT_EQ(convertFile(source, before, request), 1);
    request.cut = std::pair<int64_t, int64_t>{cutStop, int64_t(kSeconds) * 1000000};
    ASSERT_EQ(convertFile(source, behind, request), 1);
    const QString cut = folder.filePath("marks.mp4");
    ASSERT_GE(joinClips({before, behind}, cut), 0);

    // A merge of three outputs: the whole file, the cut-out, the whole file.
    request.cut.reset();
    const QString whole = folder.filePath("whole.mp4");
    ASSERT_EQ(convertFile(source, whole, request), 1);
    const QString merged = folder.filePath("merged.mp4");
    ASSERT_GE(joinClips({whole, cut, whole}, merged), 0);

    qsizetype kept = 0;  // the marks the cut-out keeps
    for (double mark : fixtures::markTimes(kSeconds, rates.frameRate))
        kept += mark * 1e6 < double(cutStart) || mark * 1e6 >= double(cutStop) ? 1 : 0;
    const qsizetype all = fixtures::markTimes(kSeconds, rates.frameRate).size();
    const struct {
        const char* label;
        QString path;
        qsizetype marks;
    } outputs[] = {{"cut-out", cut, kept}, {"merge", merged, 2 * all + kept}};
    for (const auto& output : outputs) {
        const QList<double> offsets = soundOffsets(output.path);
        printf("%s at %s fps, %d Hz: beep minus flash (ms): %s\n", output.label, rates.frameRate, rates.sampleRate,
               qPrintable(inMilliseconds(offsets)));
        ASSERT_EQ(offsets.size(), output.marks) << output.label;
        for (qsizetype i = 0; i < offsets.size(); ++i)
            EXPECT_NEAR(offsets[i], 0, kInStep) << output.label << ", mark " << i;
    }
}

std::string rateName(const ::testing::TestParamInfo<Rates>& info)
{
    const QString rate = QString::fromLatin1(info.param.frameRate) == "30000/1001" ? "29_97" : info.param.frameRate;
    return QStringLiteral("%1fps_%2Hz").arg(rate).arg(info.param.sampleRate).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rates, SoundAcrossJoins,
                         ::testing::Values(Rates{"25", 44100}, Rates{"25", 48000}, Rates{"30000/1001", 44100},
                                           Rates{"30000/1001", 48000}, Rates{"30", 44100}, Rates{"30", 48000}),
                         rateName);

}  // namespace
