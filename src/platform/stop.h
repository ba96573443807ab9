#pragma once
// The one way the program ends before its normal end. Every stop flushes the
// console and throws StopRequest, which main() turns into the exit status;
// tests catch it to see where and with which status the program would stop.
// The computation's own failures travel as ProgramError (program_error.h)
// to where the run ends, and are stopped with there (StopWith).

#include <string_view>

#include "platform/console.h"
#include "platform/exit_status.h"

namespace rectify {

// Flushes the console and ends the run with the status.
[[noreturn]] void Stop(int status);

// What a stop may add below its message, each as a line of its own on
// standard error (WriteErrorLine), in the interface language: a detail (what
// was needed where) and a hint (the likely cause and what to try). Either
// may be empty.
struct StopNotes {
  std::string_view detail;
  std::string_view hint;
};

// Prints the message (UTF-8, as it stands, line break included when the
// message has one) on the console in its encoding, then its notes, then
// stops with status 1. While the solvers draw in place (SetDrawingInPlace)
// the message starts on a line of its own below what they drew and always
// ends with a line break.
[[noreturn]] void StopWithMessage(std::string_view message, int status = kOrderlyStop);
[[noreturn]] void StopWithMessage(std::string_view message, const StopNotes& notes, int status = kOrderlyStop);

// WriteErrorLine, the hint as a line of its own when there is one, then the
// stop.
[[noreturn]] void StopWithError(std::string_view message, int status, std::string_view hint = {});

}  // namespace rectify
