#pragma once
// The starting vector of unknowns of a typed case and its solver settings.

#include <cstdint>

namespace rectify {

// flowScale: the scale the keyboard entry gave (the steam and the feeds); the
// flows are stored divided by it, and it stays the tray state's FlowScale
// until the first evaluation of the column recomputes it.
void BuildInitialProfile(long double flowScale);

// The residual level at which the global search of a typed case stops, by
// units (1 mass, otherwise molar), method and tray count (below 10, or 10 and
// more). A method outside W, N, Q, F keeps CaseData.GlobalTolerance.
long double InitialGlobalTolerance(std::uint8_t units, char method, int trayCount);

}  // namespace rectify
