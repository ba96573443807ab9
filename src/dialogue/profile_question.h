#pragma once
// The question of the initial profile of a typed case, and the solver
// settings that come with the profile.

#include "case/case_spec.h"
#include "column/column_model.h"
#include "solvers/solver_types.h"

namespace rectify {

// flowScale: the scale the keyboard entry gave (the steam and the feeds).
// Sets the cube's vapour feed, asks which profile to start from and builds
// it into c.Unknowns by the model of the case; with otherProfile, the
// profile of the other answer is built there too, from the same case. Then
// the cube's feed of live steam, the global target and the convergence
// constant of the typed case.
void BuildInitialProfile(CaseSpec& c, ColumnModel& model, long double flowScale, Vector* otherProfile = nullptr);

}  // namespace rectify
