// Every reason a job can fail for reads as its own sentence, in both tables.
#include "jobs/FailureText.h"

#include "MediaCore.h"
#include "foundation/MainStrings.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

// Each reason must give text that has its own entry, that no other reason shares, and that every
// key behind it exists in both translation tables.
TEST(FailureText, EveryReasonHasASentenceOfItsOwnInBothLanguages)
{
    // Seventeen reasons: fourteen come from the engine and three from the conversion layer. This
    // matches the seventeen Fail_ keys checked in the tables below.
    const QList<int32_t> reasons{MEDIACORE_REASON_DISK_FULL,     MEDIACORE_REASON_OUTPUT_FOLDER,
                                 MEDIACORE_REASON_INPUT_MISSING, MEDIACORE_REASON_INPUT_UNREADABLE,
                                 MEDIACORE_REASON_INPUT_DAMAGED, MEDIACORE_REASON_TARGET_SETTINGS,
                                 MEDIACORE_REASON_EDITS,         MEDIACORE_REASON_CLIPS_DIFFER,
                                 MEDIACORE_REASON_OTHER,         MEDIACORE_REASON_NO_SOUND,
                                 MEDIACORE_REASON_CHANNELS,      MEDIACORE_REASON_OUTPUT_TAKEN,
                                 MEDIACORE_REASON_PATH_TOO_LONG, MEDIACORE_REASON_FRAME_SIZE,
                                 conversion::kFailureCancelled,  conversion::kFailureNothingLeft,
                                 conversion::kFailureShortOutput};
    // The set drops duplicates, so the size check after the loop fails if two reasons read as the
    // same sentence.
    QSet<QString> sentences;
    for (int32_t reason : reasons) {
        const QString text = conversion::failureText(reason);
        // The test takes text that still starts with the key prefix as a lookup that found no
        // entry for that reason.
        EXPECT_FALSE(text.startsWith("Fail_")) << "no entry for reason " << reason;
        sentences << text;
    }
    // The sizes are equal only when all seventeen sentences differ.
    EXPECT_EQ(sentences.size(), reasons.size());
    // A reason the batch does not know reads as the general one.
    EXPECT_EQ(conversion::failureText(42), conversion::failureText(MEDIACORE_REASON_OTHER));
    // The engine's plain failure code is not a reason of its own, so it is expected to read like
    // an unknown reason.
    EXPECT_EQ(conversion::failureText(MEDIACORE_FAILED), conversion::failureText(MEDIACORE_REASON_OTHER));
    // A short output tells how much it holds of what was asked, in seconds.
    const QString shortText = conversion::failureText(conversion::kFailureShortOutput, {60000000, 12100000});
    EXPECT_TRUE(shortText.contains("12.1") && shortText.contains("60.0")) << shortText.toStdString();

    // Each table is read as raw bytes and searched for the exact source element. This finds a key
    // missing from either language, but not a wrong or empty translation.
    for (const char* table : {"Main_en.ts", "Main_zh_CN.ts"}) {
        QFile file(QStringLiteral(CONVERTER_SOURCE_DIR "/Brisvale.bundle/translations/") + table);
        // An ASSERT returns from the whole test, so a table that cannot be opened also skips the
        // table after it.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << table;
        const QByteArray text = file.readAll();
        for (const char* key :
             {"Fail_Disk_Full", "Fail_Output_Folder", "Fail_Input_Missing", "Fail_Input_Unreadable",
              "Fail_Input_Damaged", "Fail_Target_Settings", "Fail_Edits", "Fail_Clips_Differ", "Fail_Cancelled",
              "Fail_Nothing_Left", "Fail_Short_Output", "Fail_Other", "Fail_No_Sound", "Fail_Channels",
              "Fail_Output_Taken", "Fail_Path_Too_Long", "Fail_Frame_Size"})
            EXPECT_TRUE(text.contains(QByteArray("<source>") + key + "</source>")) << table << ": " << key;
    }
}

