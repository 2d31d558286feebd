#pragma once
// Subtitles burnt into the picture by libavfilter's `subtitles` filter, which
// reads the file itself; the file and font paths go to it as options, never
// through a graph description.
//
// A plain subtitle file (srt and the like) takes the record's font file, size,
// colour and shadow; an ASS or SSA file keeps the styles it holds. Both take
// the record's position when it is set (0 or more): pixels from the top of the
// turned picture to the top of a line of the record's font size, given to the
// renderer as the margin below that line (so a cue keeps its own bottom
// alignment, and a position of height - size puts it at the bottom edge).
// Sizes are pixels of the turned picture.
#include "media/FilterGraph.h"
#include "MediaRecords.h"

#include <string>

namespace media {

struct SubtitleTarget {
    int width = 0;  // the picture as turned
    int height = 0;
    AVRational timeBase{1, 25};
    int64_t timelineStart = 0;  // microseconds on the input's timeline at pts 0
};

int appendSubtitles(AVFilterGraph* graph, AVFilterContext** tail, const SUBTITLE_PARAM& subtitle,
                    const SubtitleTarget& target);

// Opens `path` the way the `subtitles` filter does: 0 when it is a regular
// file holding a text subtitle stream that can be decoded, below 0 otherwise.
int probeSubtitleFile(const std::string& path);

}  // namespace media
