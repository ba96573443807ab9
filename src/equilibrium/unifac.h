#pragma once
// The UNIFAC group-contribution model: group fractions of the liquid and
// activity coefficients from the group interactions, with the mixture's
// group table and component records (p.Unifac).

#include "equilibrium/activity_models.h"

namespace rectify {

// X(1..G) of the liquid x of n components, G = p.MixtureGroupCount.
void UnifacGroupFractions(int n, const EquilibriumParameters& p, const ComponentVector& x, GroupVector& fractions);

// gamma(1..n) at theta from the group fractions and the combinatorial
// factors computed for this liquid.
void UnifacGamma(int n, const EquilibriumParameters& p, long double theta, const GroupVector& groupFraction,
                 const ComponentVector& combinatorialCoeff, ComponentVector& gamma);

// The model as its registry entry calls it (activity_model.h): the group
// fractions and the combinatorial factors of the liquid work.MolarLiquid,
// once per liquid, and gamma from them.
void PrepareUnifacLiquid(const Mixture& mixture, EquilibriumWork& work);
void UnifacCoefficients(const Mixture& mixture, ComponentTableReader& tables, EquilibriumWork& work,
                        long double theta, const ComponentVector& x);

}  // namespace rectify
