// The activity-coefficient models: Power, the binary-parameter models against
// their textbook binary forms, the limits they must meet (one component, a
// pure liquid, an ideal solution) and the Gibbs-Duhem relation of every model
// on a four-component mixture.

#include "equilibrium/activity_models.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "equilibrium/activity_model_registry.h"
#include "equilibrium/unifac.h"
#include "equilibrium_test_mixture.h"
#include "platform/interface_language.h"
#include "platform/program_error.h"
#include "platform/stop.h"
#include "platform/text.h"
#include "support/test_support.h"

namespace rectify {
namespace {

using testing::ConsoleCapture;
using testing::StatusOf;

constexpr long double kTheta = 1.2L;  // 54.63 degC, inside every density table

long double RelativeError(long double value, long double expected) {
  return fabsl(value - expected) / std::max(1.0L, fabsl(expected));
}

TEST(Power, Values) {
  struct Case {
    long double a, b, expected;
  };
  const Case cases[] = {
      {0, 0, 1},     {0, 2, 0},         {0, -1, 0},   {4, 0.5L, 2},         {2, 10, 1024},
      {10, -2, 0.01L}, {5, 0, 1},       {1, 1e4L, 1}, {0.25L, 1.5L, 0.125L}, {1e-300L, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<double>(c.a) << " ^ " << static_cast<double>(c.b));
    EXPECT_LT(RelativeError(Power(c.a, c.b), c.expected), 1e-17L);
  }
}

TEST(Power, NegativeOrUndefinedBaseStops) {
  SetInterfaceLanguage(1);  // the message is Russian whatever the language
  for (long double a : {-1.0L, -1e-30L, -std::numeric_limits<long double>::infinity(),
                        std::numeric_limits<long double>::quiet_NaN()}) {
    ConsoleCapture console;
    EXPECT_EQ(StatusOf([&] { Power(a, 2); }), 1);
    EXPECT_EQ(console.text(), "Ошибка в функции: Power\n");
  }
  ConsoleCapture console;
  EXPECT_EQ(StatusOf([] { Power(-8, 0); }), 1);  // even where the power would be defined
  console.clear();
  // The failure reaches the caller as an error that a solver may reject;
  // nothing is printed until the run stops with it.
  EXPECT_THROW(Power(-1, 2), EvaluationError);
  EXPECT_EQ(Power(4, 0.5L), 2);
  EXPECT_EQ(console.text(), "");
}

class ActivityModelsTest : public testing::EquilibriumTest {
 protected:
  void SetFourComponentParameters();
  ComponentVector LnGamma(const ComponentVector& x);
};

using testing::kMethods;
using testing::kNrtl;
using testing::kUnifac;
using testing::kUniquac;
using testing::kWilson;

// ---- Binary forms (the standard binary equations of Wilson, NRTL and
// UNIQUAC, e.g. Poling, Prausnitz, O'Connell, The Properties of Gases and
// Liquids, 5th ed., Table 8-3), with the program's volume ratios and
// theta scaling written into Lambda and G.

struct Binary {
  long double x1;
  long double p12, p21;  // W, E or U
  long double a12, a21;  // NRTL alpha
};
const Binary kBinaries[] = {
    {0.3L, 0.4L, 1.1L, 0.3L, 0.45L},
    {0.85L, -0.2L, 0.9L, 0.2L, 0.35L},
    {0.05L, 1.5L, -0.35L, 0.47L, 0.1L},
};

TEST_F(ActivityModelsTest, WilsonBinaryForm) {
  SetMixture(kWilson, {1, 2});
  const long double t = (kTheta - 1) * 273.15L;
  const long double v1 = tables.MolarVolume(1, t), v2 = tables.MolarVolume(2, t);
  for (const Binary& b : kBinaries) {
    SCOPED_TRACE(static_cast<double>(b.x1));
    mixture.Parameters.WilsonEnergy[1][2] = b.p12;
    mixture.Parameters.WilsonEnergy[2][1] = b.p21;
    mixture.Parameters.WilsonEnergy[1][1] = 7;  // diagonal values do not enter
    mixture.Parameters.WilsonEnergy[2][2] = -3;
    const long double x1 = b.x1, x2 = 1 - b.x1;
    const long double l12 = v2 / v1 * expl(-b.p12 / kTheta), l21 = v1 / v2 * expl(-b.p21 / kTheta);
    const long double bracket = l12 / (x1 + l12 * x2) - l21 / (x2 + l21 * x1);
    const long double ln1 = -logl(x1 + l12 * x2) + x2 * bracket;
    const long double ln2 = -logl(x2 + l21 * x1) - x1 * bracket;

    ComponentVector x, gamma;
    x[1] = x1;
    x[2] = x2;
    WilsonGamma(mixture, tables, kTheta, x, gamma);
    EXPECT_LT(fabsl(logl(gamma[1]) - ln1), 1e-16L);
    EXPECT_LT(fabsl(logl(gamma[2]) - ln2), 1e-16L);
  }
}

TEST_F(ActivityModelsTest, NrtlBinaryForm) {
  SetMixture(kNrtl, {2, 4});
  const long double t = (kTheta - 1) * 273.15L;
  const long double v1 = tables.MolarVolume(1, t), v2 = tables.MolarVolume(2, t);
  for (const Binary& b : kBinaries) {
    SCOPED_TRACE(static_cast<double>(b.x1));
    mixture.Parameters.NrtlEnergy[1][2] = b.p12;
    mixture.Parameters.NrtlEnergy[2][1] = b.p21;
    mixture.Parameters.NrtlAlpha[1][2] = b.a12;
    mixture.Parameters.NrtlAlpha[2][1] = b.a21;
    mixture.Parameters.NrtlEnergy[1][1] = 5;  // diagonal values do not enter
    mixture.Parameters.NrtlAlpha[2][2] = 9;
    const long double x1 = b.x1, x2 = 1 - b.x1;
    const long double t12 = b.p12 / kTheta, t21 = b.p21 / kTheta;
    const long double g12 = v2 / v1 * expl(-b.a12 * t12), g21 = v1 / v2 * expl(-b.a21 * t21);
    const long double d1 = x1 + x2 * g21, d2 = x2 + x1 * g12;
    const long double ln1 = x2 * x2 * (t21 * (g21 / d1) * (g21 / d1) + t12 * g12 / (d2 * d2));
    const long double ln2 = x1 * x1 * (t12 * (g12 / d2) * (g12 / d2) + t21 * g21 / (d1 * d1));

    ComponentVector x, gamma;
    x[1] = x1;
    x[2] = x2;
    NrtlGamma(mixture, tables, kTheta, x, gamma);
    EXPECT_LT(fabsl(logl(gamma[1]) - ln1), 1e-16L);
    EXPECT_LT(fabsl(logl(gamma[2]) - ln2), 1e-16L);
  }
}

TEST_F(ActivityModelsTest, UniquacBinaryForm) {
  SetMixture(kUniquac, {4, 1});
  const long double r1 = mixture.ComponentR[1], r2 = mixture.ComponentR[2];
  const long double q1 = mixture.ComponentQ[1], q2 = mixture.ComponentQ[2];
  for (const Binary& b : kBinaries) {
    SCOPED_TRACE(static_cast<double>(b.x1));
    mixture.Parameters.UniquacEnergy[1][2] = b.p12;
    mixture.Parameters.UniquacEnergy[2][1] = b.p21;
    mixture.Parameters.UniquacEnergy[1][1] = 4;  // diagonal values do not enter
    const long double x1 = b.x1, x2 = 1 - b.x1;
    const long double phi1 = x1 * r1 / (x1 * r1 + x2 * r2), phi2 = 1 - phi1;
    const long double th1 = x1 * q1 / (x1 * q1 + x2 * q2), th2 = 1 - th1;
    const long double l1 = 5 * (r1 - q1) - (r1 - 1), l2 = 5 * (r2 - q2) - (r2 - 1);
    const long double lnC1 = logl(phi1 / x1) + 5 * q1 * logl(th1 / phi1) + l1 - phi1 / x1 * (x1 * l1 + x2 * l2);
    const long double lnC2 = logl(phi2 / x2) + 5 * q2 * logl(th2 / phi2) + l2 - phi2 / x2 * (x1 * l1 + x2 * l2);
    const long double t12 = expl(-b.p12 / kTheta), t21 = expl(-b.p21 / kTheta);
    const long double bracket = t21 / (th1 + th2 * t21) - t12 / (th2 + th1 * t12);
    const long double lnR1 = -q1 * logl(th1 + th2 * t21) + th2 * q1 * bracket;
    const long double lnR2 = -q2 * logl(th2 + th1 * t12) - th1 * q2 * bracket;

    ComponentVector x, gamma;
    x[1] = x1;
    x[2] = x2;
    UniquacGamma(mixture, kTheta, x, Work().CombinatorialCoeff, gamma);
    EXPECT_LT(fabsl(logl(Work().CombinatorialCoeff[1]) - lnC1), 1e-15L);
    EXPECT_LT(fabsl(logl(Work().CombinatorialCoeff[2]) - lnC2), 1e-15L);
    EXPECT_LT(fabsl(logl(gamma[1]) - (lnC1 + lnR1)), 1e-15L);
    EXPECT_LT(fabsl(logl(gamma[2]) - (lnC2 + lnR2)), 1e-15L);
  }
}

// ---- Limits ----

// Non-trivial parameters of a four-component mixture of slots 1 .. 4.
void ActivityModelsTest::SetFourComponentParameters() {
  const long double w[5][5] = {{}, {0, 9, 0.45L, -0.2L, 0.7L}, {0, 1.2L, 9, 0.9L, 1.6L},
                               {0, 0.1L, 0.3L, 9, 0.5L}, {0, 0.8L, 2.1L, -0.1L, 9}};
  const long double alpha[5][5] = {{}, {0, 9, 0.3L, 0.2L, 0.47L}, {0, 0.35L, 9, 0.3L, 0.25L},
                                   {0, 0.2L, 0.4L, 9, 0.3L}, {0, 0.41L, 0.3L, 0.33L, 9}};
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) {
      mixture.Parameters.WilsonEnergy[i][j] = w[i][j];
      mixture.Parameters.NrtlEnergy[i][j] = 0.8L * w[j][i] - 0.1L;
      mixture.Parameters.NrtlAlpha[i][j] = alpha[i][j];
      mixture.Parameters.UniquacEnergy[i][j] = 0.5L * w[i][j] - 0.05L * j;
    }
  }
  testing::SetUnifacTables(db, mixture, {1, 2, 3, 4}, {0, 1, 2, 3, 4, 5});
}

