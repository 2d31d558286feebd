// Merges of the outputs of every sound-only target the presets write: 200
// one-second clips, each starting with a beep, joined by copying. Each
// clip's sound follows the real sound of the one before it (its encoder's
// priming and padding counted) within half a packet, the error never adding
// up, so that 200 clips last 200 seconds within one packet: judged by the
// ffmpeg command's decoding of the merged file.
#include "EngineLog.h"
#include "EngineTestSupport.h"
#include "common/FlashAndBeep.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct SoundTarget {
    const char* label;
    const char* extension;
    const char* codec;  // as the preset names it
    int sampleRate;     // the preset's own
    int packet;         // samples in its longest packet
    // Whether its file tells its priming and padding, so that a clip lasts
    // the second it was made from; AC-3 and WMA files tell neither, and a
    // clip lasts as long as its packets.
    bool tellsLength;
    // Whether a later clip's beep starts as it does in the clip alone. Opus
    // predicts each packet's loudness from the one before, so a later clip's
    // first packet (its priming and 13 ms of its beep) sounds 27 dB too soft;
    // Vorbis's first short block overlaps the last long block of the clip
    // before; the WMA decoder plays nothing of a stream's first packet, so
    // the first clip alone starts one packet into its beep. Their beeps' ends
    // are heard where they belong.
    bool startsHeard;
};

void PrintTo(const SoundTarget& target, std::ostream* out) { *out << target.label; }

class SoundTargetsJoin : public ::testing::TestWithParam<SoundTarget> {};

constexpr int kClips = 200;
// What finding a beep's start or end in decoded sound may add to where its
// packets put it (the codec's smearing, the resampling to 44.1 kHz).
constexpr double kFinding = 0.0005;

// The few worst values, in milliseconds, for the log.
QString worst(const QList<double>& values)
{
    if (values.isEmpty())
        return QStringLiteral("none");
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return QStringLiteral("from %1 to %2 ms").arg(*low * 1000, 0, 'f', 1).arg(*high * 1000, 0, 'f', 1);
}

// Each of `heard` less where it belongs: `first` plus k clip lengths.
QList<double> away(const QList<double>& heard, double first, double length)
{
    QList<double> off;
    for (qsizetype k = 0; k < heard.size(); ++k)
        off << heard[k] - first - double(k) * length;
    return off;
}

QString beyond(const QList<double>& off, double limit)
{
    QStringList far;
    for (qsizetype k = 0; k < off.size(); ++k) {
        if (std::abs(off[k]) > limit)
            far << QStringLiteral("%1: %2 ms").arg(k).arg(off[k] * 1000, 0, 'f', 1);
    }
    return far.join(QStringLiteral(", "));
}

// What the ffmpeg command warns about as it decodes `merged` and not as it
// decodes `clip` (the same warning of another decoder's address aside).
QString warningsOfTheJoin(const QString& merged, const QString& clip)
{
    const QRegularExpression address(QStringLiteral(" @ 0x[0-9a-f]+"));
    const auto lines = [&](const QString& path) {
        QStringList found = fixtures::decodeWarnings(path).split('\n', Qt::SkipEmptyParts);
        for (QString& line : found)
            line.remove(address);
        return found;
    };
    const QStringList own = lines(clip);
    QStringList added;
    for (const QString& line : lines(merged)) {
        if (!own.contains(line))
            added << line;
    }
    return added.join('\n');
}

TEST_P(SoundTargetsJoin, TwoHundredClipsOfOneSecondLastTwoHundredSeconds)
{
    const SoundTarget target = GetParam();
    const QString source = fixtures::beepFirstSecond(target.sampleRate);
    ASSERT_FALSE(source.isEmpty());
    QTemporaryDir folder;
    const QString clip = folder.filePath(QStringLiteral("clip.%1").arg(target.extension));
    ConvertRequest request;
    request.acodec = QString::fromLatin1(target.codec);
    request.channels = 2;
    request.sampleRate = target.sampleRate;
    ASSERT_EQ(convertFile(source, clip, request), 1);
    const QString merged = folder.filePath(QStringLiteral("merged.%1").arg(target.extension));
    MediaJoinHandle job = apiMediaJoinCreate();
    apiMediaJoinSetOutputPath(job, utf8(merged).constData());
    for (int i = 0; i < kClips; ++i)
        ASSERT_NE(apiMediaJoinAddMediaClip(job, utf8(clip).constData(), 0, 0), 0);
    apiMediaJoinSetAudioCodec(job, "copy");
    apiMediaJoinSetVideoCodec(job, "copy");
    const int32_t result = apiMediaJoinStart(job);
    apiMediaJoinClose(job);
    ASSERT_GE(result, 0);

    const double packet = double(target.packet) / target.sampleRate;
    double length = 1;
    if (!target.tellsLength) {
        const ProbedMedia probed = ffprobe(clip, true);
        ASSERT_TRUE(probed.audio());
        length = double(probed.audio()->packets) * packet;
    }
    const fixtures::BeepsHeard alone = fixtures::beepsHeard(clip);
    ASSERT_EQ(alone.starts.size(), 1);
    const fixtures::BeepsHeard heard = fixtures::beepsHeard(merged);
    const QList<double> starts = away(heard.starts, alone.starts.first(), length);
    const QList<double> ends = away(heard.ends, alone.ends.first(), length);
    printf("%s, %d clips: %.4f s (%.4f s due); beep starts %s, ends %s from where they belong\n", target.label, kClips,
           heard.seconds, kClips * length, qPrintable(worst(starts)), qPrintable(worst(ends)));

    EXPECT_EQ(warningsOfTheJoin(merged, clip).toStdString(), "");
    EXPECT_EQ(fixtures::timesThatDoNotIncrease(merged).toStdString(), "");
    // What the merged file tells of its length, as ffprobe reads it: what
    // one clip tells (an MP3's priming and padding in it) and the rest.
    EXPECT_NEAR(ffprobe(merged).duration, ffprobe(clip).duration + (kClips - 1) * length, packet)
        << "the length the merged file tells";
    ASSERT_EQ(heard.ends.size(), kClips);
    EXPECT_EQ(beyond(ends, packet / 2 + kFinding).toStdString(), "") << "beeps ending away from their clip's place";
    if (target.startsHeard) {
        EXPECT_EQ(beyond(starts, packet / 2 + kFinding).toStdString(), "")
            << "beeps starting away from their clip's place";
    }
    EXPECT_NEAR(heard.seconds, kClips * length, packet) << "the merged sound's length";
}

