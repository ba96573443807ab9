// The starting point of the solvers for a typed case: the live steam of the
// cube, the liquid fractions of every stage, vapour flows from the boil-up of
// the cube and the material balances of the trays, liquid flows from the top
// down, and the solver settings.

#include "column/initial_profile.h"

#include <cstdint>

#include "column/column_residuals.h"
#include "column/stage_enthalpies.h"
#include "column/texts.h"
#include "column/tray_state.h"
#include "case/case_data.h"
#include "platform/program_error.h"
#include "platform/text.h"

namespace rectify {
namespace {

// Level of the residual measure at which the global search stops, by units,
// method and size of the column (fewer than 10 trays, or 10 and more).
struct ToleranceRow {
  bool mass;
  char method;
  long double fewTrays;
  long double manyTrays;
};
constexpr ToleranceRow kGlobalTolerance[] = {
    {true, 'W', 6e-06L, 1.55e-06L},  {true, 'N', 2e-05L, 1.19e-06L}, {true, 'Q', 4e-05L, 2.2e-06L},
    {true, 'F', 2e-06L, 2e-06L},     {false, 'W', 1e-05L, 1.5e-06L}, {false, 'N', 1e-05L, 1e-07L},
    {false, 'Q', 4e-06L, 4e-06L},    {false, 'F', 2e-05L, 2.2e-06L},
};

// Start of the block of stage j in Unknowns.
int BlockStart(int j) { return (CaseData.ComponentCount + 1) * j; }

// The stage of the largest feed; of equal feeds the earlier one typed. With
// no feed at all, FeedTray[1] is still 0: the cube.
int LargestFeedStage() {
  const CaseRecord& c = CaseData;
  int m = 1;
  long double largestFlow = c.FeedFlow[c.FeedTray[1]];
  for (int k = 1; k <= c.FeedCount; ++k) {
    if (c.FeedFlow[c.FeedTray[k]] > largestFlow) {
      largestFlow = c.FeedFlow[c.FeedTray[k]];
      m = k;
    }
  }
  return c.FeedTray[m];
}

// The liquid fractions, the bubble point and the vapour flow V(j) of every
// stage, in ascending order: the vapour of a stage is built from that of the
// stage below inside StageEnthalpies.
void StartStages(bool equalFractions, int s, StageArray<long double>& v, Vector& unknowns) {
  CaseRecord& c = CaseData;
  TrayStateRecord& tray = TrayState;
  const int n = c.ComponentCount;
  const int t = c.TrayCount;
  for (int j = 0; j <= t + 1; ++j) {
    for (int i = 1; i <= n; ++i) {
      const long double x = equalFractions ? 1.0L / n : c.FeedComposition[i][s];
      tray.LiquidFraction[i][j] = x;
      if (i <= n - 1) unknowns[BlockStart(j) + i] = x;
    }
    long double hL = 0, hF = 0, hV = 0;
    StageEnthalpies(static_cast<std::uint16_t>(j), hL, hF, hV);
    if (j == 0) {
      // The boil-up of the cube (it stops the run when the cube has no
      // latent heat).
      v[j] = CubeBoilUp(hL, hF, hV);
    } else if (j == t + 1) {
      v[j] = 0;
    } else {
      v[j] = v[j - 1] + c.VapourFeed[j] - c.VapourDraw[j];
    }
    tray.VapourFlow[j] = v[j];
    unknowns[BlockStart(j) + n + 1] = v[j] / tray.FlowScale;
  }
}

// Liquid from the top down: the reflux is the vapour of the top tray less
// the distillate; each tray passes down what it receives less what leaves it
// upwards or as a draw. The cube estimate leaves out feeds and draws of
// stage 0.
void StartLiquidFlows(const StageArray<long double>& v, Vector& unknowns) {
  const CaseRecord& c = CaseData;
  const int n = c.ComponentCount;
  const int t = c.TrayCount;
  StageArray<long double> l;
  l[t + 1] = v[t] - c.DrawFlow[t + 1];
  for (int j = t; j >= 1; --j) l[j] = l[j + 1] + v[j - 1] - v[j] + c.FeedFlow[j] - c.DrawFlow[j];
  l[0] = l[1] - v[0] - c.VapourFeed[0];
  for (int j = 0; j <= t + 1; ++j) unknowns[BlockStart(j) + n] = l[j] / TrayState.FlowScale;
}

}  // namespace

void SetCubeVapourFeed() {
  CaseRecord& c = CaseData;
  if (IsDeadSteam(c.HeatingMode)) {
    c.VapourFeed[0] = 0;
    c.VapourFeedHeat[0] = 0;
  } else {
    c.VapourFeed[0] = c.SteamFlow;
    c.VapourFeedHeat[0] = c.SteamHeat;
  }
}

long double InitialGlobalTolerance(std::uint8_t units, char method, int trayCount) {
  for (const ToleranceRow& row : kGlobalTolerance) {
    if (row.mass == (units == 1) && row.method == method) return trayCount < 10 ? row.fewTrays : row.manyTrays;
  }
  return CaseData.GlobalTolerance;
}

Vector InitialProfileUnknowns(bool equalFractions, long double flowScale) {
  // The flows are stored divided by the flow scale (steam plus feeds); with
  // neither there is nothing to scale by.
  TrayState.FlowScale = flowScale;
  if (TrayState.FlowScale == 0) throw ProgramError(std::string(Pick(column_texts::kZeroFlowScale)));
  Vector unknowns;
  StageArray<long double> v;
  StartStages(equalFractions, LargestFeedStage(), v, unknowns);
  StartLiquidFlows(v, unknowns);
  return unknowns;
}

}  // namespace rectify
