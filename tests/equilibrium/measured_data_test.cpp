// The shipped ethanol-water parameter files against measured vapour-liquid
// equilibrium at 760 mm Hg: the program's own reader and bubble point, with
// the program's vapour-pressure and density tables, must reproduce the
// measured boiling temperatures and vapour compositions about as well as
// each model with its parameters can.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <utility>

#include "case/case_data.h"
#include "equilibrium/activity_model_registry.h"
#include "equilibrium/parameter_file.h"
#include "equilibrium/phase_equilibrium.h"
#include "platform/interface_language.h"
#include "platform/text.h"
#include "properties/builtin_data.h"
#include "properties/property_database.h"
#include "support/test_support.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;

// Ethanol(1)-water(2) at 1.013 bar (760 mm Hg): Rieder, R. M.; Thompson, A. R.
// "Vapor-Liquid Equilibria Measured by a Gillespie Still - Ethyl
// Alcohol-Water System", Ind. Eng. Chem. 1949, 41(12), 2905-2908, as
// transcribed (T in K = degC + 273.15) in the phasepy repository,
// examples/13. Fitting Interaction Parameters for Mixtures.ipynb.
struct MeasuredPoint {
  long double x1;  // ethanol in the liquid, mole fraction
  long double y1;  // ethanol in the vapour, mole fraction
  long double t;   // boiling temperature, K
};

constexpr MeasuredPoint kRiederThompson[] = {
    {0.0028L, 0.032L, 372.45L}, {0.0118L, 0.113L, 370.05L}, {0.0137L, 0.157L, 369.15L},
    {0.0144L, 0.135L, 369.15L}, {0.0176L, 0.156L, 368.75L}, {0.0222L, 0.186L, 367.95L},
    {0.0246L, 0.212L, 366.95L}, {0.0302L, 0.231L, 366.65L}, {0.0331L, 0.248L, 366.05L},
    {0.0519L, 0.318L, 363.65L}, {0.0530L, 0.314L, 363.65L}, {0.0625L, 0.339L, 362.55L},
    {0.0673L, 0.370L, 361.55L}, {0.0715L, 0.362L, 361.75L}, {0.0871L, 0.406L, 360.35L},
    {0.1260L, 0.468L, 358.55L}, {0.1430L, 0.487L, 357.65L}, {0.1720L, 0.505L, 357.15L},
    {0.2060L, 0.530L, 356.55L}, {0.2100L, 0.527L, 356.15L}, {0.2550L, 0.552L, 355.45L},
    {0.2840L, 0.567L, 355.15L}, {0.3210L, 0.586L, 354.55L}, {0.3240L, 0.586L, 354.65L},
    {0.3450L, 0.591L, 354.35L}, {0.4050L, 0.614L, 354.05L}, {0.4300L, 0.626L, 353.65L},
    {0.4490L, 0.633L, 353.35L}, {0.5060L, 0.661L, 353.15L}, {0.5450L, 0.673L, 352.65L},
    {0.6630L, 0.733L, 351.95L}, {0.7350L, 0.776L, 351.65L}, {0.8040L, 0.815L, 351.55L},
    {0.9170L, 0.906L, 351.45L},
};

constexpr long double kPressure = 760 * 133.3L;  // Pa, as the program converts mm Hg
constexpr long double kThetaA = 1.01L;           // the column model's starting bracket
constexpr long double kThetaB = 1.2L;

// The azeotrope at 760 mm Hg: 95.6 wt % ethanol (x1 = 0.894 with the molar
// masses 46.069 and 18.015) boiling at 78.17 degC, data of Evans (1916) as
// quoted by J. Brady, Smith College petrology pages, "Water-Ethanol
// Azeotrope". The Rieder-Thompson table agrees: y1 > x1 at x1 = 0.804,
// y1 < x1 at x1 = 0.917.
constexpr long double kAzeotropeX = 0.894L;
constexpr long double kAzeotropeT = 351.32L;  // K

struct Deviations {
  long double meanT = 0, maxT = 0;  // |T(model) - T(measured)|, K
  long double meanY = 0, maxY = 0;  // |y1(model) - y1(measured)|
  long double biasT = 0;            // mean of T(model) - T(measured), K
  long double azeotropeX = -1;      // x1 = y1 of the model, -1 when none in 0.80 .. 0.95
  long double azeotropeT = 0;       // K
};

// Bubble point of the liquid x1 (ethanol), x2 = 1 - x1: T in K, y1.
std::pair<long double, long double> Bubble(PhaseEquilibrium& equilibrium, long double x1) {
  equilibrium.Work().MolarLiquid[1] = x1;
  equilibrium.Work().MolarLiquid[2] = 1 - x1;
  long double theta = 0;
  equilibrium.BubblePoint(kThetaA, kThetaB, theta, kPressure);
  return {theta * 273.15L, equilibrium.Work().EquilibriumVapour[1]};
}

