// The starting point of the solvers: the live steam of the cube, the liquid
// fractions of every stage, vapour flows from the boil-up of the cube and the
// material balances of the trays, liquid flows from the top down; and the
// target of the global search of a typed case.

#include "column/initial_profile.h"

#include "column/column_errors.h"

namespace rectify {

int LargestFeedStage(const CaseData& c) {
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

namespace {

// The liquid fractions, the bubble point and the vapour flow V(j) of every
// stage, in ascending order: the vapour of a stage is built from that of the
// stage below inside StageEnthalpies.
void StartStages(ColumnModel& model, bool equalFractions, int s, StageArray<long double>& v, Vector& unknowns) {
  const ColumnInputs& c = model.inputs();
  TrayStateRecord& tray = model.Trays();
  const int n = model.ComponentCount();
  const int t = c.TrayCount;
  for (int j = 0; j <= t + 1; ++j) {
    const int b = (n + 1) * j;
    for (int i = 1; i <= n; ++i) {
      const long double x = equalFractions ? 1.0L / n : c.FeedComposition[i][s];
      tray.LiquidFraction[i][j] = x;
      if (i <= n - 1) unknowns[b + i] = x;
    }
    long double hL = 0, hF = 0, hV = 0;
    model.StageEnthalpies(j, hL, hF, hV);
    if (j == 0) {
      // The boil-up of the cube (a cube without latent heat fails here). The
      // profile takes the condensate of live steam at the enthalpy of the
      // cube's feed as typed (none without a feed there), as it always has:
      // the column it starts is the same either way.
      v[j] = CubeBoilUp(c, hL, hF, hV);
    } else if (j == t + 1) {
      v[j] = 0;
    } else {
      v[j] = v[j - 1] + c.VapourFeed[j] - c.VapourDraw[j];
    }
    tray.VapourFlow[j] = v[j];
    unknowns[b + n + 1] = v[j] / tray.FlowScale;
  }
}

// Liquid from the top down: the reflux is the vapour of the top tray less
// the distillate; each tray passes down what it receives less what leaves it
// upwards or as a draw. The cube estimate leaves out feeds and draws of
// stage 0.
void StartLiquidFlows(const ColumnModel& model, const StageArray<long double>& v, Vector& unknowns) {
  const ColumnInputs& c = model.inputs();
  const int n = model.ComponentCount();
  const int t = c.TrayCount;
  StageArray<long double> l;
  l[t + 1] = v[t] - c.DrawFlow[t + 1];
  for (int j = t; j >= 1; --j) l[j] = l[j + 1] + v[j - 1] - v[j] + c.FeedFlow[j] - c.DrawFlow[j];
  l[0] = l[1] - v[0] - c.VapourFeed[0];
  for (int j = 0; j <= t + 1; ++j) unknowns[(n + 1) * j + n] = l[j] / model.Trays().FlowScale;
}

}  // namespace

long double InitialGlobalTolerance(UnitBasis units, const ActivityModelEntry& model, int trayCount) {
  const GlobalTolerances& row = model.globalTolerances;
  const bool few = trayCount < 10;
  if (units == UnitBasis::Mass) return few ? row.massFewTrays : row.massManyTrays;
  return few ? row.molarFewTrays : row.molarManyTrays;
}

Vector InitialProfileUnknowns(ColumnModel& model, bool equalFractions, int feedStage, long double flowScale) {
  // The flows are stored divided by the flow scale (steam plus feeds); with
  // neither there is nothing to scale by.
  model.Trays().FlowScale = flowScale;
  if (flowScale == 0) throw ColumnError(ErrorKind::ZeroFlowScale);
  Vector unknowns;
  StageArray<long double> v;
  StartStages(model, equalFractions, feedStage, v, unknowns);
  StartLiquidFlows(model, v, unknowns);
  return unknowns;
}

}  // namespace rectify
