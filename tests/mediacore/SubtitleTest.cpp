// Subtitles burnt into the picture: one cue from 0.2 to 0.4 s over the grey
// 160x120 picture of 15 frames, drawn in red; shown at its time and not
// after, also through a cut, with the record's font file and position.
#include "PictureTestSupport.h"

#include <QFile>
#include <QRect>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// A font path is copied into the record as given; when it cannot be read, the setter refuses it
// and the conversion fails, as the refusal test shows for a missing font.
const char* const kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
// The same word goes into both color and shadow_color, so the shadow is counted with the letters
// wherever boxOf looks for kRed.
constexpr uint32_t kRedWord = 0xFF000000u;

QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& text)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    // An empty path comes back when the file cannot be opened or when fewer bytes were written
    // than the text holds, even if a short file was left behind.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return {};
    return path;
}

QString cueFile(const QTemporaryDir& folder)
{
    // The tests expect this cue on frames 5 to 9 of the 15, so frame 10, which starts at 0.4 s,
    // already lies past the cue's end.
    return writeFile(folder, "cue.srt", "1\n00:00:00,200 --> 00:00:00,400\niiii\n\n");
}

SUBTITLE_PARAM subtitleRecord(const QString& path, const char* font = kSans, int position = -1)
{
    SUBTITLE_PARAM record;
    // Zeroing first leaves every field that is not set below at zero rather than at whatever the
    // stack held.
    std::memset(&record, 0, sizeof record);
    // snprintf with "%s" cuts a path longer than the fixed array and still ends it with a
    // terminator, so an over-long path is silently shortened.
    std::snprintf(record.subtitle_path, sizeof record.subtitle_path, "%s", utf8(path).constData());
    std::snprintf(record.font_path, sizeof record.font_path, "%s", font);
    record.position = position;
    record.font_size = 24;
    record.shadow = 1;
    record.color = kRedWord;
    record.shadow_color = kRedWord;
    return record;
}

