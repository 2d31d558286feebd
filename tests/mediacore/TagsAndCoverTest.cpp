// A song's tags and cover picture come through a conversion into every
// target that has a place for them, the cover as a cover (an attached
// picture as ffprobe reads it, the very image), never as a picture stream;
// targets without a place keep what they can and add no picture stream.
// Judged by ffprobe -show_format -show_streams and the ffmpeg command.
#include "EngineTestSupport.h"
#include "common/TaggedSong.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace {

ConvertRequest soundPreset(const char* acodec, int kbps = 0, int rate = 44100)
{
    ConvertRequest r;
    r.acodec = acodec;
    r.channels = 2;
    r.sampleRate = rate;
    r.audioKbps = kbps;
    return r;
}

ConvertRequest videoPreset(const char* vcodec, const char* acodec, int rate = 44100)
{
    ConvertRequest r = soundPreset(acodec, 128, rate);
    r.vcodec = vcodec;
    return r;
}

fixtures::Tags only(std::initializer_list<const char*> keys)
{
    fixtures::Tags kept;
    for (const auto& tag : fixtures::songTags()) {
        for (const char* key : keys) {
            if (tag.first == QLatin1String(key))
                kept << tag;
        }
    }
    return kept;
}

struct TargetCase {
    const char* label;
    const char* extension;
    ConvertRequest request;  // as the catalogue's preset sets it
    fixtures::Tags kept;
    bool keepsCover = false;
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.label; }

// What the output of `source` at `output` holds of the song: each kept tag
// with its value, the cover as one attached picture of the very image, or
// no picture at all; never a picture stream.
void expectSong(const QString& output, const fixtures::Tags& kept, bool keepsCover, bool pictureStream = false)
{
    const ProbedMedia probed = ffprobe(output);
    ASSERT_TRUE(probed.ok);
    ASSERT_NE(probed.audio(), nullptr);
    EXPECT_EQ(probed.video() != nullptr, pictureStream) << "the cover became a picture stream, or the picture was lost";
    for (const auto& [key, value] : kept)
        EXPECT_EQ(fixtures::probedTag(probed, key), value) << key.toStdString();
    const QList<const ProbedStream*> covers = fixtures::probedCovers(probed);
    if (!keepsCover) {
        EXPECT_TRUE(covers.isEmpty());
        return;
    }
    ASSERT_EQ(covers.size(), 1);
    EXPECT_EQ(covers.first()->width, 500);
    EXPECT_EQ(covers.first()->height, 500);
    EXPECT_EQ(fixtures::coverDigest(output), fixtures::imageDigest(fixtures::songCoverJpeg()));
}

class TagsAndCoverTargets : public ::testing::TestWithParam<TargetCase> {};

TEST_P(TagsAndCoverTargets, KeepWhatTheTargetHasAPlaceFor)
{
    const TargetCase& c = GetParam();
    const QString song = fixtures::taggedSongMp3();
    ASSERT_FALSE(song.isEmpty());
    QTemporaryDir folder;
    const QString output = folder.filePath(QStringLiteral("song.") + c.extension);
    ASSERT_EQ(convertFile(song, output, c.request), 1);
    EXPECT_EQ(folderEntries(folder.path()), QStringList{QStringLiteral("song.") + c.extension});
    expectSong(output, c.kept, c.keepsCover);
    QString errors;
    EXPECT_TRUE(fixtures::decodesCleanly(output, &errors)) << errors.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Targets, TagsAndCoverTargets,
    ::testing::Values(TargetCase{"mp3", "mp3", soundPreset("mp3", 192), fixtures::songTags(), true},
                      TargetCase{"m4a_aac", "m4a", soundPreset("aac", 192), fixtures::songTags(), true},
                      TargetCase{"m4a_alac", "m4a", soundPreset("alac"), fixtures::songTags(), true},
                      TargetCase{"flac", "flac", soundPreset("flac"), fixtures::songTags(), true},
                      TargetCase{"aiff", "aiff", soundPreset("pcm_s16be"), fixtures::songTags(), true},
                      TargetCase{"ogg_vorbis", "ogg", soundPreset("vorbis", 160), fixtures::songTags(), true},
                      TargetCase{"opus", "opus", soundPreset("opus", 128, 48000), fixtures::songTags(), true},
                      TargetCase{"wma", "wma", soundPreset("wmav2", 128), fixtures::songTags(), false},
                      TargetCase{"wav", "wav", soundPreset("pcm_s16le"), fixtures::usualSongTags(), false},
                      // Video targets: the song's sound, with its tags and cover as they hold them.
                      TargetCase{"mp4", "mp4", videoPreset("h264", "aac"), fixtures::songTags(), true},
                      TargetCase{"mkv", "mkv", videoPreset("h264", "aac"), fixtures::songTags(), true},
                      TargetCase{"ogv", "ogv", videoPreset("theora", "vorbis"), fixtures::songTags(), true},
                      TargetCase{"webm", "webm", videoPreset("vp9", "opus", 48000), fixtures::songTags(), false},
                      TargetCase{"wmv", "wmv", videoPreset("wmv2", "wmav2"), fixtures::songTags(), false},
                      TargetCase{"flv", "flv", videoPreset("flv1", "mp3"), fixtures::songTags(), false},
                      TargetCase{"mov", "mov", videoPreset("h264", "aac"),
                                 only({"title", "artist", "album", "date", "genre", "comment"}), false},
                      TargetCase{"avi", "avi", videoPreset("mpeg4", "mp3"),
                                 only({"title", "artist", "track", "date", "genre", "comment"}), false}),
    [](const auto& info) { return std::string(info.param.label); });

