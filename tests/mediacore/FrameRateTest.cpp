// Frame rates asked for in decimals, as the settings give them: the NTSC
// rates are written as their exact fractions, which players show as 23.976
// and which MPEG-2 takes, and whole rates as whole numbers.
#include "EngineTestSupport.h"
#include "common/QtPrinters.h"

#include <gtest/gtest.h>

TEST(FrameRates, AskedRatesAreWrittenAsTheirExactFractions)
{
    struct Case {
        double fps;
        const char* extension;
        const char* written;  // ffprobe's r_frame_rate and avg_frame_rate
    };
    const Case cases[] = {
        {23.976, "mp4", "24000/1001"}, {29.97, "mp4", "30000/1001"}, {59.94, "mp4", "60000/1001"},
        {29.97, "mpg", "30000/1001"},  {24, "mp4", "24/1"},          {30, "mp4", "30/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 fps into %2").arg(c.fps).arg(c.extension).toStdString());
        QTemporaryDir folder;
        const QString output = folder.filePath(QStringLiteral("out.") + c.extension);
        ConvertRequest request;
        request.fps = c.fps;
        ASSERT_EQ(convertFile(fixtures::h264AacMp4(), output, request), 1);
        const ProbedMedia probed = ffprobe(output);
        ASSERT_TRUE(probed.ok && probed.video());
        EXPECT_EQ(probed.video()->raw.value("r_frame_rate").toString(), c.written);
        EXPECT_EQ(probed.video()->raw.value("avg_frame_rate").toString(), c.written);
    }
}
