#pragma once
// The failures of the program's own computation, as values a caller can
// test: each has a kind, carries the data of what failed (the property, the
// component, the value and the table's ends of a table left; the file and
// the record of a data file; ...), and renders its message, detail and hint
// in the language it is asked for. The properties, the equilibrium, the
// case file, the column and the solve layer throw them and print nothing,
// nor read the language of the run. Only where the run ends is an error printed, in the
// run's language (StopWith, below), so a caller that can do without a
// result, a solver that chose the point itself, may catch the failure
// instead and go on.
//
// The errors themselves live with what fails: properties/property_errors.h,
// equilibrium/equilibrium_errors.h, casefile/case_record_error.h,
// column/column_errors.h, simulation/case_value_error.h.

#include <exception>
#include <optional>
#include <string>

#include "platform/stop.h"
#include "platform/text.h"

namespace rectify {

enum class ErrorKind {
  // An evaluation at a point where it cannot be made (EvaluationError).
  OutsideTable,         // a property needed outside its table
  PowerDomain,          // Power of a negative base, or of one that is not a number
  BubblePointNotFound,  // the bubble point of a liquid
  // The column.
  NoLatentHeat,   // the cube's vapour carries no more heat than its liquid
  ZeroHeatScale,  // no heat enters the column
  ZeroFlowScale,  // nothing flows through the column
  // The data of the run.
  NotInDatabase,          // a property or a component the database does not hold
  ParameterFileNotFound,  // the method's parameter file is not in its directory
  DataFileIncomplete,     // a data file ends where its next record was to be read
  DataFileIncorrect,      // a record of a data file holds what no mixture or case has
  ValueOutsideRange,      // a value of a case built in code outside what its question admits
};

// The kind's own name ("OutsideTable"), for a developer's eyes.
const char* KindName(ErrorKind kind);

class ProgramError : public std::exception {
 public:
  ErrorKind kind() const { return kind_; }
  int status() const { return kOrderlyStop; }

  // In the language (1 English, every other value Russian): the message the
  // run stops with (UTF-8, with its line break where it has one), and what
  // goes below it on standard error, each a line or empty: what was needed
  // where, and what to try.
  virtual std::string message(int language) const = 0;
  virtual std::string detail(int language) const;
  virtual std::string hint(int language) const;

  // The kind's name: the message needs a language.
  const char* what() const noexcept override { return KindName(kind_); }

 protected:
  explicit ProgramError(ErrorKind kind) : kind_(kind) {}

 private:
  ErrorKind kind_;
};

// An evaluation that cannot be made at the point it was given: a property
// table left, Power of a negative base, a bubble point not found. A solver
// that chose the point itself may reject the point (its trial evaluation
// catches this); anywhere else it ends the run like any other error, with
// the hint of what to try where the solvers went.
class EvaluationError : public ProgramError {
 public:
  // The stage the failure was met on, once the column has named it.
  std::optional<int> stage() const { return stage_; }
  void NameStage(int stage) { stage_ = stage; }

  // "stage <j>: " goes before the failure's own detail when it has one,
  // before the hint otherwise.
  std::string detail(int language) const final;
  std::string hint(int language) const final;
  // The same with what to try in its place (a run that has used the damped
  // method is not told to try it).
  std::string hint(int language, const Text& whatToTry) const;

 protected:
  using ProgramError::ProgramError;
  // What the failure says of itself below the message (empty: nothing).
  virtual std::string OwnDetail(int language) const;

 private:
  std::string StagePlace(int language) const;

  std::optional<int> stage_;
};

// The error as the run ends with it, rendered in the run's language (1
// English, every other value Russian): its message as StopWithMessage prints
// it, its detail and its hint as the notes, and the stop with its status.
[[noreturn]] void StopWith(const ProgramError& error, int language);

}  // namespace rectify
