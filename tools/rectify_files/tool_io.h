#pragma once
// What every command of rectify-files shares: its messages on standard error
// and whole files in and out, through the program's record files, so that a
// file that cannot be read or written stops with the platform's status
// (100, 101, 102).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "case/case_data.h"
#include "platform/text.h"

namespace rectify::files {

// "rectify-files: <message>" on standard error, after what the tool printed
// so far: the program's one writer of such lines (WriteErrorLine).
void Error(const std::string& message);
// The message, then "usage: <usage>" on standard error; returns the status
// of a wrong command line, 64, as rectify does.
int UsageError(const std::string& message, std::string_view usage);

// The whole file or stream (a pipe, /dev/stdin) through the program's record
// file. One longer than `limit` bytes (/dev/zero has no end) is refused:
// the stop with status 1 and `tooLarge` ({} the path, {} the limit).
std::vector<std::uint8_t> ReadWholeFile(const std::string& path, std::size_t limit, const Text& tooLarge);

// The most a file the tool reads may have: a data file no more than its
// largest layout (the most components, trays and groups the program reads),
// a text (a source, a results table) no more than 4 MiB.
std::size_t LargestCaseFileBytes();
std::size_t LargestParameterFileBytes(ActivityModel method);
inline constexpr std::size_t kLargestTextBytes = std::size_t{4} << 20;

// Text on standard output, flushed: output that cannot take it stops the
// tool with status 101 ("rectify-files: cannot write standard output").
void Print(const std::string& text);

// Replaces path safely: the bytes go to a temporary file beside it, synced to
// the disk, then the old file becomes <name>.bak (".bak" added to the whole
// name, so that no output of the tool takes the backup of another file) and
// the new one takes its name. A device or a pipe (/dev/stdout) is written
// in place. Returns the exit status.
int WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace rectify::files
