// The bubble points each stage remembers: an evaluation that meets a liquid
// a stage has had before must leave exactly what a fresh bubble point
// leaves, to the last bit, and only a stage whose liquid is new is computed.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "column/column_model.h"
#include "column/tray_state.h"
#include "column/column_case.h"
#include "equilibrium/activity_model_registry.h"
#include "equilibrium/equilibrium_test_mixture.h"
#include "support/test_support.h"

namespace rectify {
namespace {

using namespace column_testing;
using testing::ConsoleCapture;
using testing::StatusOf;

// Everything an evaluation leaves that later code reads.
struct Snapshot {
  Vector f;
  TrayStateRecord tray;
  EquilibriumWork work;
};

bool SameBits(const long double& a, const long double& b) { return std::memcmp(&a, &b, 10) == 0; }

void ExpectSameBits(const long double* a, const long double* b, int count, const std::string& what) {
  for (int k = 0; k < count; ++k) EXPECT_TRUE(SameBits(a[k], b[k])) << what << " [" << k << "]";
}

template <class Array>
void ExpectSameArray(const Array& a, const Array& b, const std::string& what) {
  static_assert(sizeof(a.values[0]) == sizeof(long double));
  ExpectSameBits(a.values, b.values, static_cast<int>(Array::kSize), what);
}

void ExpectSame(const Snapshot& a, const Snapshot& b, const std::string& what) {
  ExpectSameArray(a.f, b.f, what + " residuals");
  for (int i = 1; i <= kMaxComponents; ++i) {
    ExpectSameArray(a.tray.LiquidFraction[i], b.tray.LiquidFraction[i], what + " x");
    ExpectSameArray(a.tray.VapourFraction[i], b.tray.VapourFraction[i], what + " y");
  }
  ExpectSameArray(a.tray.LiquidFlow, b.tray.LiquidFlow, what + " L");
  ExpectSameArray(a.tray.VapourFlow, b.tray.VapourFlow, what + " V");
  ExpectSameArray(a.tray.TrayTemperature, b.tray.TrayTemperature, what + " theta");
  EXPECT_TRUE(SameBits(a.tray.FlowScale, b.tray.FlowScale)) << what;
  EXPECT_TRUE(SameBits(a.tray.HeatScale, b.tray.HeatScale)) << what;
  EXPECT_TRUE(SameBits(a.tray.HeatBalanceSum, b.tray.HeatBalanceSum)) << what;
  ExpectSameArray(a.work.MolarLiquid, b.work.MolarLiquid, what + " molar liquid");
  ExpectSameArray(a.work.EquilibriumVapour, b.work.EquilibriumVapour, what + " y*");
  ExpectSameArray(a.work.ActivityCoeff, b.work.ActivityCoeff, what + " gamma");
  ExpectSameArray(a.work.CombinatorialCoeff, b.work.CombinatorialCoeff, what + " gammaC");
  ExpectSameArray(a.work.GroupFraction, b.work.GroupFraction, what + " group fractions");
}

class BubblePointMemo : public ColumnTest {
 protected:
  Snapshot Evaluate(const Vector& u) {
    Snapshot s;
    Model().Residuals(u, s.f);
    s.tray = Trays();
    s.work = Model().Equilibrium();
    return s;
  }
  Vector SetUpFourComponentColumn(ActivityModel method);
  std::vector<Vector> GradientAndLineSearchPoints(const Vector& base);
  int RememberedCount(int j);
};

// A four-component column with live steam, a feed on tray 2 and a
// distillate, for the given method; its unknowns.
Vector BubblePointMemo::SetUpFourComponentColumn(ActivityModel method) {
  SetUpColumn({kEthanol, kWater, 3, 4}, 3, 'L', method);
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 4; ++j) {
      const long double w = i == j ? 0 : 0.3L + 0.1L * i - 0.07L * j;
      mixture.Parameters.WilsonEnergy[i][j] = w;
      mixture.Parameters.NrtlEnergy[i][j] = 0.8L * w;
      mixture.Parameters.NrtlAlpha[i][j] = 0.3L;
      mixture.Parameters.UniquacEnergy[i][j] = 0.5L * w;
    }
  }
  testing::SetUnifacTables(db, mixture, {1, 2, 3, 4}, {0, 1, 2, 3, 4, 5});
  caseData.EveryTrayAt(0.8L);
  caseData.SteamFlow = 0.1L;
  caseData.SteamHeat = 270;
  caseData.VapourFeed[0] = 0.1L;
  caseData.VapourFeedComposition[2][0] = 1;
  caseData.VapourFeedHeat[0] = 270;
  caseData.FeedFlow[2] = 0.2L;
  const long double z[] = {0, 0.2L, 0.6L, 0.1L, 0.1L};
  for (int i = 1; i <= 4; ++i) caseData.FeedComposition[i][2] = z[i];
  caseData.TotalFeed = 0.2L;
  caseData.DrawFlow[TopStage()] = 0.03L;

  Vector u;
  for (int j = 0; j <= TopStage(); ++j) {
    u[Block(j) + 1] = 0.05L + 0.1L * j;  // ethanol rises up the column
    u[Block(j) + 2] = 0.7L - 0.1L * j;
    u[Block(j) + 3] = 0.1L;
    u[Block(j) + 4] = 0.6L;
    u[Block(j) + 5] = 0.5L;
  }
  return u;
}

