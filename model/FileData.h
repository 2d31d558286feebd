#pragma once
// The properties of one media file's video stream and audio stream as the
// engine reports them. Each list entry holds two: what the input is and what
// the output is to be. A new record is all zero and empty.
#include <QString>
#include <cstdint>

class FileData {
public:
    FileData() = default;
    FileData(const FileData&) = default;
    FileData& operator=(const FileData&) = default;
    ~FileData();

    int32_t angle = 0;      // stream rotation, degrees
    int32_t width = 0;      // pixels; target: wanted width
    int32_t height = 0;     // pixels; target: wanted height
    double aspect = 0;      // display aspect ratio
    int32_t bitrate = 0;    // video, kbit/s
    double fps = 0;         // frames/s; the probe keeps the whole part
    int32_t exist = 0;      // non-zero when there is a video stream
    int32_t index = 0;      // video stream index
    float duration = 0;     // seconds
    QString extension;      // source: as written; target: output extension
    double fileSize = 0;    // source: megabytes; target: estimated kilobytes
    double a_aspect = 0;    // reserved
    int32_t a_bitrate = 0;  // audio, kbit/s
    int32_t a_exist = 0;    // positive when there is an audio stream
    int32_t a_index = 0;
    int32_t a_channel = 0;
    int32_t a_fmt = 0;         // the engine's sample-format code
    int32_t a_samplerate = 0;  // Hz
    QString a_codec;
    QString a_lang;
    QString a_title;
    QString a_apsect;
    QString metadata_vcodec;
    QString metadata_vcodecTag;
    QString metadata_lang;
    QString metadata_title;
    QString metadata_apsect;
};
