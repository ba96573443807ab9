// The bubble point of a stage liquid: the starting parabola, the refinement,
// the rule that the result is the root it converged to, and the orderly
// stops where no bubble point can be found.

#include "equilibrium/phase_equilibrium.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "equilibrium/activity_model_registry.h"
#include "equilibrium/activity_models.h"
#include "equilibrium/unifac.h"
#include "platform/interface_language.h"
#include "platform/program_error.h"
#include "platform/stop.h"
#include "equilibrium_test_mixture.h"
#include "platform/text.h"
#include "support/test_support.h"

namespace rectify {
namespace {

using testing::ConsoleCapture;
using testing::StatusOf;

constexpr long double kThetaA = 1.01L;  // the brackets the column passes
constexpr long double kThetaB = 1.2L;
constexpr long double kAtmosphere = 760 * 133.3L;  // Pa
constexpr long double kNaN = std::numeric_limits<long double>::quiet_NaN();
constexpr long double kInf = std::numeric_limits<long double>::infinity();

class BubblePointTest : public testing::EquilibriumTest {
 protected:
  void SetLiquid(std::initializer_list<long double> x) {
    int i = 0;
    for (long double v : x) Work().MolarLiquid[++i] = v;
  }
  // Ethanol (slot 1) and water (slot 2) with Wilson parameters of the size of
  // published ones.
  void EthanolWater(ActivityModel method) {
    SetMixture(method, {1, 2});
    mixture.Parameters.WilsonEnergy[1][2] = 1.25L;
    mixture.Parameters.WilsonEnergy[2][1] = 2.45L;
    mixture.Parameters.NrtlEnergy[1][2] = -0.2L;
    mixture.Parameters.NrtlEnergy[2][1] = 4.4L;
    mixture.Parameters.NrtlAlpha[1][2] = 0.3L;
    mixture.Parameters.NrtlAlpha[2][1] = 0.3L;
    mixture.Parameters.UniquacEnergy[1][2] = -0.4L;
    mixture.Parameters.UniquacEnergy[2][1] = 1.1L;
    testing::SetUnifacTables(db, mixture, {1, 2}, {0, 2, 4});
  }
  struct Iteration Recompute(long double pressure, long double thetaA = kThetaA, long double thetaB = kThetaB);
};

using testing::kMethods;
using testing::kNrtl;
using testing::kUnifac;
using testing::kUniquac;
using testing::kWilson;

// The iteration, written out again step by step: the probe points in the
// order they are evaluated, and the estimates theta(k).
struct Iteration {
  std::vector<long double> probes;
  std::vector<long double> estimates;
};

Iteration BubblePointTest::Recompute(long double pressure, long double thetaA, long double thetaB) {
  Iteration it;
  const long double h0 = (thetaB - thetaA) / 2;
  const long double ga = equilibrium.EquilibriumFunction(thetaA, pressure);
  const long double gm = equilibrium.EquilibriumFunction(thetaA + h0, pressure);
  const long double gb = equilibrium.EquilibriumFunction(thetaB, pressure);
  long double theta = BubbleStartingValue(thetaA, thetaB, ga, gm, gb);
  long double h = 0.02L;
  it.estimates.push_back(theta);
  for (int k = 0; k < 100; ++k) {
    const long double g0 = equilibrium.EquilibriumFunction(theta, pressure);
    it.probes.push_back(theta + h);
    const long double g1 = equilibrium.EquilibriumFunction(theta + h, pressure);
    const long double next = theta - g0 / ((g1 - g0) / h);
    it.estimates.push_back(next);
    h = (next - theta) / 2;
    if (fabsl(next - theta) <= 1e-6L) break;
    theta = next;
  }
  return it;
}

TEST_F(BubblePointTest, PureWaterBoilsAt100DegreesAtOneAtmosphere) {
  for (const ActivityModel method : kMethods) {
    SCOPED_TRACE(MethodNameOf(method));
    SetMixture(method, {2});
    testing::SetUnifacTables(db, mixture, {2}, {4});
    SetLiquid({1});
    long double theta = 0;
    equilibrium.BubblePoint(kThetaA, kThetaB, theta, kAtmosphere);
    // 373.15 K, far beyond the parabola's span; the vapour is pure water.
    EXPECT_NEAR(static_cast<double>((theta - 1) * 273.15L), 100.0, 1e-2);
    EXPECT_LT(fabsl(Work().EquilibriumVapour[1] - 1), 1e-9L);
    EXPECT_LT(fabsl(Work().ActivityCoeff[1] - 1), 1e-17L);
  }
}

// The refinement stops once a correction meets the tolerance; the result is
// the estimate that correction led to, evaluated once more, not the probe
// point of the last step (which lies half the previous correction away).
TEST_F(BubblePointTest, ResultIsTheRootTheRefinementConvergedTo) {
  struct Case {
    ActivityModel method;
    long double x1;
    long double pressure;
  };
  const Case cases[] = {
      {kWilson, 0.2L, kAtmosphere}, {kNrtl, 0.05L, kAtmosphere}, {kUniquac, 0.6L, 400 * 133.3L},
      {kUnifac, 0.35L, kAtmosphere}, {kWilson, 0.9L, 1500 * 133.3L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << MethodNameOf(c.method) << " x1 = " << static_cast<double>(c.x1));
    EthanolWater(c.method);
    SetLiquid({c.x1, 1 - c.x1});
    long double theta = 0;
    equilibrium.BubblePoint(kThetaA, kThetaB, theta, c.pressure);
    const ComponentVector vapour = Work().EquilibriumVapour;

    // BubblePoint has left the group fractions and combinatorial factors
    // of this liquid for the recomputation.
    const Iteration it = Recompute(c.pressure);
    ASSERT_GE(it.estimates.size(), 3u);
    EXPECT_EQ(theta, it.estimates.back());
    EXPECT_NE(theta, it.probes.back());

    // The vapour is that of the root: its fractions sum to 1.
    const long double g = equilibrium.EquilibriumFunction(theta, c.pressure);
    EXPECT_EQ(Work().EquilibriumVapour, vapour);
    EXPECT_EQ(vapour[1] + vapour[2], 1 + g);
    EXPECT_LT(fabsl(g), 1e-9L);
    EXPECT_GT(vapour[1], 0);
    EXPECT_GT(vapour[2], 0);
  }
}

// A parabola spanned closely around the bubble point starts the refinement
// so near the root that the first correction meets the tolerance: the result
// is the estimate after that correction, the root, and not the start plus
// the first probe step 0.02.
TEST_F(BubblePointTest, FirstStepWithinTheToleranceLeavesTheRoot) {
  SetMixture(kUniquac, {3});  // methanol: Antoine vapour pressure, UNIQUAC gamma = 1
  SetLiquid({1});
  // ln(760) = A - B / (T + C) at the normal boiling point.
  const long double boiling = (mixture.AntoineB[1] / (mixture.AntoineA[1] - logl(760)) - mixture.AntoineC[1]) /
                              273.15L;
  const long double thetaA = boiling - 1e-4L, thetaB = boiling + 2e-4L;
  long double theta = 0;
  equilibrium.BubblePoint(thetaA, thetaB, theta, kAtmosphere);
  EXPECT_LT(fabsl(Work().EquilibriumVapour[1] - 1), 1e-9L);
  const Iteration it = Recompute(kAtmosphere, thetaA, thetaB);
  ASSERT_EQ(it.estimates.size(), 2u);
  EXPECT_EQ(theta, it.estimates[1]);
  EXPECT_LT(fabsl(theta - boiling), 1e-12L);
}

TEST_F(BubblePointTest, TwoCallsGiveTheSameResult) {
  EthanolWater(kUnifac);
  SetLiquid({0.3L, 0.7L});
  long double first = 0;
  equilibrium.BubblePoint(kThetaA, kThetaB, first, kAtmosphere);
  const ComponentVector vapour = Work().EquilibriumVapour;
  // The previous theta is no start, stale work arrays do not matter.
  long double second = 1.35L;
  Work().GroupFraction = GroupVector{{0.9L, 0.9L, 0.9L}};
  Work().CombinatorialCoeff = ComponentVector{{3, 3}};
  Work().EquilibriumVapour = ComponentVector{{5, 5}};
  equilibrium.BubblePoint(kThetaA, kThetaB, second, kAtmosphere);
  EXPECT_EQ(first, second);
  EXPECT_EQ(Work().EquilibriumVapour, vapour);
}

// A bubble point refined from a start near it (the damped method's stage
// temperature of the last evaluation) is the root the bracket finds, within
// the bracket's own tolerance, for every model, from either side and from a
// start outside the tables; a start that
// is not a number is an error, not a result.
TEST_F(BubblePointTest, FromANearStartItIsTheRootTheBracketFinds) {
  for (const ActivityModel method : kMethods) {
    SCOPED_TRACE(MethodNameOf(method));
    EthanolWater(method);
    SetLiquid({0.3L, 0.7L});
    long double cold = 0;
    equilibrium.BubblePoint(kThetaA, kThetaB, cold, kAtmosphere);
    const ComponentVector vapour = Work().EquilibriumVapour;
    for (const long double start : {cold, cold + 1e-9L, cold - 1e-4L, cold + 0.02L, mixture.BubbleHigh + 1}) {
      SCOPED_TRACE(static_cast<double>(start));
      long double warm = 0;
      equilibrium.BubblePointFrom(start, warm, kAtmosphere);
      EXPECT_NEAR(warm, cold, 1e-9L);
      EXPECT_NEAR(Work().EquilibriumVapour[1], vapour[1], 1e-8L);
      // The root to about 1e-15: its vapour sums to 1 closely.
      EXPECT_NEAR(Work().EquilibriumVapour[1] + Work().EquilibriumVapour[2], 1, 1e-13L);
    }
    long double theta = 0;
    EXPECT_THROW(equilibrium.BubblePointFrom(kNaN, theta, kAtmosphere), EvaluationError);
  }
}

TEST_F(BubblePointTest, UnifacPartsOfTheLiquidAreComputedOncePerBubblePoint) {
  SetMixture(kUnifac, {1, 2, 3, 4});
  testing::SetUnifacTables(db, mixture, {1, 2, 3, 4}, {0, 1, 2, 3, 4, 5});
  SetLiquid({0.1L, 0.6L, 0.2L, 0.1L});
  long double theta = 0;
  equilibrium.BubblePoint(kThetaA, kThetaB, theta, kAtmosphere);
  const GroupVector fractions = Work().GroupFraction;
  const ComponentVector combinatorial = Work().CombinatorialCoeff;
  UnifacGroupFractions(4, mixture.Parameters, Work().MolarLiquid, Work().GroupFraction);
  UniquacCombinatorial(4, mixture.ComponentQ, mixture.ComponentR, Work().MolarLiquid,
                       Work().CombinatorialCoeff);
  EXPECT_EQ(fractions, Work().GroupFraction);
  EXPECT_EQ(combinatorial, Work().CombinatorialCoeff);
  EXPECT_GT(theta, kThetaA);
  EXPECT_LT(fabsl(equilibrium.EquilibriumFunction(theta, kAtmosphere)), 2e-3L);
}

// UNIQUAC's combinatorial part does not depend on the temperature: the bubble
// point computes it once for the liquid, whatever the work array held, and
// the activity coefficients it leaves are those of the full model at the
// root, bit for bit.
TEST_F(BubblePointTest, UniquacCombinatorialPartIsComputedOncePerBubblePoint) {
  for (const std::initializer_list<long double> liquid : {std::initializer_list<long double>{0.3L, 0.7L},
                                                          std::initializer_list<long double>{0.85L, 0.15L}}) {
    EthanolWater(kUniquac);
    SetLiquid(liquid);
    Work().CombinatorialCoeff = ComponentVector{{3, 3, 3, 3}};
    long double theta = 0;
    equilibrium.BubblePoint(kThetaA, kThetaB, theta, kAtmosphere);
    const ComponentVector combinatorial = Work().CombinatorialCoeff;
    const ComponentVector gamma = Work().ActivityCoeff;
    const ComponentVector vapour = Work().EquilibriumVapour;

    ComponentVector fresh;
    ComponentVector ownCombinatorial;
    UniquacGamma(mixture, theta, Work().MolarLiquid, ownCombinatorial, fresh);  // with its own combinatorial part
    EXPECT_EQ(combinatorial, Work().CombinatorialCoeff);
    EXPECT_EQ(gamma, fresh);
    EXPECT_NE(gamma[1], combinatorial[1]);  // the residual part is not trivial
    equilibrium.EquilibriumFunction(theta, kAtmosphere);
    EXPECT_EQ(vapour, Work().EquilibriumVapour);
  }
}

TEST_F(BubblePointTest, EquilibriumFunctionIsModifiedRaoult) {
  EthanolWater(kNrtl);
  SetLiquid({0.4L, 0.6L});
  const long double theta = 1.3L;
  const long double pressure = 900 * 133.3L;
  const long double g = equilibrium.EquilibriumFunction(theta, pressure);
  ComponentVector gamma;
  NrtlGamma(mixture, tables, theta, Work().MolarLiquid, gamma);
  EXPECT_EQ(Work().ActivityCoeff, gamma);
  long double sum = -1;
  for (int i = 1; i <= 2; ++i) {
    const long double y = Work().MolarLiquid[i] * gamma[i] * tables.VapourPressure(i, theta) / pressure;
    EXPECT_EQ(Work().EquilibriumVapour[i], y) << i;
    sum += y;
  }
  EXPECT_EQ(g, sum);
}

// The start of the refinement for parabolas g(s) through s = 0, 1, 2, with
// thetaA = 1 and thetaB = 2 (h = 0.5, theta = 1 + s / 2).
TEST(BubbleStartingValue, Cases) {
  struct Case {
    const char* what;
    long double ga, gm, gb;
    long double expected;
  };
  const Case cases[] = {
      // (s - 1.5)(s + 3): the best point is s = 1, the nearer root s = 1.5.
      {"nearer root, plus sign", -4.5L, -2, 2.5L, 1.75L},
      // (s - 0.2)(s - 5): best s = 0, nearer root 0.2 (minus sign).
      {"nearer root, minus sign", 1, -3.2L, -5.4L, 1 + 0.2L / 2},
      // -(s - 0.2)(s - 5): the same roots with A < 0.
      {"nearer root, A < 0", -1, 3.2L, 5.4L, 1 + 0.2L / 2},
      // (s - 0.5)(s - 1.5): both roots 0.5 from the best point s = 1; the
      // tie goes to the minus-sign root.
      {"tie between the roots", 0.75L, -0.25L, 0.75L, 1.25L},
      // |ga| = |gm|: the tie keeps s = 0; roots (4.5 -+ sqrt(10.25)) / 5.
      {"tie between points", 1, -1, 2, 1 + (4.5L - sqrtl(10.25L)) / 10},
      // s^2 - 2s + 2 has no real root: the best point s = 1.
      {"no real root", 2, 1, 2, 1.5L},
      // A = B = 0: the best point; ties keep the first.
      {"flat", -1, -1, -1, 1},
      {"flat positive", 0.3L, 0.3L, 0.3L, 1},
      // A = 0, B != 0: the straight line -1 + s / 4 has its root at s = 4.
      {"straight line", -1, -0.75L, -0.5L, 3},
      {"straight line, descending", 2, 1, 0, 2},
      // Non-finite discriminants: the best point.
      {"NaN in the middle", 1, kNaN, 0.5L, 2},
      {"infinite end", 0.5L, 0.25L, kInf, 1.5L},
      {"overflow of B", 1e4932L, 0.5e4932L, 0.25e4932L, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_LT(fabsl(BubbleStartingValue(1, 2, c.ga, c.gm, c.gb) - c.expected), 1e-18L);
  }
  // The column's own brackets: the best point is kept as it is.
  EXPECT_EQ(BubbleStartingValue(kThetaA, kThetaB, 2, 1, 2), kThetaA + (kThetaB - kThetaA) / 2);
}

// ---- Orderly stops ----

TEST_F(BubblePointTest, FlatFunctionStops) {
  // An infinite pressure leaves no vapour: g = -1 everywhere, the slope is zero.
  for (int language : {1, 2}) {
    SetInterfaceLanguage(static_cast<std::uint8_t>(language));
    EthanolWater(kWilson);
    SetLiquid({0.5L, 0.5L});
    long double theta = 0;
    ConsoleCapture console;
    EXPECT_EQ(StatusOf([&] { equilibrium.BubblePoint(kThetaA, kThetaB, theta, kInf); }), 1);
    EXPECT_EQ(console.text(), language == 1 ? "The bubble point of a liquid on a tray is not found\n"
                                            : "Температура кипения жидкости на тарелке не найдена\n");
    EXPECT_EQ(theta, kThetaA + 0.02L);  // the flat start is the first point
  }
}

TEST_F(BubblePointTest, NonFiniteFunctionStops) {
  struct Case {
    ActivityModel method;
    long double x1, x2, pressure;
  };
  const Case cases[] = {
      {kUniquac, 0.5L, 0.5L, 0.0L}, {kUniquac, 0.5L, 0.5L, kNaN}, {kWilson, 0.5L, 0.5L, -0.0L},
      {kWilson, 0, 0, kAtmosphere},  // no liquid: the model's sums are zero
  };
  for (const Case& c : cases) {
    const long double pressure = c.pressure;
    EthanolWater(c.method);
    SetLiquid({c.x1, c.x2});
    long double theta = 0;
    ConsoleCapture console;
    EXPECT_EQ(StatusOf([&] { equilibrium.BubblePoint(kThetaA, kThetaB, theta, pressure); }), 1);
    EXPECT_EQ(console.text(), "The bubble point of a liquid on a tray is not found\n");
    EXPECT_EQ(theta, kThetaA);  // stopped at the first evaluation
  }
}

// Methanol (slot 3) takes its vapour pressure from the Antoine equation,
// which is bounded by exp(A) mm Hg: at 10^12 Pa there is no bubble point
// above the equation's pole, and the refinement must end with the message
// (not loop, not divide by zero).
TEST_F(BubblePointTest, NoBubblePointStops) {
  SetMixture(kUniquac, {3});
  SetLiquid({1});
  long double theta = 0;
  ConsoleCapture console;
  EXPECT_EQ(StatusOf([&] { equilibrium.BubblePoint(kThetaA, kThetaB, theta, 1e12L); }), 1);
  EXPECT_EQ(console.text(), "The bubble point of a liquid on a tray is not found\n");
}

// ---- Estimates kept inside the tables ----

long double Celsius(long double theta) { return case_units::CelsiusOf(theta); }

// The span of the estimates is where every table that g reads holds: the
// vapour-pressure tables of slots 1 and 2 (0 .. 200 degC) and, for Wilson
// and NRTL, the density tables (-20 .. 200 degC, 140 for slots 3 and 4).
TEST_F(BubblePointTest, TheSpanCoversEveryTableTheBubblePointReads) {
  struct Case {
    const char* what;
    long double low, high;
  };
  const auto check = [this](const Case& c) {
    SCOPED_TRACE(c.what);
    if (std::isinf(c.low)) {
      EXPECT_EQ(mixture.BubbleLow, -kInf);
      EXPECT_EQ(mixture.BubbleHigh, kInf);
      return;
    }
    EXPECT_GE(Celsius(mixture.BubbleLow), c.low);
    EXPECT_LE(Celsius(mixture.BubbleHigh), c.high);
    EXPECT_NEAR(Celsius(mixture.BubbleLow), c.low, 1e-12L);
    EXPECT_NEAR(Celsius(mixture.BubbleHigh), c.high, 1e-12L);
  };
  SetMixture(kWilson, {1, 3});
  check({"Wilson, ethanol and methanol", 0, 140});
  SetMixture(kNrtl, {4, 3});
  check({"NRTL, ethyl acetate and methanol", -20, 140});
  SetMixture(kUniquac, {1, 3});
  check({"UNIQUAC reads no densities", 0, 200});
  SetMixture(kUnifac, {3, 4});
  check({"UNIFAC on Antoine components only", -kInf, kInf});
}

// Water boils at about 124.6 degC at 1700 mm Hg (saturated steam tables).
// The starting parabola over 2.73 .. 54.63 degC extrapolates to 196.7 degC,
// whose first probe, 0.02 above, lies beyond the 200 degC end of the
// vapour-pressure table: it is taken 0.02 below instead.
TEST_F(BubblePointTest, PureWaterAt1700MmHgIsFoundFromBeyondItsTable) {
  SetMixture(kWilson, {2});
  SetLiquid({1});
  const long double pressure = 1700 * 133.3L;
  const long double start =
      BubbleStartingValue(kThetaA, kThetaB, equilibrium.EquilibriumFunction(kThetaA, pressure),
                          equilibrium.EquilibriumFunction((kThetaA + kThetaB) / 2, pressure), equilibrium.EquilibriumFunction(kThetaB, pressure));
  EXPECT_GT(Celsius(start + 0.02L), 200);
  long double theta = 0;
  ConsoleCapture console;
  ASSERT_EQ(StatusOf([&] { equilibrium.BubblePoint(kThetaA, kThetaB, theta, pressure); }), -1) << console.text();
  EXPECT_NEAR(Celsius(theta), 124.6L, 1);
  EXPECT_NEAR(Work().EquilibriumVapour[1], 1, 1e-9L);
}

// A four-component liquid with its bubble point at 115 degC under Wilson:
// the refinement's probes pass the 140 degC end of the density tables of
// methanol and ethyl acetate unless they are kept inside.
TEST_F(BubblePointTest, FourComponentWilsonAt115IsFound) {
  SetMixture(kWilson, {1, 2, 3, 4});
  SetLiquid({0.05L, 0.85L, 0.05L, 0.05L});
  const long double at115 = 1 + 115 / 273.15L;
  const long double pressure = equilibrium.EquilibriumFunction(at115, 1) + 1;  // sum x gamma Psat: 115 degC boils there
  long double theta = 0;
  {
    ConsoleCapture console;
    ASSERT_EQ(StatusOf([&] { equilibrium.BubblePoint(kThetaA, kThetaB, theta, pressure); }), -1) << console.text();
  }
  EXPECT_NEAR(theta, at115, 1e-6L);

  // Without the span the same bubble point leaves the tables.
  mixture.BubbleLow = -kInf;
  mixture.BubbleHigh = kInf;
  ConsoleCapture console;
  EXPECT_EQ(StatusOf([&] { equilibrium.BubblePoint(kThetaA, kThetaB, theta, pressure); }), 1);
  EXPECT_EQ(console.text(), "An output for limits of an interval of values of argument");
}

// A bubble point beyond the tables (water at 20000 mm Hg boils above
// 200 degC) is still not found: the estimate pulled back to the end leaves
// the table again, and the range message reaches the caller, unprinted until
// the run stops with it.
TEST_F(BubblePointTest, ABubblePointBeyondTheTablesStillFails) {
  SetMixture(kUniquac, {2});
  SetLiquid({1});
  const long double pressure = 20000 * 133.3L;
  long double theta = 0;
  ConsoleCapture console;
  EXPECT_THROW(equilibrium.BubblePoint(kThetaA, kThetaB, theta, pressure), EvaluationError);
  EXPECT_EQ(console.text(), "");
  EXPECT_EQ(StatusOf([&] { equilibrium.BubblePoint(kThetaA, kThetaB, theta, pressure); }), 1);
  EXPECT_EQ(console.text(), "An output for limits of an interval of values of argument");
  EXPECT_GT(Celsius(theta), 200);
}

}  // namespace
}  // namespace rectify
