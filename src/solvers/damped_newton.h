#pragma once
// A damped Newton method for a square system F(x) = 0 of n <= kMaxUnknowns
// equations: forward-difference Jacobians, Newton steps limited by the
// problem's step rule, and an Armijo backtracking line search on the merit
//   Phi(x) = sum_i F_i(x)^2 / n,
// the mean square that the global search minimises, watched over by a few
// whole steps where it would shorten them (the watchdog below). Unlike the
// full Newton corrections of the locally converging method it converges
// from far starting points; where it cannot, it says why instead of
// stopping, so that its caller can start it again from elsewhere.

#include <cstdint>

#include "solvers/solver_callbacks.h"
#include "solvers/solver_summary.h"
#include "solvers/solver_types.h"

namespace rectify {

struct DampedNewtonOptions {
  long double meritTarget = 0;          // converged once Phi < this at an iterate (0: not a test)
  long double correctionTolerance = 0;  // converged once the root mean square of a full Newton
                                        // correction is below this (0: not a test); that
                                        // correction is applied whole
  bool hybrid = false;                  // try the Marquardt step beside a weak Newton step

  // The difference step of unknown j: jacobianStep * max(1, |x_j|), forward;
  // backward where the forward point cannot be evaluated.
  long double jacobianStep = 1e-7L;
  // Armijo's test: a step of length alpha along the Newton direction is
  // accepted when Phi(alpha) <= (1 - 2 armijoSlope alpha) Phi(0), the share
  // armijoSlope of the decrease the linear model promises (its slope is -2 Phi).
  long double armijoSlope = 1e-4L;
  // A rejected alpha is replaced by the minimum of the quadratic model
  // through Phi(0), its slope and Phi(alpha), kept within [shortest, longest]
  // alpha; a point that cannot be evaluated halves alpha.
  long double shortestBacktrack = 0.1L;
  long double longestBacktrack = 0.5L;
  // Trial points of one line search before the iteration gives up.
  int maxLineSearchTrials = 40;
  // The watchdog: where the line search would shorten a Newton step, the
  // whole step is taken all the same, and the whole Newton steps after it,
  // up to watchdogSteps in all, until one of them passes Armijo's test
  // against the merit where the watch began; if none does, the method goes
  // back there and takes the shortened step. Where the solution has a steep
  // front that the iterate must carry across (in a column, the stages where
  // a component falls from its level at the feed to traces), the Newton step
  // raises Phi on the way, the line search cuts it to a hundredth, and the
  // front moves by a small part of a stage per iteration; the whole steps
  // carry it across in a few. 0: no watch.
  int watchdogSteps = 8;
  // Iterations before the method gives up; and it gives up when Phi has
  // fallen by less than stallFall (relative) over the last stallWindow
  // iterations (tested outside a watch; a whole step of a watch counts with
  // the merit where the watch began).
  int maxIterations = 200;
  int stallWindow = 20;
  long double stallFall = 0.01L;
  // The hybrid step: where the Newton step lowers Phi by less than this
  // share, a Marquardt step (J^T J + marquardtDamping diag(J^T J)) d = -J^T F
  // from the same Jacobian is tried too, and the lower of the two points kept.
  long double hybridGain = 0.1L;
  long double marquardtDamping = 1.0L;

  // Whether the settings can be used: a stop test set, and every share,
  // step and count in its range.
  bool IsValid() const;
};

// Solves the system from x; on return x is the last iterate and f its
// residuals (after a final full correction, the residuals before it). Every
// point, the start included, is evaluated by the trial procedure; a point it
// cannot evaluate is never taken. The system's step rule limits the steps
// and gives the points along them; without one the steps are taken as they
// are, along straight lines. The callbacks see every evaluation with the
// method's own iteration count and the merit of its current iterate (the
// start's own until it has one), and every accepted iteration.
SolverSummary DampedNewton(const DampedNewtonOptions& options, const EquationSystem& system, Vector& x, Vector& f,
                           SolverCallbacks& callbacks);

}  // namespace rectify
