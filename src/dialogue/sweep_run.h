#pragma once
// The sweep of the command line (--sweep) as the run shows it, after the
// case's own report and results files: a heading, a progress line per
// point (drawn in place at a terminal, a line a point otherwise), the table
// Trayex.sweep.csv (replaced, its previous version kept as
// Trayex.sweep.csv.bak), a line of the points solved, and each point not
// solved named on standard error. The sweep itself is a study of the solve
// layer (simulation/sweep.h).

#include "equilibrium/mixture.h"
#include "simulation/column_problem.h"
#include "simulation/column_solution.h"
#include "simulation/solve_options.h"
#include "simulation/sweep.h"

namespace rectify {

// Sweeps the problem from its solved column with the options of its solve;
// true when every point solved. A table that cannot be written stops the
// run as the results files do.
bool RunSweep(const Sweep& sweep, const ColumnProblem& problem, const ColumnSolution& solved,
              const SolveOptions& options);

}  // namespace rectify
