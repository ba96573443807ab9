#pragma once
// The targets of the command line (--target) as the run shows them: the
// refusal of targets the case cannot take, the rows of the summary file,
// the lines after the report, and the stop of targets not met. The solve
// that meets them is a mode of SolveColumn (simulation/).

#include <string>
#include <vector>

#include "case/case_data.h"
#include "column/column_target.h"
#include "dialogue/summary_table.h"
#include "equilibrium/mixture.h"
#include "simulation/solve_summary.h"

namespace rectify {

// The line (both languages) that refuses the targets for this case,
// empty when they can be solved for: one that needs the distillate (a reflux
// ratio, a top purity or recovery, or any second one) while the case draws
// nothing from the top stage; a component the mixture does not hold.
std::string TargetCaseError(const std::vector<Target>& targets, const Mixture& mixture, const CaseData& c);

// The unit of a target's value as the results files write it: "%",
// "% vol", "kW", none for a ratio.
std::string TargetUnit(TargetKind kind);

// The rows of the summary file: per target its name as given, the value asked,
// achieved value and residual, in the unit of its value; per freed flow
// what was typed and what was found.
std::vector<SummaryRow> TargetRows(const SolveSummary& summary, const CaseData& c);

// After the report: one line per target with the value asked and what the
// column achieves, and the steam flow (and the distillate) found.
void ShowTargetedColumn(const SolveSummary& summary, const CaseData& c);

// A target that cannot be met stops the run with its message (status 1):
// the target, the value asked, the best value reached and the freed flows
// there.
[[noreturn]] void StopTargetsNotMet(const SolveSummary& summary, const CaseData& c);

}  // namespace rectify
