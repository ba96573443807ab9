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

// Prints the message (UTF-8, as it stands, line break included when the
// message has one) on the console in its encoding, then stops with status 1.
// While the solvers draw in place (SetDrawingInPlace) the message starts on
// a line of its own below what they drew and always ends with a line break.
[[noreturn]] void StopWithMessage(std::string_view message, int status = kOrderlyStop);

// StopWithMessage with one more line on standard error after the message,
// "rectify: <detail>", that says what exactly is wrong (status 1). On a
// terminal that both streams share, a message without its line break is
// ended first, so that the detail starts a line of its own.
[[noreturn]] void StopWithMessageAndDetail(std::string_view message, std::string_view detail);

// Writes "<program>: <message>" and a line break to standard error, after
// whatever the console showed so far. The program is "rectify" unless
// SetProgramName says otherwise.
void WriteErrorLine(std::string_view message);

// WriteErrorLine, then the stop.
[[noreturn]] void StopWithError(std::string_view message, int status);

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

// Outside a TrialEvaluation: StopWithMessageAndDetail (StopWithMessage
// when no detail is given). Inside one: throws EvaluationFailure.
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
