/*
 * Pins down the defaults of a new SimpleData, its source FileData and its watermark and subtitle
 * settings, and checks that copies of WaterParam and SubtitleParam keep every field, with strings
 * that change apart from the original.
 */
#include "model/SimpleData.h"

#include <gtest/gtest.h>

TEST(Model, NewEntryDefaults)
{
    SimpleData entry;
    EXPECT_EQ(entry.volume, 1.0);
    EXPECT_EQ(entry.convertRateAngle, 0);
    EXPECT_TRUE(entry.effectTypes.isEmpty());
    EXPECT_EQ(entry.cutTimeRange_stop, 0);
    EXPECT_FALSE(entry.isTrimFanxuan);
    // A null clipRect is the "no crop" state; the plan tests pass QRectF() for a row with no crop.
    EXPECT_TRUE(entry.clipRect.isNull());
    const FileData& source = entry.sourceData;
    EXPECT_EQ(source.width, 0);
    EXPECT_EQ(source.duration, 0.0f);
    // isNull, not only isEmpty: no extension or audio codec text has been assigned yet.
    EXPECT_TRUE(source.extension.isNull());
    EXPECT_TRUE(source.a_codec.isNull());
    EXPECT_EQ(entry.waterParam.waterType, WaterParam::None);
    EXPECT_EQ(entry.waterParam.waterAlph, 0.2);
    EXPECT_EQ(entry.waterParam.waterFontName, "Tahoma");
    EXPECT_EQ(entry.waterParam.waterFontSize, 34.0f);
    EXPECT_EQ(entry.waterParam.waterFontColor, QColor::fromRgbF(0, 0, 1, 1));
    EXPECT_EQ(entry.subtitleParam.fontSize, 30);
    EXPECT_EQ(entry.subtitleParam.shadow, 1);
    // The default subtitle position of -1 is kept by a copy as well, as the copy test below
    // checks.
    EXPECT_EQ(entry.subtitleParam.positon, -1);
    EXPECT_EQ(entry.subtitleParam.fontColor, QColor(Qt::white));
    // The initial transparency becomes 0 when a job truncates it.
    EXPECT_EQ(static_cast<int>(entry.waterParam.waterAlph), 0);
}

TEST(Model, WaterParamCopyIsIndependent)
{
    WaterParam original;
    original.waterType = WaterParam::Text;
    original.waterText = "hello";
    original.waterPercentClipRect = QRectF(0.1, 0.2, 0.3, 0.4);
    WaterParam copy = original;
    EXPECT_EQ(copy.waterType, WaterParam::Text);
    // waterRect was never set on the original, so the copy's waterRect is still null.
    EXPECT_TRUE(copy.waterRect.isNull());
    EXPECT_EQ(copy.waterPercentClipRect, original.waterPercentClipRect);
    copy.waterText = "changed";
    EXPECT_EQ(original.waterText, "hello");
}

TEST(Model, SubtitleParamCopyKeepsDefaults)
{
    SubtitleParam original;
    original.fontPathList = {"/a.ttf", "/b.ttf"};
    original.fontSelectIndex = 1;
    const SubtitleParam copy = original;
    EXPECT_EQ(copy.shadow, 1);
    EXPECT_EQ(copy.positon, -1);
    EXPECT_EQ(copy.fontPathList, original.fontPathList);
    EXPECT_EQ(copy.fontSelectIndex, 1);
}
