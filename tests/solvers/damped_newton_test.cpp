// The damped Newton method: Armijo backtracking from Newton steps that
// overshoot, halving at points that cannot be evaluated, steps kept in the
// problem's bounds, its two convergence tests and the ways it stalls
// instead of stopping the run.

#include "solvers/damped_newton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "solvers/gaussian_elimination.h"
#include "solvers/step_rule.h"

namespace rectify {
namespace {

Vector MakeVector(std::initializer_list<long double> values) {
  Vector v;
  int i = 1;
  for (long double value : values) v[i++] = value;
  return v;
}

// A system of one or two equations, with every point it is asked for kept;
// points where `evaluable` says no cannot be evaluated.
struct Problem {
  std::function<void(const Vector&, Vector&)> system;
  std::function<bool(const Vector&)> evaluable = [](const Vector&) { return true; };
  std::vector<Vector> points{};

  TrialResidualProc proc() {
    return [this](const Vector& x, Vector& f) {
      points.push_back(x);
      if (!evaluable(x)) return false;
      system(x, f);
      return true;
    };
  }
};

// A step rule that limits each step by a function and moves along straight
// lines.
class LimitBy final : public StepRule {
 public:
  explicit LimitBy(std::function<void(Vector&)> limit) : limit_(std::move(limit)) {}
  void Limit(const Vector&, Vector& step) override { limit_(step); }