// Each kind of clip difference must give its own sentence, naming both files and both values. A
// report without a named difference falls back to general text.
TEST(FailureText, AMergeNamesWhatDiffersWithBothFilesAndValues)
{
    // The clip number in a difference picks a name counting from one: clip 2 is "camera 50%.mp4"
    // and clip 3 is "phone.mp4". The first name is always the clip compared against. The percent
    // sign checks that a file name placed into a sentence stays as written.
    const QStringList names{"film.mp4", "camera 50%.mp4", "phone.mp4"};
    // Builds a report whose only difference is {kind, clip, sound flag, first clip's value, other
    // clip's value}. The expected sentences take their arguments as the other clip's name and
    // value, then the first clip's name and value.
    const auto said = [&](int32_t what, bool sound, const QString& first, const QString& other, int clip = 2) {
        JobReport report;
        report.failure = MEDIACORE_REASON_CLIPS_DIFFER;
        report.differences = {{what, clip, sound, first, other}};
        return conversion::mergeFailureText(report, names);
    };
    // Every merge sentence built from a named difference ends with a blank line and then the note
    // that the outputs were kept.
    const QString kept = QStringLiteral("\n\n") + mainText("Merge_Outputs_Kept");
    EXPECT_EQ(said(MEDIACORE_DIFFER_FRAME_RATE, false, "24", "25"),
              mainText("Merge_Differ_Frame_Rate").arg("camera 50%.mp4", "25", "film.mp4", "24") + kept);
    // The sound flag picks the audio codec sentence. Codec names are expected in capitals, so
    // "aac" and "mp3" read as AAC and MP3.
    EXPECT_EQ(said(MEDIACORE_DIFFER_CODEC, true, "aac", "mp3", 3),
              mainText("Merge_Differ_Audio_Codec").arg("phone.mp4", "MP3", "film.mp4", "AAC") + kept);
    // Stream layouts are told in words from the table, not as the engine's raw "video+audio" or
    // "audio".
    EXPECT_EQ(said(MEDIACORE_DIFFER_STREAMS, false, "video+audio", "audio"),
              mainText("Merge_Differ_Streams")
                      .arg("camera 50%.mp4", mainText("Merge_Streams_Audio"), "film.mp4",
                           mainText("Merge_Streams_Video_Audio"))
                  + kept);
    // Empty values pick the unnamed wording, which takes only the two file names.
    EXPECT_EQ(said(MEDIACORE_DIFFER_SET_UP, false, "", ""),
              mainText("Merge_Differ_Video_Set_Up_Unnamed").arg("camera 50%.mp4", "film.mp4") + kept);
    // Colour tags in words: the matrix, primaries and transfer a source's
    // pictures are told in, their range; a tag without words as written.
    const struct {
        const char* first;
        const char* other;
        QString firstShown;
        QString otherShown;
    } colours[] = {
        {"bt709", "smpte170m", mainText("Merge_Colour_HD"), mainText("Merge_Colour_SD_NTSC")},
        {"bt470bg", "bt2020nc", mainText("Merge_Colour_SD_PAL"), mainText("Merge_Colour_UHD")},
        {"smpte2084", "arib-std-b67", mainText("Merge_Colour_PQ"), mainText("Merge_Colour_HLG")},
        {"tv", "pc", mainText("Merge_Colour_Limited"), mainText("Merge_Colour_Full")},
        {"bt709", "fcc", mainText("Merge_Colour_HD"), "fcc"},
    };
    // Known colour tags become table words, while a tag without words, such as "fcc", is shown as
    // written. The other clip's words come before the first clip's, in the same order as the
    // names.
    for (const auto& c : colours) {
        EXPECT_EQ(said(MEDIACORE_DIFFER_COLOUR, false, c.first, c.other),
                  mainText("Merge_Differ_Colour").arg("camera 50%.mp4", c.otherShown, "film.mp4", c.firstShown) + kept)
            << c.first << " and " << c.other;
        // A colour key missing from the table would come back as its own "Merge_" name. This line
        // catches that.
        EXPECT_FALSE(c.firstShown.startsWith("Merge_") || c.otherShown.startsWith("Merge_")) << c.first;
    }

    // Every difference has a sentence of its own, with both values in it.
    const QList<std::pair<int32_t, bool>> kinds{
        {MEDIACORE_DIFFER_STREAMS, false},      {MEDIACORE_DIFFER_CODEC, false},
        {MEDIACORE_DIFFER_CODEC, true},         {MEDIACORE_DIFFER_FRAME_SIZE, false},
        {MEDIACORE_DIFFER_PIXEL_FORMAT, false}, {MEDIACORE_DIFFER_FRAME_RATE, false},
        {MEDIACORE_DIFFER_SAMPLE_RATE, true},   {MEDIACORE_DIFFER_CHANNELS, true},
        {MEDIACORE_DIFFER_TURN, false},         {MEDIACORE_DIFFER_SET_UP, false},
        {MEDIACORE_DIFFER_SET_UP, true},        {MEDIACORE_DIFFER_SHAPE, false},
        {MEDIACORE_DIFFER_COLOUR, false}};
    // Every kind gets the same two values. Any difference between the sentences can therefore only
    // come from the kind and the sound flag, including codec and set-up told once for video and
    // once for audio.
    QSet<QString> sentences;
    for (const auto& [what, sound] : kinds) {
        const QString text = said(what, sound, "video", "audio");
        // No sentence may still contain its untranslated key.
        EXPECT_FALSE(text.contains("Merge_Differ")) << what;
        EXPECT_TRUE(text.contains("camera 50%.mp4") && text.contains("film.mp4")) << what;
        sentences << text;
    }
    // Thirteen kinds must give thirteen different sentences.
    EXPECT_EQ(sentences.size(), kinds.size());

    // Without a difference the engine named, the general rule.
    JobReport unnamed;
    unnamed.failure = MEDIACORE_REASON_CLIPS_DIFFER;
    // A clips-differ failure with an empty difference list gives the general merge explanation,
    // with no kept-outputs note.
    EXPECT_EQ(conversion::mergeFailureText(unnamed, names), mainText("Merge_Failed_Informative"));
    unnamed.failure = MEDIACORE_REASON_DISK_FULL;
    // Any other failure gives the same text as a single conversion's failure.
    EXPECT_EQ(conversion::mergeFailureText(unnamed, names), conversion::failureText(MEDIACORE_REASON_DISK_FULL));

    // The same raw search as in the first test, this time for every merge key in both languages.
    for (const char* table : {"Main_en.ts", "Main_zh_CN.ts"}) {
        QFile file(QStringLiteral(CONVERTER_SOURCE_DIR "/Brisvale.bundle/translations/") + table);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << table;
        const QByteArray text = file.readAll();
        for (const char* key :
             {"Merge_Outputs_Kept", "Merge_Streams_Video_Audio", "Merge_Streams_Video", "Merge_Streams_Audio",
              "Merge_Differ_Streams", "Merge_Differ_Video_Codec", "Merge_Differ_Audio_Codec", "Merge_Differ_Frame_Size",
              "Merge_Differ_Pixel_Format", "Merge_Differ_Frame_Rate", "Merge_Differ_Sample_Rate",
              "Merge_Differ_Channels", "Merge_Differ_Turn", "Merge_Differ_Video_Set_Up", "Merge_Differ_Audio_Set_Up",
              "Merge_Differ_Video_Set_Up_Unnamed", "Merge_Differ_Audio_Set_Up_Unnamed", "Merge_Differ_Shape",
              "Merge_Differ_Colour", "Merge_Colour_HD", "Merge_Colour_SD_NTSC", "Merge_Colour_SD_PAL",
              "Merge_Colour_UHD", "Merge_Colour_PQ", "Merge_Colour_HLG", "Merge_Colour_Limited", "Merge_Colour_Full"})
            EXPECT_TRUE(text.contains(QByteArray("<source>") + key + "</source>")) << table << ": " << key;
    }
}

