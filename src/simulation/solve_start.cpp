/*
 * Builds the start of a solve from computed profiles or stored unknowns, and the checkpoint of a
 * typed case.
 */
#include "simulation/solve_start.h"

#include "column/column_model.h"
#include "column/initial_profile.h"

namespace rectify {

SolveStart ProfileStart(const ColumnProblem& problem, bool equalFractions, bool withOther) {
  ColumnModel model(problem.mixture(), problem.profileInputs());
  const int feedStage = LargestFeedStage(problem.caseData());
  SolveStart start{InitialProfileUnknowns(model, equalFractions, feedStage, problem.EnteringFlow()), {}};
  // The negated flag gives the profile not used as the first start, from the same model and feed
  // stage.
  if (withOther) start.otherProfile = InitialProfileUnknowns(model, !equalFractions, feedStage, problem.EnteringFlow());
  return start;
}

// Without another profile, DampedStarts computes both itself.
SolveStart StoredStart(const Vector& unknowns) { return {unknowns, {}}; }

CaseCheckpoint TypedCheckpoint(const ColumnProblem& problem, const SolveStart& start) {
  const CaseData& c = problem.caseData();
  return {kInitialConvergenceConstant, InitialGlobalTolerance(c.Units, problem.mixture().Model, c.TrayCount), start.unknowns};
}

}  // namespace rectify
