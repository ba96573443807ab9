// The stops of the program: every one flushes the console and throws
// StopRequest, which main() turns into the exit status.

#include "platform/stop.h"

#include <unistd.h>

#include <iostream>
#include <string>

#include "platform/console.h"

namespace rectify {

namespace {

int trialDepth = 0;
int evaluatedStage = kNoStage;

// A detail line follows a message that may end without a line break (the
// range message); when both streams are the terminal it starts a line of its
// own. Redirected streams get the line as it is.
bool ConsoleAndErrorShareTheTerminal() { return ::isatty(STDOUT_FILENO) && ::isatty(STDERR_FILENO); }

}  // namespace

void Stop(int status) {
  Flush();
  throw StopRequest{status};
}

void StopWithMessage(std::string_view message, int status) {
  Write(message);
  Stop(status);
}

void StopWithError(std::string_view message, int status) {
  // Whatever the console showed so far comes first, the error line after it.
  Flush();
  std::string line = "rectify: ";
  line += message;
  line += '\n';
  std::cerr.write(line.data(), static_cast<std::streamsize>(line.size()));
  std::cerr.flush();
  Stop(status);
}


TrialEvaluation::TrialEvaluation() { ++trialDepth; }
TrialEvaluation::~TrialEvaluation() { --trialDepth; }

void FailEvaluation(std::string_view message, std::string_view detail) {
  if (trialDepth > 0) throw EvaluationFailure{};
  Write(message);
  if (!detail.empty()) {
    Flush();  // the message first, its detail after it
    std::string line = ConsoleAndErrorShareTheTerminal() ? "\nrectify: " : "rectify: ";
    line += detail;
    line += '\n';
    std::cerr.write(line.data(), static_cast<std::streamsize>(line.size()));
    std::cerr.flush();
  }
  Stop(kOrderlyStop);
}

EvaluatedStage::EvaluatedStage(int stage) : previous_(evaluatedStage) { evaluatedStage = stage; }
EvaluatedStage::~EvaluatedStage() { evaluatedStage = previous_; }
int EvaluatedStage::Current() { return evaluatedStage; }

}  // namespace rectify