// The points a gradient column visits: every unknown moved up and down by
// h, the base point between them, then a step along a direction, then one
// fraction taking more values than a stage remembers, then the base again.
std::vector<Vector> BubblePointMemo::GradientAndLineSearchPoints(const Vector& base) {
  const int n = UnknownCount();
  std::vector<Vector> points{base};
  for (int p = 1; p <= n; ++p) {
    Vector up = base, down = base;
    up[p] += 1e-5L;
    down[p] -= 1e-5L;
    points.push_back(up);
    points.push_back(down);
    points.push_back(base);
  }
  Vector step = base;
  for (int p = 1; p <= n; ++p) step[p] += 1e-3L * ((p % 3) - 1);
  points.push_back(step);
  for (int k = 0; k < 2 * kBubblePointMemoEntries; ++k) {
    Vector cycled = step;
    cycled[Block(1) + 2] += 1e-4L * (k % (kBubblePointMemoEntries + 1));
    points.push_back(cycled);
  }
  points.push_back(base);
  return points;
}

int BubblePointMemo::RememberedCount(int j) {
  int count = 0;
  for (const BubblePointMemoEntry& e : Model().BubblePoints()[j].Entries) count += e.Valid ? 1 : 0;
  return count;
}

TEST_F(BubblePointMemo, RecalledStagesAreBitForBitThoseOfFreshBubblePoints) {
  for (const ActivityModel method : testing::kMethods) {
    for (const UnitBasis units : {UnitBasis::Mass, UnitBasis::Molar}) {
      SCOPED_TRACE(::testing::Message() << MethodNameOf(method) << (units == UnitBasis::Mass ? " mass" : " molar"));
      const Vector base = SetUpFourComponentColumn(method);
      caseData.Units = units;
      const std::vector<Vector> points = GradientAndLineSearchPoints(base);
      std::vector<Snapshot> remembered;
      for (const Vector& u : points) remembered.push_back(Evaluate(u));
      for (std::size_t k = 0; k < points.size(); ++k) {
        Model().ForgetBubblePoints();
        ExpectSame(remembered[k], Evaluate(points[k]), "point " + std::to_string(k));
      }
    }
  }
}

// A fraction unknown changes the liquid of its own stage only, and a flow
// unknown no liquid at all: only that stage finds a new bubble point.
TEST_F(BubblePointMemo, OnlyAStageWithANewLiquidFindsItsBubblePoint) {
  const Vector base = SetUpFourComponentColumn(testing::kWilson);
  Evaluate(base);
  for (int j = 0; j <= TopStage(); ++j) ASSERT_EQ(RememberedCount(j), 1) << j;
  Vector fraction = base;
  fraction[Block(2) + 3] += 1e-6L;
  Evaluate(fraction);
  Vector flow = base;
  flow[Block(3) + 4] *= 1.01L;
  flow[Block(1) + 5] *= 0.99L;
  Evaluate(flow);
  for (int j = 0; j <= TopStage(); ++j) EXPECT_EQ(RememberedCount(j), j == 2 ? 2 : 1) << j;
}

// The pressure is part of what a stage remembers: at another pressure every
// stage finds its bubble point again.
TEST_F(BubblePointMemo, AnotherPressureIsANewBubblePoint) {
  const Vector base = SetUpFourComponentColumn(testing::kNrtl);
  const Snapshot before = Evaluate(base);
  caseData.ColumnPressure = 800 * 133.3L;  // a model of its own, which remembers nothing yet
  const Snapshot after = Evaluate(base);
  for (int j = 0; j <= TopStage(); ++j) EXPECT_EQ(RememberedCount(j), 1) << j;
  EXPECT_GT(after.tray.TrayTemperature[0], before.tray.TrayTemperature[0]);
  Model().ForgetBubblePoints();
  ExpectSame(after, Evaluate(base), "800 mm Hg");
}

// A stage whose evaluation stops after its bubble point (its temperature
// lies beyond its enthalpy table) is not remembered: it stops again.
TEST_F(BubblePointMemo, AStageThatStopsIsNotRemembered) {
  // Methanol, whose tables end at 140 degC; UNIQUAC reads no density table
  // in the bubble point.
  SetUpColumn({kMethanol}, 0, 'd', testing::kUniquac);
  caseData.ColumnPressure = 20 * 760 * 133.3L;  // boils above 140 degC
  Trays().LiquidFraction[1][0] = 1;
  for (int attempt = 1; attempt <= 2; ++attempt) {
    ConsoleCapture console;
    long double hL = 0, hF = 0, hV = 0;
    EXPECT_EQ(StatusOf([&] { Model().StageEnthalpies(0, hL, hF, hV); }), 1) << attempt;
    EXPECT_EQ(console.text(), "An output for limits of an interval of values of argument") << attempt;
    EXPECT_GT(Celsius(Trays().TrayTemperature[0]), 140) << attempt;
    EXPECT_EQ(RememberedCount(0), 0) << attempt;
  }
}

// They belong to the model: one that forgets them, or a new model of the
// same case, remembers none.
TEST_F(BubblePointMemo, BelongToTheModel) {
  const Vector base = SetUpFourComponentColumn(testing::kUnifac);
  Evaluate(base);
  EXPECT_EQ(RememberedCount(0), 1);
  Model().ForgetBubblePoints();
  for (int j = 0; j <= TopStage(); ++j) EXPECT_EQ(RememberedCount(j), 0) << j;
  Evaluate(base);
  RebuildModel();
  for (int j = 0; j <= TopStage(); ++j) EXPECT_EQ(RememberedCount(j), 0) << j;
}

}  // namespace
}  // namespace rectify
