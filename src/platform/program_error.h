#pragma once
// The failures of the program's own computation, as values: the message the
// run stops with (UTF-8, with its line break where it has one), an optional
// detail and an optional hint for standard error, and the exit status. The
// properties, the equilibrium, the column and the solvers throw them; they
// print nothing. Only where the run ends is an error printed (StopWith,
// stop.h), so a caller that can do without a result, a solver that chose the
// point itself, may catch the failure instead and go on.

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "platform/stop.h"

namespace rectify {

class ProgramError : public std::exception {
 public:
  explicit ProgramError(std::string message, std::string detail = {}, std::string hint = {},
                        int status = kOrderlyStop)
      : message_(std::move(message)), detail_(std::move(detail)), hint_(std::move(hint)), status_(status) {}

  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& message() const { return message_; }
  // What was needed where, and what to try: each a line on standard error.
  const std::string& detail() const { return detail_; }
  const std::string& hint() const { return hint_; }
  int status() const { return status_; }

 protected:
  // The detail when there is one, the hint otherwise: the note a place of
  // the failure goes before.
  std::string& FirstNote() { return detail_.empty() ? hint_ : detail_; }

 private:
  std::string message_;
  std::string detail_;
  std::string hint_;
  int status_;
};

// An evaluation that cannot be made at the point it was given: a property
// table left, a negative base of Power, a bubble point not found. A solver
// that chose the point itself may reject the point (its trial evaluation
// catches this); anywhere else it ends the run like any other error, with
// the hint of what to try where the solvers went.
class EvaluationError : public ProgramError {
 public:
  explicit EvaluationError(std::string message, std::string detail = {});

  // Where the failure was met ("stage 3: "): before the detail when there
  // is one, before the hint otherwise.
  void NamePlace(std::string_view place) { FirstNote().insert(0, place); }
};

}  // namespace rectify
