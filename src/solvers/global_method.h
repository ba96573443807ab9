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

// Writes the checkpoint of the search into the case file: the convergence
// constant, the target and the unknowns.
using CheckpointProc =
    std::function<void(long double convergenceConstant, long double globalTolerance, const Vector& x)>;

// Golden sections of one line search end when the bracket has not shrunk
// over this many sections in a row (it cannot shrink any more in floating
// point; a search that still ends by its tolerance never stalls that long),
// or after this many sections in all.
constexpr int kMaxSectionsWithoutShrinking = 4;
constexpr int kMaxGoldenSections = 10000;

// Halvings of the step to the new point of an iteration where the gradient
// cannot be formed.
constexpr int kMaxStepHalvings = 40;

// Minimises objective from x until |phi| < globalTolerance, or until the user
// saves a checkpoint in the convergence dialogue (offered when
// CaseData.CaseStored is '1'; the dialogue speaks InterfaceLanguage()).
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
void GlobalMethod(long double lineSearchTolerance, long double globalTolerance, long double convergenceConstant,
                  std::uint16_t n, std::uint16_t& iterations, long double& phi, Vector& x,
                  const ObjectiveFunc& objective, const CheckpointProc& checkpoint,
                  const TrialObjectiveFunc& trialObjective = {});

}  // namespace rectify