// ln gamma of the mixture's model for the liquid x at kTheta; for
// UNIQUAC and UNIFAC with the combinatorial factors (and group fractions) of
// this liquid, as the bubble point computes them.
ComponentVector ActivityModelsTest::LnGamma(const ComponentVector& x) {
  const int n = mixture.ComponentCount;
  const ActivityModel method = mixture.Model.method;
  if (method == kUnifac) UnifacGroupFractions(n, mixture.Parameters, x, Work().GroupFraction);
  if (method == kUnifac || method == kUniquac) {
    UniquacCombinatorial(n, mixture.ComponentQ, mixture.ComponentR, x, Work().CombinatorialCoeff);
  }
  ActivityCoefficients(mixture, tables, Work(), kTheta, x);
  ComponentVector ln;
  for (int i = 1; i <= n; ++i) ln[i] = logl(Work().ActivityCoeff[i]);
  return ln;
}

TEST_F(ActivityModelsTest, OneComponentHasUnitActivity) {
  for (const ActivityModel method : kMethods) {
    for (int slot = 1; slot <= 4; ++slot) {
      SCOPED_TRACE(::testing::Message() << MethodNameOf(method) << " slot " << slot);
      SetMixture(method, {slot});
      mixture.Parameters.WilsonEnergy[1][1] = 3;
      mixture.Parameters.NrtlEnergy[1][1] = 3;
      mixture.Parameters.NrtlAlpha[1][1] = 0.3L;
      mixture.Parameters.UniquacEnergy[1][1] = 3;
      testing::SetUnifacTables(db, mixture, {slot}, {0, 1, 2, 3, 4, 5});
      ComponentVector x;
      x[1] = 1;
      const ComponentVector ln = LnGamma(x);
      EXPECT_LT(fabsl(ln[1]), 1e-17L);
    }
  }
}

