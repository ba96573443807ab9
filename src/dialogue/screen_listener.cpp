#include "dialogue/screen_listener.h"

#include "casefile/case_file.h"
#include "platform/program_error.h"
#include "simulation/solve_summary.h"
#include "dialogue/convergence_dialogue.h"
#include "dialogue/texts.h"
#include "platform/console.h"
#include "platform/input.h"

namespace rectify {

namespace texts = dialogue_texts;

namespace {

std::string HandOverReason(const HandOver& handOver) {
  switch (handOver.why) {
    case SolveTermination::NoProgress:
      return std::string(Pick(texts::kHandOverNoProgress));
    case SolveTermination::BudgetSpent:
      return std::string(Pick(texts::kHandOverNotConverged));
    case SolveTermination::SingularStep:
      return std::string(Pick(texts::kHandOverSingular));
    case SolveTermination::NonFiniteStep:
      return std::string(Pick(texts::kHandOverNonFinite));
    case SolveTermination::NotPhysical:
      return Say(texts::kHandOverNotPhysical, {handOver.unphysical});
    default:
      break;
  }
  // An error of the column: its own message, without its line break.
  try {
    std::rethrow_exception(handOver.error);
  } catch (const ProgramError& error) {
    std::string message = error.message(InterfaceLanguage());
    while (!message.empty() && message.back() == '\n') message.pop_back();
    return message;
  }
}

}  // namespace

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

ScreenListener::ScreenListener(const CaseData& c, int componentCount, SolveMethod method)
    : caseFileName_(c.CaseFileName), caseStored_(c.CaseStored), componentCount_(componentCount),
      trayCount_(c.TrayCount), method_(method) {}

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
// says that the damped method takes over where the search makes no
// progress, or, where the search runs alone, that it solves without it.
ConvergenceDecision ScreenListener::SearchIsSlow(long double convergenceConstant, std::uint16_t iterationBudget) {
  const bool hint = firstDialogue_ && InputIsInteractive();
  firstDialogue_ = false;
  const Text& text = method_ == SolveMethod::Auto ? texts::kDampedTakesOver : texts::kTryDampedSolver;
  return AskConvergence(convergenceConstant, iterationBudget, caseStored_, hint ? &text : nullptr);
}

void ScreenListener::CheckpointKept(const SearchCheckpoint& checkpoint) {
  WriteCheckpoint(caseFileName_, componentCount_, trayCount_, checkpoint.convergenceConstant,
                  checkpoint.globalTolerance, checkpoint.unknowns);
}

void ScreenListener::HandedOver(const HandOver& handOver) {
  StartOwnLine();
  tableShown_ = false;
  Write(Say(texts::kHandOver, {HandOverReason(handOver)}));
}

void ScreenListener::Walking(const WalkStart& walk) {
  StartOwnLine();
  const Text& text = walk.kind == WalkKind::Draws ? texts::kWalkFromDraws : texts::kWalkFromFeeds;
  Write(Say(text, {FormatInteger(static_cast<long long>(walk.share * 100 + 0.5L))}));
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
