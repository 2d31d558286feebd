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
    {kFailureCancelled, "Fail_Cancelled"},
    {kFailureNothingLeft, "Fail_Nothing_Left"},
};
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

QString mergeFailureText(int32_t reason)
{
    const bool differ = reason == MEDIACORE_REASON_CLIPS_DIFFER || reason == MEDIACORE_REASON_OTHER || reason <= 0;
    return differ ? mainText("Merge_Failed_Informative") : failureText(reason);
}

}  // namespace conversion
