#pragma once
// The two verdicts on a binary data file, given first by the reader of the
// interaction-parameter files and shared by the reader of the case data
// files: each a ProgramError (status 1) with its line break, "Datafile <path>
// is not complete" and "Datafile <path> is not correct".

#include <string_view>

namespace rectify {

// The file ended where the next record or block was to be read.
[[noreturn]] void StopDataFileIncomplete(std::string_view path);
// A stored count or selection lies outside what the program's tables hold.
[[noreturn]] void StopDataFileIncorrect(std::string_view path);

}  // namespace rectify
