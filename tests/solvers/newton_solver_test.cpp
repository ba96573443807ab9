#include "solvers/newton_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/stop.h"
#include "support/test_support.h"

namespace rectify {
namespace {

using testing::ConsoleCapture;
using testing::StatusOf;

// The tolerance the run sequence passes.
constexpr long double kRunTolerance = 6e-8L;

// Newton's method on n unknowns with its stop tolerance, the plain
// residuals and, where given, the trial ones; iterations gets its
// corrections.
SolverTermination SolveByNewton(std::uint16_t n, long double tolerance, Vector& x, Vector& f,
                                const ResidualProc& residuals, std::uint16_t& iterations,
                                const TrialResidualProc& trial = {}) {
  EquationSystem system;
  system.n = n;
  system.residuals = residuals;
  system.trialResiduals = trial;
  SolverCallbacks callbacks;
  NewtonOptions options;
  options.correctionTolerance = tolerance;
  const SolverSummary summary = NewtonSolve(options, system, x, f, callbacks);
  iterations = summary.iterations;
  return summary.termination;
}

Vector MakeVector(std::initializer_list<long double> values) {
  Vector v;
  int i = 1;
  for (long double value : values) v[i++] = value;
  return v;
}

// A residual procedure that keeps every point it was called with. Each
// iteration calls it 2n + 1 times: first at the iterate, then at the
// perturbed points of the Jacobian.
struct Recorder {
  std::uint16_t n;
  std::function<void(const Vector&, Vector&)> system;
  std::vector<Vector> points;

