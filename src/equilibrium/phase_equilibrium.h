#pragma once
// The phase equilibrium of a mixture's liquid at a column pressure, by the
// modified Raoult law y(i) = x(i) gamma(i) Psat(i) / P: the equilibrium
// function and the bubble point.

#include "equilibrium/equilibrium_work.h"
#include "equilibrium/mixture.h"
#include "properties/interpolation.h"

namespace rectify {

// The start of the refinement of a bubble point: the root of the parabola
// through (thetaA, ga), ((thetaA + thetaB) / 2, gm), (thetaB, gb) nearer to
// the best of the three points; the best point itself when the parabola has
// no real root, the root of the straight line when the parabola degenerates
// to one.
long double BubbleStartingValue(long double thetaA, long double thetaB, long double ga, long double gm,
                                long double gb);

// The equilibrium calculations of one evaluator (a column, a test): the
// work arrays they share and the brackets of the tables they read are its
// own; the mixture is read where the caller keeps it.
class PhaseEquilibrium {
 public:
  explicit PhaseEquilibrium(const Mixture& mixture) : mixture_(mixture), tables_(mixture) {}
  PhaseEquilibrium(Mixture&&) = delete;

  const Mixture& mixture() const { return mixture_; }
  // The liquid is put into Work().MolarLiquid; the results are read there.
  EquilibriumWork& Work() { return work_; }
  const EquilibriumWork& Work() const { return work_; }

  // g(theta) = sum of y(i) - 1 for Work().MolarLiquid at pressure (Pa); fills
  // Work().ActivityCoeff and Work().EquilibriumVapour.
  long double EquilibriumFunction(long double theta, long double pressure);

  // Bubble point of Work().MolarLiquid at pressure (Pa), the starting
  // parabola spanned over thetaA .. thetaB. On return theta holds the
  // converged estimate of the root, the last temperature evaluated, and
  // Work().EquilibriumVapour the vapour there, whose fractions sum to 1
  // within the residual g of the root. A bubble point that cannot be found
  // is an EvaluationError.
  void BubblePoint(long double thetaA, long double thetaB, long double& theta, long double pressure);
  // The same bubble point refined from a start near it (the temperature the
  // liquid's stage had last), without the starting parabola: the same root
  // within the tolerance of the refinement, in a few probes. A start that
  // is not finite, or a refinement that fails, is an EvaluationError.
  void BubblePointFrom(long double start, long double& theta, long double pressure);

 private:
  // The Newton refinement of a bubble point: where it starts, its first
  // difference step (kept throughout, or halving the correction), and the
  // correction at which it ends.
  struct Refinement {
    long double start, firstStep, tolerance;
    bool keepStep;
  };
  void Refine(const Refinement& refinement, long double& theta, long double pressure);
  // g at a trial temperature, which is first left in the caller's theta.
  long double Probe(long double trial, long double& theta, long double pressure);
  bool InsideTables(long double theta) const;
  long double NearestEnd(long double theta) const;

  const Mixture& mixture_;
  ComponentTableReader tables_;
  EquilibriumWork work_;
};

}  // namespace rectify
