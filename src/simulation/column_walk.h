#pragma once
// The damped method's last attempt at a column none of its starts reaches:
// a walk from a neighbouring column that solves (the same case with its
// draws, or its feeds' lighter components, at a share of their own) to the
// case asked, each step solved from the column of the step before and
// halved where it fails (parameter_walk.h), at most kMaxWalkSolves solves in
// all.

#include "simulation/column_problem.h"
#include "simulation/solve_listener.h"
#include "simulation/solve_options.h"
#include "simulation/solve_result.h"
#include "simulation/solve_start.h"

namespace rectify {

inline constexpr int kMaxWalkSolves = 30;

// True when the walk reached the case: result holds its column, shown as the
// second phase shows one. Otherwise result is as the attempts left it.
bool WalkToColumn(const ColumnProblem& problem, const SolveStart& start, const SolveOptions& options,
                  SolveListener& listener, SolveResult& result);

}  // namespace rectify