  ResidualProc proc() {
    return [this](const Vector& x, Vector& f) {
      points.push_back(x);
      system(x, f);
    };
  }
  // The iterate at which iteration k (from 0) evaluated the residuals.
  const Vector& iterate(std::size_t k) const { return points.at(k * (2 * n + 1)); }
  // Point m (from 0: x+ of unknown 1, x- of unknown 1, x+ of unknown 2, ...)
  // of the Jacobian of iteration k.
  const Vector& perturbed(std::size_t k, std::size_t m) const { return points.at(k * (2 * n + 1) + 1 + m); }
};

class NewtonSolveTest : public ::testing::Test {};

TEST_F(NewtonSolveTest, SquareRootOfTwoFollowsTheScalarNewtonIterates) {
  Recorder r{1, [](const Vector& x, Vector& f) { f[1] = x[1] * x[1] - 2; }, {}};
  Vector x = MakeVector({1});
  Vector f;
  std::uint16_t iterations = 99;
  ASSERT_EQ(SolveByNewton(1, 1e-15L, x, f, r.proc(), iterations), SolverTermination::Converged);

  // Central differences are exact for a parabola, so these are the iterates
  // of Newton's method itself: 1, 3/2, 17/12, 577/408, ...
  const long double expected[] = {1, 1.5L, 17.0L / 12, 577.0L / 408, 665857.0L / 470832};
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    EXPECT_NEAR(r.iterate(k)[1], expected[k], 1e-18L) << "iterate " << k;
  }
  EXPECT_NEAR(x[1], sqrtl(2.0L), 2e-19L);
  EXPECT_EQ(r.points.size(), static_cast<std::size_t>(iterations) * 3);
  // Quadratic convergence: corrections 0.5, 8e-2, 2e-3, 2e-6, 2e-12, and a
  // sixth of rounding size passes the test.
  EXPECT_EQ(iterations, 6);
  // f belongs to the iterate before the last correction.
  const Vector& last = r.iterate(iterations - 1u);
  EXPECT_EQ(f[1], last[1] * last[1] - 2);
}

TEST_F(NewtonSolveTest, CoupledNonlinearSystem) {
  // x^2 + y^2 = 4 and x = y: the root is (sqrt 2, sqrt 2).
  auto residuals = [](const Vector& x, Vector& f) {
    f[1] = x[1] * x[1] + x[2] * x[2] - 4;
    f[2] = x[1] - x[2];
  };
  Vector x = MakeVector({1, 3});
  Vector f;
  std::uint16_t iterations = 0;
  ASSERT_EQ(SolveByNewton(2, kRunTolerance, x, f, residuals, iterations), SolverTermination::Converged);
  EXPECT_NEAR(x[1], sqrtl(2.0L), 1e-15L);
  EXPECT_NEAR(x[2], sqrtl(2.0L), 1e-15L);
  EXPECT_LE(iterations, 8);
}

// F(x) = A x - b with A well conditioned and the solution (1, -2, 3).
void LinearSystem(const Vector& x, Vector& f) {
  f[1] = 4 * x[1] + 1 * x[2] - 1 * x[3] - (4 - 2 - 3);
  f[2] = 1 * x[1] - 5 * x[2] + 2 * x[3] - (1 + 10 + 6);
  f[3] = 2 * x[1] + 1 * x[2] + 6 * x[3] - (2 - 2 + 18);
}

struct LinearCase {
  const char* name;
  Vector start;
  int iterations;
};

TEST_F(NewtonSolveTest, LinearSystemIsSolvedByTheFirstCorrection) {
  const LinearCase cases[] = {
      // The first correction lands on the solution, the second is of
      // rounding size and passes the test.
      {"far start", MakeVector({10, 10, 10}), 2},
      // The first correction is already below the tolerance.
      {"start within 1e-9", MakeVector({1 + 1e-9L, -2 - 1e-9L, 3 + 1e-9L}), 1},
  };
  for (const auto& c : cases) {
    Recorder r{3, LinearSystem, {}};
    Vector x = c.start;
    Vector f;
    std::uint16_t iterations = 0;
    ASSERT_EQ(SolveByNewton(3, kRunTolerance, x, f, r.proc(), iterations), SolverTermination::Converged) << c.name;
    EXPECT_EQ(iterations, c.iterations) << c.name;
    EXPECT_NEAR(x[1], 1, 1e-17L) << c.name;
    EXPECT_NEAR(x[2], -2, 1e-17L) << c.name;
    EXPECT_NEAR(x[3], 3, 1e-17L) << c.name;
    if (c.iterations == 2) {
      EXPECT_NEAR(r.iterate(1)[1], 1, 1e-15L);
      EXPECT_NEAR(r.iterate(1)[2], -2, 1e-15L);
      EXPECT_NEAR(r.iterate(1)[3], 3, 1e-15L);
    }
  }
}

TEST_F(NewtonSolveTest, StopTestIsOnTheCorrectionNotOnTheResidual) {
  // The residual 1e-2 is far from zero, but the correction -1e-8 is below
  // the tolerance: one iteration.
  Vector x = MakeVector({1 + 1e-8L});
  Vector f;
  std::uint16_t iterations = 0;
  ASSERT_EQ(SolveByNewton(1, kRunTolerance, x, f, [](const Vector& u, Vector& r) { r[1] = 1e6L * (u[1] - 1); },
                        iterations),
            SolverTermination::Converged);
  EXPECT_EQ(iterations, 1);
  EXPECT_NEAR(f[1], 1e-2L, 1e-12L);
  EXPECT_NEAR(x[1], 1, 1e-17L);
}

TEST_F(NewtonSolveTest, StopTestTakesTheRootMeanSquareOverAllUnknowns) {
  // Four independent equations x_i = 0: the first correction is minus the
  // start, and its root mean square is sqrt(sum of squares / 4).
  struct Case {
    const char* name;
    Vector start;
    int iterations;
  };
  const long double t = kRunTolerance;
  const Case cases[] = {
      {"all four at 0.75 t: rms 0.75 t", MakeVector({0.75L * t, 0.75L * t, 0.75L * t, 0.75L * t}), 1},
      {"one at 1.5 t: rms 0.75 t", MakeVector({1.5L * t, 0, 0, 0}), 1},
      {"one at 2.5 t: rms 1.25 t", MakeVector({0, 0, 2.5L * t, 0}), 2},
  };
  for (const auto& c : cases) {
    Vector x = c.start;
    Vector f;
    std::uint16_t iterations = 0;
    ASSERT_EQ(SolveByNewton(4, t, x, f,
                          [](const Vector& u, Vector& r) {
                            for (int i = 1; i <= 4; ++i) r[i] = u[i];
                          },
                          iterations),
              SolverTermination::Converged)
        << c.name;
    EXPECT_EQ(iterations, c.iterations) << c.name;
  }
}

TEST_F(NewtonSolveTest, CorrectionEqualToTheToleranceDoesNotStop) {
  // F(x) = x from x = 2^-10 with the tolerance 2^-10: every difference is
  // exact here, so the first correction is exactly -2^-10 and its root mean
  // square equals the tolerance; a second correction follows.
  const long double tolerance = ldexpl(1.0L, -10);
  Recorder r{1, [](const Vector& x, Vector& f) { f[1] = x[1]; }, {}};
  Vector x = MakeVector({tolerance});
  Vector f;
  std::uint16_t iterations = 0;
  ASSERT_EQ(SolveByNewton(1, tolerance, x, f, r.proc(), iterations), SolverTermination::Converged);
  ASSERT_EQ(r.iterate(1)[1], 0.0L) << "the premise: the first correction is exactly -tolerance";
  EXPECT_EQ(iterations, 2);
}

TEST_F(NewtonSolveTest, DifferenceStepFollowsTheLastCorrection) {
  // Two independent equations x1 = 0 and x2 = 0. From (1e-3, 1e-10) the first
  // corrections are -1e-3 and -1e-10 (root mean square about 7e-4, so the
  // iteration goes on).
  Recorder r{2, [](const Vector& x, Vector& f) {
               f[1] = x[1];
               f[2] = x[2];
             },
             {}};
  for (int call = 0; call < 2; ++call) {  // a second call starts afresh
    r.points.clear();
    Vector x = MakeVector({1e-3L, 1e-10L});
    Vector f;
    std::uint16_t iterations = 0;
    ASSERT_EQ(SolveByNewton(2, kRunTolerance, x, f, r.proc(), iterations), SolverTermination::Converged);
    ASSERT_EQ(iterations, 2);

    // First Jacobian: steps 0.1 / 10, x+ before x-, unknown 1 before 2.
    const Vector& x0 = r.iterate(0);
    const long double firstStep = 0.1L / 10;
    EXPECT_EQ(r.perturbed(0, 0)[1], x0[1] + firstStep);
    EXPECT_EQ(r.perturbed(0, 0)[2], x0[2]);
    EXPECT_EQ(r.perturbed(0, 1)[1], x0[1] - firstStep);
    EXPECT_EQ(r.perturbed(0, 2)[2], x0[2] + firstStep);
    EXPECT_EQ(r.perturbed(0, 2)[1], x0[1]);
    EXPECT_EQ(r.perturbed(0, 3)[2], x0[2] - firstStep);

    // Second Jacobian: unknown 1 moved by -1e-3, so its scale is -1e-3 (the
    // sign kept) and its step -1e-4; unknown 2 moved by -1e-10, below the
    // tolerance, so its scale is the tolerance and its step tolerance / 10.
    const Vector& x1 = r.iterate(1);
    EXPECT_NEAR(r.perturbed(1, 0)[1] - x1[1], -1e-4L, 1e-16L);
    EXPECT_NEAR(r.perturbed(1, 1)[1] - x1[1], 1e-4L, 1e-16L);
    EXPECT_EQ(r.perturbed(1, 0)[2], x1[2]);
    EXPECT_NEAR(r.perturbed(1, 2)[2] - x1[2], kRunTolerance / 10, 1e-22L);
    EXPECT_NEAR(r.perturbed(1, 3)[2] - x1[2], -kRunTolerance / 10, 1e-22L);
    EXPECT_EQ(r.perturbed(1, 2)[1], x1[1]);
  }
}

// A correction as large as the scale but of the other sign leaves the scale
// as it is: it changes only when strictly larger than the correction. F is
// 0.1 at the start 0 and x elsewhere, so the first Jacobian (points +-0.01)
// is exactly 1 and the first correction exactly -0.1.
TEST_F(NewtonSolveTest, ScaleEqualToTheCorrectionInMagnitudeKeepsItsSign) {
  Recorder r{1, [](const Vector& x, Vector& f) { f[1] = x[1] == 0 ? 0.1L : x[1]; }, {}};
  Vector x = MakeVector({0});
  Vector f;
  std::uint16_t iterations = 0;
  ASSERT_EQ(SolveByNewton(1, kRunTolerance, x, f, r.proc(), iterations), SolverTermination::Converged);
  ASSERT_GE(iterations, 2);
  const Vector& x1 = r.iterate(1);
  ASSERT_EQ(x1[1], -0.1L) << "the premise: the first correction is exactly -0.1";
  EXPECT_EQ(r.perturbed(1, 0)[1], x1[1] + 0.1L / 10);  // x+ still lies above the iterate
  EXPECT_EQ(r.perturbed(1, 1)[1], x1[1] - 0.1L / 10);
}

// Each product of the inverse Jacobian with a residual is subtracted from the
// unknown on its own. The Jacobian is exactly [[1, -1], [0, 1]] (its inverse
// [[1, 1], [0, 1]]) and both residuals at the start are 2^-65, so unknown 1
// = 1 loses 2^-65 twice: each time half a unit in the last place, rounded
// back to 1 (to even). The sum 2^-64 taken at once would give 1 - 2^-64.
TEST_F(NewtonSolveTest, CorrectionSubtractsTheProductsOneAtATime) {
  const Vector start = MakeVector({1, 0});
  const long double c = ldexpl(1.0L, -65);
  const long double h = 0.1L / 10;  // the first difference step
  // F = c + J s, where s is the displacement from the start as the difference
  // step itself (+h, -h or 0): every sum and difference below is exact.
  auto residuals = [&](const Vector& x, Vector& f) {
    auto s = [&](int j) { return x[j] > start[j] ? h : x[j] < start[j] ? -h : 0.0L; };
    f[1] = c + (s(1) - s(2));
    f[2] = c + s(2);
  };
  Vector x = start;
  Vector f;
  std::uint16_t iterations = 0;
  ASSERT_EQ(SolveByNewton(2, kRunTolerance, x, f, residuals, iterations), SolverTermination::Converged);
  EXPECT_EQ(iterations, 1);
  EXPECT_EQ(x[1], 1.0L);
  EXPECT_EQ(x[2], -c);
}

TEST_F(NewtonSolveTest, ResidualIgnoringAnUnknownGivesASingularJacobian) {
  ConsoleCapture console;
  Vector x = MakeVector({1, 2});
  Vector f;
  std::uint16_t iterations = 0;
  const SolverTermination outcome = SolveByNewton(2, kRunTolerance, x, f,
                                            [](const Vector& u, Vector& r) {
                                              r[1] = u[1] - 1;
                                              r[2] = 2 * u[1] + 3;  // u[2] plays no part: a zero column
                                            },
                                            iterations);
  EXPECT_EQ(outcome, SolverTermination::SingularJacobian);
  EXPECT_EQ(iterations, 0);
  EXPECT_EQ(console.text(), "");
}

struct FailureCase {
  const char* name;
  std::function<void(const Vector&, Vector&)> system;
  long double start;
  SolverTermination outcome;
  int iterations;
};

TEST_F(NewtonSolveTest, FailuresAreReportedToTheCaller) {
  const FailureCase cases[] = {
      // No real root: the iterates wander for ever (from 1 the first one
      // would be 0, where the derivative vanishes; from 2 they keep away).
      {"x^2 + 1", [](const Vector& x, Vector& f) { f[1] = x[1] * x[1] + 1; }, 2, SolverTermination::IterationLimit,
       NewtonOptions{}.maxCorrections},
      // Newton's method on x^3 - 2x + 2 from 0 falls into the cycle 0, 1, 0, 1.
      {"cycle", [](const Vector& x, Vector& f) { f[1] = x[1] * x[1] * x[1] - 2 * x[1] + 2; }, 0,
       SolverTermination::IterationLimit, NewtonOptions{}.maxCorrections},
      // The residuals overflow already at the start: the Jacobian is not a
      // number, and so is the first correction.
      {"overflow at the start", [](const Vector& x, Vector& f) { f[1] = expl(x[1]); }, 20000,
       SolverTermination::NonFiniteCorrection, 1},
      // From -15 the first correction jumps to about 3.3e6, where exp
      // overflows: the second correction is not finite.
      {"overflow after a jump", [](const Vector& x, Vector& f) { f[1] = expl(x[1]) - 1; }, -15,
       SolverTermination::NonFiniteCorrection, 2},
  };
  for (const auto& c : cases) {
    ConsoleCapture console;
    Recorder r{1, c.system, {}};
    Vector x = MakeVector({c.start});
    Vector f;
    std::uint16_t iterations = 0;
    EXPECT_EQ(SolveByNewton(1, kRunTolerance, x, f, r.proc(), iterations), c.outcome) << c.name;
    EXPECT_EQ(iterations, c.iterations) << c.name;
    // It returns at once: no evaluation after the last correction.
    EXPECT_EQ(r.points.size(), static_cast<std::size_t>(c.iterations) * 3) << c.name;
    // The solver leaves the message to its caller.
    EXPECT_EQ(console.text(), "") << c.name;
  }
}

// x^2 - 2 from 0.1, where points above 5 cannot be evaluated: the whole
// correction reaches 10.05 (central differences are exact for a parabola),
// its half 5.075 still cannot be evaluated, its quarter 2.5875 can and is
// taken; from there the iteration converges as usual.
TEST_F(NewtonSolveTest, ACorrectionToAnUnevaluablePointIsHalved) {
  std::vector<long double> trials;
  Recorder r{1, [](const Vector& x, Vector& f) { f[1] = x[1] * x[1] - 2; }, {}};
  const TrialResidualProc trial = [&](const Vector& x, Vector& f) {
    trials.push_back(x[1]);
    if (x[1] > 5) return false;
    f[1] = x[1] * x[1] - 2;
    return true;
  };
  Vector x = MakeVector({0.1L});
  Vector f;
  std::uint16_t iterations = 0;
  ASSERT_EQ(SolveByNewton(1, kRunTolerance, x, f, r.proc(), iterations, trial), SolverTermination::Converged);

  // The two points of the first Jacobian, then the correction and its halvings.
  ASSERT_GE(trials.size(), 6u);
  EXPECT_EQ(trials[0], 0.1L + 0.01L);
  EXPECT_EQ(trials[1], 0.1L - 0.01L);
  EXPECT_NEAR(trials[2], 10.05L, 1e-15L);
  EXPECT_NEAR(trials[3], 5.075L, 1e-15L);
  EXPECT_NEAR(trials[4], 2.5875L, 1e-15L);
  EXPECT_EQ(trials[5], trials[4] + 0.01L);  // the next Jacobian is built around the halved iterate
  for (std::size_t k = 4; k < trials.size(); ++k) EXPECT_LE(trials[k], 5) << k;  // taken whole
  ASSERT_EQ(r.points.size(), 1u);
  EXPECT_EQ(r.points[0][1], 0.1L);  // the start, evaluated plainly
  EXPECT_NEAR(x[1], sqrtl(2.0L), 1e-15L);
}

// When no halving of the correction can be evaluated either, the whole
// correction is evaluated plainly, which ends the run in the problem's way.
TEST_F(NewtonSolveTest, ACorrectionThatCannotBeEvaluatedAfterTwentyHalvingsIsTakenWhole) {
  std::vector<long double> trials;
  std::vector<long double> plains;
  const ResidualProc plain = [&](const Vector& x, Vector& f) {
    plains.push_back(x[1]);
    if (x[1] > 5) StopWithMessage("cannot be evaluated\n");
    f[1] = x[1] * x[1] - 2;
  };
  // Only the two points of the first Jacobian, 0.1 +- 0.01, can be evaluated.
  const TrialResidualProc trial = [&](const Vector& x, Vector& f) {
    trials.push_back(x[1]);
    if (fabsl(fabsl(x[1] - 0.1L) - 0.01L) > 1e-15L) return false;
    f[1] = x[1] * x[1] - 2;
    return true;
  };
  Vector x = MakeVector({0.1L});
  Vector f;
  std::uint16_t iterations = 0;
  ConsoleCapture console;
  EXPECT_EQ(StatusOf([&] { SolveByNewton(1, kRunTolerance, x, f, plain, iterations, trial); }), 1);
  ASSERT_EQ(trials.size(), 2u + 1u + NewtonOptions{}.maxCorrectionHalvings);
  EXPECT_NEAR(trials.back() - 0.1L, 9.95L / (1 << NewtonOptions{}.maxCorrectionHalvings), 1e-15L);
  EXPECT_NEAR(plains.back(), 10.05L, 1e-15L);
  EXPECT_EQ(x[1], plains.back());
  EXPECT_EQ(console.text(), "cannot be evaluated\n");
}

// The points of the Jacobian are trial points too: a column whose + point
// cannot be evaluated takes the backward difference with the residuals at the
// iterate, one whose - point cannot the forward difference. For the parabola
// x^2 - 2 the one-sided slope at x is 2x +- h, so the iterates differ from the
// central ones and still converge. Only where neither side can be evaluated
// are both evaluated plainly, which ends the run in the problem's own way.
TEST_F(NewtonSolveTest, AJacobianColumnWithOneUnevaluableSideIsTakenOneSided) {
  struct Case {
    const char* name;
    std::function<bool(long double)> evaluable;
    long double firstSlope;  // of the first Jacobian at 1, h = 0.01
  };
  const Case cases[] = {
      {"+ side fails", [](long double v) { return !(v > 1.005L && v < 1.02L); }, 2 - 0.01L},
      {"- side fails", [](long double v) { return !(v > 0.98L && v < 0.995L); }, 2 + 0.01L},
  };
  // The first correction shows the one-sided slope: 1 - (1 - 2) / slope;
  // the start is the only point evaluated plainly.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<long double> plains;
    std::vector<long double> tried;
    const ResidualProc plain = [&](const Vector& x, Vector& f) {
      plains.push_back(x[1]);
      f[1] = x[1] * x[1] - 2;
    };
    const TrialResidualProc trial = [&](const Vector& x, Vector& f) {
      tried.push_back(x[1]);
      if (!c.evaluable(x[1])) return false;
      f[1] = x[1] * x[1] - 2;
      return true;
    };
    Vector x = MakeVector({1});
    Vector f;
    std::uint16_t iterations = 0;
    ASSERT_EQ(SolveByNewton(1, kRunTolerance, x, f, plain, iterations, trial), SolverTermination::Converged);
    EXPECT_EQ(plains.size(), 1u);
    ASSERT_GE(tried.size(), 3u);
    EXPECT_NEAR(tried[2], 1 + 1 / c.firstSlope, 1e-15L);
    EXPECT_NEAR(x[1], sqrtl(2.0L), 1e-12L);
  }

  std::vector<long double> plains;
  const ResidualProc plain = [&](const Vector& x, Vector& f) {
    plains.push_back(x[1]);
    if (x[1] != 1) StopWithMessage("cannot be evaluated\n");
    f[1] = x[1] * x[1] - 2;
  };
  const TrialResidualProc never = [](const Vector&, Vector&) { return false; };
  Vector x = MakeVector({1});
  Vector f;
  std::uint16_t iterations = 0;
  ConsoleCapture console;
  EXPECT_EQ(StatusOf([&] { SolveByNewton(1, kRunTolerance, x, f, plain, iterations, never); }), 1);
  ASSERT_EQ(plains.size(), 2u);
  EXPECT_EQ(plains[1], 1 + 0.01L);
  EXPECT_EQ(console.text(), "cannot be evaluated\n");
}

}  // namespace
}  // namespace rectify
