#pragma once
// The screen as the listener of a solve: the progress line of the first
// phase (every 20th evaluation), the titles and the residual table of a
// second phase that is shown (redrawn in place by every evaluation), the
// convergence dialogue when the search is slow, and the checkpoint written
// into the case file when the user keeps the search's point.

#include <string>

#include "case/case_data.h"
#include "dialogue/progress_line.h"
#include "dialogue/residual_table.h"
#include "simulation/solve_listener.h"

namespace rectify {

// The titles and the header of the residual table.
void ShowNewtonTitles(int componentCount);

class ScreenListener : public SolveListener {
 public:
  // The case whose checkpoint the search keeps, of n components; whether it
  // has a case file decides what the convergence dialogue offers, and the
  // method what its first dialogue at a terminal says of the damped method.
  ScreenListener(const CaseData& c, int componentCount, SolveMethod method = SolveMethod::Auto);

  void PhaseBegins(const PhaseInfo& phase) override;
  void PhaseEnds(const PhaseInfo& phase, const SolverSummary& summary) override;
  void Evaluated(const PhaseInfo& phase, const SolverProgress& progress) override;
  ConvergenceDecision SearchIsSlow(long double convergenceConstant, std::uint16_t iterationBudget) override;
  void CheckpointKept(const SearchCheckpoint& checkpoint) override;
  // The reason on a line of its own below what was drawn.
  void HandedOver(const HandOver& handOver) override;
  void Walking(const WalkStart& walk) override;

  // The balances of the stages go to the residual table while it is shown.
  void EvaluationStarts(int stages) override;
  void StageBalanced(int stage, const Vector& f, int block, int count) override;
  void StagesBalanced() override;
  void EvaluationDone() override;
  void TrialRejected() override;

 private:
  std::string caseFileName_;
  bool caseStored_;
  int componentCount_;
  int trayCount_;
  SolveMethod method_;
  bool firstDialogue_ = true;
  bool tableShown_ = false;
  ProgressLine progress_;
  ResidualTable table_;
};

}  // namespace rectify
