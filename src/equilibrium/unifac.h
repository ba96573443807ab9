#pragma once
// The UNIFAC group-contribution model: group fractions of the liquid and
// activity coefficients from the group interactions.

#include "equilibrium/activity_models.h"

namespace rectify {

// Fills Equilibrium.GroupFraction[1..G] for the liquid x.
void UnifacGroupFractions(int n, int g, const ComponentVector& x, const ComponentArray<ComponentRecord>& records);

// Fills Equilibrium.ActivityCoeff[1..N] at theta from the group fractions and
// the combinatorial factors computed for this liquid.
void UnifacGamma(int n, int g, long double theta, const GroupVector& mixtureGroupQ,
                 const GroupVector& groupFraction, const GroupMatrix& groupInteraction,
                 const ComponentVector& combinatorialCoeff, const ComponentArray<ComponentRecord>& records);

}  // namespace rectify
