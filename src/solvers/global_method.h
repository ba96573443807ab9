#pragma once
// The globally converging method: Polak-Ribiere conjugate gradients on a
// scalar objective, with central-difference gradients, unit-step expansion,
// golden-section line searches and the convergence dialogue.

#include <cstdint>
#include <functional>

#include "solvers/solver_types.h"

namespace rectify {

// Accepted unit steps along one direction after which the expansion of that
// iteration ends and the golden-section search takes over.
constexpr int kMaxExpansionSteps = 10000;

// Writes the checkpoint of the search (the convergence constant, the target
// and the unknowns) where the problem keeps it.
using CheckpointProc =
    std::function<void(long double convergenceConstant, long double globalTolerance, const Vector& x)>;

// The settings of one search.
struct GlobalOptions {
  long double lineSearchTolerance = 0;  // a golden section ends when (B - a) (sum d_i^2)^2 <= this
  long double globalTolerance = 0;      // the search returns once |Phi| < this at a new point
  long double convergenceConstant = 0;  // C: the line-search bracket is [0, C] or [0, 2C] along d
  std::uint16_t n = 0;                  // unknowns, 1 .. 80
};

// What the user decides when a budget of iterations has passed: keep the
// current point (the checkpoint) and end the search, or go on with a new
// constant and a new budget.
struct ConvergenceDecision {
  bool saveCheckpoint = false;
  long double convergenceConstant = 0;
  std::uint16_t iterationBudget = 0;
};
// Asked with the current constant and budget.
using ConvergenceDialogueProc =
    std::function<ConvergenceDecision(long double convergenceConstant, std::uint16_t iterationBudget)>;

enum class GlobalOutcome {
  TargetReached,    // |Phi| fell below the target
  CheckpointSaved,  // the user kept the point and ended the search
  NoProgress,       // Phi stopped falling long before the target (below)
};

// A search whose Phi has not fallen below its lowest value so far by this
// relative amount over this many iterations in a row (counted across the
// convergence dialogues, which change nothing of it) can never reach its
// target: it ends with GlobalOutcome::NoProgress.
constexpr long double kSmallestProgress = 1e-12L;
constexpr int kMaxIterationsWithoutProgress = 200;

struct GlobalResult {
  std::uint16_t iterations = 0;  // since the start or the last dialogue
  long double measure = 0;       // Phi at the returned x
  GlobalOutcome outcome = GlobalOutcome::TargetReached;
};

// Golden sections of one line search end when the bracket has not shrunk
// over this many sections in a row (it cannot shrink any more in floating
// point; a search that still ends by its tolerance never stalls that long),
// or after this many sections in all.
constexpr int kMaxSectionsWithoutShrinking = 4;
constexpr int kMaxGoldenSections = 10000;

// Halvings of the step to the new point of an iteration where the gradient
// cannot be formed.
constexpr int kMaxStepHalvings = 40;

// Minimises objective from x until |Phi| < globalTolerance, until the
// user, asked after every budget of iterations (40 at first), keeps the
// current point, or until Phi makes no progress; x is then the new point
// (and after a checkpoint, the checkpoint got the point the last line
// search started from). The objective sees the search's own
// iteration count and current value with every point.
// With a trial objective, the points the search chooses itself (the unit
// step, the expansion, the golden sections and the gradient's differences)
// are evaluated by it, and a point it cannot evaluate counts as +infinity,
// worse than every point; a difference that fails on one side is taken on
// the other side alone. Where the gradient cannot be formed at the new point
// of an iteration (the point, or both sides of a difference, cannot be
// evaluated), its step is halved (kMaxStepHalvings) until it can, and failing
// that the iteration stays where it started, with the gradient there. At the
// start, the point and a difference that fails on both sides are evaluated
// by objective itself, which ends the run in the problem's own way.
GlobalResult GlobalMethod(const GlobalOptions& options, Vector& x, const ObjectiveFunc& objective,
                          const ConvergenceDialogueProc& dialogue, const CheckpointProc& checkpoint,
                          const TrialObjectiveFunc& trialObjective = {});

}  // namespace rectify
