#pragma once
// Activity coefficients of the liquid by Wilson, NRTL and UNIQUAC, and the
// dispatch by method. Mole fractions; scaled temperature theta = T / 273.15,
// file parameters enter as P / theta.

#include "equilibrium/equilibrium_work.h"
#include "equilibrium/mixture.h"
#include "properties/interpolation.h"

namespace rectify {

using ComponentVector = ComponentArray<long double>;
using GroupVector = GroupArray<long double>;

// a to the power b for a >= 0 (Power(0, 0) = 1); a negative base is a
// failure of the evaluation (an EvaluationError).
long double Power(long double a, long double b);

// Wilson and NRTL take the molar volumes of the components, and so read
// their density tables (through `tables`, a reader of the mixture's).
bool UsesMolarVolumes(ActivityModel method);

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

// Fills work.ActivityCoeff for the liquid x by the mixture's model. UNIQUAC
// and UNIFAC use work.CombinatorialCoeff (and UNIFAC work.GroupFraction) as
// the bubble point computed them for x.
void ActivityCoefficients(const Mixture& mixture, ComponentTableReader& tables, EquilibriumWork& work,
                          long double theta, const ComponentVector& x);

}  // namespace rectify
