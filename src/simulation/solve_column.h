#pragma once
// The solve of a column as one call: the problem, where it starts, how it
// is solved and who listens, in; the solved column as a value and the
// summary of how the solve ended, out. It prints and reads nothing, keeps
// no state between calls, and two solves of different columns may run
// interleaved or on two threads.

#include "simulation/column_problem.h"
#include "simulation/solve_listener.h"
#include "simulation/solve_options.h"
#include "simulation/solve_result.h"
#include "simulation/solve_start.h"

namespace rectify {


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
