// The effect tool through the real main window, the real player and the real
// engine: effects and brightness chosen in the window reach the entry in list
// order, the lossless output matches what the preview showed, Apply To All
// gives another file the same output, Reset takes it back, and the volume
// stays a preview matter (the output keeps the source's sound).
#include "controls/ImageView.h"
#include "editor/EditTitledButton.h"
#include "editor/ThroughMainWindow.h"
#include "editor/ValueSlider.h"

#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

using namespace throughmain;

constexpr int32_t kBlackAndWhite = 1;
constexpr int32_t kWarm = 9;

// The mean volume of a file's sound in dB, as the ffmpeg command measures it.
double meanVolume(const QString& path)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-nostdin", "-i", path, "-map", "0:a", "-af", "volumedetect", "-f", "null", "-"});
    ffmpeg.waitForFinished(60000);
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("mean_volume: (-?[0-9.]+|-inf) dB")).match(ffmpeg.readAllStandardError());
    return match.hasMatch() ? match.captured(1).toDouble() : -1000;
}

struct EffectThroughMainWindow : Fixture {
    SimpleDataPtr a;
    SimpleDataPtr b;

    void SetUp() override
    {
        Fixture::SetUp();
        const QList<SimpleDataPtr> entries = addLossless(stillPatternMkv(), {"a.mkv", "b.mkv"});
        ASSERT_EQ(entries.size(), 2);
        a = entries[0];
        b = entries[1];
    }

    // The effect tab, clicked as a user clicks it.
    EditVideoWindowController* openEffects(const SimpleDataPtr& entry)
    {
        EditVideoWindowController* edit = openEditFromRow(entry);
        if (edit)
            clickLikeUser(edit->tabs->effecttem(), edit->tabs->effecttem()->rect().center());
        EXPECT_TRUE(edit && edit->panels.effect->kxfxView()->isVisible());
        return edit;
    }
    static EffectTableCellView* rowOf(EditVideoWindowController* edit, int32_t id)
    {
        for (qsizetype i = 0; i < edit->panels.effect->effectTypes().size(); ++i)
            if (edit->panels.effect->effectTypes()[i].id == id)
                return edit->panels.effect->state().effectTableCells.value(i);
        return nullptr;
    }
    // Warm, then Black and White, then brightness 40, as the user sets them.
    static void warmThenGreyBrighter(EditVideoWindowController* edit)
    {
        for (int32_t id : {kWarm, kBlackAndWhite}) {
            EffectTableCellView* row = rowOf(edit, id);
            ASSERT_TRUE(row) << id;
            QTest::mouseClick(row, Qt::LeftButton, Qt::NoModifier, QPoint(60, 15));
        }
        ValueSlider* slider = edit->panels.effect->state().brightnessSlider;
        slider->setValue(slider->stepFor(40));
    }
};

}  // namespace

