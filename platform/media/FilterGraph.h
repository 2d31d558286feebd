#pragma once
// Building filter graphs one filter at a time. Options are set one by one on
// each filter, never pasted into a graph description, so that no path or text
// can change the graph's shape.
#include "media/FFmpeg.h"

#include <string>
#include <utility>
#include <vector>

namespace media {

// A picture that a graph takes once, through a buffer source of its own (a
// watermark laid over every frame). A buffer source takes frames only once
// its graph is configured, so the frame waits here until then.
struct StillInput {
    AVFilterContext* source = nullptr;
    FramePtr frame;
};

// Pushes every still picture into its source and closes the source, so that
// the filter reading it keeps showing that one picture. Empties `stills`.
int feedStills(std::vector<StillInput>& stills);

// A graph with its one source and one sink; frames go in at `source` and come
// out of `sink`. `stills` are fed by whoever configures the graph.
struct FilterChain {
    FilterGraphPtr graph;
    AVFilterContext* source = nullptr;
    AVFilterContext* sink = nullptr;
    std::vector<StillInput> stills;
};

// A filter's options in the order they are set; a list, so that an optional
// option is simply added or not.
using FilterOptions = std::vector<std::pair<const char*, std::string>>;

// Gives `chain` a new graph and its source, a filter named `sourceName`
// ("buffer", "abuffer") with `options`. The graph's filters run on the
// calling thread: slice threads inside a filter cost more than they save at
// the sizes we work with.
int startChain(FilterChain& chain, const char* sourceName, const FilterOptions& options);

// Ends the chain after `tail` with a sink named `sinkName` ("buffersink",
// "abuffersink") given `options`, and configures the graph.
int endChain(FilterChain& chain, AVFilterContext* tail, const char* sinkName, const FilterOptions& options = {});

// Appends a filter named `name` after `*tail` (linking output 0 to input 0)
// with the given options, and makes it the new tail. Returns < 0 on failure.
int appendFilter(AVFilterGraph* graph, AVFilterContext** tail, const char* name, const FilterOptions& options);

// Creates a filter without linking it (sources and sinks).
int createFilter(AVFilterGraph* graph, AVFilterContext** out, const char* name, const char* label,
                 const FilterOptions& options);

std::string rationalText(AVRational value);

// A number for an option as a fraction of integers ("51/255"). Options are
// read with the C library's strtod, which follows the process's locale: in an
// app that runs in the user's locale "0.2" may read as 0. Integers read alike
// everywhere, and every numeric option takes an expression.
std::string fractionText(int64_t numerator, int64_t denominator);

}  // namespace media
