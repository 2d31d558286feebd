#pragma once
// The hidden part files that jobs write before an output is whole:
// "." + the output's name + ".part-" + <pid>-<start>-<8 hex digits>. The pid
// and the process's start time (clock ticks after boot, which a reused pid
// does not repeat) name the process that writes the file, and that process
// holds a lock (flock) on it while it writes. A part file is stale once its
// process is no longer running and nobody holds its lock: then a later start
// may remove it. Nothing that does not have this exact form is ever touched.
#include <cstdint>
#include <string>

namespace mediacore {

// The part file name for an output named `outputName`, whose own name is
// shortened at a character boundary where the whole would not fit one name
// of the file system (OutputNameRule.h).
std::string partFileName(const std::string& outputName, uint32_t random);

// Removes the stale part files of `folder`. Returns how many, or a negative
// AVERROR when the folder cannot be read.
int removeStalePartFiles(const std::string& folder);

// Keeps the part file `path`, whole, for a later job of this process (a
// cut-out's part that a join copies): its lock `lockFd` stays held, so the
// file stays this process's until removeHeldPartFile or the process's end.
void holdPartFile(const std::string& path, int lockFd);
// Removes a part file that holdPartFile keeps, and lets go of its lock.
// False when `path` is not one of them: nothing is touched then.
bool removeHeldPartFile(const std::string& path);

}  // namespace mediacore
