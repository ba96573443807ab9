#pragma once
// How a solve of a column ended and what it took: why it ended, every phase
// with its solver's summary (iterations, evaluations, merit), the attempt
// of the damped method that won, the final merit, and for targets what each
// asked and what the column achieves, with the flows they freed.

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "column/column_target.h"
#include "column/evaluation_counts.h"
#include "simulation/solve_listener.h"
#include "solvers/solver_summary.h"

namespace rectify {

enum class SolveTermination : int {
  Converged,           // the column is solved (and meets its targets)
  NoProgress,          // the search's merit stopped falling long before its target
  BudgetSpent,         // Newton's method spent its corrections without meeting its stop test
  NonFiniteStep,       // Newton's method made a correction that is not a finite number
  SingularStep,        // Newton's method met a Jacobian it cannot invert
  Stalled,             // every attempt of the damped method stalled
  NotPhysical,         // the column found has a negative flow or a fraction outside 0 .. 1
  TargetNotMet,        // the freed flows cannot make the column meet its targets
  Aborted,             // the listener ended the solve
  OutsideTable,        // a stage left a property table (error)
  Unevaluable,         // a point the column could not be evaluated at, and the solve needed (error)
  CaseNotSolvable,     // the column has nothing to scale its flows or heats by, or no latent heat (error)
};

struct PhaseRecord {
  PhaseInfo phase;
  SolverSummary summary;
};

// A target of the column: what it asked and, where a column was solved for
// it, what the best one achieved.
struct TargetReport {
  Target target;
  int component = 0;  // the case index of its comp.K
  bool reached = false;
  long double achieved = 0;
  long double residual = 0;
  bool met = false;
};

// A flow the targets freed, per second: as the case had it and as the
// column that meets them (or, where they are not met, the best one) has it.
struct FreedFlow {
  long double typed = 0;
  long double found = 0;
};

struct SolveSummary {
  SolveTermination termination = SolveTermination::Converged;
  // The error that ended the solve (OutsideTable, Unevaluable,
  // CaseNotSolvable), to be shown in the language of whoever shows it.
  std::exception_ptr error;
  std::vector<PhaseRecord> phases;
  std::optional<PhaseInfo> winner;  // the damped method's attempt that solved the column
  SolveMethod solvedBy = SolveMethod::Search;  // the method whose column it is
  std::optional<HandOver> handOver;            // where the search handed over to the damped method
  std::string unphysical;  // the items of the first column found that is not physical
  long double merit = 0;            // of the solution
  // Stalled: the stalled attempt of the smallest merit.
  SolverSummary bestStalled;

  std::vector<TargetReport> targets;
  FreedFlow steam;
  bool distillateFreed = false;
  FreedFlow distillate;
  int targetSolves = 0;  // whole solves of the column the targets took

  // What the column models of the solve evaluated.
  EvaluationCounts counts;

  bool Converged() const { return termination == SolveTermination::Converged; }
  long long Evaluations() const;
};

}  // namespace rectify
