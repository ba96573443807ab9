#pragma once
// The damped Newton method over its attempts: from the start of the solve
// and from where it restarts, each plainly and then with the hybrid step,
// every attempt in two phases, the first that converges winning.

#include <vector>

#include "simulation/column_solve.h"
#include "simulation/solve_result.h"
#include "simulation/solve_start.h"
#include "solvers/solver_types.h"

namespace rectify {

// The attempts of the damped method over its starts: each start plainly,
// then (with hybridAttempts) each start with the hybrid step.
struct DampedAttempt {
  int start;
  bool hybrid;
};
std::vector<DampedAttempt> DampedAttemptOrder(int starts, bool hybridAttempts);

// The damped method's starts: the given one, then its other profile, or,
// without one, both profiles of the column (computed with the solve's model).
std::vector<Vector> DampedStarts(ColumnSolve& solve, const SolveStart& start);

// The attempts over the starts; true when one converged to a physical column,
// then evaluated once more (x, f). Otherwise the summary holds the best
// stalled attempt (Stalled), or the items of the first column found that is
// not physical (NotPhysical), and x and f are that column, or the best point
// reached (zero where it cannot be evaluated).
bool SolveByDampedAttempts(ColumnSolve& solve, const std::vector<Vector>& starts, bool shown, Vector& x, Vector& f);

}  // namespace rectify
