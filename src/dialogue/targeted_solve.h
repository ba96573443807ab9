#pragma once
// Targets met by the damped Newton method: the heating-steam
// flow, and with a second target the distillate as well, found so
// that the solved column has the reflux ratio, condenser load, purity or
// recovery the command line asks for (--spec). An outer iteration
// (solvers/target_solver.h) moves the freed flows; each of its steps
// solves the whole column by the damped method, from the column of the step
// before.

#include <string>
#include <vector>

#include "case/case_spec.h"
#include "column/column_target.h"
#include "dialogue/run_sequence.h"
#include "dialogue/summary_table.h"
#include "equilibrium/mixture.h"
#include "properties/property_database.h"

namespace rectify {

// A freed flow at its bound of 0 .. 10^7 kg/hour, and the distillate, which
// stays above 0 and leaves the bottoms above 0, within a share of what
// enters the column.
constexpr long double kSmallestFreedShare = 1e-6L;

// The line (both languages) that refuses the targets for this case,
// empty when they can be solved for: one that needs the distillate (a reflux
// ratio, a top purity or recovery, or any second one) while the case draws
// nothing from the top stage; a component the mixture does not hold.
std::string TargetCaseError(const std::vector<Target>& targets, const Mixture& mixture, const CaseSpec& c);

// A target of the solved column: what it asked and what it got.
struct MetTarget {
  Target target;
  int component = 0;  // the case index of its comp.K
  long double achieved = 0;
  long double residual = 0;
};

// What the targets freed, per hour in the units they are typed in
// (the steam in kg/hour; the distillate in kg/hour or kmol/hour).
struct FreedFlow {
  long double typed = 0;
  long double found = 0;
};

struct TargetedColumn {
  bool massUnits = true;
  std::vector<MetTarget> targets;
  FreedFlow steam;
  bool distillateFreed = false;
  FreedFlow distillate;
};

// In place of RunDampedSolver: meets the targets and leaves the case
// (its steam flow and distillate) and the column solved for them, shown as
// the second phase shows a column; a target that cannot be met stops
// the run with its message (status 1): the target, the value asked, the
// best value reached and the freed flows there.
TargetedColumn RunTargetedSolve(ColumnSolve& solve, const Vector* otherProfile,
                                const std::vector<Target>& targets, const PropertyDatabase& db);

// The rows of the summary file: per target its name as given, the value asked,
// achieved value and residual, in the unit of its value; per freed flow
// what was typed and what was found.
std::vector<SummaryRow> TargetRows(const TargetedColumn& column);

// After the report: one line per target with the value asked and what the
// column achieves, and the steam flow (and the distillate) found.
void ShowTargetedColumn(const TargetedColumn& column, const CaseSpec& c);

}  // namespace rectify
