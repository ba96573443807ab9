#pragma once
// What a solver tells its caller while it runs, and what the caller answers:
// the progress of every evaluation and iteration (the solver's own
// iteration count and the merit of its current iterate), whether to go on
// after an iteration, and, for the global search, what to do when a budget
// of iterations has passed and where to keep the point it was told to keep.
// The solvers know nothing of who listens.

#include <cstdint>

#include "solvers/solver_types.h"

namespace rectify {

struct SolverProgress {
  std::uint16_t iterations = 0;
  long double merit = 0;
};

// The answer after an iteration: go on, or end the solve where it stands.
enum class SolverControl { Continue, Abort };

// What the caller decides when a budget of iterations of the search has
// passed: keep the current point (the checkpoint) and end the search, or go
// on with a new constant and a new budget.
struct ConvergenceDecision {
  bool saveCheckpoint = false;
  long double convergenceConstant = 0;
  std::uint16_t iterationBudget = 0;
};

class SolverCallbacks {
 public:
  virtual ~SolverCallbacks() = default;

  // An evaluation of the problem: every one the global search makes of its
  // objective that gave a value, every one of the damped method's residuals.
  virtual void Evaluated(const SolverProgress& progress) { (void)progress; }
  // An iteration is complete; Abort ends the solve there.
  virtual SolverControl IterationDone(const SolverProgress& progress) {
    (void)progress;
    return SolverControl::Continue;
  }
  // The global search has spent its budget of iterations; by default it goes
  // on as it was.
  virtual ConvergenceDecision BudgetSpent(long double convergenceConstant, std::uint16_t iterationBudget) {
    return {false, convergenceConstant, iterationBudget};
  }
  // The global search keeps its point as it was told: the convergence
  // constant, its target and the point the last line search started from.
  virtual void PointKept(long double convergenceConstant, long double globalTolerance, const Vector& x) {
    (void)convergenceConstant, (void)globalTolerance, (void)x;
  }
};

}  // namespace rectify
