#include "dialogue/screen_listener.h"

#include "casefile/case_file.h"
#include "dialogue/convergence_dialogue.h"
#include "dialogue/texts.h"
#include "platform/console.h"
#include "platform/input.h"

namespace rectify {

namespace texts = dialogue_texts;

void ShowNewtonTitles(int componentCount) {
  WriteLine();
  Write(texts::Aligned(texts::kNewtonSearchTitle));
  WriteLine(texts::Aligned(texts::kResidualTableTitle));
  std::string header(texts::kResidualHeaderStage);
  for (int p = 1; p <= componentCount + 1; ++p) {
    header += texts::kResidualHeaderBefore;
    header += static_cast<char>('0' + p);
    header += texts::kResidualHeaderAfter;
  }
  const CutToScreenWidth likeTheRows;
  WriteLine(header);
}

ScreenListener::ScreenListener(const CaseSpec& c, int componentCount)
    : caseFileName_(c.CaseFileName), caseStored_(c.CaseStored), componentCount_(componentCount),
      trayCount_(c.TrayCount) {}

// The residual table is drawn in place from its first line.
void ScreenListener::PhaseBegins(const PhaseInfo& phase) {
  if (phase.phase != SolvePhase::Newton || !phase.shown) return;
  ShowNewtonTitles(componentCount_);
  tableShown_ = true;
}

// A damped attempt whose first phase stalls leaves its last progress line on
// the screen; the cursor goes below the table a second phase drew, except
// where Newton's method met a Jacobian it cannot invert: the stop that
// follows goes below the table last drawn from where the inversion met it.
void ScreenListener::PhaseEnds(const PhaseInfo& phase, const SolverSummary& summary) {
  if (phase.phase == SolvePhase::Global) {
    if (phase.method == SolveMethod::DampedNewton && summary.termination != SolverTermination::Converged) {
      WriteLine();
    }
    return;
  }
  if (!tableShown_) return;
  tableShown_ = false;
  if (phase.method == SolveMethod::Search && summary.termination == SolverTermination::SingularJacobian) return;
  CursorDown(table_.Lines());
}

void ScreenListener::Evaluated(const PhaseInfo& phase, const SolverProgress& progress) {
  if (phase.phase == SolvePhase::Global) progress_.CountEvaluation(progress);
}

// The first time it is held with a user at the terminal, the dialogue
// suggests the damped solver.
ConvergenceDecision ScreenListener::SearchIsSlow(long double convergenceConstant, std::uint16_t iterationBudget) {
  const bool suggest = firstDialogue_ && InputIsInteractive();
  firstDialogue_ = false;
  return AskConvergence(convergenceConstant, iterationBudget, caseStored_, suggest);
}

void ScreenListener::CheckpointKept(const SearchCheckpoint& checkpoint) {
  WriteCheckpoint(caseFileName_, componentCount_, trayCount_, checkpoint.convergenceConstant,
                  checkpoint.globalTolerance, checkpoint.unknowns);
}

void ScreenListener::EvaluationStarts(int stages) {
  if (tableShown_) table_.EvaluationStarts(stages);
}
void ScreenListener::StageBalanced(int stage, const Vector& f, int block, int count) {
  if (tableShown_) table_.StageBalanced(stage, f, block, count);
}
void ScreenListener::StagesBalanced() {
  if (tableShown_) table_.StagesBalanced();
}
void ScreenListener::EvaluationDone() {
  if (tableShown_) table_.EvaluationDone();
}
void ScreenListener::TrialRejected() {
  if (tableShown_) table_.TrialRejected();
}

}  // namespace rectify
