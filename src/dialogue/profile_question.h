#pragma once
// The question of the initial profile of a typed case, and the solver
// settings that come with the profile.

#include "solvers/solver_types.h"

namespace rectify {

// flowScale: the scale the keyboard entry gave (the steam and the feeds); the
// flows are stored divided by it, and it stays the tray state's FlowScale
// until the first evaluation of the column recomputes it. Asks which profile
// to start from and builds it into CaseData.Unknowns; with otherProfile, the
// profile of the other answer is built there too, from the same case.
void BuildInitialProfile(long double flowScale, Vector* otherProfile = nullptr);

}  // namespace rectify
