#pragma once
// The locally converging method: full Newton corrections with a central
// difference Jacobian, stopped when the root mean square of a correction is
// below the tolerance.

#include <cstdint>

#include "solvers/solver_types.h"

namespace rectify {

// Corrections allowed: after this many without passing the stop test the
// method is declared not converging (NotConverged).
constexpr int kMaxNewtonCorrections = 200;

enum class NewtonOutcome {
  Converged,            // the root mean square of a correction fell below the tolerance
  NotConverged,         // kMaxNewtonCorrections corrections without passing that test
  NonFiniteCorrection,  // a correction that is not a finite number
  SingularJacobian,     // a Jacobian whose inversion meets a pivot below SingularPivotTolerance
};

// Halvings of a correction whose iterate cannot be evaluated, before the
// whole correction is taken as it is.
constexpr int kMaxCorrectionHalvings = 20;

// Solves residuals(x) = 0 from x; f holds the residuals of the iterate before
// the last correction; iterations counts the corrections. The caller reports
// a failure (it knows what the screen shows), a singular Jacobian included.
// With a trial procedure, each new iterate is evaluated by it first: where it
// cannot be evaluated the correction is halved, up to kMaxCorrectionHalvings
// times, and the first iterate that can be is taken; when none can, the
// whole correction is evaluated by residuals itself, which ends the run in
// the problem's own way. The points of the
// Jacobian are evaluated by it too: a column whose + or - point cannot be
// evaluated takes the one-sided difference of the other side, and only where
// neither can are both evaluated by residuals. The start is always evaluated
// by residuals.
NewtonOutcome NewtonSolve(std::uint16_t n, long double tolerance, Vector& x, Vector& f, const ResidualProc& residuals,
                          std::uint16_t& iterations, const TrialResidualProc& trialResiduals = {});

}  // namespace rectify
