#pragma once
// How far a conversion has come, in percent, from two measures that each go
// wrong on some files:
// - time: how far into what is converted its frames reached, against the
//   length the header declares. A header may say far less than the file
//   holds (this sits at the top while most of the file is still to come)
//   or far more (it stays near nothing);
// - bytes: how far the input is read, from its first packet to where its
//   packets end. Where they end: as a complete index tells it (MP4's and
//   AVI's tables give every packet's place and size, so a padding box or a
//   moov after the packets is not counted), else at the file's end less the
//   attachments that cannot lie before the first packet (a font or a cover
//   appended to the file). Neither end comes before the packets' own, so
//   this claims no byte that is not read; bytes of no stream that nothing
//   tells (junk after the packets of a file without an index) hold it back.
// The progress is the smaller of the two, so that neither runs ahead of the
// work. When they disagree wildly, one of them is stuck:
// - the time trailing the bytes (under a tenth of them once a twentieth of
//   the input is read) can only be a header that says far more than the
//   file holds, as the bytes claim nothing unread: the time is set aside
//   and the bytes measure the rest of the run;
// - the bytes trailing the time is either a header that says too little
//   or bytes after the packets; the end the index and the attachments give
//   tells the two apart, so nothing more is guessed here.
// A kept range is measured by time alone: its own length is known, the
// bytes of the whole file are not its work.
// Owned by the decoding thread.
#include "media/FFmpeg.h"

namespace mediacore {

class ConvertProgress {
public:
    // `lengthUs`: what is converted, microseconds, 0 when unknown. `byInput`:
    // the whole input is converted, so its bytes measure the work.
    ConvertProgress(const AVFormatContext* format, int64_t lengthUs, bool byInput);

    // Notes where `packet`, just read, lies in the input.
    void read(const AVPacket& packet);

    // Percent done once the frames reached `doneUs` into what is converted;
    // -1 when neither measure is known.
    double percentAt(int64_t doneUs);

private:
    // Where the packets end, as the input's bytes tell it (see above).
    int64_t packetsEnd() const;

    const AVFormatContext* format_;
    int64_t lengthUs_ = 0;
    bool lengthSetAside_ = false;  // the header said far more than the file holds
    int64_t fileBytes_ = 0;        // 0 when the bytes do not measure the work
    int64_t indexEnd_ = 0;         // where a complete index says the packets end, 0 without one
    int64_t attachedBytes_ = 0;    // attachments and cover pictures, which are no packet
    int64_t firstByte_ = -1;       // where the first packet lies: what comes before is header
    int64_t lastByte_ = -1;        // where the latest one read ends
};

}  // namespace mediacore