TEST_F(ActivityModelsTest, PureLiquidInTheMixtureHasUnitActivity) {
  for (const ActivityModel method : kMethods) {
    SetMixture(method, {1, 2, 3, 4});
    SetFourComponentParameters();
    for (int k = 1; k <= 4; ++k) {
      SCOPED_TRACE(::testing::Message() << MethodNameOf(method) << " x(" << k << ") = 1");
      ComponentVector x;
      x[k] = 1;
      const ComponentVector ln = LnGamma(x);
      EXPECT_LT(fabsl(ln[k]), 2e-17L);
      if (method == kUniquac || method == kUnifac) {
        EXPECT_LT(fabsl(Work().CombinatorialCoeff[k] - 1), 2e-17L);
      }
      // The others are at infinite dilution: finite, and not ideal.
      for (int i = 1; i <= 4; ++i) {
        if (i != k) {
          EXPECT_TRUE(std::isfinite(ln[i])) << i;
          EXPECT_GT(fabsl(ln[i]), 1e-3L) << i;
        }
      }
    }
  }
}

// Wilson with W = 0 keeps only the volume ratios: Lambda(i, j) = V(j) / V(i),
// which is the Flory-Huggins solution, ln gamma(k) = ln(V(k) / Vm) + 1 - V(k) / Vm
// with Vm = sum x(j) V(j): an ideal solution only when the volumes are equal.
TEST_F(ActivityModelsTest, WilsonWithoutEnergiesIsFloryHuggins) {
  SetMixture(kWilson, {1, 2, 3, 4});
  mixture.Parameters.WilsonEnergy[2][2] = 5;  // the diagonal does not enter
  const ComponentVector x{{0.1L, 0.2L, 0.3L, 0.4L}};
  long double v[5], vm = 0;
  for (int j = 1; j <= 4; ++j) {
    v[j] = tables.MolarVolume(j, (kTheta - 1) * 273.15L);
    vm += x[j] * v[j];
  }
  ComponentVector gamma;
  WilsonGamma(mixture, tables, kTheta, x, gamma);
  long double largest = 0;
  for (int k = 1; k <= 4; ++k) {
    SCOPED_TRACE(k);
    const long double expected = logl(v[k] / vm) + 1 - v[k] / vm;
    EXPECT_LT(fabsl(logl(gamma[k]) - expected), 1e-17L);
    largest = std::max(largest, fabsl(expected));
  }
  EXPECT_GT(largest, 0.05L);  // the volumes differ enough to matter
  // Two components of the same slot have equal volumes: then gamma = 1.
  SetMixture(kWilson, {2, 2});
  ComponentVector y{{0.35L, 0.65L}};
  WilsonGamma(mixture, tables, kTheta, y, gamma);
  EXPECT_LT(fabsl(gamma[1] - 1), 1e-18L);
  EXPECT_LT(fabsl(gamma[2] - 1), 1e-18L);
}

