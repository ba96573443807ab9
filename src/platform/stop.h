#pragma once
// The one way the program ends before its normal end. Every stop flushes the
// console and throws StopRequest, which main() turns into the exit status;
// tests catch it to see where and with which status the program would stop.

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
[[noreturn]] void StopWithMessage(std::string_view message, const StopNotes& notes);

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

// An evaluation that cannot be made at the point it was given: a property
// table left, a negative base of Power, a bubble point not found. A solver
// that chose the point itself may reject it instead of ending the run: it
// evaluates inside a TrialEvaluation, and the failure then reaches it as this
// exception, with nothing printed.
struct EvaluationFailure {};

// While one is alive, FailEvaluation throws EvaluationFailure.
class TrialEvaluation {
 public:
  TrialEvaluation();
  ~TrialEvaluation();
  TrialEvaluation(const TrialEvaluation&) = delete;
  TrialEvaluation& operator=(const TrialEvaluation&) = delete;
};

// Outside a TrialEvaluation: the message on the console as StopWithMessage
// prints it, then, when a detail is given, "rectify: <detail>" on standard
// error, a hint of what to try (naming the stage under evaluation when the
// detail does not), and the stop with status 1. Inside one: throws
// EvaluationFailure.
[[noreturn]] void FailEvaluation(std::string_view message, std::string_view detail = {});

// The stage of the column whose evaluation is under way, for the detail of a
// failure; kNoStage outside the stages.
constexpr int kNoStage = -1;
class EvaluatedStage {
 public:
  explicit EvaluatedStage(int stage);
  ~EvaluatedStage();
  EvaluatedStage(const EvaluatedStage&) = delete;
  EvaluatedStage& operator=(const EvaluatedStage&) = delete;
  static int Current();

 private:
  int previous_;
};

}  // namespace rectify
