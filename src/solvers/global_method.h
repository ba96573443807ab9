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

// Minimises objective from x until |phi| < globalTolerance, or until the user
// saves a checkpoint in the convergence dialogue (offered when
// CaseData.CaseStored is '1'; the dialogue speaks InterfaceLanguage()).
void GlobalMethod(long double lineSearchTolerance, long double globalTolerance, long double convergenceConstant,
                  std::uint16_t n, std::uint16_t& iterations, long double& phi, Vector& x,
                  const ObjectiveFunc& objective, const CheckpointProc& checkpoint);

}  // namespace rectify
