// When an output counts as markedly short, and what it was asked to hold.
#include "jobs/ConversionSetUp.h"
#include "jobs/ShortOutput.h"

#include <gtest/gtest.h>

using conversion::WrittenLength;

TEST(ShortOutputRule, MoreThanASecondAndMoreThanFivePercentShort)
{
    struct Case {
        qint64 asked, written;  // milliseconds
        bool marked;
    };
    const Case cases[] = {
        {60000, 12100, true},   // a source shortened while it converted
        {5020, 720, true},      // damaged files
        {5040, 2480, true},
        {60000, 56900, true},   // 3.1 s, 5.2 %
        {60000, 57100, false},  // 2.9 s, 4.8 %
        {60000, 60000, false},
        {60000, 60040, false},  // longer is never short
        {5000, 4000, false},    // exactly a second short
        {5000, 3990, true},
        {1000, 0, false},       // a second long: never more than a second short
        {0, 0, false},          // nothing asked is known
        {60000, -1, false},     // nothing written is known
    };
    for (const Case& c : cases) {
        const WrittenLength length{c.asked * 1000, c.written < 0 ? -1 : c.written * 1000};
        EXPECT_EQ(conversion::isMarkedlyShort(length), c.marked) << c.written << " of " << c.asked << " ms";
    }
    // A cut-out's two parts count together; a part not known leaves the whole not known.
    WrittenLength parts{1000000, 1000000};
    parts += WrittenLength{3000000, 578000};
    EXPECT_EQ(parts.asked, 4000000);
    EXPECT_EQ(parts.written, 1578000);
    parts += WrittenLength{1000000, -1};
    EXPECT_EQ(parts.written, -1);
}

TEST(ShortOutputRule, AskedIsTheKeptRangeOrTheSourcesLength)
{
    SimpleData entry;
    entry.targetData.duration = 10.0f;
    entry.sourceData.fps = 25;
    EXPECT_EQ(conversion::askedLength(entry, conversion::kWholeFile), 10000000);
    entry.cutTimeRange_start = 2000000;
    entry.cutTimeRange_stop = 4000000;
    EXPECT_EQ(conversion::askedLength(entry, conversion::kWholeFile), 2000000);
    // Cut out: each part asks for its stretch.
    entry.isTrimFanxuan = true;
    EXPECT_EQ(conversion::askedLength(entry, conversion::kBeforeCut), 2000000);
    EXPECT_EQ(conversion::askedLength(entry, conversion::kBehindCut), 6000000);
    // A length not known asks for nothing that can be judged.
    entry.targetData.duration = 0;
    entry.cutTimeRange_stop = 0;
    EXPECT_EQ(conversion::askedLength(entry, conversion::kWholeFile), 0);
}
