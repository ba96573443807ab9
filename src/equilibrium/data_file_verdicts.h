#pragma once
// The two verdicts on a binary data file, given first by the reader of the
// interaction-parameter files and shared by the reader of the case data
// files: each a ProgramError (status 1) with its line break, "Datafile <path>
// is not complete" and "Datafile <path> is not correct".

#include <string_view>

namespace rectify {

// The file ended where the next record or block was to be read.
[[noreturn]] void FailDataFileIncomplete(std::string_view path);
// A stored count or selection lies outside what the program's tables hold;
// a detail, when given, goes with it (a line on standard error).
[[noreturn]] void FailDataFileIncorrect(std::string_view path, std::string_view detail = {});

}  // namespace rectify