// NRTL with E = 0: every tau vanishes, so gamma = 1 whatever alpha and the
// volume ratios are.
TEST_F(ActivityModelsTest, NrtlWithoutEnergiesIsIdeal) {
  SetMixture(kNrtl, {1, 2, 3, 4});
  SetFourComponentParameters();
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) mixture.Parameters.NrtlEnergy[i][j] = 0;
  }
  const ComponentVector x{{0.4L, 0.1L, 0.2L, 0.3L}};
  ComponentVector gamma;
  NrtlGamma(mixture, tables, kTheta, x, gamma);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(gamma[i], 1.0L) << i;
}

TEST_F(ActivityModelsTest, UniquacResidualIgnoresTheDiagonal) {
  GroupVector a{{0.848L, 1.4L, 0.54L, 1.124L, 0.88L}};
  GroupVector b{{0.1L, 0.3L, 0.25L, 0.15L, 0.2L}};
  GroupMatrix m;
  for (int i = 1; i <= 5; ++i) {
    for (int k = 1; k <= 5; ++k) m[i][k] = i == k ? 0 : 0.1L * i - 0.07L * k * k;
  }
  GroupVector plain, withDiagonal;
  UniquacResidual(5, kTheta, a, b, m, plain);
  for (int k = 1; k <= 5; ++k) m[k][k] = 50.0L * k - 120;
  UniquacResidual(5, kTheta, a, b, m, withDiagonal);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(plain[i], withDiagonal[i]) << i;
    EXPECT_NE(plain[i], 1.0L) << i;
  }
  // Species beyond m are not touched.
  EXPECT_EQ(plain[6], 0.0L);
}

TEST_F(ActivityModelsTest, UniquacResidualWithoutInteractionsIsOne) {
  GroupVector a{{0.848L, 1.4L, 0.54L}};
  GroupVector b{{0.2L, 0.3L, 0.5L}};
  GroupMatrix m;  // all zero
  GroupVector g;
  UniquacResidual(3, kTheta, a, b, m, g);
  for (int i = 1; i <= 3; ++i) EXPECT_LT(fabsl(g[i] - 1), 1e-18L) << i;
}

