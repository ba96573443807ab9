#pragma once
// How the program ends: its exit statuses, and the request to stop with one
// that a stop throws and main() turns into the exit status.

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

}  // namespace rectify
