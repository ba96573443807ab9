#include "equilibrium/phase_equilibrium.h"

#include <cmath>

#include "case/case_data.h"
#include "equilibrium/activity_models.h"
#include "equilibrium/equilibrium_errors.h"
#include "properties/interpolation.h"

namespace rectify {

namespace {

constexpr long double kTolerance = 1e-6L;  // converged when |theta(k+1) - theta(k)| <= this
constexpr long double kFirstStep = 0.02L;  // difference step of the first refinement step
// A refinement that starts near the root (a stage's last temperature) keeps
// a small difference step throughout, so that each slope is nearly the
// tangent's, and goes on to a finer tolerance: its root is then exact to
// about 1e-15 rather than to about 1e-10, and the difference quotients of a
// Jacobian built on such bubble points are not spoilt by their noise.
constexpr long double kWarmStep = 1e-8L;
constexpr long double kWarmTolerance = 1e-8L;
constexpr int kMaxRefinementSteps = 100;   // not converged after this many steps: the run stops

// The unit step h of the starting parabola's coordinate s = (theta - thetaA) / h:
// half the span, so that its three points lie at s = 0, 1, 2.
long double ParabolaStep(long double thetaA, long double thetaB) { return (thetaB - thetaA) / 2; }

}  // namespace

bool PhaseEquilibrium::InsideTables(long double theta) const {
  return theta >= mixture_.BubbleLow && theta <= mixture_.BubbleHigh;
}

// The end of the span nearest to an estimate outside it.
long double PhaseEquilibrium::NearestEnd(long double theta) const {
  return theta < mixture_.BubbleLow ? mixture_.BubbleLow : mixture_.BubbleHigh;
}

long double PhaseEquilibrium::Probe(long double trial, long double& theta, long double pressure) {
  theta = trial;
  const long double g = EquilibriumFunction(theta, pressure);
  if (!std::isfinite(g)) throw BubblePointNotFoundError(pressure);
  return g;
}

// g(theta) = sum_i x(i) gamma(i) Psat(i, theta) / P - 1 (the y are not normalised).
long double PhaseEquilibrium::EquilibriumFunction(long double theta, long double pressure) {
  ActivityCoefficients(mixture_, tables_, work_, theta, work_.MolarLiquid);
  const int n = mixture_.ComponentCount;
  long double sum = -1;
  for (int i = 1; i <= n; ++i) {
    const long double y = work_.MolarLiquid[i] * work_.ActivityCoeff[i] * tables_.VapourPressure(i, theta) / pressure;
    work_.EquilibriumVapour[i] = y;
    sum += y;
  }
  return sum;
}

long double BubbleStartingValue(long double thetaA, long double thetaB, long double ga, long double gm,
                                long double gb) {
  const long double h = ParabolaStep(thetaA, thetaB);
  const long double thetaM = thetaA + h;
  // The best of the three points; ties keep the earlier one.
  long double best = thetaA;
  long double bestG = fabsl(ga);
  if (fabsl(gm) < bestG) {
    best = thetaM;
    bestG = fabsl(gm);
  }
  if (fabsl(gb) < bestG) best = thetaB;

  // In the unit coordinate s = (theta - thetaA) / h: g = ga + B s + A s^2.
  const long double a = ga / 2 - gm + gb / 2;
  const long double b = -1.5L * ga + 2 * gm - gb / 2;
  if (a == 0) {
    if (b != 0) return thetaA - (ga / b) * h;  // the root of the straight line
    return best;
  }
  const long double ratio = b / a;
  const long double discriminant = ratio * ratio / 4 - ga / a;
  if (!std::isfinite(discriminant) || discriminant < 0) return best;  // no real roots
  const long double root = sqrtl(discriminant);
  const long double theta1 = thetaA + (-b / (2 * a) + root) * h;
  const long double theta2 = thetaA + (-b / (2 * a) - root) * h;
  return fabsl(theta2 - best) <= fabsl(theta1 - best) ? theta2 : theta1;
}

void PhaseEquilibrium::BubblePoint(long double thetaA, long double thetaB, long double& theta, long double pressure) {
  // The parts of the models that do not depend on the temperature, once for
  // this liquid.
  if (mixture_.Model.prepareLiquid != nullptr) mixture_.Model.prepareLiquid(mixture_, work_);

  // Starting value: the parabola through thetaA, the midpoint and thetaB.
  const long double thetaM = thetaA + ParabolaStep(thetaA, thetaB);
  const long double ga = Probe(thetaA, theta, pressure);
  const long double gm = Probe(thetaM, theta, pressure);
  const long double gb = Probe(thetaB, theta, pressure);

  const long double start = BubbleStartingValue(thetaA, thetaB, ga, gm, gb);
  if (!std::isfinite(start)) throw BubblePointNotFoundError(pressure);
  Refine({start, kFirstStep, kTolerance, false}, theta, pressure);
}

void PhaseEquilibrium::BubblePointFrom(long double start, long double& theta, long double pressure) {
  if (mixture_.Model.prepareLiquid != nullptr) mixture_.Model.prepareLiquid(mixture_, work_);
  if (!std::isfinite(start)) throw BubblePointNotFoundError(pressure);
  Refine({start, kWarmStep, kWarmTolerance, true}, theta, pressure);
}

// Newton steps with a forward-difference slope; the probe step of the next
// step is half of the correction, with its sign (or the first step
// throughout, for a refinement that keeps its step). Once a correction meets
// the tolerance, g is evaluated once more at the new estimate, the root,
// which is the result with its vapour: the probe point before it lies up
// to half the previous correction away (kelvins after a fast refinement),
// and its vapour fractions would not sum to 1. The estimates stay inside
// the tables where they can: a start outside them begins at their nearest
// end, one later estimate outside is pulled back to the end (a second one
// fails with the range message), and a probe step that would leave them is
// taken the other way.
void PhaseEquilibrium::Refine(const Refinement& r, long double& theta, long double pressure) {
  long double current = InsideTables(r.start) ? r.start : NearestEnd(r.start);
  long double h = r.firstStep;
  bool pulledBack = false;
  for (int step = 1;; ++step) {
    const long double g0 = Probe(current, theta, pressure);
    const long double probeStep = InsideTables(current + h) || !InsideTables(current - h) ? h : -h;
    const long double g1 = Probe(current + probeStep, theta, pressure);
    const long double slope = (g1 - g0) / probeStep;
    if (slope == 0 || !std::isfinite(slope)) throw BubblePointNotFoundError(pressure);
    const long double next = current - g0 / slope;
    if (!std::isfinite(next)) throw BubblePointNotFoundError(pressure);
    const long double correction = next - current;
    if (!r.keepStep) h = correction / 2;
    if (fabsl(correction) <= r.tolerance) {
      Probe(InsideTables(next) ? next : NearestEnd(next), theta, pressure);
      return;
    }
    if (step == kMaxRefinementSteps) throw BubblePointNotFoundError(pressure);
    current = next;
    if (!pulledBack && !InsideTables(current)) {
      current = NearestEnd(current);
      pulledBack = true;
    }
  }
}

}  // namespace rectify
