#include "jobs/FailureText.h"

#include "foundation/MainStrings.h"

#include "MediaCore.h"

#include <algorithm>

namespace conversion {

namespace {
struct ReasonText {
    int32_t reason;
    const char* key;  // in the "Main" table
};
constexpr ReasonText kTexts[] = {
    {MEDIACORE_REASON_DISK_FULL, "Fail_Disk_Full"},
    {MEDIACORE_REASON_OUTPUT_FOLDER, "Fail_Output_Folder"},
    {MEDIACORE_REASON_INPUT_MISSING, "Fail_Input_Missing"},
    {MEDIACORE_REASON_INPUT_UNREADABLE, "Fail_Input_Unreadable"},
    {MEDIACORE_REASON_INPUT_DAMAGED, "Fail_Input_Damaged"},
    {MEDIACORE_REASON_TARGET_SETTINGS, "Fail_Target_Settings"},
    {MEDIACORE_REASON_EDITS, "Fail_Edits"},
    {MEDIACORE_REASON_CLIPS_DIFFER, "Fail_Clips_Differ"},
    {MEDIACORE_REASON_NO_SOUND, "Fail_No_Sound"},
    {MEDIACORE_REASON_CHANNELS, "Fail_Channels"},
    {MEDIACORE_REASON_OUTPUT_TAKEN, "Fail_Output_Taken"},
    {MEDIACORE_REASON_PATH_TOO_LONG, "Fail_Path_Too_Long"},
    {MEDIACORE_REASON_FRAME_SIZE, "Fail_Frame_Size"},
    {kFailureCancelled, "Fail_Cancelled"},
    {kFailureNothingLeft, "Fail_Nothing_Left"},
};

// The sentence for each difference, by where it lies; its %1 and %2 name
// the differing clip and its value, %3 and %4 the first clip and its value.
struct DifferenceText {
    int32_t what;
    bool sound;
    const char* key;  // in the "Main" table
};
constexpr DifferenceText kDifferenceTexts[] = {
    {MEDIACORE_DIFFER_STREAMS, false, "Merge_Differ_Streams"},
    {MEDIACORE_DIFFER_CODEC, false, "Merge_Differ_Video_Codec"},
    {MEDIACORE_DIFFER_CODEC, true, "Merge_Differ_Audio_Codec"},
    {MEDIACORE_DIFFER_FRAME_SIZE, false, "Merge_Differ_Frame_Size"},
    {MEDIACORE_DIFFER_PIXEL_FORMAT, false, "Merge_Differ_Pixel_Format"},
    {MEDIACORE_DIFFER_SHAPE, false, "Merge_Differ_Shape"},
    {MEDIACORE_DIFFER_COLOUR, false, "Merge_Differ_Colour"},
    {MEDIACORE_DIFFER_FRAME_RATE, false, "Merge_Differ_Frame_Rate"},
    {MEDIACORE_DIFFER_SAMPLE_RATE, true, "Merge_Differ_Sample_Rate"},
    {MEDIACORE_DIFFER_CHANNELS, true, "Merge_Differ_Channels"},
    {MEDIACORE_DIFFER_TURN, false, "Merge_Differ_Turn"},
    {MEDIACORE_DIFFER_SET_UP, false, "Merge_Differ_Video_Set_Up"},
    {MEDIACORE_DIFFER_SET_UP, true, "Merge_Differ_Audio_Set_Up"},
};

// The colour tags the engine names by FFmpeg's names, as the user reads
// them; others are shown as written.
struct ColourWords {
    const char* tag;
    const char* key;  // in the "Main" table
};
constexpr ColourWords kColourWords[] = {
    {"bt709", "Merge_Colour_HD"},         {"smpte170m", "Merge_Colour_SD_NTSC"}, {"bt470bg", "Merge_Colour_SD_PAL"},
    {"bt2020nc", "Merge_Colour_UHD"},     {"bt2020c", "Merge_Colour_UHD"},       {"bt2020", "Merge_Colour_UHD"},
    {"bt2020-10", "Merge_Colour_UHD"},    {"bt2020-12", "Merge_Colour_UHD"},     {"smpte2084", "Merge_Colour_PQ"},
    {"arib-std-b67", "Merge_Colour_HLG"}, {"tv", "Merge_Colour_Limited"},        {"pc", "Merge_Colour_Full"},
};

// A value as the user reads it: the kinds of streams and colour tags in
// words, a codec's name in capitals, any other as the engine wrote it.
QString shownValue(int32_t what, const QString& value)
{
    if (what == MEDIACORE_DIFFER_CODEC)
        return value.toUpper();
    if (what == MEDIACORE_DIFFER_COLOUR) {
        for (const ColourWords& words : kColourWords) {
            if (value == QLatin1String(words.tag))
                return mainText(words.key);
        }
        return value;
    }
    if (what != MEDIACORE_DIFFER_STREAMS)
        return value;
    if (value == QLatin1String("video+audio"))
        return mainText("Merge_Streams_Video_Audio");
    return mainText(value == QLatin1String("video") ? "Merge_Streams_Video" : "Merge_Streams_Audio");
}

// What differs, in a sentence that names both files; empty for a
// difference this table does not know.
QString differenceText(const ClipDifference& d, const QString& name, const QString& firstName)
{
    if (d.what == MEDIACORE_DIFFER_SET_UP && d.first.isEmpty())
        return mainText(d.sound ? "Merge_Differ_Audio_Set_Up_Unnamed" : "Merge_Differ_Video_Set_Up_Unnamed")
            .arg(name, firstName);
    for (const DifferenceText& text : kDifferenceTexts) {
        if (text.what == d.what && text.sound == d.sound)
            return mainText(text.key).arg(name, shownValue(d.what, d.other), firstName, shownValue(d.what, d.first));
    }
    return {};
}
}  // namespace

QString failureText(int32_t reason, const WrittenLength& length)
{
    if (reason == kFailureShortOutput) {
        const auto seconds = [](qint64 microseconds) { return QString::number(double(microseconds) / 1e6, 'f', 1); };
        return mainText("Fail_Short_Output").arg(seconds(std::max<qint64>(length.written, 0)), seconds(length.asked));
    }
    for (const ReasonText& text : kTexts) {
        if (text.reason == reason)
            return mainText(text.key);
    }
    return mainText("Fail_Other");
}

QString mergeFailureText(const JobReport& report, const QStringList& clipNames)
{
    QStringList said;
    for (const ClipDifference& d : report.differences) {
        if (report.failure == MEDIACORE_REASON_CLIPS_DIFFER && d.clip >= 2 && d.clip <= clipNames.size())
            said << differenceText(d, clipNames.at(d.clip - 1), clipNames.first());
    }
    said.removeAll(QString());
    if (!said.isEmpty())
        return said.join(QLatin1Char('\n')) + QStringLiteral("\n\n") + mainText("Merge_Outputs_Kept");
    const int32_t reason = report.failure;
    const bool differ = reason == MEDIACORE_REASON_CLIPS_DIFFER || reason == MEDIACORE_REASON_OTHER || reason <= 0;
    return differ ? mainText("Merge_Failed_Informative") : failureText(reason);
}

}  // namespace conversion
