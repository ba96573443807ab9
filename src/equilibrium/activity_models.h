#pragma once
// Activity coefficients of the liquid by Wilson, NRTL and UNIQUAC, and the
// call of the mixture's model. Mole fractions; scaled temperature theta =
// T / 273.15, file parameters enter as P / theta.

#include "equilibrium/equilibrium_work.h"
#include "equilibrium/mixture.h"
#include "properties/interpolation.h"

namespace rectify {

using ComponentVector = ComponentArray<long double>;
using GroupVector = GroupArray<long double>;

// a to the power b for a >= 0 (Power(0, 0) = 1); a negative base is a
// failure of the evaluation (an EvaluationError).
long double Power(long double a, long double b);

void WilsonGamma(const Mixture& mixture, ComponentTableReader& tables, long double theta, const ComponentVector& x,
                 ComponentVector& gamma);
void NrtlGamma(const Mixture& mixture, ComponentTableReader& tables, long double theta, const ComponentVector& x,
               ComponentVector& gamma);
// UNIQUAC; it leaves the combinatorial factors of x in `combinatorial`.
void UniquacGamma(const Mixture& mixture, long double theta, const ComponentVector& x, ComponentVector& combinatorial,
                  ComponentVector& gamma);
// UNIQUAC with the combinatorial factors of x already computed: they do not
// depend on the temperature, so a bubble point computes them once.
void UniquacGammaOfCombinatorial(const Mixture& mixture, long double theta, const ComponentVector& x,
                                 const ComponentVector& combinatorial, ComponentVector& gamma);

// Combinatorial factor gammaC(1..m), coordination number 10.
void UniquacCombinatorial(int m, const ComponentVector& q, const ComponentVector& r, const ComponentVector& x,
                          ComponentVector& gammaC);

// Residual factor in UNIQUAC form for m components or groups with area
// parameters a, fractions b and interactions M (diagonal ignored): g(1..m).
void UniquacResidual(int m, long double theta, const GroupVector& a, const GroupVector& b, const GroupMatrix& M,
                     GroupVector& g);

// Fills work.ActivityCoeff for the liquid x by the mixture's model, with what
// the model's prepareLiquid left in the work for x (the bubble point
// computes it once per liquid).
void ActivityCoefficients(const Mixture& mixture, ComponentTableReader& tables, EquilibriumWork& work,
                          long double theta, const ComponentVector& x);

// The built-in models as their registry entries call them (activity_model.h).
// Wilson and NRTL take the molar volumes of the components, and so read their
// density tables (through `tables`, a reader of the mixture's); UNIQUAC uses
// the combinatorial factors that PrepareUniquacLiquid leaves in the work.
void WilsonCoefficients(const Mixture& mixture, ComponentTableReader& tables, EquilibriumWork& work,
                        long double theta, const ComponentVector& x);
void NrtlCoefficients(const Mixture& mixture, ComponentTableReader& tables, EquilibriumWork& work, long double theta,
                      const ComponentVector& x);
void PrepareUniquacLiquid(const Mixture& mixture, EquilibriumWork& work);
void UniquacCoefficients(const Mixture& mixture, ComponentTableReader& tables, EquilibriumWork& work,
                         long double theta, const ComponentVector& x);

}  // namespace rectify
