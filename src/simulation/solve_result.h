#pragma once
// What a solve of a column gives: the solved column and how the solve ended.

#include "simulation/column_solution.h"
#include "simulation/solve_summary.h"

namespace rectify {

struct SolveResult {
  ColumnSolution solution;  // meaningful when the summary says Converged
  SolveSummary summary;
};

}  // namespace rectify
