// A file's edits as one value: copies hold settings of their own, the crop
// and its margins are set together, and "Apply To All Videos" takes exactly
// the effect settings.
#include "model/FileEdits.h"
#include "model/SimpleData.h"

#include <gtest/gtest.h>

// Both ways of copying, the copy constructor and assignment, must give a FileEdits whose nested
// watermark and subtitle settings change apart from the original's.
TEST(FileEdits, CopiesHoldSettingsOfTheirOwn)
{
    FileEdits original;
    original.brightness = 12;
    original.waterParam.waterType = WaterParam::Text;
    original.waterParam.waterText = QStringLiteral("mark");
    original.subtitleParam.subtitlePath = QStringLiteral("/tmp/cues.srt");

    FileEdits copied = original;
    FileEdits assigned;
    assigned = original;
    // The loop runs the same three checks on the copy-constructed value and on the assigned one.
    for (const FileEdits* copy : {&copied, &assigned}) {
        EXPECT_EQ(copy->brightness, 12);
        EXPECT_EQ(copy->waterParam.waterText, "mark");
        EXPECT_EQ(copy->subtitleParam.subtitlePath, "/tmp/cues.srt");
    }
    // Changing the copy's watermark text and subtitle position must leave the original at "mark"
    // and at the default position of -1.
    copied.waterParam.waterText = QStringLiteral("changed");
    copied.subtitleParam.positon = 40;
    EXPECT_EQ(original.waterParam.waterText, "mark");
    EXPECT_EQ(original.subtitleParam.positon, -1);

    // The assigned value is separate from the copy-constructed one too: writing "assigned" leaves
    // "changed" in copied and "mark" in original.
    assigned.waterParam.waterText = QStringLiteral("assigned");
    EXPECT_EQ(original.waterParam.waterText, "mark");
    EXPECT_EQ(copied.waterParam.waterText, "changed");

    // Settings taken from elsewhere are held as a copy of their own.
    WaterParam given;
    given.waterText = QStringLiteral("given");
    copied.waterParam = given;
    given.waterText = QStringLiteral("changed later");
    EXPECT_EQ(copied.waterParam.waterText, "given");
}

// setCrop stores the rectangle as given and fills convertCropSize in the same call. The crop's y
// counts up from the bottom, and each margin is made even toward zero. For 1920x1080 with crop
// (5.7, 3, 200, 200): left 5.7 gives 4, right 1920 - 205.7 = 1714.3 gives 1714, bottom 3 gives 2,
// and top 1080 - 203 = 877 gives 876.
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
    // On a 200x100 picture, (150, -20, 100, 80) moves to x 100 so its right edge meets 200, and to
    // y 0. Its margins are then left 100, right 0, bottom 0 and top 100 - 80 = 20.
    EXPECT_EQ(edits.clipRect, QRectF(100, 0, 100, 80));
    EXPECT_EQ(edits.convertCropSize.left, 100);
    EXPECT_EQ(edits.convertCropSize.top, 20);
    EXPECT_EQ(edits.convertCropSize.right, 0);
    EXPECT_EQ(edits.convertCropSize.bottom, 0);
}

// takeEffectSettings copies the effect types, volume, brightness, contrast and saturation. The
// receiver keeps its own turn, flips, trim and watermark, so other's vFlip stays 1 and its other
// fields stay at their defaults.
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
    from.waterParam.waterType = WaterParam::Text;

    FileEdits other;
    other.vFlip = 1;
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
    EXPECT_EQ(other.waterParam.waterType, WaterParam::None);
}

// The entry's members and its `edits` are one value: a write made under either name is read under
// the other.
TEST(FileEdits, TheEntrysNamesReachItsOneValue)
{
    SimpleData entry;
    entry.convertRateAngle = 270;
    entry.clipRect = QRectF(1, 2, 3, 4);
    EXPECT_EQ(entry.edits.convertRateAngle, 270);
    EXPECT_EQ(entry.edits.clipRect, QRectF(1, 2, 3, 4));
    // The settings by the entry's names are the entry's own: a change
    // through them reaches its edits.
    entry.waterParam.waterText = QStringLiteral("by name");
    entry.subtitleParam.positon = 12;
    EXPECT_EQ(entry.edits.waterParam.waterText, "by name");
    EXPECT_EQ(entry.edits.subtitleParam.positon, 12);

    FileEdits handedBack;
    handedBack.brightness = 7;
    handedBack.waterParam.waterText = QStringLiteral("back");
    // Assigning a whole FileEdits replaces every setting of the entry, so the earlier turn of 270
    // goes back to 0. Later changes to handedBack do not reach the entry.
    entry.edits = handedBack;
    EXPECT_EQ(entry.brightness, 7);
    EXPECT_EQ(entry.convertRateAngle, 0);
    EXPECT_EQ(entry.waterParam.waterText, "back");
    handedBack.waterParam.waterText = QStringLiteral("changed later");
    EXPECT_EQ(entry.waterParam.waterText, "back");
}
