#include "jobs/DrawTextToBitmap.h"

#include <gtest/gtest.h>

// The record builders write a text's colour with textColourWord and the
// renderer reads it with watermarkTextColour: every colour comes back as it
// went in, and a text without a colour is white.
TEST(TextColourWord, ReadsBackAsTheColourItWasWrittenFrom)
{
    const struct {
        QColor written;
        QColor read;
    } cases[] = {
        {QColor(Qt::red), QColor(255, 0, 0)}, {QColor(12, 34, 56), QColor(12, 34, 56)},
        {QColor(127, 128, 1), QColor(127, 128, 1)}, {QColor(0, 0, 0), QColor(0, 0, 0)},
        {QColor(), QColor(255, 255, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written.name().toStdString());
        EXPECT_EQ(watermarkTextColour(textColourWord(c.written), 0).rgba(), c.read.rgba());
    }
}
