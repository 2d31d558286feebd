// Picture and sound start together in the output as in the input, when the
// input's first picture comes a little after its first sound (FLV shifts the
// picture past the sound's priming, MPEG-TS starts them apart): the output's
// first picture is not moved onto the frame grid away from its sound.
#include "EngineTestSupport.h"
#include "common/FlashAndBeep.h"

#include <gtest/gtest.h>

namespace {

// Beep minus flash of every mark of `path`, in seconds, in the order shown:
// the beeps counted from the sound's start, the flashes at their own times.
QList<double> soundOffsets(const QString& path)
{
    const ProbedMedia probed = ffprobe(path);
    const double soundStart = probed.audio() ? probed.audio()->raw.value("start_time").toString().toDouble() : 0;
    const QList<double> flashes = fixtures::flashTimes(path);
    const QList<double> beeps = fixtures::beepTimes(path);
    QList<double> offsets;
    for (qsizetype i = 0; i < flashes.size() && i < beeps.size(); ++i)
        offsets << soundStart + beeps[i] - flashes[i];
    return offsets;
}

QString inMilliseconds(const QList<double>& offsets)
{
    QStringList texts;
    for (double offset : offsets)
        texts << QString::number(offset * 1000, 'f', 1);
    return texts.join(' ');
}

TEST(FirstPicture, StartsWithItsSoundAsInTheInput)
{
    struct Case {
        const char* label;
        QStringList codecs;  // of the input, made from the flash-and-beep file
        const char* extension;
    };
    const Case cases[] = {
        {"flv of an odd size", {"-vf", "scale=321:241", "-c:v", "flv1", "-c:a", "libmp3lame"}, "flv"},
        {"mpeg-ts", {"-c:v", "mpeg2video", "-c:a", "mp2"}, "ts"},
    };
    ConvertRequest request;  // as the mp4 presets ask
    request.vcodec = "h264";
    request.acodec = "aac";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const QString input =
            fixtures::mediaFixture({QStringLiteral("late-picture"), c.extension,
                                    QStringList{"-i", fixtures::flashAndBeepMkv(3, "30", 44100)} + c.codecs});
        ASSERT_FALSE(input.isEmpty());
        QTemporaryDir folder;
        const QString output = folder.filePath("out.mp4");
        ASSERT_EQ(convertFile(input, output, request), 1);
        const QList<double> before = soundOffsets(input);
        const QList<double> after = soundOffsets(output);
        ASSERT_EQ(after.size(), 3) << qPrintable(inMilliseconds(after));
        ASSERT_EQ(before.size(), 3) << qPrintable(inMilliseconds(before));
        for (qsizetype i = 0; i < after.size(); ++i)
            EXPECT_NEAR(after[i], before[i], 0.003)
                << qPrintable(inMilliseconds(before) + " | " + inMilliseconds(after));
    }
}

}  // namespace
