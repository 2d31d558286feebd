#pragma once
// How an output is named when its name is taken, one rule for both that meet
// it: the queue (jobs/OutputNames.h), which picks a free name before a job
// starts, and the engine, which finds at the end of a job that another writer
// took the name meanwhile. "<base>.<ext>", then "<base>(n).<ext>" for
// n = 2, 3, ...: the number is always added to the base, never carried on
// from a number the name already ends in, so "a(7)" goes on as "a(7)(2)" and
// never lands on "a(8)", which may be another source's output.
// Every name fits the file system's limit: the base is cut between UTF-8
// characters, the number and the extension are kept whole.
#include "Utf8Prefix.h"

#include <climits>
#include <cstddef>
#include <string>
#include <string_view>

namespace outputname {

// The longest file name, in bytes, that the file systems we write to accept.
inline constexpr size_t kMaxNameBytes = 255;
#ifdef NAME_MAX
static_assert(kMaxNameBytes <= NAME_MAX);
#endif

// `base` followed by `tail`, the base cut short where the whole would pass
// kMaxNameBytes.
inline std::string fitted(std::string_view base, std::string_view tail)
{
    const size_t room = kMaxNameBytes > tail.size() ? kMaxNameBytes - tail.size() : 0;
    std::string name(base.substr(0, utf8Prefix(base, room)));
    name += tail;
    return name;
}

// A file name split before its last dot: "a.tar.gz" is "a.tar" and ".gz". A
// name without a dot, or whose only dot leads (".mp4"), has no extension.
struct NameParts {
    std::string_view base;
    std::string_view dotExtension;  // with its dot, or empty
};
inline NameParts splitName(std::string_view name)
{
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return {name, {}};
    return {name.substr(0, dot), name.substr(dot)};
}

// The n-th name of an output named `base` + `dotExtension`: the name itself
// for n below 2, else "<base>(n)<dotExtension>"; fitted.
inline std::string numbered(std::string_view base, std::string_view dotExtension, long long n)
{
    std::string tail = n < 2 ? std::string() : "(" + std::to_string(n) + ")";
    tail += dotExtension;
    return fitted(base, tail);
}

}  // namespace outputname