// Gibbs-Duhem at constant temperature: sum x(i) d ln gamma(i) = 0 along any
// change of composition that keeps sum x = 1; the derivative by central
// differences. The scale of the single terms shows that the check is not
// trivially met.
TEST_F(ActivityModelsTest, GibbsDuhemForEveryModel) {
  const ComponentVector points[] = {{{0.1L, 0.2L, 0.3L, 0.4L}}, {{0.55L, 0.05L, 0.25L, 0.15L}}};
  const ComponentVector directions[] = {{{0.3L, -0.1L, -0.4L, 0.2L}}, {{-0.2L, 0.5L, 0.1L, -0.4L}}};
  constexpr long double kStep = 1e-5L;
  for (const ActivityModel method : kMethods) {
    SetMixture(method, {1, 2, 3, 4});
    SetFourComponentParameters();
    for (const ComponentVector& x0 : points) {
      for (const ComponentVector& d : directions) {
        SCOPED_TRACE(::testing::Message() << MethodNameOf(method) << " at x1 = " << static_cast<double>(x0[1]));
        ComponentVector plus, minus;
        for (int i = 1; i <= 4; ++i) {
          plus[i] = x0[i] + kStep * d[i];
          minus[i] = x0[i] - kStep * d[i];
        }
        const ComponentVector up = LnGamma(plus), down = LnGamma(minus);
        long double sum = 0, scale = 0;
        for (int i = 1; i <= 4; ++i) {
          const long double term = x0[i] * (up[i] - down[i]) / (2 * kStep);
          sum += term;
          scale += fabsl(term);
        }
        EXPECT_GT(scale, 0.05L);
        EXPECT_LT(fabsl(sum), 1e-8L * scale) << "sum " << static_cast<double>(sum);
      }
    }
  }
}

TEST_F(ActivityModelsTest, DispatchByMethod) {
  SetMixture(kWilson, {1, 2, 3, 4});
  SetFourComponentParameters();
  const ComponentVector x{{0.25L, 0.25L, 0.3L, 0.2L}};
  UnifacGroupFractions(4, mixture.Parameters, x, Work().GroupFraction);
  UniquacCombinatorial(4, mixture.ComponentQ, mixture.ComponentR, x, Work().CombinatorialCoeff);
  const ComponentVector combinatorial = Work().CombinatorialCoeff;

  ComponentVector expected[4];
  WilsonGamma(mixture, tables, kTheta, x, expected[0]);
  NrtlGamma(mixture, tables, kTheta, x, expected[1]);
  UniquacGamma(mixture, kTheta, x, Work().CombinatorialCoeff, expected[2]);
  Work().CombinatorialCoeff = combinatorial;
  UnifacGamma(4, mixture.Parameters, kTheta, Work().GroupFraction, Work().CombinatorialCoeff, expected[3]);
  for (int m = 0; m < 4; ++m) {
    SCOPED_TRACE(MethodNameOf(kMethods[m]));
    Work().ActivityCoeff = ComponentVector{};
    mixture.Model = BuiltinActivityModel(kMethods[m]);
    ActivityCoefficients(mixture, tables, Work(), kTheta, x);
    EXPECT_EQ(Work().ActivityCoeff, expected[m]);
  }
  // The four models disagree with each other on this liquid.
  EXPECT_NE(expected[0][1], expected[1][1]);
  EXPECT_NE(expected[2][1], expected[3][1]);
}

TEST_F(ActivityModelsTest, WilsonAndNrtlNeedTheDensityTable) {
  // Slot 3's density table ends at 140 degC.
  const long double theta = 1 + 150 / 273.15L;
  for (const ActivityModel method : {kWilson, kNrtl}) {
    SetMixture(method, {1, 3});
    const ComponentVector x{{0.5L, 0.5L}};
    ConsoleCapture console;
    EXPECT_EQ(StatusOf([&] { ActivityCoefficients(mixture, tables, Work(), theta, x); }), 1);
    EXPECT_EQ(console.text(), "An output for limits of an interval of values of argument");
  }
  // UNIQUAC does not use the densities.
  SetMixture(kUniquac, {1, 3});
  const ComponentVector x{{0.5L, 0.5L}};
  EXPECT_EQ(StatusOf([&] { ActivityCoefficients(mixture, tables, Work(), theta, x); }), -1);
}

}  // namespace
}  // namespace rectify