struct SourceCase {
    const char* label;
    std::function<QString()> source;
    bool hasCover = true;
};

void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.label; }

class TagsAndCoverSources : public ::testing::TestWithParam<SourceCase> {};

// The tags and cover are read wherever the source keeps them: ID3v2, MP4's
// ilst and covr, FLAC's comments and PICTURE, Matroska's tags and
// attachments, ASF's attributes, an Ogg stream's comments.
TEST_P(TagsAndCoverSources, ComeThroughIntoAnMp3)
{
    const SourceCase& c = GetParam();
    const QString source = c.source();
    ASSERT_FALSE(source.isEmpty()) << c.label << ": the ffmpeg command made no fixture";
    const ProbedMedia probed = ffprobe(source);
    ASSERT_EQ(fixtures::probedTag(probed, "title"), fixtures::songTags().first().second)
        << "the fixture " << source.toStdString() << " lacks the song's title";
    ASSERT_EQ(fixtures::probedCovers(probed).size(), c.hasCover ? 1 : 0)
        << "the fixture " << source.toStdString() << (c.hasCover ? " lacks its cover" : " has a cover");
    QTemporaryDir folder;
    const QString output = folder.filePath("song.mp3");
    ASSERT_EQ(convertFile(source, output, soundPreset("mp3", 192)), 1);
    expectSong(output, fixtures::usualSongTags(), c.hasCover);
}

INSTANTIATE_TEST_SUITE_P(Sources, TagsAndCoverSources,
                         ::testing::Values(SourceCase{"m4a", [] { return fixtures::taggedSong("m4a"); }},
                                           SourceCase{"flac", [] { return fixtures::taggedSong("flac"); }},
                                           SourceCase{"mkv", [] { return fixtures::taggedSong("mkv"); }},
                                           SourceCase{"ogg", [] { return fixtures::taggedSong("ogg"); }},
                                           SourceCase{"wma", [] { return fixtures::taggedSong("wma"); }, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// A video with a cover converts as a video: its pictures into the picture
// stream, its cover still a cover beside them, its tags kept.
TEST(TagsAndCover, AVideosCoverStaysBesideItsPictures)
{
    const QString source = fixtures::taggedVideoMp4();
    ASSERT_FALSE(source.isEmpty());
    ASSERT_EQ(fixtures::probedCovers(ffprobe(source)).size(), 1)
        << "the fixture " << source.toStdString() << " lacks its cover";
    for (const char* extension : {"mp4", "mkv"}) {
        SCOPED_TRACE(extension);
        QTemporaryDir folder;
        const QString output = folder.filePath(QStringLiteral("clip.") + extension);
        ASSERT_EQ(convertFile(source, output, videoPreset("h264", "aac")), 1);
        expectSong(output, fixtures::songTags(), true, true);
        EXPECT_EQ(fixtures::decodedLength(output).pictures, 50);
    }
}

int32_t join(const QStringList& clips, const QString& output)
{
    MediaJoinHandle job = apiMediaJoinCreate();
    apiMediaJoinSetOutputPath(job, utf8(output).constData());
    for (const QString& clip : clips)
        EXPECT_NE(apiMediaJoinAddMediaClip(job, utf8(clip).constData(), 0, 0), 0) << clip.toStdString();
    apiMediaJoinSetAudioCodec(job, "copy");
    apiMediaJoinSetVideoCodec(job, "copy");
    const int32_t result = apiMediaJoinStart(job);
    apiMediaJoinClose(job);
    return result;
}

// A joined file keeps what its clips all say of their content: the parts of
// one song (a cut-out's two parts) its tags and cover; a song and an
// untagged tone neither.
TEST(TagsAndCover, AJoinKeepsWhatItsClipsAllSay)
{
    const QString song = fixtures::taggedSongMp3();
    ASSERT_FALSE(song.isEmpty());
    QTemporaryDir folder;
    const auto part = [&](const QString& name, const QString& source, std::optional<std::pair<int64_t, int64_t>> range) {
        ConvertRequest request = soundPreset("mp3", 192);
        request.cut = range;
        const QString path = folder.filePath(name);
        EXPECT_EQ(convertFile(source, path, request), 1) << name.toStdString();
        return path;
    };
    const QString before = part("before.mp3", song, std::make_pair(int64_t(0), int64_t(1000000)));
    const QString after = part("after.mp3", song, std::make_pair(int64_t(2000000), int64_t(3000000)));
    const QString tone = part("tone.mp3", fixtures::mpeg4Mp3Avi(), std::nullopt);

    const QString whole = folder.filePath("whole.mp3");
    ASSERT_GE(join({before, after}, whole), 0);
    expectSong(whole, fixtures::songTags(), true);

    const QString mixed = folder.filePath("mixed.mp3");
    ASSERT_GE(join({before, tone}, mixed), 0);
    const ProbedMedia probed = ffprobe(mixed);
    for (const auto& tag : fixtures::songTags())
        EXPECT_TRUE(fixtures::probedTag(probed, tag.first).isEmpty()) << tag.first.toStdString();
    EXPECT_TRUE(fixtures::probedCovers(probed).isEmpty());
}

}  // namespace
