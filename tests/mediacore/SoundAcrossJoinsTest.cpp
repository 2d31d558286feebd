// Pictures keep their frame grid and sound stays with its picture across a
// cut-out's join and a merge's joins, at the frame and sample rates people's
// files have: judged by the ffprobe and ffmpeg commands, each beep heard
// against its flash shown.
#include "EngineTestSupport.h"
#include "common/FlashAndBeep.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <functional>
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

QString inMilliseconds(const QList<double>& values)
{
    QStringList texts;
    for (double value : values)
        texts << QString::number(value * 1000, 'f', 1);
    return texts.join(' ');
}

// The few first values and the range of all, in milliseconds.
QString summary(const QList<double>& values)
{
    if (values.size() <= 8)
        return inMilliseconds(values);
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return QStringLiteral("%1 ... (%2 in all, from %3 to %4)")
        .arg(inMilliseconds(values.mid(0, 6)))
        .arg(values.size())
        .arg(*low * 1000, 0, 'f', 1)
        .arg(*high * 1000, 0, 'f', 1);
}

class SoundAcrossJoins : public ::testing::TestWithParam<Rates> {};

TEST_P(SoundAcrossJoins, PicturesKeepTheirGridAndSoundStaysWithinHalfAPacket)
{
    const Rates rates = GetParam();
    const double period = fixtures::framePeriod(rates.frameRate);
    // A sound packet of AAC holds 1024 samples and is copied whole, so a
    // clip's sound can go on at best within half of one from its picture.
    const double halfPacket = 1024.0 / rates.sampleRate / 2;
    // What finding a beep in sound resampled to 44.1 kHz may add.
    constexpr double kBeepFinding = 0.0001;
    constexpr int kSeconds = 6;
    const QString source = fixtures::flashAndBeepMkv(kSeconds, rates.frameRate, rates.sampleRate);
    ASSERT_FALSE(source.isEmpty());
    QTemporaryDir folder;
    ConvertRequest request;
    request.vcodec = "libx264";
    request.acodec = "aac";
    request.channels = 2;
    request.sampleRate = rates.sampleRate;
    const auto part = [&](const char* name, std::pair<int64_t, int64_t> range) {
        const QString path = folder.filePath(name);
        request.cut = range;
        return convertFile(source, path, request) == 1 ? path : QString();
    };

    // A cut-out of 1.3 s to 2.55 s, as the app makes it: two parts, neither
    // range on a picture boundary, joined by copying.
    const int64_t cutStart = 1300000;
    const int64_t cutStop = 2550000;
    const QString before = part("befor_marks.mp4", {0, cutStart});
    const QString behind = part("behand_marks.mp4", {cutStop, int64_t(kSeconds) * 1000000});
    ASSERT_FALSE(before.isEmpty() || behind.isEmpty());
    const QString cut = folder.filePath("marks.mp4");
    ASSERT_GE(joinClips({before, behind}, cut), 0);

    // A merge of three outputs: the whole file, the cut-out, the whole file.
    const QString whole = part("whole.mp4", {0, int64_t(kSeconds) * 1000000});
    ASSERT_FALSE(whole.isEmpty());
    const QString merged = folder.filePath("merged.mp4");
    ASSERT_GE(joinClips({whole, cut, whole}, merged), 0);

    // A merge of 200 short clips of two lengths, one mark each, so that the
    // joins meet the sound packets at ever other places (the marks stay more
    // than the quarter second apart that beepTimes needs).
    const QString shorter = part("shorter.mp4", {300000, 600000});
    const QString longer = part("longer.mp4", {1300000, 1720000});
    ASSERT_FALSE(shorter.isEmpty() || longer.isEmpty());
    QStringList many;
    for (int i = 0; i < 100; ++i)
        many << shorter << longer;
    const QString manyMerged = folder.filePath("many.mp4");
    ASSERT_GE(joinClips(many, manyMerged), 0);

    qsizetype kept = 0;  // the marks the cut-out keeps
    const QList<double> due = fixtures::markTimes(kSeconds, rates.frameRate);
    for (double mark : due)
        kept += mark * 1e6 < double(cutStart) || mark * 1e6 >= double(cutStop) ? 1 : 0;
    // Each file is read once: the cut-out is also a clip of the merge of 3.
    QHash<QString, fixtures::MarksSeen> seen;
    const auto marksOf = [&](const QString& path) -> const fixtures::MarksSeen& {
        if (!seen.contains(path))
            seen.insert(path, fixtures::marksSeen(path));
        return seen[path];
    };
    const struct {
        const char* label;
        QString path;
        QStringList clips;
        qsizetype marks;
    } outputs[] = {{"cut-out", cut, {before, behind}, kept},
                   {"merge of 3", merged, {whole, cut, whole}, 2 * due.size() + kept},
                   {"merge of 200", manyMerged, many, qsizetype(many.size())}};
    for (const auto& output : outputs) {
        SCOPED_TRACE(output.label);
        // Where each clip's first picture and its marks belong: each clip's
        // pictures one period after the last of the clip before.
        QList<double> joinTimes, expectedFlashes, clipSync;
        double start = 0;
        for (const QString& clip : output.clips) {
            const fixtures::MarksSeen& marks = marksOf(clip);
            ASSERT_FALSE(marks.pictures.isEmpty());
            ASSERT_EQ(marks.flashes.size(), marks.beeps.size());
            if (start > 0)
                joinTimes << start;
            for (qsizetype i = 0; i < marks.flashes.size(); ++i) {
                expectedFlashes << start + marks.flashes[i] - marks.pictures.first();
                clipSync << marks.beeps[i] - marks.flashes[i];
            }
            start += marks.pictures.size() * period;
        }

        const fixtures::MarksSeen& joined = marksOf(output.path);
        ASSERT_FALSE(joined.pictures.isEmpty());
        const double first = joined.pictures.first();
        QList<double> joinGaps;  // from each clip's last picture to the next one's first
        for (double at : joinTimes) {
            const qsizetype next =
                std::lower_bound(joined.pictures.begin(), joined.pictures.end(), first + at - period / 2)
                - joined.pictures.begin();
            if (next > 0 && next < joined.pictures.size())
                joinGaps << joined.pictures[next] - joined.pictures[next - 1];
        }
        QList<double> syncMoved;  // beep minus flash here, less the same in its clip
        for (qsizetype i = 0; i < joined.flashes.size() && i < joined.beeps.size() && i < clipSync.size(); ++i)
            syncMoved << joined.beeps[i] - joined.flashes[i] - clipSync[i];
        printf("%s at %s fps, %d Hz: picture gaps at joins (ms): %s\n", output.label, rates.frameRate, rates.sampleRate,
               qPrintable(summary(joinGaps)));
        printf("%s at %s fps, %d Hz: beep minus flash, less its clip's own (ms): %s\n", output.label, rates.frameRate,
               rates.sampleRate, qPrintable(summary(syncMoved)));

        EXPECT_EQ(fixtures::picturesOffTheirGrid(joined.pictures, rates.frameRate).toStdString(), "");
        EXPECT_EQ(joined.pictures.size(), qRound(start / period));
        EXPECT_EQ(fixtures::timesThatDoNotIncrease(output.path).toStdString(), "");
        EXPECT_EQ(fixtures::decodeWarnings(output.path).toStdString(), "");
        ASSERT_EQ(expectedFlashes.size(), output.marks);
        ASSERT_EQ(joined.flashes.size(), expectedFlashes.size());
        ASSERT_EQ(joined.beeps.size(), expectedFlashes.size());
        QStringList flashesAway, beepsAway;
        for (qsizetype i = 0; i < expectedFlashes.size(); ++i) {
            const double away = joined.flashes[i] - first - expectedFlashes[i];
            if (std::abs(away) > 2e-6)
                flashesAway << QStringLiteral("%1: %2 ms").arg(i).arg(away * 1000, 0, 'f', 3);
            if (std::abs(syncMoved[i]) > halfPacket + kBeepFinding)
                beepsAway << QStringLiteral("%1: %2 ms").arg(i).arg(syncMoved[i] * 1000, 0, 'f', 1);
        }
        EXPECT_EQ(flashesAway.join(", ").toStdString(), "") << "flashes away from where their clips put them";
        EXPECT_EQ(beepsAway.join(", ").toStdString(), "")
            << "beeps moved by more than half a packet from their flashes";
    }
}

