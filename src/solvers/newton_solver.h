#pragma once
// The locally converging method: full Newton corrections with a central
// difference Jacobian, stopped when the root mean square of a correction is
// below the tolerance.

#include <cstdint>

#include "solvers/solver_callbacks.h"
#include "solvers/solver_summary.h"
#include "solvers/solver_types.h"

namespace rectify {

struct NewtonOptions {
  // The method stops when the root mean square of a correction is below
  // this (strictly).
  long double correctionTolerance = 0;
  // Corrections allowed: after this many without passing the stop test the
  // method gives up (IterationLimit).
  int maxCorrections = 200;
  // Halvings of a correction whose iterate cannot be evaluated, before the
  // whole correction is taken as it is.
  int maxCorrectionHalvings = 20;

  bool IsValid() const {
    return correctionTolerance > 0 && maxCorrections > 0 && maxCorrections <= UINT16_MAX && maxCorrectionHalvings >= 0;
  }
};

// Solves the system from x; f holds the residuals of the iterate before the
// last correction; the summary counts the corrections as iterations. It ends
// Converged, IterationLimit, NonFiniteCorrection (a correction that is not a
// finite number), SingularJacobian (a Jacobian whose inversion meets a pivot
// below SingularPivotTolerance) or Aborted; the caller reports a failure (it
// knows what the screen shows). With a trial procedure, each new iterate is
// evaluated by it first: where it cannot be evaluated the correction is
// halved, up to maxCorrectionHalvings times, and the first iterate that can
// be is taken; when none can, the whole correction is evaluated by the plain
// residuals, which ends the solve in the problem's own way. The points of the
// Jacobian are evaluated by it too: a column whose + or - point cannot be
// evaluated takes the one-sided difference of the other side, and only where
// neither can are both evaluated plainly. The start is always evaluated
// plainly. The callbacks see every correction.
SolverSummary NewtonSolve(const NewtonOptions& options, const EquationSystem& system, Vector& x, Vector& f,
                          SolverCallbacks& callbacks);

}  // namespace rectify
