#pragma once
// How far a conversion has come, in percent: never more than either of two
// measures says, the time its frames reached against the length the header
// gives, and the share of the input's bytes read. A header may say the file
// is shorter than it is (the time's share would sit at the top while most of
// the file is still to come) or far longer (the time's share would stay at
// nothing); the bytes read keep either from claiming work that is not done.
// Owned by the decoding thread.
#include "media/FFmpeg.h"

namespace mediacore {

class ConvertProgress {
public:
    // `lengthUs`: what is converted, microseconds, 0 when unknown. `byInput`:
    // the whole input is converted, so its bytes measure the work (a kept
    // range ends at its own length, which the bytes do not tell).
    ConvertProgress(const AVFormatContext* format, int64_t lengthUs, bool byInput);

    // Notes where `packet`, just read, lies in the input.
    void read(const AVPacket& packet);

    // Percent done once the frames reached `doneUs` into what is converted;
    // -1 when neither measure is known.
    double percentAt(int64_t doneUs) const;

private:
    const AVFormatContext* format_;
    int64_t lengthUs_ = 0;
    int64_t fileBytes_ = 0;   // 0 when the bytes do not measure the work
    int64_t firstByte_ = -1;  // where the first packet lies: what comes before is header
    int64_t lastByte_ = -1;   // where the latest one lies
};

}  // namespace mediacore
