/*
 * Helpers for the picture tests: convertLossless builds a job with the input and FFV1, lets the
 * callback add its edits before the output path is set, starts it and closes the job whatever the
 * result; the two measures compare colours channel by channel and byte strings on average.
 */
#include "PictureTestSupport.h"

#include <cstdlib>

int32_t convertLossless(const QString& input, const QString& output,
                        const std::function<void(MediaConvertHandle)>& edit)
{
    MediaConvertHandle job = apiMediaConvertCreate();
    apiMediaConvertSetInputMedia(job, utf8(input).constData());
    apiMediaConvertSetVcodec(job, "ffv1");
    if (edit)
        edit(job);
    apiMediaConvertSetOutputPath(job, utf8(output).constData());
    const int32_t result = apiMediaConvertStart(job);
    apiMediaConvertClose(job);
    return result;
}

int colourDistance(const std::array<int, 3>& a, const std::array<int, 3>& b)
{
    int most = 0;
    for (int i = 0; i < 3; ++i)
        most = std::max(most, std::abs(a[i] - b[i]));
    return most;
}

double meanDifference(const QByteArray& a, const QByteArray& b)
{
    // Strings of unequal size or empty ones return 1e9 rather than reading past the shorter one or
    // dividing by zero.
    if (a.size() != b.size() || a.isEmpty())
        return 1e9;
    double sum = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        sum += std::abs(int(uint8_t(a[i])) - int(uint8_t(b[i])));
    return sum / double(a.size());
}
