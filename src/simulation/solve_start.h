#pragma once
// Where the solve of a column starts: the initial profile of a typed case,
// or the unknowns its case file keeps, with where the damped method
// restarts; and what the case file of a typed case keeps of its start.

#include <optional>

#include "case/case_data.h"
#include "simulation/column_problem.h"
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
// What the case file of a typed case keeps after the case: the profile it
// starts from and the settings its search starts with, the convergence
// constant 0.6 and the target of its units, method and tray count.
CaseCheckpoint TypedCheckpoint(const ColumnProblem& problem, const SolveStart& start);

}  // namespace rectify