// Sound alone (an m4a or mp3 merge): each clip's sound follows the real
// sound before it, within half a packet, however many joins came before.
TEST(SoundAloneAcrossJoins, EachClipFollowsTheOneBeforeWithinHalfAPacket)
{
    const QString source = fixtures::flashAndBeepMkv(4, "25", 44100);
    ASSERT_FALSE(source.isEmpty());
    // How long a clip's real sound lasts, its encoder's priming and padding
    // left out: an M4A's edit list tells it, which ffprobe reads (the ffmpeg
    // command decodes its last packet whole); an MP3's header tells its
    // priming and padding, which the ffmpeg command leaves out as it decodes.
    const auto byEditList = [](const QString& clip) { return ffprobe(clip).duration; };
    const auto byDecoding = [](const QString& clip) { return fixtures::beepsHeard(clip).seconds; };
    const struct {
        const char* extension;
        const char* codec;
        int packet;  // samples
        std::function<double(const QString&)> length;
    } cases[] = {{"m4a", "aac", 1024, byEditList}, {"mp3", "libmp3lame", 1152, byDecoding}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        QTemporaryDir folder;
        QStringList clips;
        QHash<QString, double> lengths;  // seconds of each clip's real sound
        for (const auto& range : {std::pair<int64_t, int64_t>{300000, 600000}, {1300000, 1720000}}) {
            ConvertRequest request;
            request.acodec = c.codec;
            request.cut = range;
            clips << folder.filePath(QStringLiteral("%1.%2").arg(range.first).arg(c.extension));
            ASSERT_EQ(convertFile(source, clips.last(), request), 1);
            lengths.insert(clips.last(), c.length(clips.last()));
        }
        QStringList many;
        for (int i = 0; i < 100; ++i)
            many << clips;
        const QString merged = folder.filePath(QStringLiteral("many.%1").arg(c.extension));
        ASSERT_GE(joinClips(many, merged), 0);

        // Where each beep belongs: its clip follows the ones before it by the
        // lengths of their real sound.
        QHash<QString, QList<double>> clipBeeps;
        for (const QString& clip : clips)
            clipBeeps.insert(clip, fixtures::beepTimes(clip));
        QList<double> expected;
        double start = 0;
        for (const QString& clip : many) {
            for (double beep : clipBeeps[clip])
                expected << start + beep;
            start += lengths[clip];
        }
        const QList<double> beeps = fixtures::beepTimes(merged);
        EXPECT_EQ(fixtures::timesThatDoNotIncrease(merged).toStdString(), "");
        EXPECT_EQ(fixtures::decodeWarnings(merged).toStdString(), "");
        ASSERT_EQ(beeps.size(), expected.size());
        QList<double> away;
        QStringList tooFar;
        const double halfPacket = c.packet / 44100.0 / 2;
        for (qsizetype i = 0; i < beeps.size(); ++i) {
            away << beeps[i] - expected[i];
            if (std::abs(away.last()) > halfPacket + 0.0001)
                tooFar << QStringLiteral("%1: %2 ms").arg(i).arg(away.last() * 1000, 0, 'f', 1);
        }
        printf("%s merge of 200: beep minus where it belongs (ms): %s\n", c.extension, qPrintable(summary(away)));
        EXPECT_EQ(tooFar.join(", ").toStdString(), "");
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
