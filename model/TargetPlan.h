#pragma once
// What a listed file will be converted to, worked out whenever it is asked
// for from the file's source, the target settings and its edits. The rows'
// Target column, the size estimate and the conversion all ask this one
// plan, so that a row shows what the conversion writes.
#include "model/SimpleData.h"
#include "model/TargetSettings.h"

struct PlannedFrame {
    int32_t width = 0;
    int32_t height = 0;
};

struct TargetPlan {
    QString extension;   // the output's: the setting, else the source's
    QString videoCodec;  // the setting, else the source's
    // The frame size the settings give ("WxH" or the custom size), each side
    // not set the source's. The custom size is the one rule of what a typed
    // size writes: each side even, from 2 to MEDIACORE_MAX_FRAME_SIDE.
    PlannedFrame frame;
    // The frame size handed to the engine, turned with a quarter turn unless
    // it already stands the way the turned picture stands; handed over only
    // when both sides are above 0. A crop without a size given hands none.
    PlannedFrame engineFrame;
    // The pictures written: the engine frame, else the source's picture as
    // turned less the crop; each side even and at least 2. 0 x 0 without
    // pictures.
    PlannedFrame written;
    double fps = 0;  // the setting, else the source's rate
    int32_t bitrate = 0;  // video kbit/s: the setting, else the source's
    QString audioCodec;
    int32_t channels = 0;
    int32_t sampleRate = 0;
    int32_t a_bitrate = 0;  // audio kbit/s
    double seconds = 0;     // what the trim keeps
    bool holdsPicture = false;  // the source has a picture and the output's format holds it
    // Kilobytes of the kept length at the video and audio rates, each
    // counted only for a stream the output holds; uncompressed (PCM) sound
    // at its sample rate x channels x sample size.
    double fileSize = 0;
};

TargetPlan targetPlan(const SimpleData& entry, const TargetSettings& settings);
