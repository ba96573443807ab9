#pragma once
// The failures of the program's own computation, as values: the message the
// run stops with (UTF-8, with its line break where it has one), an optional
// detail for standard error and the exit status. The properties, the
// equilibrium, the column and the solvers throw them; they print nothing.
// Only where the run ends is an error printed (StopWith, stop.h), so a caller
// that can do without a result, a solver that chose the point itself, may
// catch the failure instead and go on.

#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "platform/stop.h"

namespace rectify {

class ProgramError : public std::exception {
 public:
  explicit ProgramError(std::string message, std::string detail = {}, int status = kOrderlyStop)
      : message_(std::move(message)), detail_(std::move(detail)), status_(status) {}

  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& message() const { return message_; }
  const std::string& detail() const { return detail_; }
  int status() const { return status_; }

  // Puts where the failure was met before the detail ("stage 3: ..."); an
  // error without a detail keeps none.
  void PrefixDetail(std::string_view prefix) {
    if (!detail_.empty()) detail_.insert(0, prefix);
  }

 private:
  std::string message_;
  std::string detail_;
  int status_;
};

// An evaluation that cannot be made at the point it was given: a property
// table left, a negative base of Power, a bubble point not found. A solver
// that chose the point itself may reject the point (its trial evaluation
// catches this); anywhere else it ends the run like any other error.
class EvaluationError : public ProgramError {
 public:
  using ProgramError::ProgramError;
};

}  // namespace rectify
