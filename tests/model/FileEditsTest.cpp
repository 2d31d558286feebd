// A file's edits as one value: copies hold settings of their own, the crop
// and its margins are set together, and "Apply To All Videos" takes exactly
// the effect settings.
#include "model/FileEdits.h"
#include "model/SimpleData.h"

#include <gtest/gtest.h>

TEST(FileEdits, CopiesHoldSettingsOfTheirOwn)
{
    FileEdits original;
    original.brightness = 12;
    original.waterParam->waterType = WaterParam::Text;
    original.waterParam->waterText = QStringLiteral("mark");
    original.subtitleParam->subtitlePath = QStringLiteral("/tmp/cues.srt");

    FileEdits copied = original;
    FileEdits assigned;
    assigned = original;
    for (const FileEdits* copy : {&copied, &assigned}) {
        EXPECT_EQ(copy->brightness, 12);
        EXPECT_NE(copy->waterParam.get(), original.waterParam.get());
        EXPECT_NE(copy->subtitleParam.get(), original.subtitleParam.get());
        EXPECT_EQ(copy->waterParam->waterText, "mark");
        EXPECT_EQ(copy->subtitleParam->subtitlePath, "/tmp/cues.srt");
    }
    copied.waterParam->waterText = QStringLiteral("changed");
    copied.subtitleParam->positon = 40;
    EXPECT_EQ(original.waterParam->waterText, "mark");
    EXPECT_EQ(original.subtitleParam->positon, -1);

    // Settings taken from elsewhere are held as they are; none at all
    // become new default settings when copied.
    const auto given = std::make_shared<WaterParam>();
    copied.waterParam = given;
    EXPECT_EQ(copied.waterParam.get(), given.get());
    copied.subtitleParam = nullptr;
    const FileEdits again = copied;
    ASSERT_TRUE(again.subtitleParam);
    EXPECT_EQ(again.subtitleParam->positon, -1);
}

TEST(FileEdits, CropAndMarginsAreSetTogether)
{
    FileEdits edits;
    edits.setCrop(QRectF(5.7, 3, 200, 200), QSizeF(1920, 1080));
    EXPECT_EQ(edits.clipRect, QRectF(5.7, 3, 200, 200));
    EXPECT_EQ(edits.convertCropSize.left, 4);
    EXPECT_EQ(edits.convertCropSize.top, 876);
    EXPECT_EQ(edits.convertCropSize.right, 1714);
    EXPECT_EQ(edits.convertCropSize.bottom, 2);
    // A crop reaching off the picture is brought back onto it.
    edits.setCrop(QRectF(150, -20, 100, 80), QSizeF(200, 100));
    EXPECT_EQ(edits.clipRect, QRectF(100, 0, 100, 80));
    EXPECT_EQ(edits.convertCropSize.left, 100);
    EXPECT_EQ(edits.convertCropSize.top, 20);
    EXPECT_EQ(edits.convertCropSize.right, 0);
    EXPECT_EQ(edits.convertCropSize.bottom, 0);
}

TEST(FileEdits, ApplyToAllTakesTheEffectSettingsAndNothingElse)
{
    FileEdits from;
    from.effectTypes = {3, 9};
    from.volume = 1.5;
    from.brightness = 12;
    from.contrast = -5;
    from.saturation = 30;
    from.convertRateAngle = 90;
    from.hFlip = 1;
    from.cutTimeRange_stop = 2000000;
    from.waterParam->waterType = WaterParam::Text;

    FileEdits other;
    other.vFlip = 1;
    const WaterParam* otherWater = other.waterParam.get();
    other.takeEffectSettings(from);
    EXPECT_EQ(other.effectTypes, QList<int32_t>({3, 9}));
    EXPECT_EQ(other.volume, 1.5);
    EXPECT_EQ(other.brightness, 12);
    EXPECT_EQ(other.contrast, -5);
    EXPECT_EQ(other.saturation, 30);
    EXPECT_EQ(other.convertRateAngle, 0);
    EXPECT_EQ(other.hFlip, 0);
    EXPECT_EQ(other.vFlip, 1);
    EXPECT_EQ(other.cutTimeRange_stop, 0);
    EXPECT_EQ(other.waterParam.get(), otherWater);
    EXPECT_EQ(other.waterParam->waterType, WaterParam::None);
}

TEST(FileEdits, TheEntrysNamesReachItsOneValue)
{
    SimpleData entry;
    entry.convertRateAngle = 270;
    entry.clipRect = QRectF(1, 2, 3, 4);
    EXPECT_EQ(entry.edits.convertRateAngle, 270);
    EXPECT_EQ(entry.edits.clipRect, QRectF(1, 2, 3, 4));
    // A pointer taken by the entry's name is the entry's own object, as
    // before the edits were one value: a change through it reaches the entry.
    const auto held = entry.waterParam;
    const auto heldSubtitle = entry.subtitleParam;
    EXPECT_EQ(held.get(), entry.edits.waterParam.get());
    EXPECT_EQ(heldSubtitle.get(), entry.edits.subtitleParam.get());

    FileEdits handedBack;
    handedBack.brightness = 7;
    handedBack.waterParam->waterText = QStringLiteral("back");
    entry.edits = handedBack;
    EXPECT_EQ(entry.brightness, 7);
    EXPECT_EQ(entry.convertRateAngle, 0);
    EXPECT_EQ(entry.waterParam->waterText, "back");
    EXPECT_NE(entry.waterParam.get(), handedBack.waterParam.get());
}
