#pragma once
// The targets of a column met by a mode of the solve: the steam flow (and
// the distillate) freed, each step a whole solve by the damped method.

#include "simulation/column_problem.h"
#include "simulation/solve_listener.h"
#include "simulation/solve_options.h"
#include "simulation/solve_result.h"
#include "simulation/solve_start.h"

namespace rectify {

// The targets' mode: the steam flow (and the distillate) freed until the
// column meets the options' targets.
void SolveForTargets(const ColumnProblem& problem, const SolveStart& start, const SolveOptions& options,
                     SolveListener& listener, SolveResult& result);

}  // namespace rectify