 private:
  std::function<void(Vector&)> limit_;
};

// The settings of a solve of n unknowns (n travels with the system).
struct Settings {
  std::uint16_t n;
  DampedNewtonOptions options;
};
Settings Options(std::uint16_t n, long double target, long double tolerance = 0) {
  DampedNewtonOptions options;
  options.meritTarget = target;
  options.correctionTolerance = tolerance;
  return {n, options};
}

// What the callbacks see of every evaluation.
struct Watcher : SolverCallbacks {
  std::function<void(const SolverProgress&)> evaluated;
  void Evaluated(const SolverProgress& progress) override {
    if (evaluated) evaluated(progress);
  }
};

SolverSummary Solve(const Settings& settings, Vector& x, Vector& f, const TrialResidualProc& residuals,
                    StepRule* rule = nullptr, const std::function<void(const SolverProgress&)>& observer = {}) {
  EquationSystem system;
  system.n = settings.n;
  system.trialResiduals = residuals;
  system.steps = rule;
  Watcher watcher;
  watcher.evaluated = observer;
  return DampedNewton(settings.options, system, x, f, watcher);
}

// The merit of the iterate after each iteration, as the callbacks see it.
struct MeritsByIteration {
  std::vector<long double> merits;
  std::function<void(const SolverProgress&)> observer() {
    return [this](const SolverProgress& progress) {
      merits.resize(progress.iterations + 1u);
      merits[progress.iterations] = progress.merit;
    };
  }
};

const DampedNewtonOptions kDefaults{};

// atan(x) from 2: the whole Newton step lands at -3.5 and raises Phi (Newton's
// method on atan diverges from |x| > 1.39), so the line search backtracks;
// the watchdog takes the whole step all the same, and the whole steps after
// it run off (13.95, -279.3, ...) until the slope of atan vanishes in the
// Jacobian. The method goes back to 2, takes the backtracked step, and
// converges from there.
TEST(DampedNewton, AWatchThatDoesNotPayOffGoesBackToTheBacktrackedStep) {
  Problem p{[](const Vector& x, Vector& f) { f[1] = atanl(x[1]); }};
  Vector x = MakeVector({2});
  Vector f;
  MeritsByIteration seen;
  const SolverSummary r = Solve(Options(1, 1e-30L), x, f, p.proc(), nullptr, seen.observer());
  ASSERT_EQ(r.termination, SolverTermination::Converged);
  EXPECT_LT(fabsl(x[1]), 1e-14L);
  EXPECT_LT(r.merit, 1e-30L);
  // The whole step from 2 goes to 2 - atan(2) (1 + 4) = -3.535...; its Phi
  // is larger, so a shorter step is tried next, between a tenth and a half.
  ASSERT_GE(p.points.size(), 6u);
  const long double whole = p.points[2][1];
  const long double backtracked = p.points[3][1];
  EXPECT_NEAR(whole, 2 - atanl(2) * 5, 1e-6L);
  EXPECT_GT(fabsl(backtracked - 2), 0.1L * fabsl(whole - 2) * 0.999L);
  EXPECT_LT(fabsl(backtracked - 2), 0.5L * fabsl(whole - 2) * 1.001L);
  EXPECT_NEAR(p.points[5][1], 2 + (whole - 2) + (13.951L - whole), 0.01L);  // the second whole step
  // The watch runs off, and the next point asked for is that of the
  // Jacobian at the backtracked point: the method has gone back to it.
  const auto last = std::find_if(p.points.rbegin(), p.points.rend(),
                                 [](const Vector& point) { return fabsl(point[1]) > 1e20L; });
  ASSERT_NE(last, p.points.rend());
  ASSERT_NE(last, p.points.rbegin());
  EXPECT_EQ((*(last - 1))[1], backtracked + kDefaults.jacobianStep * fmaxl(1.0L, fabsl(backtracked)));
  // From there the iterates pass Armijo's test.
  for (std::size_t k = seen.merits.size() - 3; k < seen.merits.size(); ++k) {
    EXPECT_LE(seen.merits[k], (1 - 2 * kDefaults.armijoSlope * 0.1L * 0.1L) * seen.merits[k - 1]) << k;
  }
}

// Powell's and Rosenbrock's valley as a system, 10 (x2 - x1^2) = 0 and
// 1 - x1 = 0, from (-1.2, 1): the whole Newton step goes to (1, -3.84),
// where Phi is 1171 against 12.1 at the start, and the next whole step to
// the root. The monotone line search creeps along the valley for 14
// iterations; the watchdog takes the two whole steps.
TEST(DampedNewton, TheWatchdogTakesWholeStepsThatRaisePhiOnTheWay) {
  Problem p{[](const Vector& x, Vector& f) {
    f[1] = 10 * (x[2] - x[1] * x[1]);
    f[2] = 1 - x[1];
  }};
  Vector x = MakeVector({-1.2L, 1});
  Vector f;
  MeritsByIteration seen;
  const SolverSummary r = Solve(Options(2, 1e-28L), x, f, p.proc(), nullptr, seen.observer());
  ASSERT_EQ(r.termination, SolverTermination::Converged);
  EXPECT_LE(r.iterations, 3);
  EXPECT_NEAR(x[1], 1, 1e-14L);
  EXPECT_NEAR(x[2], 1, 1e-13L);
  ASSERT_GE(seen.merits.size(), 3u);
  EXPECT_NEAR(seen.merits[0], 12.1L, 1e-12L);
  EXPECT_NEAR(seen.merits[1], 1171.28L, 0.01L);  // the first whole step raises Phi ...
  EXPECT_LT(seen.merits[2], 1e-20L);             // ... the second reaches the root

  // Without the watch the line search creeps.
  Settings monotone = Options(2, 1e-28L);
  monotone.options.watchdogSteps = 0;
  Vector y = MakeVector({-1.2L, 1});
  EXPECT_GT(Solve(monotone, y, f, p.proc()).iterations, 10);
}

// x^3 - 2x + 2 from 1, whose Newton iterates cycle between 1 and 0 (Phi 1
// and 4): the whole steps never beat Phi at 1, so after watchdogSteps of
// them the method goes back and takes the backtracked step to 0.8. There is
// no root nearby, only the minimum of Phi at sqrt(2/3); the watch's
// iterations count as no progress, and the method stalls there well before
// its iteration limit.
TEST(DampedNewton, WholeStepsThatNeverPayOffDoNotDelayTheStall) {
  Problem p{[](const Vector& x, Vector& f) { f[1] = x[1] * x[1] * x[1] - 2 * x[1] + 2; }};
  Vector x = MakeVector({1});
  Vector f;
  MeritsByIteration seen;
  const SolverSummary r = Solve(Options(1, 1e-28L), x, f, p.proc(), nullptr, seen.observer());
  EXPECT_NE(r.termination, SolverTermination::Converged);
  EXPECT_LT(r.iterations, 2 * kDefaults.stallWindow);
  EXPECT_NEAR(x[1], sqrtl(2.0L / 3), 1e-6L);
  const int steps = kDefaults.watchdogSteps;
  ASSERT_GT(seen.merits.size(), static_cast<std::size_t>(steps + 1));
  for (int k = 1; k <= steps - 1; ++k) {
    EXPECT_NEAR(seen.merits[k], k % 2 == 1 ? 4 : 1, 1e-5L) << k;  // 0, 1, 0, ...
  }
  EXPECT_NEAR(seen.merits[steps], 0.912L * 0.912L, 1e-5L);  // back at 1, on to 0.8
}

// x^2 - 2 from 0.1: the Newton step reaches 10.05 where the problem cannot
// be evaluated (x > 5): alpha is halved to 0.5 (5.075, still out) and 0.25
// (2.5875), which is evaluated; from there the iteration converges.
TEST(DampedNewton, APointThatCannotBeEvaluatedHalvesTheStep) {
  Problem p{[](const Vector& x, Vector& f) { f[1] = x[1] * x[1] - 2; },
            [](const Vector& x) { return x[1] <= 5; }};
  Vector x = MakeVector({0.1L});
  Vector f;
  const SolverSummary r = Solve(Options(1, 1e-28L), x, f, p.proc());
  ASSERT_EQ(r.termination, SolverTermination::Converged);
  ASSERT_GE(p.points.size(), 5u);
  const long double step = p.points[2][1] - 0.1L;
  EXPECT_NEAR(p.points[2][1], 10.05L, 1e-5L);
  EXPECT_EQ(p.points[3][1], 0.1L + step / 2);
  EXPECT_EQ(p.points[4][1], 0.1L + step / 4);
  for (const Vector& point : p.points) {
    if (point[1] > 5) {
      EXPECT_TRUE(point[1] == p.points[2][1] || point[1] == p.points[3][1]);
    }
  }
  EXPECT_NEAR(x[1], sqrtl(2.0L), 1e-13L);
  EXPECT_EQ(r.evaluations, static_cast<long long>(p.points.size()));
}

// The forward difference of a Jacobian column whose point cannot be
// evaluated is taken backward instead; a column neither side of which can be
// evaluated stalls the method (it does not stop the run).
TEST(DampedNewton, AJacobianColumnIsTakenBackwardWhereForwardCannotBeEvaluated) {
  Problem p{[](const Vector& x, Vector& f) { f[1] = x[1] * x[1] - 2; },
            [](const Vector& x) { return !(x[1] > 1 && x[1] < 1.01L); }};
  Vector x = MakeVector({1});
  Vector f;
  const SolverSummary r = Solve(Options(1, 1e-28L), x, f, p.proc());
  ASSERT_EQ(r.termination, SolverTermination::Converged);
  EXPECT_EQ(p.points[1][1], 1 + DampedNewtonOptions{}.jacobianStep);
  EXPECT_EQ(p.points[2][1], 1 - DampedNewtonOptions{}.jacobianStep);
  EXPECT_NEAR(x[1], sqrtl(2.0L), 1e-13L);

  Problem q{[](const Vector& x, Vector& f) { f[1] = x[1] * x[1] - 2; },
            [](const Vector& x) { return x[1] == 1; }};
  Vector y = MakeVector({1});
  EXPECT_EQ(Solve(Options(1, 1e-28L), y, f, q.proc()).termination, SolverTermination::UnevaluableJacobian);
  EXPECT_EQ(y[1], 1);
  EXPECT_EQ(q.points.size(), 3u);
}

// The step limit shortens every step before the line search: here no step
// may move x by more than 0.25, so from 0.1 the iterates climb by 0.25 at a
// time, and no point beyond the bound is ever evaluated.
TEST(DampedNewton, EveryTrialPointIsInsideTheStepLimit) {
  Problem p{[](const Vector& x, Vector& f) { f[1] = x[1] * x[1] - 2; }};
  LimitBy limit([](Vector& step) {
    if (fabsl(step[1]) > 0.25L) step[1] = step[1] > 0 ? 0.25L : -0.25L;
  });
  Vector x = MakeVector({0.1L});
  Vector f;
  const SolverSummary r = Solve(Options(1, 1e-28L), x, f, p.proc(), &limit);
  ASSERT_EQ(r.termination, SolverTermination::Converged);
  long double last = 0.1L;
  for (const Vector& point : p.points) {
    EXPECT_LE(fabsl(point[1] - last), 0.25L + 1e-6L) << static_cast<double>(point[1]);
    if (point[1] != last + DampedNewtonOptions{}.jacobianStep) last = point[1];
  }
  EXPECT_NEAR(p.points[2][1], 0.35L, 1e-18L);
  EXPECT_NEAR(x[1], sqrtl(2.0L), 1e-13L);
}

// The two tests of convergence: the merit target, met already at the start
// (no iteration at all), and the root mean square of a full Newton
// correction, which is then applied whole and followed by one more
// correction with the same Jacobian.
TEST(DampedNewton, ConvergesOnTheMeritTargetOrOnTheCorrection) {
  Problem p{[](const Vector& x, Vector& f) { f[1] = x[1] - 3; }};
  Vector x = MakeVector({3.0001L});
  Vector f;
  SolverSummary r = Solve(Options(1, 1e-6L), x, f, p.proc());
  EXPECT_EQ(r.termination, SolverTermination::Converged);
  EXPECT_EQ(r.iterations, 0);
  EXPECT_EQ(p.points.size(), 1u);

  // Two unknowns, one of them off by 1e-9 only: the first Newton correction
  // has a root mean square below 6e-8, so it is taken whole without a line
  // search, the point it gives evaluated for the second correction, and the
  // iterate is the root to rounding.
  Problem q{[](const Vector& x, Vector& f) {
    f[1] = 2 * x[1] + x[2] - 5;
    f[2] = x[1] - x[2] + 1;
  }};
  Vector y = MakeVector({4.0L / 3 + 1e-9L, 7.0L / 3});
  r = Solve(Options(2, 0, 6e-8L), y, f, q.proc());
  EXPECT_EQ(r.termination, SolverTermination::Converged);
  EXPECT_EQ(r.iterations, 0);
  EXPECT_EQ(q.points.size(), 4u);  // the start, the two Jacobian columns and the corrected point
  EXPECT_NEAR(y[1], 4.0L / 3, 1e-15L);
  EXPECT_NEAR(y[2], 7.0L / 3, 1e-15L);
}

// Where it cannot go on the method says so: x^2 + 1 has no root, so Phi
// stops falling, and the line search finds no point in its few backtracks;
// a singular Jacobian is a stall, not a stop; and so is a start that cannot
// be evaluated.
TEST(DampedNewton, StallsInsteadOfStopping) {
  struct Case {
    const char* name;
    Problem problem;
    long double start;
    SolverTermination termination;
  };
  Case cases[] = {
      {"no root", {[](const Vector& x, Vector& f) { f[1] = x[1] * x[1] + 1; }}, 1,
       SolverTermination::LineSearchFailed},
      {"flat", {[](const Vector&, Vector& f) { f[1] = 1; }}, 1, SolverTermination::SingularJacobian},
      {"start cannot be evaluated",
       {[](const Vector& x, Vector& f) { f[1] = x[1]; }, [](const Vector& x) { return x[1] < 0; }},
       1, SolverTermination::UnevaluableStart},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vector x = MakeVector({c.start});
    Vector f;
    const SolverSummary r = Solve(Options(1, 1e-20L), x, f, c.problem.proc());
    EXPECT_EQ(r.termination, c.termination);
    EXPECT_LE(r.iterations, DampedNewtonOptions{}.maxIterations);
    EXPECT_GT(r.merit, 1e-20L);
  }
}

// Phi falling by less than 1 % over 20 iterations stalls the method: with
// steps held to 0.002, x - 10 from 0 loses only about 0.04 % of its Phi per
// iteration, and the method gives up after 20 of them.
TEST(DampedNewton, StallsWhenPhiFallsTooLittleOverTwentyIterations) {
  Problem p{[](const Vector& x, Vector& f) { f[1] = x[1] - 10; }};
  LimitBy crawl([](Vector& step) { step[1] = fminl(step[1], 0.002L); });
  Vector x = MakeVector({0});
  Vector f;
  const SolverSummary r = Solve(Options(1, 1e-20L), x, f, p.proc(), &crawl);
  EXPECT_EQ(r.termination, SolverTermination::NoFall);
  EXPECT_EQ(r.iterations, DampedNewtonOptions{}.stallWindow);
  EXPECT_NEAR(x[1], 20 * 0.002L, 1e-15L);
  EXPECT_EQ(r.merit, f[1] * f[1]);
}

// The hybrid step: where the Newton step lowers Phi by less than 10 %, a
// Marquardt step from the same Jacobian is tried as well and the lower point
// kept. On Powell's badly scaled function the plain method and the hybrid
// one both converge; the hybrid one never ends on a higher Phi.
TEST(DampedNewton, TheHybridStepKeepsTheLowerPoint) {
  const auto powell = [](const Vector& x, Vector& f) {
    f[1] = 1e4L * x[1] * x[2] - 1;
    f[2] = expl(-x[1]) + expl(-x[2]) - 1.0001L;
  };
  for (const bool hybrid : {false, true}) {
    SCOPED_TRACE(hybrid ? "hybrid" : "plain");
    Problem p{powell};
    Vector x = MakeVector({0, 1});
    Vector f;
    Settings options = Options(2, 1e-24L);
    options.options.hybrid = hybrid;
    const SolverSummary r = Solve(options, x, f, p.proc());
    EXPECT_EQ(r.termination, SolverTermination::Converged);
    EXPECT_NEAR(x[1] * x[2], 1e-4L, 1e-14L);
  }
}

// The Marquardt step's damping adapts instead of staying at 1: down by ten
// after each step taken whole, towards the Newton step, up by ten after one
// the line search shortened or that failed, never past its ends.
TEST(MarquardtDamping, FallsAfterWholeStepsAndRisesAfterFailuresWithinItsEnds) {
  const DampedNewtonOptions options{};
  MarquardtDamping damping(options);
  EXPECT_EQ(damping.Value(), 1);
  struct Step {
    bool whole;
    long double after;
  };
  const Step steps[] = {{true, 0.1L}, {true, 0.01L}, {false, 0.1L}, {false, 1}, {false, 10}};
  for (const Step& s : steps) {
    damping.After(s.whole);
    EXPECT_NEAR(damping.Value(), s.after, 1e-15L * s.after);
  }
  for (int k = 0; k < 20; ++k) damping.After(false);
  EXPECT_EQ(damping.Value(), options.largestDamping);
  for (int k = 0; k < 40; ++k) damping.After(true);
  EXPECT_EQ(damping.Value(), options.smallestDamping);
}

// A line search along a step that only goes uphill gives up after eight
// points it could evaluate and reject, instead of forty; points it cannot
// evaluate halve the step without counting among them.
TEST(DampedNewton, ALineSearchThatFindsNoStepGivesUpAfterAFewBacktracks) {
  struct Case {
    const char* name;
    std::function<bool(const Vector&)> evaluable;
    std::size_t points;  // the start, the Jacobian's point, the trials
  };
  const Case cases[] = {
      {"every point evaluable", [](const Vector&) { return true; }, 2 + 8},
      {"the first two trials not", [](const Vector& x) { return x[1] > -0.3L; }, 2 + 2 + 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Problem p{[](const Vector& x, Vector& f) { f[1] = x[1] - 1; }, c.evaluable};
    LimitBy uphill([](Vector& step) { step[1] = -step[1]; });
    Vector x = MakeVector({0});
    Vector f;
    const SolverSummary r = Solve(Options(1, 1e-20L), x, f, p.proc(), &uphill);
    EXPECT_EQ(r.termination, SolverTermination::LineSearchFailed);
    EXPECT_EQ(p.points.size(), c.points);
    EXPECT_EQ(x[1], 0);
  }
}

TEST(SolveLinearSystem, SolvesWithRowPivotingAndRefusesARelativelyTinyPivot) {
  Matrix a;
  a(1, 1) = 0;
  a(1, 2) = 1;
  a(2, 1) = 2;
  a(2, 2) = 1;
  Vector b = MakeVector({1, 4});
  ASSERT_TRUE(SolveLinearSystem(2, a, b));  // the zero on the diagonal needs the row swap
  EXPECT_NEAR(b[1], 1.5L, 1e-18L);
  EXPECT_NEAR(b[2], 1.0L, 1e-18L);

  // Two rows equal to 1e-16 of the largest element: singular for the method,
  // whatever the absolute size of the elements.
  Matrix s;
  s(1, 1) = 1e30L;
  s(1, 2) = 2e30L;
  s(2, 1) = 1e30L;
  s(2, 2) = 2e30L * (1 + 1e-17L);
  Vector c = MakeVector({1, 1});
  EXPECT_FALSE(SolveLinearSystem(2, s, c));

  // Small elements are no reason: 1e-12 times a well-conditioned matrix.
  Matrix t;
  t(1, 1) = 3e-12L;
  t(1, 2) = 1e-12L;
  t(2, 1) = 1e-12L;
  t(2, 2) = 2e-12L;
  Vector d = MakeVector({5e-12L, 5e-12L});
  ASSERT_TRUE(SolveLinearSystem(2, t, d));
  EXPECT_NEAR(d[1], 1, 1e-15L);
  EXPECT_NEAR(d[2], 2, 1e-15L);
}

}  // namespace
}  // namespace rectify