TEST_P(SoundTargetsJoin, TwoClipsOfOtherSoundJoinTellingTheirWholeLength)
{
    // Two outputs of one target whose sound differs (a 440 Hz and an 880 Hz
    // tone of one second, each from a WAV): their set-ups match in all a
    // decoder reads, whatever a header says of one clip alone (a FLAC
    // header's length and fingerprint), so they join, and the merged file
    // tells the length of both.
    const SoundTarget target = GetParam();
    QTemporaryDir folder;
    QStringList clips;
    for (const int frequency : {440, 880}) {
        const QString source = fixtures::sine(frequency);
        ASSERT_FALSE(source.isEmpty());
        clips << folder.filePath(QStringLiteral("%1.%2").arg(frequency).arg(target.extension));
        ConvertRequest request;
        request.acodec = QString::fromLatin1(target.codec);
        request.channels = 2;
        request.sampleRate = target.sampleRate;
        ASSERT_EQ(convertFile(source, clips.last(), request), 1) << frequency << " Hz";
    }
    const QString merged = folder.filePath(QStringLiteral("merged.%1").arg(target.extension));
    EngineErrorLog log;
    MediaJoinHandle job = apiMediaJoinCreate();
    apiMediaJoinSetOutputPath(job, utf8(merged).constData());
    for (const QString& clip : clips)
        ASSERT_NE(apiMediaJoinAddMediaClip(job, utf8(clip).constData(), 0, 0), 0);
    apiMediaJoinSetAudioCodec(job, "copy");
    apiMediaJoinSetVideoCodec(job, "copy");
    const int32_t result = apiMediaJoinStart(job);
    apiMediaJoinClose(job);
    ASSERT_GE(result, 0) << log.lines().join("\n").toStdString();

    const double packet = double(target.packet) / target.sampleRate;
    double length = 1;  // the second clip's, as it follows the first
    if (!target.tellsLength) {
        const ProbedMedia probed = ffprobe(clips[1], true);
        ASSERT_TRUE(probed.audio());
        length = double(probed.audio()->packets) * packet;
    }
    EXPECT_NEAR(ffprobe(merged).duration, ffprobe(clips[0]).duration + length, packet)
        << "the length the merged file tells";
    QString errors;
    EXPECT_TRUE(fixtures::decodesCleanly(merged, &errors)) << errors.toStdString();
    EXPECT_NEAR(fixtures::decodedLength(merged).soundSeconds,
                fixtures::decodedLength(clips[0]).soundSeconds + length, packet)
        << "the merged sound's length";
}

std::string targetName(const ::testing::TestParamInfo<SoundTarget>& info) { return info.param.label; }

INSTANTIATE_TEST_SUITE_P(Presets, SoundTargetsJoin,
                         ::testing::Values(SoundTarget{"mp3", "mp3", "mp3", 44100, 1152, true, true},
                                           SoundTarget{"m4a_aac", "m4a", "aac", 44100, 1024, true, true},
                                           SoundTarget{"m4a_alac", "m4a", "alac", 44100, 4096, true, true},
                                           SoundTarget{"flac", "flac", "flac", 44100, 4608, true, true},
                                           SoundTarget{"wav", "wav", "pcm_s16le", 44100, 1024, true, true},
                                           SoundTarget{"aiff", "aiff", "pcm_s16be", 44100, 1024, true, true},
                                           SoundTarget{"ogg_vorbis", "ogg", "vorbis", 44100, 1024, true, false},
                                           SoundTarget{"opus", "opus", "opus", 48000, 960, true, false},
                                           SoundTarget{"wma", "wma", "wmav2", 44100, 2048, false, false},
                                           SoundTarget{"ac3", "ac3", "ac3", 48000, 1536, false, true}),
                         targetName);

}  // namespace
