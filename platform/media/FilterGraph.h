#pragma once
// Building filter graphs one filter at a time. Options are set one by one on
// each filter, never pasted into a graph description, so that no path or text
// can change the graph's shape.
#include "media/FFmpeg.h"

#include <initializer_list>
#include <string>
#include <utility>

namespace media {

// A graph with its one source and one sink; frames go in at `source` and come
// out of `sink`.
struct FilterChain {
    FilterGraphPtr graph;
    AVFilterContext* source = nullptr;
    AVFilterContext* sink = nullptr;
};

using FilterOptions = std::initializer_list<std::pair<const char*, std::string>>;

// Appends a filter named `name` after `*tail` (linking output 0 to input 0)
// with the given options, and makes it the new tail. Returns < 0 on failure.
int appendFilter(AVFilterGraph* graph, AVFilterContext** tail, const char* name, FilterOptions options);

// Creates a filter without linking it (sources and sinks).
int createFilter(AVFilterGraph* graph, AVFilterContext** out, const char* name, const char* label,
                 FilterOptions options);

std::string rationalText(AVRational value);

}  // namespace media