// x1 where y1 - x1 changes sign between 0.80 and 0.95, by bisection. (Nearer
// to pure ethanol the vapour of the last probe point, which the bubble point
// returns unnormalised, sums to more than 1 by up to 0.0024 (x1 = 1), as much
// as y1 - x1 itself, so the sign there says nothing about the model.)
void FindAzeotrope(PhaseEquilibrium& equilibrium, Deviations& d) {
  long double low = 0.80L, high = 0.95L;
  if (!(Bubble(equilibrium, low).second > low) || !(Bubble(equilibrium, high).second < high)) return;
  for (int step = 0; step < 40; ++step) {
    const long double mid = (low + high) / 2;
    (Bubble(equilibrium, mid).second > mid ? low : high) = mid;
  }
  d.azeotropeX = (low + high) / 2;
  d.azeotropeT = Bubble(equilibrium, d.azeotropeX).first;
}

// Bubble points of every measured liquid with the parameter file of the
// method from the ethanol-water example, read by the program's reader.
Deviations Compare(ActivityModel method) {
  SetInterfaceLanguage(1);
  const PropertyDatabase db = BuiltinDatabase();
  const Mixture mixture = ReadParameterFile(db, method, (fs::path(RECTIFY_EXAMPLES_DIR) / "ethanol-water").string());
  EXPECT_EQ(mixture.ComponentCount, 2);
  EXPECT_EQ(mixture.ComponentNames[1].en.view(), "comp.1");
  PhaseEquilibrium equilibrium(mixture);

  Deviations d;
  for (const MeasuredPoint& point : kRiederThompson) {
    const auto [t, y1] = Bubble(equilibrium, point.x1);
    const long double dT = t - point.t;
    const long double dY = y1 - point.y1;
    d.meanT += fabsl(dT);
    d.maxT = std::max(d.maxT, fabsl(dT));
    d.meanY += fabsl(dY);
    d.maxY = std::max(d.maxY, fabsl(dY));
    d.biasT += dT;
  }
  const long double count = std::size(kRiederThompson);
  d.meanT /= count;
  d.meanY /= count;
  d.biasT /= count;
  FindAzeotrope(equilibrium, d);
  return d;
}

// Bounds a little above what each correct model reaches with its shipped
// parameters (the values printed by the test are in the README): a wrong
// model formula, a swapped parameter pair or a wrong file moves at least one
// of them well past its bound.
struct Bounds {
  ActivityModel method;
  long double meanT, maxT, meanY, maxY;
};

// Reached (mean / max |dT| K, mean / max |dy|): Wilson 0.25 / 0.80,
// 0.0102 / 0.0294; NRTL 0.44 / 0.89, 0.0148 / 0.0352; UNIQUAC 0.26 / 0.64,
// 0.0095 / 0.0283; UNIFAC 0.19 / 0.60, 0.0094 / 0.0247. For scale: W(1,2)
// 10 % too large gives 0.39 / 1.07 K, a(alcohol, H2O) swapped with
// a(H2O, alcohol) 0.28 / 0.79 K, the published standard-NRTL E in this
// NRTL form 5.9 / 11 K.
constexpr Bounds kBounds[] = {
    {ActivityModel::Wilson, 0.32L, 0.95L, 0.0115L, 0.033L},
    {ActivityModel::Nrtl, 0.50L, 1.00L, 0.0165L, 0.039L},
    {ActivityModel::Uniquac, 0.32L, 0.80L, 0.0110L, 0.032L},
    {ActivityModel::Unifac, 0.25L, 0.70L, 0.0110L, 0.030L},
};
// Every model must place the azeotrope within this of the measured one.
constexpr long double kAzeotropeXBound = 0.03L;
constexpr long double kAzeotropeTBound = 0.30L;  // K

void PrintTo(const Bounds& b, std::ostream* os) { *os << MethodNameOf(b.method); }

class MeasuredEthanolWater : public ::testing::TestWithParam<Bounds> {};

TEST_P(MeasuredEthanolWater, BubblePointsMatchRiederThompson) {
  const Bounds& bounds = GetParam();
  Deviations d;
  const int status = testing::StatusOf([&] { d = Compare(bounds.method); });
  ASSERT_EQ(status, -1) << "the program stopped while computing the bubble points";
  std::printf("%-8s |dT| mean %.2Lf K, max %.2Lf K, bias %+.2Lf K; |dy| mean %.4Lf, max %.4Lf; "
              "azeotrope x1 %.3Lf at %.2Lf K\n",
              MethodNameOf(bounds.method).c_str(), d.meanT, d.maxT, d.biasT, d.meanY, d.maxY, d.azeotropeX,
              d.azeotropeT);
  EXPECT_LE(d.meanT, bounds.meanT);
  EXPECT_LE(d.maxT, bounds.maxT);
  EXPECT_LE(d.meanY, bounds.meanY);
  EXPECT_LE(d.maxY, bounds.maxY);
  EXPECT_NEAR(d.azeotropeX, kAzeotropeX, kAzeotropeXBound) << "no azeotrope when -1";
  EXPECT_NEAR(d.azeotropeT, kAzeotropeT, kAzeotropeTBound);
}

INSTANTIATE_TEST_SUITE_P(ShippedFiles, MeasuredEthanolWater, ::testing::ValuesIn(kBounds),
                         [](const ::testing::TestParamInfo<Bounds>& info) {
                           return MethodNameOf(info.param.method);
                         });

}  // namespace
}  // namespace rectify
