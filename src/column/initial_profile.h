#pragma once
// The starting vector of unknowns of a case: the live steam of the cube, the
// liquid fractions of every stage, vapour flows from the boil-up of the cube
// and the material balances of the trays, liquid flows from the top down; and
// the level at which the global search of a typed case stops.

#include <cstdint>

#include "solvers/solver_types.h"

namespace rectify {

// Starting step of the global search for a typed case.
inline constexpr long double kInitialConvergenceConstant = 0.6L;

// The vapour feed of the cube: the heating steam itself unless it heats
// through a closed coil.
void SetCubeVapourFeed();

// The unknowns of one profile of the case as it stands, without asking:
// every stage's liquid of equal fractions, or of the composition of the
// largest feed. The tray state is left as the profile's stages had it.
Vector InitialProfileUnknowns(bool equalFractions, long double flowScale);

// The residual level at which the global search of a typed case stops, by
// units (1 mass, otherwise molar), method and tray count (below 10, or 10 and
// more). A method outside W, N, Q, F keeps CaseData.GlobalTolerance.
long double InitialGlobalTolerance(std::uint8_t units, char method, int trayCount);

}  // namespace rectify