// The box around the pixels of a colour in one frame; empty when there are none.
QRect boxOf(const fixtures::DecodedPictures& pictures, int frame, const std::array<int, 3>& colour)
{
    // A default QRect is null, and OR-ing in each 1x1 pixel grows it to the bounding box; pixels
    // (3,4) and (10,6) give left 3, top 4, width 8, height 3.
    QRect box;
    for (int y = 0; y < pictures.height; ++y) {
        for (int x = 0; x < pictures.width; ++x) {
            // A pixel matches when its distance to the colour is at most 70, not only when it is
            // exactly equal.
            if (colourDistance(pictures.rgb(frame, x, y), colour) <= 70)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

fixtures::DecodedPictures convertWithSubtitle(const QTemporaryDir& folder, const SUBTITLE_PARAM& record,
                                              int64_t cutStart = 0, int64_t cutStop = 0)
{
    const QString output = folder.filePath("subtitled.mkv");
    // FontFileIsHonoured converts twice into this same path; removing it first means a failed
    // second run cannot hand back the first run's pictures.
    QFile::remove(output);
    EXPECT_EQ(convertLossless(fixtures::greyMkv(), output,
                              [&](MediaConvertHandle job) {
                                  // The lambda configures the job before it runs; a failed
                                  // expectation here is only recorded, and the conversion still
                                  // goes ahead.
                                  EXPECT_EQ(apiMediaConvertSetSubtitle(job, record), 1);
                                  // A cut is set only when cutStop is positive; times are in
                                  // microseconds, so 200000 is 0.2 s.
                                  if (cutStop > 0)
                                      apiMediaConvertSetCutTime(job, cutStart, cutStop);
                              }),
              1);
    return fixtures::decodePictures(output);
}

QList<bool> framesWith(const fixtures::DecodedPictures& pictures, const std::array<int, 3>& colour)
{
    QList<bool> shown;
    for (int i = 0; i < pictures.frames.size(); ++i)
        shown.append(boxOf(pictures, i, colour).width() > 10);
    return shown;
}

// Short names let the expected lists read as a row of shown and not-shown marks, one per frame.
const bool X = true, o = false;

TEST(Subtitle, CueShowsAtItsTimeAndNotAfter)
{
    QTemporaryDir folder;
    const fixtures::DecodedPictures pictures = convertWithSubtitle(folder, subtitleRecord(cueFile(folder)));
    ASSERT_EQ(pictures.frames.size(), 15);
    EXPECT_EQ(framesWith(pictures, kRed), (QList<bool>{o, o, o, o, o, X, X, X, X, X, o, o, o, o, o}));
    // Without a position the cue sits at the bottom, centred.
    const QRect box = boxOf(pictures, 6, kRed);
    // The box must start below row 60, the lower half of the 120-row picture, and its centre must
    // lie within 6 pixels of x = 80, the middle of the 160-pixel width.
    EXPECT_GT(box.top(), 60);
    EXPECT_NEAR(box.center().x(), 80, 6);
}

TEST(Subtitle, CueFollowsTheInputsTimelineThroughACut)
{
    QTemporaryDir folder;
    // Output frame 0 is 0.2 s of the input.
    const fixtures::DecodedPictures pictures =
        convertWithSubtitle(folder, subtitleRecord(cueFile(folder)), 200000, 600000);
    // Cutting 0.2 to 0.6 s keeps 10 of the 15 frames; the cue at 0.2 to 0.4 s of the input falls
    // on the first five, so cue times are read on the input's clock.
    ASSERT_EQ(pictures.frames.size(), 10);
    EXPECT_EQ(framesWith(pictures, kRed), (QList<bool>{X, X, X, X, X, o, o, o, o, o}));
}

TEST(Subtitle, PositionCountsFromTheTop)
{
    QTemporaryDir folder;
    // With position 10, the letters must begin at row 8 or lower and end above row 40.
    const fixtures::DecodedPictures pictures = convertWithSubtitle(folder, subtitleRecord(cueFile(folder), kSans, 10));
    ASSERT_EQ(pictures.frames.size(), 15);
    const QRect box = boxOf(pictures, 6, kRed);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.top(), 8);
    EXPECT_LT(box.bottom(), 40);
}

TEST(Subtitle, FontFileIsHonoured)
{
    QTemporaryDir folder;
    const QString cue = cueFile(folder);
    const int sans = boxOf(convertWithSubtitle(folder, subtitleRecord(cue, kSans)), 6, kRed).width();
    const int mono = boxOf(convertWithSubtitle(folder, subtitleRecord(cue, kMono)), 6, kRed).width();
    // Four narrow letters take far more room in a fixed-width font.
    EXPECT_GT(sans, 10);
    // Integer arithmetic: if sans is 20 pixels wide, mono must exceed 30.
    EXPECT_GT(mono, sans * 3 / 2) << "sans " << sans << ", mono " << mono;
}

TEST(Subtitle, StyledFileKeepsItsOwnColours)
{
    QTemporaryDir folder;
    const QString ass = writeFile(
        folder, "styled.ass",
        "[Script Info]\nScriptType: v4.00+\nPlayResX: 320\nPlayResY: 240\n\n"
        "[V4+ Styles]\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, "
        "BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, "
        "Shadow, Alignment, MarginL, MarginR, MarginV, Encoding\n"
        "Style: Default,DejaVu Sans,40,&H0000FF00,&H0000FF00,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,0,0,2,"
        "10,10,10,1\n\n"
        "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
        "Dialogue: 0,0:00:00.20,0:00:00.40,Default,,0,0,0,,iiii\n");
    // The record still asks for red, but the file's own style colours the letters, and the check
    // below finds no red in any frame.
    const fixtures::DecodedPictures pictures = convertWithSubtitle(folder, subtitleRecord(ass));
    ASSERT_EQ(pictures.frames.size(), 15);
    EXPECT_EQ(framesWith(pictures, kGreen), (QList<bool>{o, o, o, o, o, X, X, X, X, X, o, o, o, o, o}));
    EXPECT_EQ(framesWith(pictures, kRed), QList<bool>(15, false));
}

TEST(Subtitle, FilesThatCannotBeReadAreRefused)
{
    QTemporaryDir folder;
    const struct {
        const char* label;
        SUBTITLE_PARAM record;
    } cases[] = {
        {"missing_subtitle", subtitleRecord(folder.filePath("missing.srt"))},
        {"missing_font", subtitleRecord(cueFile(folder), "/nonexistent/font.ttf")},
        {"folder_as_subtitle", subtitleRecord(folder.path())},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh folder, so one case's leftovers cannot satisfy or break the
        // emptiness check of another.
        QTemporaryDir outputs;
        EXPECT_EQ(
            convertLossless(fixtures::greyMkv(), outputs.filePath("out.mkv"),
                            [&](MediaConvertHandle job) { EXPECT_LT(apiMediaConvertSetSubtitle(job, c.record), 0); }),
            MEDIACORE_FAILED)
            << c.label;
        EXPECT_TRUE(folderEntries(outputs.path()).isEmpty()) << c.label;
    }
    // A font file that holds no font.
    const QString notAFont = writeFile(folder, "notes.ttf", "not a font at all");
    QTemporaryDir outputs;
    EXPECT_EQ(convertLossless(fixtures::greyMkv(), outputs.filePath("out.mkv"),
                              [&](MediaConvertHandle job) {
                                  // The setter's result is not checked here; the test only
                                  // requires the conversion to fail and leave the folder empty.
                                  apiMediaConvertSetSubtitle(job, subtitleRecord(cueFile(folder), utf8(notAFont)));
                              }),
              MEDIACORE_FAILED);
    EXPECT_TRUE(folderEntries(outputs.path()).isEmpty());
}

// The probe says which files the subtitle step can open: those it accepts
// convert, those it refuses make the conversion fail.
TEST(Subtitle, probeTellsWhatTheSubtitleStepOpens)
{
    QTemporaryDir folder;
    QByteArray noise(4096, '\0');
    // Each byte is (i * 7919) % 251, for example 138 at i = 1, so the noise is identical on every
    // run.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919) % 251);
    const struct {
        const char* label;
        QString path;
        bool opens;
    } cases[] = {
        {"srt", cueFile(folder), true},
        {"ass",
         writeFile(folder, "styled.ass",
                   "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\nFormat: Name, Fontname, Fontsize\n"
                   "Style: Default,DejaVu Sans,20\n\n[Events]\nFormat: Layer, Start, End, Style, Text\n"
                   "Dialogue: 0,0:00:00.20,0:00:00.40,Default,iiii\n"),
         true},
        {"picture_named_srt", writeFile(folder, "picture.srt", QByteArray::fromHex("89504e470d0a1a0a0000000d49484452")),
         false},
        {"noise_named_srt", writeFile(folder, "noise.srt", noise), false},
        {"missing", folder.filePath("missing.srt"), false},
        {"folder", folder.path(), false},
    };
    for (const auto& c : cases) {
        // Only a probe result of 1 counts as opening; the same case then decides whether the
        // conversion must succeed or fail.
        EXPECT_EQ(MediaProbeSubtitle(utf8(c.path).constData()) == 1, c.opens) << c.label;
        QTemporaryDir outputs;
        EXPECT_EQ(
            convertLossless(fixtures::greyMkv(), outputs.filePath("out.mkv"),
                            [&](MediaConvertHandle job) { apiMediaConvertSetSubtitle(job, subtitleRecord(c.path)); }),
            c.opens ? 1 : MEDIACORE_FAILED)
            << c.label;
    }
    // A null path gives a negative result rather than 0 or 1.
    EXPECT_LT(MediaProbeSubtitle(nullptr), 0);
}

}  // namespace
