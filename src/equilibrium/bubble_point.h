#pragma once
// Bubble point of a stage liquid at column pressure by the modified Raoult
// law y(i) = x(i) gamma(i) Psat(i) / P.

namespace rectify {

// g(theta) = sum of y(i) - 1 for Equilibrium.MolarLiquid; fills
// Equilibrium.ActivityCoeff and Equilibrium.EquilibriumVapour.
long double EquilibriumFunction(long double theta, long double pressure);

// Bubble point of Equilibrium.MolarLiquid with N components at pressure (Pa),
// the starting parabola spanned over thetaA .. thetaB. On return theta holds
// the converged estimate of the root, the last temperature evaluated, and
// Equilibrium.EquilibriumVapour the vapour there, whose fractions sum to 1
// within the residual g of the root.
// The start of the refinement: the root of the parabola through
// (thetaA, ga), ((thetaA + thetaB) / 2, gm), (thetaB, gb) nearer to the best
// of the three points; the best point itself when the parabola has no real
// root, the root of the straight line when the parabola degenerates to one.
long double BubbleStartingValue(long double thetaA, long double thetaB, long double ga, long double gm,
                                long double gb);

// Parameters.BubbleLow .. BubbleHigh: the scaled temperatures inside every
// table that g reads for the case's mixture and method, the vapour-pressure
// tables and, for Wilson and NRTL, the density tables. A start of the
// refinement outside that span begins at its nearest end instead, and one
// later estimate that leaves it is pulled back to the end; a difference
// probe that leaves it is taken on the other side of its estimate.
void SetBubbleTemperatureSpan();

void BubblePoint(int n, long double thetaA, long double thetaB, long double& theta, long double pressure);

}  // namespace rectify
