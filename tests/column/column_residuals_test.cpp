#include "column/column_residuals.h"

#include <gtest/gtest.h>

#include <sstream>

#include <cmath>
#include <string>
#include <vector>

#include "column/stage_enthalpies.h"
#include "column/tray_state.h"
#include "column_case.h"
#include "case/case_data.h"
#include "platform/text.h"
#include "support/test_support.h"

namespace rectify {
namespace {

using namespace column_testing;
using rectify::testing::ConsoleCapture;
using rectify::testing::StatusOf;

struct StageHeat {
  long double hL = 0, hF = 0, hV = 0;
};

// The stage enthalpies of the tray state the last evaluation left, stage by
// stage from the cube upwards as the vapour compositions require.
std::vector<StageHeat> StageHeatsOfTrayState() {
  std::vector<StageHeat> h(static_cast<std::size_t>(TopStage() + 1));
  for (int j = 0; j <= TopStage(); ++j) {
    StageEnthalpies(static_cast<std::uint16_t>(j), h[j].hL, h[j].hF, h[j].hV);
  }
  return h;
}

Vector Residuals(const Vector& u) {
  Vector f;
  ColumnResiduals(u, f);
  return f;
}

// A residual before scaling: material rows by FlowScale, the heat row by HeatScale.
long double Unscaled(const Vector& f, int j, int p) {
  const long double scale = p <= ComponentCount() ? TrayState.FlowScale : TrayState.HeatScale;
  return f[Block(j) + p] * scale;
}

void ExpectAllResidualsVanish(const Vector& f, long double tolerance) {
  for (int k = 1; k <= UnknownCount(); ++k) {
    EXPECT_LE(fabsl(f[k]), tolerance) << "position " << k << " value " << static_cast<double>(f[k]);
  }
}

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

TEST(ColumnResiduals, WaterColumnBuiltInBalanceHasZeroResidualsInBothPhases) {
  constexpr long double kFeed = 0.5L, kDistillate = 0.2L, kSteam = 0.1L, kSteamEnthalpy = 2700;
  constexpr long double kCondensateHeat = 50;
  for (const HeatingCase& heating : kHeatingCases) {
    for (std::uint8_t phase : {0, 1}) {
      SCOPED_TRACE(std::string("heating ") + heating.mode + ", phase " + std::to_string(phase));
      SetUpColumn({kWater}, 3, heating.mode);
      const int top = TopStage();

      // Enthalpies of boiling water, the same on every stage.
      TrayState.LiquidFraction[1][0] = 1;
      CaseData.FeedComposition[1][0] = 1;  // with live steam: the condensed steam
      long double hL = 0, hF = 0, hV = 0;
      StageEnthalpies(0, hL, hF, hV);
      ASSERT_EQ(hF, hL);

      long double boilUp = 0;
      if (heating.dead) {
        boilUp = 0.3L;
        CaseData.CondensateHeat = kCondensateHeat;
        CaseData.SteamHeat = boilUp * (hV - hL) + kCondensateHeat;
        CaseData.SteamFlow = 1;  // the coil's steam flow plays no part in the balances
      } else {
        CaseData.SteamFlow = kSteam;
        CaseData.SteamHeat = kSteam * kSteamEnthalpy;
        CaseData.CondensateHeat = kCondensateHeat;  // ignored with live steam
        CaseData.VapourFeed[0] = kSteam;
        CaseData.VapourFeedComposition[1][0] = 1;
        CaseData.VapourFeedHeat[0] = CaseData.SteamHeat;
        // The steam condenses to boiling water and boils up what it gives off.
        boilUp = kSteam * (kSteamEnthalpy - hL) / (hV - hL);
      }
      CaseData.FeedFlow[2] = kFeed;
      CaseData.FeedComposition[1][2] = 1;
      CaseData.TotalFeed = kFeed;
      CaseData.DrawFlow[top] = kDistillate;

      StageArray<long double> L, V;
      for (int j = 0; j < top; ++j) V[j] = boilUp;
      L[top] = boilUp - kDistillate;  // reflux
      L[3] = L[top];
      L[2] = L[3] + kFeed;
      L[1] = L[2];
      L[0] = L[1] + CaseData.VapourFeed[0] - boilUp;  // bottom product

      const long double flowScale = boilUp + kFeed;
      Vector u;
      for (int j = 0; j <= top; ++j) {
        u[Block(j) + 1] = L[j] / flowScale;
        u[Block(j) + 2] = V[j] / flowScale;
      }
      // The dephlegmator condenses the boil-up.
      const long double load = boilUp * (hV - hL);
      CaseData.NewtonPhase = phase;
      TrayState.DephlegmatorLoad = load;

      ConsoleCapture console;
      const Vector f = Residuals(u);
      ExpectAllResidualsVanish(f, 1e-14L);
      ExpectRelativelyNear(TrayState.FlowScale, flowScale, 1e-15L, "FlowScale");
      const long double heatIn = heating.dead ? CaseData.SteamHeat - kCondensateHeat : CaseData.SteamHeat;
      ExpectRelativelyNear(TrayState.HeatScale, heatIn + kFeed * hL, 1e-15L, "HeatScale");
      ExpectRelativelyNear(TrayState.HeatBalanceSum, load, 1e-14L, "HeatBalanceSum");
      for (int j = 0; j <= top; ++j) {
        ExpectRelativelyNear(TrayState.LiquidFlow[j], L[j], 1e-15L, "L(" + std::to_string(j) + ")");
        ExpectRelativelyNear(TrayState.VapourFlow[j], V[j], 1e-15L, "V(" + std::to_string(j) + ")");
        EXPECT_EQ(TrayState.LiquidFraction[1][j], 1.0L);  // the summation equation with N = 1
      }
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

struct BalancedColumn {
  Vector u;
  StageArray<long double> hL, hV;  // stage enthalpies of the built state
  long double flowScale = 0;
};

BalancedColumn BuildBalancedEthanolWaterColumn() {
  constexpr long double kSteam = 0.1L, kDistillate = 0.02L;
  const long double x1[] = {0.02L, 0.08L, 0.25L, 0.55L, 0.75L};
  const long double V[] = {0.30L, 0.32L, 0.33L, 0.35L, 0.0L};
  const long double L[] = {0.35L, 0.52L, 0.50L, 0.46L, 0.30L};

  SetUpColumn({kEthanol, kWater}, 3, 'L');
  const int top = TopStage();
  CaseData.TrayEfficiency = 0.7L;
  CaseData.SteamFlow = kSteam;
  CaseData.SteamHeat = kSteam * 2700;
  CaseData.VapourFeed[0] = kSteam;
  CaseData.VapourFeedComposition[2][0] = 1;
  CaseData.VapourFeedHeat[0] = CaseData.SteamHeat;
  CaseData.DrawFlow[top] = kDistillate;

  BalancedColumn column;
  Vector& u = column.u;
  for (int j = 0; j <= top; ++j) {
    u[Block(j) + 1] = x1[j];
    u[Block(j) + 2] = 1;
    u[Block(j) + 3] = 1;
  }
  Residuals(u);  // the temperatures and vapours of these liquids

  const auto& x = TrayState.LiquidFraction;
  const auto& y = TrayState.VapourFraction;
  StageArray<long double> hl1, hl2;
  for (int j = 0; j <= top; ++j) {
    const long double t = Celsius(TrayState.TrayTemperature[j]);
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
    const long double draw = CaseData.DrawFlow[j];

    const long double feed = -(vBelow + lAbove - V[j] - L[j] + CaseData.VapourFeed[j] - draw);
    EXPECT_GT(fabsl(feed), 0.01L) << "stage " << j;
    const long double component = vBelow * yBelow + lAbove * xAbove - V[j] * y[1][j] - L[j] * x[1][j] +
                                  CaseData.VapourFeed[j] * CaseData.VapourFeedComposition[1][j] - draw * x[1][j];
    const long double z1 = -component / feed;
    CaseData.FeedFlow[j] = feed;
    CaseData.FeedComposition[1][j] = z1;
    CaseData.FeedComposition[2][j] = 1 - z1;
    totalFeed += feed;
    const long double hF = z1 * hl1[j] + (1 - z1) * hl2[j];
    if (!dephlegmator) {
      CaseData.VapourFeedHeat[j] =
          -(vBelow * hBelow + lAbove * hAbove - V[j] * column.hV[j] - L[j] * column.hL[j] + feed * hF - draw * column.hL[j]);
    }
    if (cube) CaseData.SteamHeat = CaseData.VapourFeedHeat[0];
  }
  CaseData.TotalFeed = totalFeed;

  const long double hF0 = CaseData.FeedComposition[1][0] * hl1[0] + CaseData.FeedComposition[2][0] * hl2[0];
  column.flowScale = (CaseData.SteamHeat - kSteam * hF0) / (column.hV[0] - column.hL[0]) + totalFeed;
  for (int j = 0; j <= top; ++j) {
    u[Block(j) + 2] = L[j] / column.flowScale;
    u[Block(j) + 3] = V[j] / column.flowScale;
  }
  return column;
}

TEST(ColumnResiduals, EthanolWaterColumnBuiltInBalanceHasZeroResidualsInBothPhases) {
  const BalancedColumn column = BuildBalancedEthanolWaterColumn();
  const Vector global = Residuals(column.u);
  ExpectAllResidualsVanish(global, 1e-13L);
  ExpectRelativelyNear(TrayState.FlowScale, column.flowScale, 1e-15L, "FlowScale");

  // The Newton phase has the same equations; only the table is drawn.
  TrayState.DephlegmatorLoad = 0;
  CaseData.NewtonPhase = 1;
  ConsoleCapture console;
  ExpectAllResidualsVanish(Residuals(column.u), 1e-13L);
}

// Moving one flow unknown changes the balances of exactly the two stages the
// stream connects, by the flow change over FlowScale and its heat over
// HeatScale, in either phase. The dephlegmator's load follows the column's
// heat balance, so a product stream moves no other stage's heat residual.
TEST(ColumnResiduals, AFlowUnknownMovesTheBalancesOfTheStagesItConnects) {
  constexpr long double kStep = 1e-3L;
  const BalancedColumn column = BuildBalancedEthanolWaterColumn();
  const Vector base = Residuals(column.u);
  const long double loadOfBalance = TrayState.HeatBalanceSum;
  const auto& x = TrayState.LiquidFraction;
  const auto& y = TrayState.VapourFraction;
  const int top = TopStage();

  struct Change {
    int position;
    long double delta;  // of the scaled residual
  };
  struct Case {
    const char* name;
    std::uint8_t phase;
    int position;  // of the unknown moved by kStep
    std::vector<Change> expected;
  };
  const long double fs = column.flowScale;
  const long double hs = TrayState.HeatScale;
  const Case cases[] = {
      {"liquid leaving tray 2", 1, Block(2) + 2,
       {{Block(2) + 1, -kStep * x[1][2]},
        {Block(2) + 2, -kStep},
        {Block(2) + 3, -kStep * fs * column.hL[2] / hs},
        {Block(1) + 1, kStep * x[1][2]},
        {Block(1) + 2, kStep},
        {Block(1) + 3, kStep * fs * column.hL[2] / hs}}},
      {"vapour leaving tray 1", 1, Block(1) + 3,
       {{Block(1) + 1, -kStep * y[1][1]},
        {Block(1) + 2, -kStep},
        {Block(1) + 3, -kStep * fs * column.hV[1] / hs},
        {Block(2) + 1, kStep * y[1][1]},
        {Block(2) + 2, kStep},
        {Block(2) + 3, kStep * fs * column.hV[1] / hs}}},
      {"bottom product, Newton phase", 1, Block(0) + 2,
       {{Block(0) + 1, -kStep * x[1][0]}, {Block(0) + 2, -kStep}, {Block(0) + 3, -kStep * fs * column.hL[0] / hs}}},
      {"bottom product, global phase", 0, Block(0) + 2,
       {{Block(0) + 1, -kStep * x[1][0]}, {Block(0) + 2, -kStep}, {Block(0) + 3, -kStep * fs * column.hL[0] / hs}}},
      {"vapour leaving the column, global phase", 0, Block(top) + 3,
       {{Block(top) + 1, -kStep * y[1][top]},
        {Block(top) + 2, -kStep},
        {Block(top) + 3, -kStep * fs * column.hV[top] / hs}}},  // the heat it would carry out
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaseData.NewtonPhase = c.phase;
    TrayState.DephlegmatorLoad = -loadOfBalance;  // not read: the load follows the balance
    Vector u = column.u;
    u[c.position] += kStep;
    ConsoleCapture console;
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

TEST(ColumnResiduals, EvaluatesTheStagesFromTheCubeUpwards) {
  const long double liquid[] = {0.03L, 0.1L, 0.3L, 0.6L, 0.8L};
  for (long double efficiency : {1.0L, 0.6L}) {
    SCOPED_TRACE(static_cast<double>(efficiency));
    SetUpColumn({kEthanol, kWater}, 3, 'd');
    CaseData.SteamHeat = 1000;
    CaseData.TrayEfficiency = efficiency;
    // Stale vapours of an earlier call that must not be used.
    for (int j = 0; j <= TopStage(); ++j) {
      TrayState.VapourFraction[1][j] = 0.5L;
      TrayState.VapourFraction[2][j] = 0.5L;
    }
    Vector u;
    for (int j = 0; j <= TopStage(); ++j) {
      u[Block(j) + 1] = liquid[j];
      u[Block(j) + 2] = 0.3L;
      u[Block(j) + 3] = 0.3L;
    }
    Residuals(u);
    const auto y = TrayState.VapourFraction;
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
// of the call, in both phases: that load, DephlegmatorLoad, closes the
// column's heat balance, so the heat balances of the stages below it and the
// dephlegmator's own heat balance with that load add up to zero for any
// unknowns. Its own balance then carries no information, and its place in
// the residuals holds -V(T + 1) hV(T + 1) / HeatScale: the heat the vapour
// leaving the column would carry, which vanishes with that vapour.

TEST(ColumnResiduals, TheDephlegmatorCondensesAllItReceivesAndRemovesTheSurplus) {
  struct Case {
    char heating;
    std::uint8_t phase;
  };
  for (const Case c : {Case{'d', 0}, Case{'L', 0}, Case{'d', 1}, Case{'L', 1}}) {
    SCOPED_TRACE(std::string("heating ") + c.heating + ", phase " + std::to_string(c.phase));
    SetUpColumn({kEthanol, kWater}, 2, c.heating);
    CaseData.SteamFlow = 0.1L;
    CaseData.SteamHeat = 270;
    CaseData.CondensateHeat = 40;
    if (c.heating == 'L') {
      CaseData.VapourFeed[0] = 0.1L;
      CaseData.VapourFeedComposition[2][0] = 1;
      CaseData.VapourFeedHeat[0] = 270;
      CaseData.FeedComposition[2][0] = 1;
    }
    CaseData.FeedFlow[1] = 0.3L;
    CaseData.FeedComposition[1][1] = 0.2L;
    CaseData.FeedComposition[2][1] = 0.8L;
    CaseData.FeedFlow[3] = 0.05L;
    CaseData.FeedComposition[1][3] = 0.9L;
    CaseData.FeedComposition[2][3] = 0.1L;
    CaseData.TotalFeed = 0.35L;
    CaseData.DrawFlow[2] = 0.04L;
    CaseData.DrawFlow[3] = 0.06L;
    CaseData.NewtonPhase = c.phase;
    TrayState.DephlegmatorLoad = 500;  // a stale load, never read
    // Far from any solution, with vapour leaving the top.
    const long double unknowns[] = {0.1L, 0.3L, 0.2L, 0.3L, 0.6L, 0.5L, 0.5L, 0.9L, 0.4L, 0.7L, 0.2L, 0.1L};
    Vector u;
    for (int k = 1; k <= 12; ++k) u[k] = unknowns[k - 1];

    ConsoleCapture console;
    const Vector f = Residuals(u);
    const int top = TopStage();
    const long double load = TrayState.HeatBalanceSum;
    EXPECT_EQ(TrayState.DephlegmatorLoad, load);
    const auto& L = TrayState.LiquidFlow;
    const auto& V = TrayState.VapourFlow;
    const std::vector<StageHeat> h = StageHeatsOfTrayState();
    EXPECT_GT(V[top], 0.0L);
    ExpectRelativelyNear(f[Block(top) + 3], -V[top] * h[top].hV / TrayState.HeatScale, 1e-16L, "dephlegmator");

    long double sum = 0, largest = 0;
    for (int j = 0; j < top; ++j) {
      sum += Unscaled(f, j, 3);
      largest = fmaxl(largest, fabsl(Unscaled(f, j, 3)));
    }
    EXPECT_GT(largest, 10.0L);  // the stages themselves are far from balance
    // The dephlegmator's balance: vapour from the top tray in, reflux and
    // vapour out, its feed and draw, and the load removed.
    const long double own = V[top - 1] * h[top - 1].hV - L[top] * h[top].hL - V[top] * h[top].hV +
                            CaseData.FeedFlow[top] * h[top].hF - CaseData.DrawFlow[top] * h[top].hL - load;
    EXPECT_NEAR(static_cast<double>(sum + own), 0.0, static_cast<double>(largest * 1e-15L));
  }
}

// ---------------------------------------------------------------------------
// With every flow unknown zero the residuals are the external terms alone:
// feeds, draws, vapour feed and heats, exactly where each enters.

TEST(ColumnResiduals, ExternalTermsEnterTheBalancesOfTheirStages) {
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
    CaseData.SteamFlow = 0.1L;
    CaseData.SteamHeat = 3000;
    CaseData.CondensateHeat = 500;
    if (!c.dead) {
      CaseData.VapourFeed[0] = 0.1L;
      CaseData.VapourFeedComposition[2][0] = 1;
      CaseData.VapourFeedHeat[0] = 280;
      CaseData.FeedComposition[2][0] = 1;  // the condensed steam
    }
    CaseData.FeedFlow[1] = 0.4L;
    CaseData.FeedComposition[1][1] = 0.3L;
    CaseData.FeedComposition[2][1] = 0.7L;
    CaseData.TotalFeed = 0.4L;
    CaseData.VapourDraw[1] = 0.01L;
    CaseData.VapourFeedHeat[2] = 40;
    CaseData.DrawFlow[2] = 0.03L;
    CaseData.DrawFlow[top] = 0.05L;
    const long double qd = c.dead ? 2500.0L : 0.0L;

    // The feed of tray 1 differs from its liquid, so that hF(1) and hL(1) differ.
    const long double liquid[] = {0.1L, 0.45L, 0.5L, 0.8L};
    Vector u;
    for (int j = 0; j <= top; ++j) u[Block(j) + 1] = liquid[j];  // flows stay zero

    const Vector f = Residuals(u);
    const long double flowScale = TrayState.FlowScale, heatScale = TrayState.HeatScale;
    const long double heatBalance = TrayState.HeatBalanceSum;
    const std::vector<StageHeat> h = StageHeatsOfTrayState();
    const auto& x = TrayState.LiquidFraction;

    long double expectedHeatScale = qd, expectedBalance = qd;
    for (int j = 0; j <= top; ++j) {
      expectedHeatScale += CaseData.VapourFeedHeat[j] + CaseData.FeedFlow[j] * h[j].hF;
      expectedBalance += CaseData.FeedFlow[j] * h[j].hF + CaseData.VapourFeedHeat[j] - CaseData.DrawFlow[j] * h[j].hL;
    }
    ExpectRelativelyNear(heatScale, expectedHeatScale, 1e-15L, "HeatScale");
    ExpectRelativelyNear(heatBalance, expectedBalance, 1e-15L, "HeatBalanceSum");
    EXPECT_EQ(TrayState.DephlegmatorLoad, heatBalance);
    const long double boilUp = c.dead ? qd / (h[0].hV - h[0].hL)
                                      : (CaseData.SteamHeat - CaseData.SteamFlow * h[0].hF) / (h[0].hV - h[0].hL);
    ExpectRelativelyNear(flowScale, boilUp + CaseData.TotalFeed, 1e-15L, "FlowScale");

    for (int j = 0; j <= top; ++j) {
      SCOPED_TRACE("stage " + std::to_string(j));
      const long double component = CaseData.VapourFeed[j] * CaseData.VapourFeedComposition[1][j] +
                                    CaseData.FeedFlow[j] * CaseData.FeedComposition[1][j] -
                                    CaseData.DrawFlow[j] * x[1][j];
      const long double total =
          CaseData.VapourFeed[j] + CaseData.FeedFlow[j] - CaseData.VapourDraw[j] - CaseData.DrawFlow[j];
      long double heat = CaseData.FeedFlow[j] * h[j].hF + CaseData.VapourFeedHeat[j] - CaseData.DrawFlow[j] * h[j].hL;
      if (j == 0) heat += qd;  // the coil of the cube
      if (j == top) heat = 0;  // no vapour leaves the column: its heat position holds -V hV
      ExpectRelativelyNear(f[Block(j) + 1], component / flowScale, 1e-15L, "component balance");
      ExpectRelativelyNear(f[Block(j) + 2], total / flowScale, 1e-15L, "total balance");
      ExpectRelativelyNear(f[Block(j) + 3], heat / heatScale, 1e-15L, "heat balance");
    }
  }
}

TEST(ColumnResiduals, LeavesThePositionsAboveTheSystemUntouched) {
  constexpr long double kMark = 12345.678L;
  SetUpColumn({kEthanol, kWater}, 2, 'd');
  CaseData.SteamHeat = 1000;
  Vector u;
  for (int j = 0; j <= TopStage(); ++j) {
    u[Block(j) + 1] = 0.2L * (j + 1);
    u[Block(j) + 2] = 0.5L;
    u[Block(j) + 3] = 0.4L;
  }
  Vector f;
  for (long double& v : f) v = kMark;
  ColumnResiduals(u, f);
  ASSERT_EQ(UnknownCount(), 12);
  for (int k = 1; k <= 12; ++k) EXPECT_NE(f[k], kMark) << k;
  for (int k = 13; k <= kMaxUnknowns; ++k) EXPECT_EQ(f[k], kMark) << k;
}

// ---------------------------------------------------------------------------
// The residual table of the Newton phase: per stage its number in 4
// characters and the N + 1 unscaled residuals x:10:6, each row cleared to
// its end (ESC [ K), then the cursor back up over the T + 2 rows. The cases have only external terms, so the values are
// exact.

TEST(ColumnResiduals, NewtonPhaseRedrawsTheUnscaledResidualTableInPlace) {
  struct Case {
    const char* name;
    void (*setUp)();
    std::string table;
  };
  const Case cases[] = {
      {"one component, one tray, dead steam: two values per stage",
       [] {
         SetUpColumn({kWater}, 1, 'd');
         CaseData.SteamHeat = 30;
         CaseData.CondensateHeat = 5;
         TrayState.DephlegmatorLoad = 25;
       },
       "   0  0.000000 25.000000\x1b[K\n"
       "   1  0.000000  0.000000\x1b[K\n"
       "   2  0.000000  0.000000\x1b[K\n"
       "\x1b[3F"},
      {"two components, no tray, live steam",
       [] {
         SetUpColumn({kEthanol, kWater}, 0, 'L');
         CaseData.SteamHeat = 100;
         CaseData.VapourFeed[0] = 0.5L;
         CaseData.VapourFeedComposition[1][0] = 0.25L;
         CaseData.VapourFeedComposition[2][0] = 0.75L;
         CaseData.VapourFeedHeat[0] = 12.5L;
         TrayState.DephlegmatorLoad = 12.5L;
       },
       "   0  0.125000  0.500000 12.500000\x1b[K\n"
       "   1  0.000000  0.000000  0.000000\x1b[K\n"
       "\x1b[2F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.setUp();
    Vector u;
    if (ComponentCount() == 2) {
      u[Block(0) + 1] = 0.3L;
      u[Block(1) + 1] = 0.6L;
    }
    CaseData.NewtonPhase = 1;
    ConsoleCapture console;
    Residuals(u);
    EXPECT_EQ(console.text(), c.table);
    Residuals(u);
    EXPECT_EQ(console.text(), c.table + c.table);  // every call redraws the same rows

    console.clear();
    CaseData.NewtonPhase = 0;
    Residuals(u);
    EXPECT_EQ(console.text(), "");  // the global phase shows no table
  }
}

// On a terminal too short for the table, the rows that fit are drawn with a
// line that counts the rest, and the cursor goes back over what was drawn:
// the redraw stays in place instead of scrolling the screen.
TEST(ColumnResiduals, ATableTallerThanTheScreenShowsTheRowsThatFit) {
  struct Case {
    int screenRows;
    std::uint8_t language;
    std::string table;
    int lines;
  };
  const std::string row = "  0.000000  0.000000\x1b[K\n";
  const std::string cube = "   0  0.000000 25.000000\x1b[K\n";  // the heat of the coil
  const Case cases[] = {
      {5, 1, cube + "   1" + row + "   2" + row + "… 4 more stages\x1b[K\n\x1b[4F", 4},
      {5, 2, cube + "   1" + row + "   2" + row + "… не показано тарелок: 4\x1b[K\n\x1b[4F", 4},
      // Seven rows and the cursor line below them fit eight lines.
      {8, 1, cube + "   1" + row + "   2" + row + "   3" + row + "   4" + row + "   5" + row + "   6" + row +
                 "\x1b[7F",
       7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screenRows);
    SetUpColumn({kWater}, 5, 'd');
    SetInterfaceLanguage(c.language);
    CaseData.SteamHeat = 30;
    CaseData.CondensateHeat = 5;
    CaseData.NewtonPhase = 1;
    Vector u;
    std::ostringstream screen;
    SetConsole(screen, ConsoleEncoding::Utf8, c.screenRows);
    Residuals(u);
    ResetConsole();
    EXPECT_EQ(screen.str(), c.table);
    EXPECT_EQ(ResidualTableLines(), c.lines);
  }
}

// ---------------------------------------------------------------------------
// Stops instead of divisions by zero.

TEST(ColumnResiduals, ACubeWithoutLatentHeatStopsTheRun) {
  struct Case {
    std::uint8_t language;
    const char* message;
  };
  const Case cases[] = {{1, "There is no latent heat in the cube of a column\n"},
                        {2, "В кубе колонны нет теплоты парообразования\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    SetUpColumn({kWater}, 1, 'd');
    SetInterfaceLanguage(c.language);
    CaseData.SteamHeat = 1000;
    // Water whose vapour carries no more heat than its liquid.
    Database.DbVapourEnthalpy[kWater] = Database.DbLiquidEnthalpy[kWater];
    CaseData.NewtonPhase = 1;
    Vector u;
    u[2] = 0.5L;
    ConsoleCapture console;
    EXPECT_EQ(StatusOf([&] { Residuals(u); }), kOrderlyStop);
    EXPECT_EQ(console.text(), c.message);  // found in the cube, before any row is shown
  }
}

TEST(ColumnResiduals, AColumnWithoutHeatInputOrFlowScaleStopsAfterItsRows) {
  struct Case {
    const char* name;
    std::uint8_t language;
    std::uint8_t phase;
    long double topHeat;  // vapour-feed heat of the dephlegmator: the only heat input
    std::string output;
  };
  const std::string noHeatRows = "   0  0.000000  0.000000\x1b[K\n   1  0.000000  0.000000\x1b[K\n";
  const std::string noFlowRows = noHeatRows;  // no vapour leaves the top: its heat position is 0
  const Case cases[] = {
      // Both scales are zero: the heat input is tested first.
      {"no heat, global phase", 1, 0, 0, "The heat input of a column is zero\n"},
      {"no heat, Newton phase", 1, 1, 0, noHeatRows + "The heat input of a column is zero\n"},
      {"no heat, Russian", 2, 1, 0, noHeatRows + "Подвод тепла в колонну равен нулю\n"},
      {"no flow scale, global phase", 1, 0, 10, "The flow scale of a column is zero\n"},
      {"no flow scale, Newton phase", 1, 1, 10, noFlowRows + "The flow scale of a column is zero\n"},
      {"no flow scale, Russian", 2, 1, 10, noFlowRows + "Масштаб расходов колонны равен нулю\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Live steam without steam, feed or vapour feed: no boil-up and no feed.
    SetUpColumn({kWater}, 0, 'L');
    SetInterfaceLanguage(c.language);
    CaseData.VapourFeedHeat[1] = c.topHeat;
    CaseData.NewtonPhase = c.phase;
    Vector u;
    ConsoleCapture console;
    EXPECT_EQ(StatusOf([&] { Residuals(u); }), kOrderlyStop);
    EXPECT_EQ(console.text(), c.output);
  }
}

// The boil-up of the cube, shared with the initial profile.
TEST(CubeBoilUp, IsTheSteamHeatOverTheLatentHeatOfTheCube) {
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
    ResetCaseData();
    SetInterfaceLanguage(1);
    CaseData.HeatingMode = c.heating;
    CaseData.SteamFlow = 0.1L;
    CaseData.SteamHeat = 3000;
    CaseData.CondensateHeat = 500;
    EXPECT_EQ(CubeBoilUp(400, 100, 2650), c.expected);
  }
  ConsoleCapture console;
  EXPECT_EQ(StatusOf([] { CubeBoilUp(400, 100, 400); }), kOrderlyStop);
  EXPECT_EQ(console.text(), "There is no latent heat in the cube of a column\n");
}

}  // namespace
}  // namespace rectify
