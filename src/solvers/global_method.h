#pragma once
// The globally converging method: Polak-Ribiere conjugate gradients on a
// scalar objective, with central-difference gradients, unit-step expansion,
// golden-section line searches, and budgets of iterations after which the
// caller decides how to go on (the convergence dialogue).

#include <cstdint>

#include "solvers/solver_callbacks.h"
#include "solvers/solver_summary.h"
#include "solvers/solver_types.h"

namespace rectify {

// Accepted unit steps along one direction after which the expansion of that
// iteration ends and the golden-section search takes over.
constexpr int kMaxExpansionSteps = 10000;

// The settings of one search.
struct GlobalOptions {
  long double lineSearchTolerance = 0;  // a golden section ends when (B - a) (sum d_i^2)^2 <= this
  long double globalTolerance = 0;      // the search returns once |Phi| < this at a new point
  long double convergenceConstant = 0;  // C: the line-search bracket is [0, C] or [0, 2C] along d
  // Iterations before the first convergence dialogue (it comes after the
  // 41st), and the budgets after it as the dialogue sets them.
  std::uint16_t firstIterationBudget = 40;
  // A search whose Phi has not fallen below its lowest value so far by
  // smallestProgress (relative) over maxIterationsWithoutProgress iterations
  // in a row (counted across the convergence dialogues, which change nothing
  // of it) can never reach its target: it ends with NoProgress.
  long double smallestProgress = 1e-12L;
  int maxIterationsWithoutProgress = 200;
  // When above 0, the search also ends with NoProgress once this many
  // iterations in a row after its first convergence dialogue have not
  // lowered its lowest Phi by progressAfterDialogue (relative), so that a
  // caller with another method to turn to waits seconds, not minutes: a
  // search that creeps down by a millionth an iteration would go on for
  // thousands.
  int maxIterationsWithoutProgressAfterDialogue = 0;
  long double progressAfterDialogue = 0.01L;

  bool IsValid() const {
    return lineSearchTolerance > 0 && globalTolerance > 0 && convergenceConstant > 0 && smallestProgress >= 0 &&
           smallestProgress < 1 && maxIterationsWithoutProgress > 0 && maxIterationsWithoutProgressAfterDialogue >= 0 && progressAfterDialogue >= 0 && progressAfterDialogue < 1;
  }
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

// Minimises the system's objective (without one, the mean square of its
// residuals) from x until |Phi| < globalTolerance (Converged), until
// the callbacks, asked after every budget of iterations (BudgetSpent), keep
// the current point (PointKept), until Phi makes no progress (NoProgress) or
// until the callbacks abort after an iteration; x is then the new point (and
// after a checkpoint, the callbacks got the point the last line search
// started from). Every objective value the search obtains is told to the
// callbacks with its own iteration count and current value.
// With a trial objective, the points the search chooses itself (the unit
// step, the expansion, the golden sections and the gradient's differences)
// are evaluated by it, and a point it cannot evaluate (or whose value is not
// finite) counts as +infinity, worse than every point; a difference that
// fails on one side is taken on the other side alone. Where the gradient
// cannot be formed at the new point of an iteration (the point, or both
// sides of a difference, cannot be evaluated), its step is halved
// (kMaxStepHalvings) until it can, and failing that the iteration stays
// where it started, with the gradient there. At the start, the point and a
// difference that fails on both sides are evaluated by objective itself,
// which ends the run in the problem's own way. The summary's iterations are
// those since the start or the last convergence dialogue.
SolverSummary GlobalMethod(const GlobalOptions& options, const EquationSystem& system, Vector& x,
                           SolverCallbacks& callbacks);

}  // namespace rectify
