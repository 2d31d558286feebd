/*
 * Checks the shared time formatting and frame length helpers against tables of inputs, including
 * negative, NaN, infinite and very large values. Each expected text is the one that rows, the
 * player window and the edit window all show.
 */
#include "foundation/ClockText.h"
#include "foundation/MediaTime.h"

#include <gtest/gtest.h>
#include <limits>

// The row, the player window and the edit window write a time one way.
TEST(ClockText, LengthsAndPositions)
{
    struct Case {
        double seconds;
        const char* text;
    };
    // Lengths are truncated, not rounded: 59.99 shows as 59 seconds. Negative, NaN and infinite
    // lengths all show as zero, while 1e30 is expected as 1000000 hours.
    const Case lengths[] = {{0, "00:00:00"},         {59.99, "00:00:59"},
                            {3725.9, "01:02:05"},    {-3, "00:00:00"},
                            {360000, "100:00:00"},   {std::nan(""), "00:00:00"},
                            {1e30, "1000000:00:00"}, {std::numeric_limits<double>::infinity(), "00:00:00"}};
    for (const Case& c : lengths)
        EXPECT_EQ(clockTextOfSeconds(c.seconds), c.text) << c.seconds;

    // 3725678000 microseconds is 3725.678 s, so 1 hour, 2 minutes, 5 seconds and 67 hundredths,
    // again truncated.
    const ClockFields f = clockFields(3725678000);
    EXPECT_EQ(clockText(f.hours, f.minutes, f.seconds, f.hundredths), "01:02:05.67");
    // Fields are written as given: 75 minutes are not carried into hours, and a negative second
    // shows as 00.
    EXPECT_EQ(clockText(0, 75, -1), "00:75:00");
    const ClockFields below = clockFields(-5);
    EXPECT_EQ(clockText(below.hours, below.minutes, below.seconds, below.hundredths), "00:00:00.00");
}

TEST(MediaTime, FrameDuration)
{
    EXPECT_EQ(frameMicroseconds(25), 40000);
    // 1/29.97 s is 33366.7 microseconds, so 33367.
    EXPECT_EQ(frameMicroseconds(29.97), 33367);  // to the nearest microsecond
    EXPECT_EQ(frameMicroseconds(0), 40000);      // unknown: 25 a second
    EXPECT_EQ(frameMicroseconds(-1), 40000);
}