TEST_F(EffectThroughMainWindow, WarmThenBlackAndWhiteBrighterMatchesThePreviewAndReopens)
{
    EditVideoWindowController* edit = openEffects(a);
    ASSERT_TRUE(edit);
    warmThenGreyBrighter(edit);
    // The volume acts on the preview only.
    edit->panels.effect->state().volueSlider->setValue(edit->panels.effect->state().volueSlider->stepFor(0.0));
    pressDone(edit);
    EXPECT_EQ(a->effectTypes, QList<int32_t>({kBlackAndWhite, kWarm}));
    EXPECT_EQ(a->brightness, 40);
    EXPECT_DOUBLE_EQ(a->volume, 0.0);
    EXPECT_TRUE(b->effectTypes.isEmpty());
    EXPECT_EQ(b->brightness, 0);

    const QStringList outputs = convertAll();
    ASSERT_EQ(outputs.size(), 2);
    const QImage edited = ffmpegPicture(outputs[0], 0);
    const QImage plain = ffmpegPicture(outputs[1], 0);
    ASSERT_FALSE(edited.isNull());
    EXPECT_EQ(edited.size(), QSize(320, 240));
    EXPECT_LT(psnr(edited, plain), 25) << "the effects show in the output";
    EXPECT_GT(psnr(plain, ffmpegPicture(a->path, 0)), 45) << "the other file is converted as it is";
    // Measured against the other file's output, converted the same way without edits.
    EXPECT_GT(meanVolume(outputs[1]), -40);
    EXPECT_NEAR(meanVolume(outputs[0]), meanVolume(outputs[1]), 0.5) << "the output keeps the source's sound";

    // Reopened, the window shows both rows ticked and 40, and the preview
    // shows what the conversion wrote.
    edit = openEffects(a);
    ASSERT_TRUE(edit);
    for (int32_t id : {kBlackAndWhite, kWarm}) {
        EffectTableCellView* row = rowOf(edit, id);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->checkView()->image(), row->selectedImage()) << id;
    }
    EXPECT_EQ(edit->panels.effect->state().brightnessValueLabel->text(), "40");
    EXPECT_EQ(edit->panels.effect->state().brightnessSlider->integerValue(), 40);
    const double matched = previewMatches(edit, edited, 35);
    EXPECT_GE(matched, 35);
    // The view follows the snapshot's picture a moment later; the gallery shows it.
    waitFor([] { return false; }, 1000);
    saveToGallery(edit, "edit-window-effect-in-use");
    RecordProperty("previewPsnr", QString::number(matched, 'f', 1).toStdString());
    edit->close();
}

TEST_F(EffectThroughMainWindow, ApplyToAllGivesTheSecondFileTheSameOutput)
{
    EditVideoWindowController* edit = openEffects(a);
    ASSERT_TRUE(edit);
    warmThenGreyBrighter(edit);
    clickLikeUser(edit->panels.effect->state().aplayToAllVideosBtn,
                  edit->panels.effect->state().aplayToAllVideosBtn->rect().center());
    EXPECT_TRUE(edit->panels.effect->state().aplayToAllVideosBtn->isChecked());
    pressDone(edit);
    EXPECT_EQ(b->effectTypes, QList<int32_t>({kBlackAndWhite, kWarm}));
    EXPECT_EQ(b->brightness, 40);

    const QStringList outputs = convertAll();
    ASSERT_EQ(outputs.size(), 2);
    const QImage first = ffmpegPicture(outputs[0], 0);
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(psnr(first, ffmpegPicture(outputs[1], 0)), 99.0);
    EXPECT_LT(psnr(first, ffmpegPicture(a->path, 0)), 25);
}

TEST_F(EffectThroughMainWindow, ApplyToAllThenResetLeavesTheSecondFileUntouched)
{
    // The second file's own earlier edits.
    b->effectTypes = {3};
    b->brightness = -20;
    EditVideoWindowController* edit = openEffects(a);
    ASSERT_TRUE(edit);
    warmThenGreyBrighter(edit);
    clickLikeUser(edit->panels.effect->state().aplayToAllVideosBtn,
                  edit->panels.effect->state().aplayToAllVideosBtn->rect().center());
    clickLikeUser(edit->panels.effect->state().effectReset, edit->panels.effect->state().effectReset->rect().center());
    EXPECT_FALSE(edit->panels.effect->state().aplayToAllVideosBtn->isChecked());
    pressDone(edit);
    EXPECT_TRUE(a->effectTypes.isEmpty());
    EXPECT_EQ(a->brightness, 0);
    EXPECT_EQ(b->effectTypes, QList<int32_t>({3}));
    EXPECT_EQ(b->brightness, -20);

    const QStringList outputs = convertAll();
    ASSERT_EQ(outputs.size(), 2);
    EXPECT_GT(psnr(ffmpegPicture(outputs[0], 0), ffmpegPicture(a->path, 0)), 45) << "Reset leaves the picture as it is";
}
