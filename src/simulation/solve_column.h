#pragma once
// The solve of a column as one call: the problem, where it starts, how it
// is solved and who listens, in; the solved column as a value and the
// summary of how the solve ended, out. It prints and reads nothing, keeps
// no state between calls, and two solves of different columns may run
// interleaved or on two threads.

#include <optional>

#include "simulation/column_problem.h"
#include "simulation/column_solution.h"
#include "simulation/solve_listener.h"
#include "simulation/solve_options.h"
#include "simulation/solve_summary.h"
#include "solvers/solver_types.h"

namespace rectify {

// Where a solve starts: the unknowns, and where the damped method restarts
// when every attempt from them stalls: the other initial profile of a typed
// case, or, without one (a loaded case), both profiles of the column,
// computed when the damped method first needs them.
struct SolveStart {
  Vector unknowns;
  std::optional<Vector> otherProfile;
};

// The initial profile of a typed case (every stage's liquid of equal
// fractions, or of the largest feed's composition), and with withOther the
// profile of the other answer too. An error of the column's data (no flow to
// scale by, a stage outside a table) is thrown.
SolveStart ProfileStart(const ColumnProblem& problem, bool equalFractions, bool withOther);
// The unknowns a case file keeps.
SolveStart StoredStart(const Vector& unknowns);

struct SolveResult {
  ColumnSolution solution;  // meaningful when the summary says Converged
  SolveSummary summary;
};

// Solves the problem from the start by the options' method (and, with
// targets, frees the steam flow and the distillate until the column meets
// them), telling the listener of every step. An error of the column (a
// stage outside a table, a point that cannot be evaluated where the solve
// needs it, a column with nothing to scale by) ends the solve: the summary
// holds it. What the listener throws goes through unchanged. The options
// must be valid (std::invalid_argument otherwise).
SolveResult SolveColumn(const ColumnProblem& problem, const SolveStart& start, const SolveOptions& options,
                        SolveListener& listener);
// The same without a listener.
SolveResult SolveColumn(const ColumnProblem& problem, const SolveStart& start, const SolveOptions& options);

}  // namespace rectify
