#include "jobs/FailureText.h"

#include "foundation/MainStrings.h"

#include "MediaCore.h"

namespace conversion {

QString failureText(int32_t reason)
{
    switch (reason) {
    case MEDIACORE_REASON_DISK_FULL:
        return mainText("Fail_Disk_Full");
    case MEDIACORE_REASON_OUTPUT_FOLDER:
        return mainText("Fail_Output_Folder");
    case MEDIACORE_REASON_INPUT_MISSING:
        return mainText("Fail_Input_Missing");
    case MEDIACORE_REASON_INPUT_UNREADABLE:
        return mainText("Fail_Input_Unreadable");
    case MEDIACORE_REASON_INPUT_DAMAGED:
        return mainText("Fail_Input_Damaged");
    case MEDIACORE_REASON_TARGET_SETTINGS:
        return mainText("Fail_Target_Settings");
    case MEDIACORE_REASON_EDITS:
        return mainText("Fail_Edits");
    case MEDIACORE_REASON_CLIPS_DIFFER:
        return mainText("Fail_Clips_Differ");
    case kFailureCancelled:
        return mainText("Fail_Cancelled");
    case kFailureNothingLeft:
        return mainText("Fail_Nothing_Left");
    default:
        return mainText("Fail_Other");
    }
}

}  // namespace conversion
