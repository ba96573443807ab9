// The tray equations of the column: balances closed by hand, the order of
// the stages, the dephlegmator, the external terms, the stops.

#include "column/column_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "column/tray_state.h"
#include "column/column_case.h"
#include "column/column_observer_recorder.h"
#include "case/case_data.h"
#include "platform/interface_language.h"
#include "platform/text.h"
#include "support/test_support.h"

namespace rectify {
namespace {

using namespace column_testing;
using rectify::testing::ConsoleCapture;
using rectify::testing::ErrorCapture;
using rectify::testing::StatusOf;

struct StageHeat {
  long double hL = 0, hF = 0, hV = 0;
};

struct BalancedColumn {
  Vector u;
  StageArray<long double> hL, hV;  // stage enthalpies of the built state
  long double flowScale = 0;
};

class ColumnResiduals : public ColumnTest {
 protected:
  // The stage enthalpies of the tray state the last evaluation left, stage by
  // stage from the cube upwards as the vapour compositions require.
  std::vector<StageHeat> StageHeatsOfTrayState() {
    std::vector<StageHeat> h(static_cast<std::size_t>(TopStage() + 1));
    for (int j = 0; j <= TopStage(); ++j) Model().StageEnthalpies(j, h[j].hL, h[j].hF, h[j].hV);
    return h;
  }

  Vector Residuals(const Vector& u) {
    Vector f;
    Model().Residuals(u, f);
    return f;
  }

  // A residual before scaling: material rows by FlowScale, the heat row by HeatScale.
  long double Unscaled(const Vector& f, int j, int p) {
    const long double scale = p <= ComponentCount() ? Trays().FlowScale : Trays().HeatScale;
    return f[Block(j) + p] * scale;
  }

  void ExpectAllResidualsVanish(const Vector& f, long double tolerance) {
    for (int k = 1; k <= UnknownCount(); ++k) {
      EXPECT_LE(fabsl(f[k]), tolerance) << "position " << k << " value " << static_cast<double>(f[k]);
    }
  }