// Several differences become one line each, in the engine's order, followed by a single
// kept-outputs note.
TEST(FailureText, AMergeNamesEveryDifferenceALineEach)
{
    // Every difference the engine names, in its order and in the words
    // each has alone, a line each; one this table does not know, or of a
    // clip the join does not hold, is left out.
    const QStringList names{"camera.mp4", "phone.mp4", "screen.mp4"};
    JobReport report;
    report.failure = MEDIACORE_REASON_CLIPS_DIFFER;
    // Of these five, kind 99 has no sentence and clip 4 has no name among the three, so both are
    // dropped. Only the first, second and fourth remain, and clip 3 reads as "screen.mp4".
    report.differences = {{MEDIACORE_DIFFER_FRAME_SIZE, 2, false, "640x360", "320x240"},
                          {MEDIACORE_DIFFER_FRAME_RATE, 2, false, "25", "30"},
                          {99, 2, false, "a", "b"},
                          {MEDIACORE_DIFFER_SAMPLE_RATE, 3, true, "44100", "48000"},
                          {MEDIACORE_DIFFER_CHANNELS, 4, true, "2", "1"}};
    // Lines are joined by a single newline. For example, the frame-size line reads phone.mp4 at
    // 320x240 against camera.mp4 at 640x360.
    EXPECT_EQ(conversion::mergeFailureText(report, names),
              mainText("Merge_Differ_Frame_Size").arg("phone.mp4", "320x240", "camera.mp4", "640x360") + "\n"
                  + mainText("Merge_Differ_Frame_Rate").arg("phone.mp4", "30", "camera.mp4", "25") + "\n"
                  + mainText("Merge_Differ_Sample_Rate").arg("screen.mp4", "48000", "camera.mp4", "44100")
                  + "\n\n" + mainText("Merge_Outputs_Kept"));
}
