// The row's Target column through the real windows and the real engine:
// after a rotation or a crop handed back by the edit window, with no frame
// size chosen, the row shows the size the conversion writes, as ffprobe
// reads it from the output.
#include "app/CustomTableCellView.h"
#include "common/QtPrinters.h"
#include "editor/ThroughMainWindow.h"

#include <QLabel>

namespace {

QString clip(int width, int height)
{
    return fixtures::mediaFixture(
        {QStringLiteral("clip-%1x%2").arg(width).arg(height),
         QStringLiteral("mkv"),
         {"-f", "lavfi", "-i", QStringLiteral("testsrc2=s=%1x%2:r=25:d=0.4").arg(width).arg(height), "-pix_fmt",
          "yuv420p", "-c:v", "ffv1"}});
}

void click(QWidget* widget)
{
    clickLikeUser(widget, widget->rect().center());
    QCoreApplication::processEvents();
}

}  // namespace

struct TargetColumn : throughmain::Fixture {
    QString targetText(const SimpleDataPtr& entry) const
    {
        CustomTableCellView* row = insides::shownRow(view, entry);
        return row ? row->targetLabels().resolution->text() : QString();
    }
};

TEST_F(TargetColumn, ShowsTheSizeTheConversionWrites)
{
    addLossless(clip(640, 360), {QStringLiteral("wide.mkv")});
    addLossless(clip(640, 480), {QStringLiteral("four-three.mkv")});
    const FileList& listed = view->files->entries();
    ASSERT_EQ(listed.size(), 2);
    const SimpleDataPtr wide = listed.at(0);
    const SimpleDataPtr fourThree = listed.at(1);
    EXPECT_EQ(targetText(wide), "640*360");
    EXPECT_EQ(targetText(fourThree), "640*480");

    // Turned right.
    EditVideoWindowController* edit = openEditFromRow(wide);
    ASSERT_TRUE(edit);
    click(edit->tabs->rotateItem());
    click(edit->panels.rotate->state().right_ratioBtn);
    pressDone(edit);
    EXPECT_EQ(targetText(wide), "360*640");

    // Cropped to 320 x 240.
    edit = openEditFromRow(fourThree);
    ASSERT_TRUE(edit);
    click(edit->tabs->cropItem());
    typeLikeUser(edit->panels.crop->state().cropWidthField, QStringLiteral("320"));
    typeLikeUser(edit->panels.crop->state().cropHeightField, QStringLiteral("240"));
    pressDone(edit);
    EXPECT_EQ(targetText(fourThree), "320*240");

    // What the conversion wrote is what the rows say.
    const QStringList outputs = convertAll();
    ASSERT_EQ(outputs.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const ProbedMedia probed = ffprobe(outputs[i]);
        ASSERT_TRUE(probed.video()) << qPrintable(outputs[i]);
        EXPECT_EQ(QStringLiteral("%1*%2").arg(probed.video()->width).arg(probed.video()->height),
                  targetText(listed.at(i)))
            << qPrintable(outputs[i]);
    }
}
