// The app's text renderer handed to the engine, as the conversion does: the
// text lands in the output where the record puts it.
#include "MediaCore.h"
#include "common/MediaFixtures.h"
#include "jobs/DrawTextToBitmap.h"

#include <QRect>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>

TEST(TextWatermarkConversion, RendererDrawsIntoTheOutput)
{
    QTemporaryDir folder;
    const QString output = folder.filePath("marked.mkv");
    TEXT_WATERMARK_PARAM mark;
    std::memset(&mark, 0, sizeof mark);
    std::snprintf(mark.text, sizeof mark.text, "%s", "IIII");
    std::snprintf(mark.szFontName, sizeof mark.szFontName, "%s", "DejaVu Sans");
    mark.fontsize = 40;
    mark.fontclr = 0xFF000000u;  // red
    mark.rect = {20, 30, 100, 70};

    MediaConvertHandle job = apiMediaConvertCreate();
    ASSERT_GT(apiMediaConvertSetInputMedia(job, fixtures::greyMkv().toUtf8().constData()), 0);
    apiMediaConvertSetVcodec(job, "ffv1");
    apiMediaConvertSetDrawTextCallback(DrawTextToBitmap);
    EXPECT_EQ(apiMediaConvertAddTextWatermask(job, mark), 1);
    ASSERT_GT(apiMediaConvertSetOutputPath(job, output.toUtf8().constData()), 0);
    EXPECT_EQ(apiMediaConvertStart(job), 1);
    apiMediaConvertClose(job);

    const fixtures::DecodedPictures pictures = fixtures::decodePictures(output);
    ASSERT_EQ(pictures.frames.size(), 15);
    QRect red;
    for (int y = 0; y < pictures.height; ++y) {
        for (int x = 0; x < pictures.width; ++x) {
            const auto [r, g, b] = pictures.rgb(14, x, y);
            if (r > 200 && g < 60 && b < 60)
                red |= QRect(x, y, 1, 1);
        }
    }
    ASSERT_FALSE(red.isEmpty());
    // The baseline lies 8 pixels above `top`, measured from the bottom:
    // row 120 - 38 = 82 from the top; the text starts at `left`.
    EXPECT_NEAR(red.bottom(), 81, 2);
    EXPECT_NEAR(red.left(), 20, 6);
    EXPECT_GT(red.height(), 20);
}
