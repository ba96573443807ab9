#pragma once
// Bubble point of a stage liquid at column pressure by the modified Raoult
// law y(i) = x(i) gamma(i) Psat(i) / P.

namespace rectify {

// g(theta) = sum of y(i) - 1 for Equilibrium.MolarLiquid; fills
// Equilibrium.ActivityCoeff and Equilibrium.EquilibriumVapour.
long double EquilibriumFunction(long double theta, long double pressure);

// Bubble point of Equilibrium.MolarLiquid with N components at pressure (Pa),
// the starting parabola spanned over thetaA .. thetaB. On return theta holds
// the last temperature evaluated (the last probe point) and
// Equilibrium.EquilibriumVapour the vapour there.
void BubblePoint(int n, long double thetaA, long double thetaB, long double& theta, long double pressure);

}  // namespace rectify
