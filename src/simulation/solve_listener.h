#pragma once
// What whoever runs a solve learns of it while it runs, and what it answers:
// an attempt of the damped method begins, a phase begins and ends, every
// evaluation with where its solver stands, every iteration (the answer may
// end the solve), the balances of every stage as each evaluation of the
// column finds them (ColumnObserver), the search's question when it is slow
// (go on, change the constant, or keep the point and stop?) and the
// checkpoint it then keeps. The solve prints nothing; the dialogue draws its
// progress line, its residual table and its convergence dialogue from these
// calls, and writes the checkpoint into the case file.

#include <cstdint>
#include <exception>
#include <string>

#include "column/column_observer.h"
#include "simulation/solve_options.h"
#include "solvers/solver_callbacks.h"
#include "solvers/solver_summary.h"

namespace rectify {

// The two phases of every method: towards the search's target (the
// conjugate-gradient search, or the damped method's first phase), then to
// Newton's stop test.
enum class SolvePhase { Global, Newton };

struct PhaseInfo {
  SolvePhase phase = SolvePhase::Global;
  SolveMethod method = SolveMethod::Search;  // whose phase it is
  int attempt = 0;      // of the damped method: 0, 1, ... in the order they are made
  int start = 0;        // the start of the attempt: 0 the problem's own, then the restarts
  bool hybrid = false;  // the attempt tries the hybrid step
  // False for a solve inside a step of the targets: it is one of many, and
  // only the final column is shown.
  bool shown = true;
};

// What a search that has spent its budget of iterations keeps when it is
// told to keep its point: the settings it had and the point.
struct SearchCheckpoint {
  long double convergenceConstant = 0;
  long double globalTolerance = 0;
  Vector unknowns;
};

// Why the search of the default method gave its column over to the damped
// method: how it ended (no progress, Newton's method not converging, a
// singular or non-finite step, a column that is not physical, an error of
// the column), with the error or the items of the column it found.
enum class SolveTermination : int;
struct HandOver {
  SolveTermination why;
  std::exception_ptr error;
  std::string unphysical;  // the items of a column found that is not physical
};

class SolveListener : public ColumnObserver {
 public:
  virtual void PhaseBegins(const PhaseInfo& phase) { (void)phase; }
  // A phase ended as its solver says; a phase that an error of the column
  // ends is not told so (the solve ends with the error).
  virtual void PhaseEnds(const PhaseInfo& phase, const SolverSummary& summary) { (void)phase, (void)summary; }
  virtual void Evaluated(const PhaseInfo& phase, const SolverProgress& progress) { (void)phase, (void)progress; }
  virtual SolverControl IterationDone(const PhaseInfo& phase, const SolverProgress& progress) {
    (void)phase, (void)progress;
    return SolverControl::Continue;
  }
  // The search has spent its budget; by default it goes on as it was.
  virtual ConvergenceDecision SearchIsSlow(long double convergenceConstant, std::uint16_t iterationBudget) {
    return {false, convergenceConstant, iterationBudget};
  }
  virtual void CheckpointKept(const SearchCheckpoint& checkpoint) { (void)checkpoint; }
  // The damped method takes over from the search.
  virtual void HandedOver(const HandOver& handOver) { (void)handOver; }
};

}  // namespace rectify
