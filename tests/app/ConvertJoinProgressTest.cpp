/*
 * Checks a progress sheet against a fake delegate. The first test presents the sheet, feeds a
 * series of percentages through the delegate and checks which ones reach the bar and the status
 * text. The second test presses cancel and expects one delegate call, no more polling, and the
 * sheet still shown until it is closed.
 */
#include "app/ConvertJoinProgressVC.h"

#include <QLabel>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {
struct FakeOwner : ConvertJoinProgressDelegate {
    // -1 is also the first case fed in, expected to show progress 0 and an empty text.
    float percent = -1;
    int cancels = 0;
    float changeProgress() override { return percent; }
    int32_t cancelConvertJoin() override
    {
        // Counted so the cancel test can require exactly one call.
        ++cancels;
        return 0;
    }
};
}  // namespace

TEST(ConvertJoinProgress, PollsOnlyValidPercentages)
{
    QWidget window;
    window.resize(800, 600);
    window.show();
    FakeOwner owner;
    ConvertJoinProgressVC sheet(&window);
    sheet.setJoinDelegate(&owner);
    sheet.present();
    EXPECT_TRUE(sheet.isPolling());
    EXPECT_EQ(sheet.titleLabel->text(), "Merging files");

    struct Case {
        float percent;
        float progress;
        const char* text;
    };
    // Cases run in order on one sheet, so 101 and NaN are expected to leave the 37% from before
    // showing.
    const Case cases[] = {
        {-1, 0, ""}, {37, 0.37f, "37%"}, {101, 0.37f, "37%"}, {std::nanf(""), 0.37f, "37%"}, {100, 1, "100%"},
    };
    for (const Case& c : cases) {
        owner.percent = c.percent;
        sheet.convertJoinGetProgress();
        EXPECT_FLOAT_EQ(sheet.progress(), c.progress) << c.percent;
        EXPECT_EQ(sheet.statuesLabel->text(), c.text) << c.percent;
    }
}

TEST(ConvertJoinProgress, CancelStopsPollingAndAsksTheOwnerOnce)
{
    QWidget window;
    window.show();
    FakeOwner owner;
    ConvertJoinProgressVC sheet(&window);
    sheet.setJoinDelegate(&owner);
    sheet.present();
    sheet.actionMouseUpForWQButtonBlock(sheet.cancelBtn);
    EXPECT_EQ(owner.cancels, 1);
    EXPECT_FALSE(sheet.isPolling());
    EXPECT_TRUE(sheet.isVisible());  // stays until its owner closes it
    sheet.closeWindow();
    EXPECT_FALSE(sheet.isVisible());
}
