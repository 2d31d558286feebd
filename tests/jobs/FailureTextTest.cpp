// Every reason a job can fail for reads as its own sentence, in both tables.
#include "jobs/FailureText.h"

#include "MediaCore.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

TEST(FailureText, EveryReasonHasASentenceOfItsOwnInBothLanguages)
{
    const QList<int32_t> reasons{MEDIACORE_REASON_DISK_FULL,       MEDIACORE_REASON_OUTPUT_FOLDER,
                                 MEDIACORE_REASON_INPUT_MISSING,   MEDIACORE_REASON_INPUT_UNREADABLE,
                                 MEDIACORE_REASON_INPUT_DAMAGED,   MEDIACORE_REASON_TARGET_SETTINGS,
                                 MEDIACORE_REASON_EDITS,           MEDIACORE_REASON_CLIPS_DIFFER,
                                 MEDIACORE_REASON_OTHER,           conversion::kFailureCancelled,
                                 conversion::kFailureNothingLeft,  conversion::kFailureShortOutput};
    QSet<QString> sentences;
    for (int32_t reason : reasons) {
        const QString text = conversion::failureText(reason);
        EXPECT_FALSE(text.startsWith("Fail_")) << "no entry for reason " << reason;
        sentences << text;
    }
    EXPECT_EQ(sentences.size(), reasons.size());
    // A reason the batch does not know reads as the general one.
    EXPECT_EQ(conversion::failureText(42), conversion::failureText(MEDIACORE_REASON_OTHER));
    EXPECT_EQ(conversion::failureText(MEDIACORE_FAILED), conversion::failureText(MEDIACORE_REASON_OTHER));
    // A short output tells how much it holds of what was asked, in seconds.
    const QString shortText = conversion::failureText(conversion::kFailureShortOutput, {60000000, 12100000});
    EXPECT_TRUE(shortText.contains("12.1") && shortText.contains("60.0")) << shortText.toStdString();

    for (const char* table : {"Main_en.ts", "Main_zh_CN.ts"}) {
        QFile file(QStringLiteral(CONVERTER_SOURCE_DIR "/Brisvale.bundle/translations/") + table);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << table;
        const QByteArray text = file.readAll();
        for (const char* key : {"Fail_Disk_Full", "Fail_Output_Folder", "Fail_Input_Missing", "Fail_Input_Unreadable",
                                "Fail_Input_Damaged", "Fail_Target_Settings", "Fail_Edits", "Fail_Clips_Differ",
                                "Fail_Cancelled", "Fail_Nothing_Left", "Fail_Short_Output", "Fail_Other"})
            EXPECT_TRUE(text.contains(QByteArray("<source>") + key + "</source>")) << table << ": " << key;
    }
}
