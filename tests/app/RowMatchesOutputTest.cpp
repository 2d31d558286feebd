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

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
struct RowMatchesOutput : MainWindowFixture {
    // Opens the chosen preset's advanced settings by its gear, as a user
    // does, and runs `use` on the dialog before it closes.
    void useAdvancedSettings(const std::function<void(SettingWindowController*)>& use)
    {
        PresetItemButton* chosen = nullptr;
        for (PresetItemButton* item : view->picker->state()._functionItemDocument->findChildren<PresetItemButton*>())
            if (item->tag() == view->picker->state()._selectItemIndex)
                chosen = item;
        ASSERT_TRUE(chosen && chosen->gear()->isVisible());
        QTimer::singleShot(0, [use] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<SettingWindowController*>(window); dialog && dialog->isVisible()) {
                    use(dialog);
                    dialog->close();
                }
        });
        clickLikeUser(chosen->gear(), chosen->gear()->rect().center());  // returns when the dialog closes
    }
};
}  // namespace

TEST_F(RowMatchesOutput, ACustomWidthAloneKeepsEachFilesOwnHeight)
{
    const QString out = useOutputFolder();
    addThroughPanel({copy(fixtures::h264AacMp4(), "large.mp4"), copy(fixtures::greyMkv(), "small.mkv")});
    ASSERT_EQ(view->files->entries().size(), 2);

    // "Custom" chosen and only a width typed.
    useAdvancedSettings([](SettingWindowController* dialog) {
        QComboBox* sizes = dialog->popUp(2);
        sizes->showPopup();
        sizes->view()->setCurrentIndex(sizes->model()->index(sizes->findText("Custom"), 0));
        QTest::keyClick(sizes->view(), Qt::Key_Return);
        QTest::keyClicks(dialog->customWidth(), "200");
    });
    QCoreApplication::processEvents();

    QStringList shown;
    for (const SimpleDataPtr& entry : view->files->entries()) {
        const CustomTableCellView::ColumnLabels target = view->fileList._tableview->rowViewForEntry(entry)->targetLabels();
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
