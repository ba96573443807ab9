#pragma once
// The one way the program ends before its normal end. Every stop flushes the
// console and throws StopRequest, which main() turns into the exit status;
// tests catch it to see where and with which status the program would stop.
// The computation's own failures travel as ProgramError (program_error.h)
// to where the run ends, and are stopped with there (StopWith).

#include <string_view>

namespace rectify {

enum ExitStatus : int {
  kNormalEnd = 0,     // the report was written (or the final Enter was awaited)
  kOrderlyStop = 1,   // a stop with one of the program's own messages
  kEndOfInput = 2,    // the answers ran out while one was awaited
  kUsageError = 64,   // a command line the program does not know (EX_USAGE)
  kBadAnswer = 65,    // from a file or a pipe, an answer outside what its question admits (EX_DATAERR)
  kReadError = 100,   // a record cut short
  kWriteError = 101,  // a write that failed
  kOpenError = 102,   // a file that cannot be opened or created
  kBadNumber = 106,   // a console answer that is not a well-formed number
};

struct StopRequest {
  int status;
};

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

// Writes "<program>: <message>" and a line break to standard error, after
// whatever the console showed so far, in the encoding of standard error
// (ErrorEncoding). The program is "rectify" unless SetProgramName says
// otherwise.
void WriteErrorLine(std::string_view message);

// WriteErrorLine, the hint as a line of its own when there is one, then the
// stop.
[[noreturn]] void StopWithError(std::string_view message, int status, std::string_view hint = {});

// The name before the messages of StopWithError ("rectify-files" for the tool).
void SetProgramName(std::string_view name);

}  // namespace rectify