  BalancedColumn BuildBalancedEthanolWaterColumn();
};

class CubeBoilUpTest : public ColumnTest {};

void ExpectRelativelyNear(long double actual, long double expected, long double relative, const std::string& what) {
  EXPECT_LE(fabsl(actual - expected), relative * fmaxl(1.0L, fabsl(expected)))
      << what << ": " << static_cast<double>(actual) << " against " << static_cast<double>(expected);
}

// ---------------------------------------------------------------------------
// A water column in balance. With one component every stage boils at the
// same temperature, so its liquid and vapour enthalpies are the same on every
// stage, and the balances can be closed by hand: constant boil-up V0 from
// the cube to the top tray, a saturated liquid feed F on tray 2, distillate D
// drawn from the dephlegmator, no vapour leaving the column.

struct HeatingCase {
  char mode;
  bool dead;
};

const HeatingCase kHeatingCases[] = {{'d', true}, {'D', true}, {'L', false}, {'l', false}, {'1', false}};

TEST_F(ColumnResiduals, WaterColumnBuiltInBalanceHasZeroResiduals) {
  constexpr long double kFeed = 0.5L, kDistillate = 0.2L, kSteam = 0.1L, kSteamEnthalpy = 2700;
  constexpr long double kCondensateHeat = 50;
  for (const HeatingCase& heating : kHeatingCases) {
    SCOPED_TRACE(std::string("heating ") + heating.mode);
    SetUpColumn({kWater}, 3, heating.mode);
    const int top = TopStage();

    // Enthalpies of boiling water, the same on every stage.
    Trays().LiquidFraction[1][0] = 1;
    caseData.FeedComposition[1][0] = 1;  // with live steam: the condensed steam
    long double hL = 0, hF = 0, hV = 0;
    Model().StageEnthalpies(0, hL, hF, hV);
    ASSERT_EQ(hF, hL);

    long double boilUp = 0;
    if (heating.dead) {
      boilUp = 0.3L;
      caseData.CondensateHeat = kCondensateHeat;
      caseData.SteamHeat = boilUp * (hV - hL) + kCondensateHeat;
      caseData.SteamFlow = 1;  // the coil's steam flow plays no part in the balances
    } else {
      caseData.SteamFlow = kSteam;
      caseData.SteamHeat = kSteam * kSteamEnthalpy;
      caseData.CondensateHeat = kCondensateHeat;  // ignored with live steam
      caseData.VapourFeed[0] = kSteam;
      caseData.VapourFeedComposition[1][0] = 1;
      caseData.VapourFeedHeat[0] = caseData.SteamHeat;
      // The steam condenses to boiling water and boils up what it gives off.
      boilUp = kSteam * (kSteamEnthalpy - hL) / (hV - hL);
    }
    caseData.FeedFlow[2] = kFeed;
    caseData.FeedComposition[1][2] = 1;
    caseData.TotalFeed = kFeed;
    caseData.DrawFlow[top] = kDistillate;

    StageArray<long double> L, V;
    for (int j = 0; j < top; ++j) V[j] = boilUp;
    L[top] = boilUp - kDistillate;  // reflux
    L[3] = L[top];
    L[2] = L[3] + kFeed;
    L[1] = L[2];
    L[0] = L[1] + caseData.VapourFeed[0] - boilUp;  // bottom product

    const long double flowScale = boilUp + kFeed;
    Vector u;
    for (int j = 0; j <= top; ++j) {
      u[Block(j) + 1] = L[j] / flowScale;
      u[Block(j) + 2] = V[j] / flowScale;
    }
    // The dephlegmator condenses the boil-up.
    const long double load = boilUp * (hV - hL);
    Trays().DephlegmatorLoad = load;

    ConsoleCapture console;
    const Vector f = Residuals(u);
    ExpectAllResidualsVanish(f, 1e-14L);
    ExpectRelativelyNear(Trays().FlowScale, flowScale, 1e-15L, "FlowScale");
    const long double heatIn = heating.dead ? caseData.SteamHeat - kCondensateHeat : caseData.SteamHeat;
    ExpectRelativelyNear(Trays().HeatScale, heatIn + kFeed * hL, 1e-15L, "HeatScale");
    ExpectRelativelyNear(Trays().HeatBalanceSum, load, 1e-14L, "HeatBalanceSum");
    for (int j = 0; j <= top; ++j) {
      ExpectRelativelyNear(Trays().LiquidFlow[j], L[j], 1e-15L, "L(" + std::to_string(j) + ")");
      ExpectRelativelyNear(Trays().VapourFlow[j], V[j], 1e-15L, "V(" + std::to_string(j) + ")");
      EXPECT_EQ(Trays().LiquidFraction[1][j], 1.0L);  // the summation equation with N = 1
    }
  }
}

// ---------------------------------------------------------------------------
// An ethanol-water column in balance, heated by live steam, with trays of
// efficiency 0.7. The liquid on each stage fixes its temperature and vapour;
// the flows are chosen; then every stage gets the feed (flow and
// composition) and the vapour-feed heat that close its material, component
// and heat balances. The dephlegmator gets no heat of its own: it condenses
// all the vapour it receives (none leaves the column) and removes the
// surplus of the whole column.

BalancedColumn ColumnResiduals::BuildBalancedEthanolWaterColumn() {
  constexpr long double kSteam = 0.1L, kDistillate = 0.02L;
  const long double x1[] = {0.02L, 0.08L, 0.25L, 0.55L, 0.75L};
  const long double V[] = {0.30L, 0.32L, 0.33L, 0.35L, 0.0L};
  const long double L[] = {0.35L, 0.52L, 0.50L, 0.46L, 0.30L};

  SetUpColumn({kEthanol, kWater}, 3, 'L');
  const int top = TopStage();
  caseData.EveryTrayAt(0.7L);
  caseData.SteamFlow = kSteam;
  caseData.SteamHeat = kSteam * 2700;
  caseData.VapourFeed[0] = kSteam;
  caseData.VapourFeedComposition[2][0] = 1;
  caseData.VapourFeedHeat[0] = caseData.SteamHeat;
  caseData.DrawFlow[top] = kDistillate;

  BalancedColumn column;
  Vector& u = column.u;
  for (int j = 0; j <= top; ++j) {
    u[Block(j) + 1] = x1[j];
    u[Block(j) + 2] = 1;
    u[Block(j) + 3] = 1;
  }
  Residuals(u);  // the temperatures and vapours of these liquids

  const auto& x = Trays().LiquidFraction;
  const auto& y = Trays().VapourFraction;
  StageArray<long double> hl1, hl2;
  for (int j = 0; j <= top; ++j) {
    const long double t = Celsius(Trays().TrayTemperature[j]);
    hl1[j] = ComponentEnthalpy(1, "enthalp_l", t);
    hl2[j] = ComponentEnthalpy(2, "enthalp_l", t);
    column.hL[j] = x[1][j] * hl1[j] + x[2][j] * hl2[j];
    column.hV[j] = y[1][j] * ComponentEnthalpy(1, "enthalp_v", t) + y[2][j] * ComponentEnthalpy(2, "enthalp_v", t);
  }

  long double totalFeed = 0;
  for (int j = 0; j <= top; ++j) {
    const bool cube = j == 0, dephlegmator = j == top;
    const long double vBelow = cube ? 0 : V[j - 1], yBelow = cube ? 0 : y[1][j - 1];
    const long double hBelow = cube ? 0 : column.hV[j - 1];
    const long double lAbove = dephlegmator ? 0 : L[j + 1], xAbove = dephlegmator ? 0 : x[1][j + 1];
    const long double hAbove = dephlegmator ? 0 : column.hL[j + 1];
    const long double draw = caseData.DrawFlow[j];

    const long double feed = -(vBelow + lAbove - V[j] - L[j] + caseData.VapourFeed[j] - draw);
    EXPECT_GT(fabsl(feed), 0.01L) << "stage " << j;
    const long double component = vBelow * yBelow + lAbove * xAbove - V[j] * y[1][j] - L[j] * x[1][j] +
                                  caseData.VapourFeed[j] * caseData.VapourFeedComposition[1][j] - draw * x[1][j];
    const long double z1 = -component / feed;
    caseData.FeedFlow[j] = feed;
    caseData.FeedComposition[1][j] = z1;
    caseData.FeedComposition[2][j] = 1 - z1;
    totalFeed += feed;
    const long double hF = z1 * hl1[j] + (1 - z1) * hl2[j];
    if (!dephlegmator) {
      caseData.VapourFeedHeat[j] =
          -(vBelow * hBelow + lAbove * hAbove - V[j] * column.hV[j] - L[j] * column.hL[j] + feed * hF - draw * column.hL[j]);
    }
    if (cube) caseData.SteamHeat = caseData.VapourFeedHeat[0];
  }
  caseData.TotalFeed = totalFeed;

  // The live steam (water) condenses in the cube: the cube's own feed does
  // not enter its boil-up.
  const long double hS0 = caseData.VapourFeedComposition[1][0] * hl1[0] + caseData.VapourFeedComposition[2][0] * hl2[0];
  column.flowScale = (caseData.SteamHeat - kSteam * hS0) / (column.hV[0] - column.hL[0]) + totalFeed;
  for (int j = 0; j <= top; ++j) {
    u[Block(j) + 2] = L[j] / column.flowScale;
    u[Block(j) + 3] = V[j] / column.flowScale;
  }
  return column;
}

TEST_F(ColumnResiduals, EthanolWaterColumnBuiltInBalanceHasZeroResiduals) {
  const BalancedColumn column = BuildBalancedEthanolWaterColumn();
  ExpectAllResidualsVanish(Residuals(column.u), 1e-13L);
  ExpectRelativelyNear(Trays().FlowScale, column.flowScale, 1e-15L, "FlowScale");
}

// Moving one flow unknown changes the balances of exactly the two stages the
// stream connects, by the flow change over FlowScale and its heat over
// HeatScale. The dephlegmator's load follows the column's
// heat balance, so a product stream moves no other stage's heat residual.
TEST_F(ColumnResiduals, AFlowUnknownMovesTheBalancesOfTheStagesItConnects) {
  constexpr long double kStep = 1e-3L;
  const BalancedColumn column = BuildBalancedEthanolWaterColumn();
  const Vector base = Residuals(column.u);
  const long double loadOfBalance = Trays().HeatBalanceSum;
  const auto& x = Trays().LiquidFraction;
  const auto& y = Trays().VapourFraction;
  const int top = TopStage();

  struct Change {
    int position;
    long double delta;  // of the scaled residual
  };
  struct Case {
    const char* name;
    int position;  // of the unknown moved by kStep
    std::vector<Change> expected;
  };
  const long double fs = column.flowScale;
  const long double hs = Trays().HeatScale;
  const Case cases[] = {
      {"liquid leaving tray 2", Block(2) + 2,
       {{Block(2) + 1, -kStep * x[1][2]},
        {Block(2) + 2, -kStep},
        {Block(2) + 3, -kStep * fs * column.hL[2] / hs},
        {Block(1) + 1, kStep * x[1][2]},
        {Block(1) + 2, kStep},
        {Block(1) + 3, kStep * fs * column.hL[2] / hs}}},
      {"vapour leaving tray 1", Block(1) + 3,
       {{Block(1) + 1, -kStep * y[1][1]},
        {Block(1) + 2, -kStep},
        {Block(1) + 3, -kStep * fs * column.hV[1] / hs},
        {Block(2) + 1, kStep * y[1][1]},
        {Block(2) + 2, kStep},
        {Block(2) + 3, kStep * fs * column.hV[1] / hs}}},
      {"bottom product", Block(0) + 2,
       {{Block(0) + 1, -kStep * x[1][0]}, {Block(0) + 2, -kStep}, {Block(0) + 3, -kStep * fs * column.hL[0] / hs}}},
      {"vapour leaving the column", Block(top) + 3,
       {{Block(top) + 1, -kStep * y[1][top]},
        {Block(top) + 2, -kStep},
        {Block(top) + 3, -kStep * fs * column.hV[top] / hs}}},  // the heat it would carry out
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Trays().DephlegmatorLoad = -loadOfBalance;  // not read: the load follows the balance
    Vector u = column.u;
    u[c.position] += kStep;
    const Vector f = Residuals(u);
    for (int k = 1; k <= UnknownCount(); ++k) {
      long double delta = 0;
      for (const Change& change : c.expected) {
        if (change.position == k) delta = change.delta;
      }
      EXPECT_NEAR(static_cast<double>(f[k] - base[k]), static_cast<double>(delta), 1e-13) << "position " << k;
    }
  }
}

// ---------------------------------------------------------------------------
// Every stage is evaluated once per call, from the cube upwards, so each
// vapour is built on the vapour the same call left on the stage below, never
// on one from an earlier call.

TEST_F(ColumnResiduals, EvaluatesTheStagesFromTheCubeUpwards) {
  const long double liquid[] = {0.03L, 0.1L, 0.3L, 0.6L, 0.8L};
  for (long double efficiency : {1.0L, 0.6L}) {
    SCOPED_TRACE(static_cast<double>(efficiency));
    SetUpColumn({kEthanol, kWater}, 3, 'd');
    caseData.SteamHeat = 1000;
    caseData.EveryTrayAt(efficiency);
    // Stale vapours of an earlier call that must not be used.
    for (int j = 0; j <= TopStage(); ++j) {
      Trays().VapourFraction[1][j] = 0.5L;
      Trays().VapourFraction[2][j] = 0.5L;
    }
    Vector u;
    for (int j = 0; j <= TopStage(); ++j) {
      u[Block(j) + 1] = liquid[j];
      u[Block(j) + 2] = 0.3L;
      u[Block(j) + 3] = 0.3L;
    }
    Residuals(u);
    const auto y = Trays().VapourFraction;
    const int top = TopStage();
    for (int i = 1; i <= 2; ++i) {
      SCOPED_TRACE(i);
      long double below = EquilibriumVapourOf(0)[i];
      EXPECT_NEAR(static_cast<double>(y[i][0]), static_cast<double>(below), 1e-15);
      for (int j = 1; j < top; ++j) {
        below = below + efficiency * (EquilibriumVapourOf(j)[i] - below);
        EXPECT_NEAR(static_cast<double>(y[i][j]), static_cast<double>(below), 1e-15) << "tray " << j;
      }
      // The dephlegmator's vapour stays within 0.5 % of the vapour from the top tray.
      EXPECT_LE(fabsl(y[i][top] - y[i][top - 1]), 0.005L * y[i][top - 1]);
      EXPECT_NEAR(static_cast<double>(y[i][top]),
                  static_cast<double>(0.995L * below + 0.005L * EquilibriumVapourOf(top)[i]), 1e-15);
    }
  }
}

// ---------------------------------------------------------------------------
// The dephlegmator removes the surplus of the whole column at the unknowns
// of the call: that load, DephlegmatorLoad, closes the
// column's heat balance, so the heat balances of the stages below it and the
// dephlegmator's own heat balance with that load add up to zero for any
// unknowns. Its own balance then carries no information, and its place in
// the residuals holds -V(T + 1) hV(T + 1) / HeatScale: the heat the vapour
// leaving the column would carry, which vanishes with that vapour.

TEST_F(ColumnResiduals, TheDephlegmatorCondensesAllItReceivesAndRemovesTheSurplus) {
  struct Case {
    char heating;
  };
  for (const Case c : {Case{'d'}, Case{'L'}}) {
    SCOPED_TRACE(std::string("heating ") + c.heating);
    SetUpColumn({kEthanol, kWater}, 2, c.heating);
    caseData.SteamFlow = 0.1L;
    caseData.SteamHeat = 270;
    caseData.CondensateHeat = 40;
    if (c.heating == 'L') {
      caseData.VapourFeed[0] = 0.1L;
      caseData.VapourFeedComposition[2][0] = 1;
      caseData.VapourFeedHeat[0] = 270;
      caseData.FeedComposition[2][0] = 1;
    }
    caseData.FeedFlow[1] = 0.3L;
    caseData.FeedComposition[1][1] = 0.2L;
    caseData.FeedComposition[2][1] = 0.8L;
    caseData.FeedFlow[3] = 0.05L;
    caseData.FeedComposition[1][3] = 0.9L;
    caseData.FeedComposition[2][3] = 0.1L;
    caseData.TotalFeed = 0.35L;
    caseData.DrawFlow[2] = 0.04L;
    caseData.DrawFlow[3] = 0.06L;
    Trays().DephlegmatorLoad = 500;  // a stale load, never read
    // Far from any solution, with vapour leaving the top.
    const long double unknowns[] = {0.1L, 0.3L, 0.2L, 0.3L, 0.6L, 0.5L, 0.5L, 0.9L, 0.4L, 0.7L, 0.2L, 0.1L};
    Vector u;
    for (int k = 1; k <= 12; ++k) u[k] = unknowns[k - 1];

    const Vector f = Residuals(u);
    const int top = TopStage();
    const long double load = Trays().HeatBalanceSum;
    EXPECT_EQ(Trays().DephlegmatorLoad, load);
    const auto& L = Trays().LiquidFlow;
    const auto& V = Trays().VapourFlow;
    const std::vector<StageHeat> h = StageHeatsOfTrayState();
    EXPECT_GT(V[top], 0.0L);
    ExpectRelativelyNear(f[Block(top) + 3], -V[top] * h[top].hV / Trays().HeatScale, 1e-16L, "dephlegmator");

    long double sum = 0, largest = 0;
    for (int j = 0; j < top; ++j) {
      sum += Unscaled(f, j, 3);
      largest = fmaxl(largest, fabsl(Unscaled(f, j, 3)));
    }
    EXPECT_GT(largest, 10.0L);  // the stages themselves are far from balance
    // The dephlegmator's balance: vapour from the top tray in, reflux and
    // vapour out, its feed and draw, and the load removed.
    const long double own = V[top - 1] * h[top - 1].hV - L[top] * h[top].hL - V[top] * h[top].hV +
                            caseData.FeedFlow[top] * h[top].hF - caseData.DrawFlow[top] * h[top].hL - load;
    EXPECT_NEAR(static_cast<double>(sum + own), 0.0, static_cast<double>(largest * 1e-15L));
  }
}

// ---------------------------------------------------------------------------
// With every flow unknown zero the residuals are the external terms alone:
// feeds, draws, vapour feed and heats, exactly where each enters.

TEST_F(ColumnResiduals, ExternalTermsEnterTheBalancesOfTheirStages) {
  struct Case {
    const char* name;
    char heating;
    bool dead;
  };
  const Case cases[] = {
      {"dead steam 'd'", 'd', true},
      {"dead steam 'D'", 'D', true},
      {"live steam 'L'", 'L', false},
      {"live steam '1'", '1', false},
      {"an unknown heating answer counts as live steam", 'x', false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpColumn({kEthanol, kWater}, 2, c.heating);
    const int top = TopStage();
    caseData.SteamFlow = 0.1L;
    caseData.SteamHeat = 3000;
    caseData.CondensateHeat = 500;
    if (!c.dead) {
      caseData.VapourFeed[0] = 0.1L;
      caseData.VapourFeedComposition[2][0] = 1;
      caseData.VapourFeedHeat[0] = 280;
      caseData.FeedComposition[2][0] = 1;  // the condensed steam
    }
    caseData.FeedFlow[1] = 0.4L;
    caseData.FeedComposition[1][1] = 0.3L;
    caseData.FeedComposition[2][1] = 0.7L;
    caseData.TotalFeed = 0.4L;
    caseData.VapourDraw[1] = 0.01L;
    caseData.VapourFeedHeat[2] = 40;
    caseData.DrawFlow[2] = 0.03L;
    caseData.DrawFlow[top] = 0.05L;
    const long double qd = c.dead ? 2500.0L : 0.0L;

    // The feed of tray 1 differs from its liquid, so that hF(1) and hL(1) differ.
    const long double liquid[] = {0.1L, 0.45L, 0.5L, 0.8L};
    Vector u;
    for (int j = 0; j <= top; ++j) u[Block(j) + 1] = liquid[j];  // flows stay zero

    const Vector f = Residuals(u);
    const long double flowScale = Trays().FlowScale, heatScale = Trays().HeatScale;
    const long double heatBalance = Trays().HeatBalanceSum;
    const std::vector<StageHeat> h = StageHeatsOfTrayState();
    const auto& x = Trays().LiquidFraction;

    long double expectedHeatScale = qd, expectedBalance = qd;
    for (int j = 0; j <= top; ++j) {
      expectedHeatScale += caseData.VapourFeedHeat[j] + caseData.FeedFlow[j] * h[j].hF;
      expectedBalance += caseData.FeedFlow[j] * h[j].hF + caseData.VapourFeedHeat[j] - caseData.DrawFlow[j] * h[j].hL;
    }
    ExpectRelativelyNear(heatScale, expectedHeatScale, 1e-15L, "HeatScale");
    ExpectRelativelyNear(heatBalance, expectedBalance, 1e-15L, "HeatBalanceSum");
    EXPECT_EQ(Trays().DephlegmatorLoad, heatBalance);
    const long double boilUp = c.dead ? qd / (h[0].hV - h[0].hL)
                                      : (caseData.SteamHeat - caseData.SteamFlow * h[0].hF) / (h[0].hV - h[0].hL);
    ExpectRelativelyNear(flowScale, boilUp + caseData.TotalFeed, 1e-15L, "FlowScale");

    for (int j = 0; j <= top; ++j) {
      SCOPED_TRACE("stage " + std::to_string(j));
      const long double component = caseData.VapourFeed[j] * caseData.VapourFeedComposition[1][j] +
                                    caseData.FeedFlow[j] * caseData.FeedComposition[1][j] -
                                    caseData.DrawFlow[j] * x[1][j];
      const long double total =
          caseData.VapourFeed[j] + caseData.FeedFlow[j] - caseData.VapourDraw[j] - caseData.DrawFlow[j];
      long double heat = caseData.FeedFlow[j] * h[j].hF + caseData.VapourFeedHeat[j] - caseData.DrawFlow[j] * h[j].hL;
      if (j == 0) heat += qd;  // the coil of the cube
      if (j == top) heat = 0;  // no vapour leaves the column: its heat position holds -V hV
      ExpectRelativelyNear(f[Block(j) + 1], component / flowScale, 1e-15L, "component balance");
      ExpectRelativelyNear(f[Block(j) + 2], total / flowScale, 1e-15L, "total balance");
      ExpectRelativelyNear(f[Block(j) + 3], heat / heatScale, 1e-15L, "heat balance");
    }
  }
}

TEST_F(ColumnResiduals, LeavesThePositionsAboveTheSystemUntouched) {
  constexpr long double kMark = 12345.678L;
  SetUpColumn({kEthanol, kWater}, 2, 'd');
  caseData.SteamHeat = 1000;
  Vector u;
  for (int j = 0; j <= TopStage(); ++j) {
    u[Block(j) + 1] = 0.2L * (j + 1);
    u[Block(j) + 2] = 0.5L;
    u[Block(j) + 3] = 0.4L;
  }
  Vector f;
  for (long double& v : f) v = kMark;
  Model().Residuals(u, f);
  ASSERT_EQ(UnknownCount(), 12);
  for (int k = 1; k <= 12; ++k) EXPECT_NE(f[k], kMark) << k;
  for (int k = 13; k <= kMaxUnknowns; ++k) EXPECT_EQ(f[k], kMark) << k;
}

// ---------------------------------------------------------------------------
// Stops instead of divisions by zero.

TEST_F(ColumnResiduals, ACubeWithoutLatentHeatStopsTheRun) {
  struct Case {
    std::uint8_t language;
    const char* message;
    const char* hint;  // on standard error
  };
  const Case cases[] = {{1, "There is no latent heat in the cube of a column\n",
                         "rectify: try the other initial profile or another heating-steam pressure\n"},
                        {2, "В кубе колонны нет теплоты парообразования\n",
                         "rectify: попробуйте другое начальное приближение или другое давление греющего пара\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    SetUpColumn({kWater}, 1, 'd');
    SetInterfaceLanguage(c.language);
    caseData.SteamHeat = 1000;
    // Water whose vapour carries no more heat than its liquid.
    mixture.VapourEnthalpy[1] = mixture.LiquidEnthalpy[1];
    Vector u;
    u[2] = 0.5L;
    ConsoleCapture console;
    ErrorCapture error;
    EXPECT_EQ(StatusOf([&] { Residuals(u); }), kOrderlyStop);
    EXPECT_EQ(console.text(), c.message);  // found in the cube, before any row is shown
    EXPECT_EQ(error.text(), c.hint);
  }
}

// The scales are tested after every stage is balanced (the observer has
// seen them all), before the evaluation is done.
TEST_F(ColumnResiduals, AColumnWithoutHeatInputOrFlowScaleStopsAfterItsStages) {
  struct Case {
    const char* name;
    std::uint8_t language;
    long double topHeat;  // vapour-feed heat of the dephlegmator: the only heat input
    std::string output;
  };
  const Case cases[] = {
      // Both scales are zero: the heat input is tested first.
      {"no heat", 1, 0, "The heat input of a column is zero\n"},
      {"no heat, Russian", 2, 0, "Подвод тепла в колонну равен нулю\n"},
      {"no flow scale", 1, 10, "The flow scale of a column is zero\n"},
      {"no flow scale, Russian", 2, 10, "Масштаб расходов колонны равен нулю\n"},
  };
  const std::string hints[] = {"rectify: give the column heating steam or a feed with a flow above 0\n",
                               "rectify: задайте колонне греющий пар или питание с расходом больше 0\n"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Live steam without steam, feed or vapour feed: no boil-up and no feed.
    SetUpColumn({kWater}, 0, 'L');
    SetInterfaceLanguage(c.language);
    caseData.VapourFeedHeat[1] = c.topHeat;
    Vector u, f;
    ConsoleCapture console;
    RecordingObserver observer;
    {
      ErrorCapture error;
      EXPECT_EQ(StatusOf([&] { Model().Residuals(u, f, &observer); }), kOrderlyStop);
      EXPECT_EQ(error.text(), hints[c.language - 1]);
    }
    EXPECT_EQ(console.text(), c.output);
    EXPECT_EQ(observer.calls, (std::vector<std::string>{"starts 2", "stage 0", "stage 1", "balanced"}));
    // Not an evaluation error: a trial does not reject it.
    EXPECT_EQ(StatusOf([&] { Model().TryResiduals(u, f, &observer); }), kOrderlyStop);
  }
}

// The boil-up of the cube, shared with the initial profile.
TEST_F(CubeBoilUpTest, IsTheSteamHeatOverTheLatentHeatOfTheCube) {
  struct Case {
    char heating;
    long double expected;
  };
  // hL = 400, hF = 100, hV = 2650: latent heat 2250.
  const Case cases[] = {
      {'d', (3000.0L - 500) / 2250},        // the coil gives up SteamHeat - CondensateHeat
      {'D', (3000.0L - 500) / 2250},
      {'L', (3000.0L - 0.1L * 100) / 2250},  // live steam condenses to liquid at the cube temperature
      {'1', (3000.0L - 0.1L * 100) / 2250},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heating);
    SetInterfaceLanguage(1);
    caseData = ColumnInputs{};
    caseData.Heating = HeatingAnswerOf(c.heating).steam;
    caseData.SteamFlow = 0.1L;
    caseData.SteamHeat = 3000;
    caseData.CondensateHeat = 500;
    EXPECT_EQ(CubeBoilUp(caseData, 400, 100, 2650), c.expected);
  }
  ConsoleCapture console;
  EXPECT_EQ(StatusOf([&] { CubeBoilUp(caseData, 400, 100, 400); }), kOrderlyStop);
  EXPECT_EQ(console.text(), "There is no latent heat in the cube of a column\n");
}

}  // namespace
}  // namespace rectify
