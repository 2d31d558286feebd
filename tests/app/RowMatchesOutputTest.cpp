// What a row's Target column says is what the conversion writes: the frame
// size, also where the advanced settings give only one side of a custom
// size for files of different sizes. ffprobe reads the outputs.
#include "app/MainWindowFixture.h"
#include "app/PresetItemButton.h"
#include "app/SettingWindowController.h"
#include "common/MediaFixtures.h"
#include "common/UserInput.h"
#include "common/Wait.h"
#include "controls/ZQButton.h"
#include "foundation/MainStrings.h"
#include "model/TargetPlan.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using RowMatchesOutput = MainWindowFixture;

TEST_F(RowMatchesOutput, ACustomWidthAloneKeepsEachFilesOwnHeight)
{
    const QString out = useOutputFolder();
    addThroughPanel({copy(fixtures::h264AacMp4(), "large.mp4"), copy(fixtures::greyMkv(), "small.mkv")});
    ASSERT_EQ(view->files->entries().size(), 2);

    // "Custom" chosen and only a width typed.
    ASSERT_TRUE(useAdvancedSettings([](SettingWindowController* dialog) {
        EXPECT_TRUE(chooseFromList(dialog->popUp(2), "Custom"));
        QTest::keyClicks(dialog->customWidth(), "200");
    }));

    QStringList shown;
    for (const SimpleDataPtr& entry : view->files->entries()) {
        const CustomTableCellView::ColumnLabels target = insides::shownRow(view, entry)->targetLabels();
        shown << target.resolution->text();
        EXPECT_EQ(target.videoSize->text(),
                  CustomTableCellView::targetSizeText(targetPlan(*entry, view->targetSettings).fileSize));
    }
    EXPECT_EQ(shown, QStringList({"200*240", "200*120"}));

    clickLikeUser(view->bottomBar->state()._convertStartBtn, QPoint(20, 10));
    ASSERT_TRUE(waitFor([&] { return !view->batchRuns(); }, 60000));
    for (int i = 0; i < 2; ++i) {
        const SimpleDataPtr& entry = view->files->entries().at(i);
        SCOPED_TRACE(qPrintable(entry->name));
        ASSERT_EQ(entry->exportStatues(), mainText("Finished"));
        const ProbedMedia written = ffprobe(entry->exportPath);
        ASSERT_TRUE(written.ok && written.video());
        EXPECT_EQ(QStringLiteral("%1*%2").arg(written.video()->width).arg(written.video()->height), shown.at(i));
    }
}
