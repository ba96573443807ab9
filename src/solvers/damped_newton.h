#pragma once
// A damped Newton method for a square system F(x) = 0 of n <= 80 equations:
// forward-difference Jacobians, Newton steps limited by the problem's step
// rule, and an Armijo backtracking line search on the merit
//   Phi(x) = sum_i F_i(x)^2 / n,
// the mean square that the global search minimises, watched over by a few
// whole steps where it would shorten them (the watchdog below). Unlike the
// full Newton corrections of the locally converging method it converges
// from far starting points; where it cannot, it says so (Stalled) instead
// of stopping, so that its caller can start it again from elsewhere.

#include <cstdint>
#include <functional>

#include "solvers/solver_types.h"
#include "solvers/step_rule.h"

namespace rectify {

// The difference step of unknown j: kJacobianStep * max(1, |x_j|), forward;
// backward where the forward point cannot be evaluated.
constexpr long double kJacobianStep = 1e-7L;
// Armijo's test: a step of length alpha along the Newton direction is
// accepted when Phi(alpha) <= (1 - 2 kArmijoSlope alpha) Phi(0), the share
// kArmijoSlope of the decrease the linear model promises (its slope is -2 Phi).
constexpr long double kArmijoSlope = 1e-4L;
// A rejected alpha is replaced by the minimum of the quadratic model through
// Phi(0), its slope and Phi(alpha), kept within [kShortest, kLongest] alpha;
// a point that cannot be evaluated halves alpha.
constexpr long double kShortestBacktrack = 0.1L;
constexpr long double kLongestBacktrack = 0.5L;
// Trial points of one line search before the iteration gives up (stalls).
constexpr int kMaxLineSearchTrials = 40;
// The watchdog: where the line search would shorten a Newton step, the
// whole step is taken all the same, and the whole Newton steps after it, up
// to kWatchdogSteps in all, until one of them passes Armijo's test against
// the merit where the watch began; if none does, the method goes back there
// and takes the shortened step. Where the solution has a steep front that
// the iterate must carry across (in a column, the stages where a component
// falls from its level at the feed to traces), the Newton step raises Phi
// on the way, the line search cuts it to a hundredth, and the front moves by
// a small part of a stage per iteration; the whole steps carry it across in
// a few.
constexpr int kWatchdogSteps = 8;
// Iterations before the method stalls; and it stalls when Phi has fallen by
// less than kStallFall (relative) over the last kStallWindow iterations
// (tested outside a watch; a whole step of a watch counts with the merit
// where the watch began).
constexpr int kMaxDampedIterations = 200;
constexpr int kStallWindow = 20;
constexpr long double kStallFall = 0.01L;
// The hybrid step: where the Newton step lowers Phi by less than this share,
// a Marquardt step (J^T J + kMarquardtDamping diag(J^T J)) d = -J^T F from
// the same Jacobian is tried too, and the lower of the two points kept.
constexpr long double kHybridGain = 0.1L;
constexpr long double kMarquardtDamping = 1.0L;

struct DampedNewtonOptions {
  std::uint16_t n = 0;                   // unknowns and equations, 1 .. 80
  long double meritTarget = 0;           // converged once Phi < this at an iterate (0: not a test)
  long double correctionTolerance = 0;   // converged once the root mean square of a full Newton
                                         // correction is below this (0: not a test); that
                                         // correction is applied whole
  bool hybrid = false;                   // try the Marquardt step beside a weak Newton step
};

// Called after every evaluation of the residuals, with the method's own
// iteration count and the merit of its current iterate (a progress line).
using EvaluationObserver = std::function<void(const SearchProgress& progress)>;

enum class DampedOutcome {
  Converged,  // the merit target or the correction test was met
  Stalled,    // no further progress: the iteration limit, Phi not falling, a singular
              // Jacobian, a line search without an acceptable point, or a start or a
              // Jacobian point that cannot be evaluated
};

struct DampedResult {
  DampedOutcome outcome = DampedOutcome::Stalled;
  std::uint16_t iterations = 0;  // accepted steps
  long double merit = 0;         // Phi at the returned x (infinite when x cannot be evaluated)
  long long evaluations = 0;     // calls of the residual procedure
};

// Solves residuals(x) = 0 from x; on return x is the last iterate and f its
// residuals (after a final full correction, the residuals before it). Every
// point, the start included, is evaluated by the trial procedure; a point it
// cannot evaluate is never taken. The step rule limits the steps and gives
// the points along them; without one the steps are taken as they are,
// along straight lines.
DampedResult DampedNewton(const DampedNewtonOptions& options, Vector& x, Vector& f, const TrialResidualProc& residuals,
                          StepRule* rule = nullptr, const EvaluationObserver& observer = {});

}  // namespace rectify
