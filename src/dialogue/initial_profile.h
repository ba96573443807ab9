#pragma once
// The starting vector of unknowns of a typed case and its solver settings.

#include <cstdint>

#include "solvers/solver_types.h"

namespace rectify {

// flowScale: the scale the keyboard entry gave (the steam and the feeds); the
// flows are stored divided by it, and it stays the tray state's FlowScale
// until the first evaluation of the column recomputes it. Asks which profile
// to start from and builds it into CaseData.Unknowns; with otherProfile, the
// profile of the other answer is built there too, from the same case.
void BuildInitialProfile(long double flowScale, Vector* otherProfile = nullptr);

// The unknowns of one profile of the case as it stands, without asking:
// every stage's liquid of equal fractions, or of the composition of the
// largest feed. The tray state is left as the profile's stages had it.
Vector InitialProfileUnknowns(bool equalFractions, long double flowScale);

// The residual level at which the global search of a typed case stops, by
// units (1 mass, otherwise molar), method and tray count (below 10, or 10 and
// more). A method outside W, N, Q, F keeps CaseData.GlobalTolerance.
long double InitialGlobalTolerance(std::uint8_t units, char method, int trayCount);

}  // namespace rectify
