// The tray equations of the column: the unknowns unpacked into the tray
// state, the balances of every stage from the cube up, and their scaling.

#include "column/column_model.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "column/column_errors.h"

namespace rectify {

ColumnModel::ColumnModel(const Mixture& mixture, const ColumnInputs& inputs)
    : mixture_(mixture),
      inputs_(inputs),
      enthalpyBasis_(inputs.MassUnits() ? ComponentProperties(mixture) : InMolarBasis(mixture)),
      enthalpies_(enthalpyBasis_),
      equilibrium_(mixture),
      trays_(std::make_unique<TrayStateRecord>()),
      memo_(std::make_unique<BubblePointMemo>()),
      base_(std::make_unique<ColumnsBase>()) {}

void ColumnModel::ForgetBubblePoints() {
  for (StageBubblePointMemo& memo : *memo_) {
    for (BubblePointMemoEntry& entry : memo.Entries) entry.Valid = false;
    memo.Next = 0;
  }
}

// Unpacks the unknowns u into the tray state; the last fraction of a stage
// follows from the summation equation. The cube is evaluated on the way
// (its enthalpies are returned), since its boil-up sets the flow scale of
// every stage.
void ColumnModel::UnpackUnknowns(const Vector& u, long double& hL0, long double& hF0, long double& hV0) {
  const int n = mixture_.ComponentCount;
  const int top = inputs_.TrayCount + 1;
  TrayStateRecord& ts = *trays_;
  auto& x = ts.LiquidFraction;
  for (int j = 0; j <= top; ++j) {
    const int b = (n + 1) * j;
    long double s = 0;
    for (int i = 1; i <= n - 1; ++i) {
      x[i][j] = u[b + i];
      s += x[i][j];
    }
    x[n][j] = 1 - s;
    if (j == 0) {
      StageEnthalpies(0, hL0, hF0, hV0);
      heats_.liquid[0] = hL0;
      heats_.feed[0] = hF0;
      heats_.vapour[0] = hV0;
      ts.FlowScale = CubeBoilUp(inputs_, hL0, condensedSteam_, hV0) + inputs_.TotalFeed;
    }
    ts.LiquidFlow[j] = u[b + n] * ts.FlowScale;
    ts.VapourFlow[j] = u[b + n + 1] * ts.FlowScale;
  }
}

// Material residuals over FlowScale, heat residuals over HeatScale, both of
// this evaluation; the positions above the system stay as they are.
void ColumnModel::ScaleResiduals(Vector& f) const {
  const int n = mixture_.ComponentCount;
  const int top = inputs_.TrayCount + 1;
  for (int j = 0; j <= top; ++j) {
    const int b = (n + 1) * j;
    f[b + n + 1] = f[b + n + 1] / trays_->HeatScale;
    for (int i = 1; i <= n; ++i) f[b + i] = f[b + i] / trays_->FlowScale;
  }
}

long double DeadSteamHeat(const ColumnInputs& c) { return c.DeadSteam() ? c.SteamHeat - c.CondensateHeat : 0.0L; }

long double CubeBoilUp(const ColumnInputs& c, long double hL0, long double hS0, long double hV0) {
  if (hV0 == hL0) throw ColumnError(ErrorKind::NoLatentHeat);
  if (c.DeadSteam()) return DeadSteamHeat(c) / (hV0 - hL0);
  // Live steam condenses in the cube to liquid water at the cube temperature.
  return (c.SteamHeat - c.SteamFlow * hS0) / (hV0 - hL0);
}

void ColumnModel::BalanceStage(int j, const StageHeats& heats, long double qd, Vector& f) {
  const int n = mixture_.ComponentCount;
  const int top = inputs_.TrayCount + 1;  // the dephlegmator
  const int b = (n + 1) * j;
  TrayStateRecord& ts = *trays_;
  const auto& x = ts.LiquidFraction;
  const auto& y = ts.VapourFraction;
  const auto& liquid = ts.LiquidFlow;
  const auto& vapour = ts.VapourFlow;
  const auto& feed = inputs_.FeedFlow;
  const auto& draw = inputs_.DrawFlow;
  const auto& vapourFeed = inputs_.VapourFeed;
  const auto& vapourFeedY = inputs_.VapourFeedComposition;
  const auto& vapourFeedHeat = inputs_.VapourFeedHeat;
  const auto [hL, hF, hV, hVBelow, hLAbove] = heats;

  // Streams from the neighbours: vapour from below, liquid from above.
  const long double vBelow = j > 0 ? vapour[j - 1] : 0.0L;
  const long double lAbove = j < top ? liquid[j + 1] : 0.0L;

  const long double q = feed[j] * hF + vapourFeedHeat[j] - draw[j] * hL;
  ts.HeatScale = ts.HeatScale + vapourFeedHeat[j] + feed[j] * hF;
  ts.HeatBalanceSum = ts.HeatBalanceSum + q;
  if (j == top) ts.HeatBalanceSum = ts.HeatBalanceSum - vapour[top] * hV;  // vapour leaving the column
  if (j == 0) ts.HeatBalanceSum = ts.HeatBalanceSum - liquid[0] * hL;      // bottom product

  // External heat of the trays and the cube: the coil of dead steam.
  const long double e = j == 0 && inputs_.DeadSteam() ? qd : 0.0L;

  for (int i = 1; i <= n - 1; ++i) {
    const long double yBelow = j > 0 ? y[i][j - 1] : 0.0L;
    const long double xAbove = j < top ? x[i][j + 1] : 0.0L;
    f[b + i] = vBelow * yBelow + lAbove * xAbove - vapour[j] * y[i][j] - liquid[j] * x[i][j] +
               vapourFeed[j] * vapourFeedY[i][j] + feed[j] * inputs_.FeedComposition[i][j] - draw[j] * x[i][j];
  }
  // Side draws leave as liquid of the stage; the vapour draw enters the
  // total balance only.
  f[b + n] = vBelow + lAbove - vapour[j] - liquid[j] + vapourFeed[j] + feed[j] - inputs_.VapourDraw[j] - draw[j];
  // The dephlegmator is a total condenser: it removes the surplus of the
  // whole column, HeatBalanceSum, in both phases. With that load its heat
  // balance is the negative sum of the others and says nothing of its own,
  // so its place holds the heat the vapour leaving the column would carry;
  // this closes the top, V(T + 1) = 0.
  if (j == top) {
    f[b + n + 1] = -vapour[j] * hV;
  } else {
    f[b + n + 1] = vBelow * hVBelow + lAbove * hLAbove - vapour[j] * hV - liquid[j] * hL + q + e;
  }
}

void ColumnModel::Residuals(const Vector& u, Vector& f, ColumnObserver* observer) {
  ++counts_.evaluations;
  lastEvaluated_ = false;
  const int n = mixture_.ComponentCount;
  const int top = inputs_.TrayCount + 1;  // the dephlegmator
  const long double qd = DeadSteamHeat(inputs_);
  TrayStateRecord& ts = *trays_;

  ts.HeatBalanceSum = qd;
  ts.HeatScale = qd;
  if (observer != nullptr) observer->EvaluationStarts(top + 1);

  // Enthalpies of the current stage (hL, hF, hV) and of the stage below (hVBelow).
  long double hL = 0, hF = 0, hV = 0;
  UnpackUnknowns(u, hL, hF, hV);

  // Balances of every stage, from the cube upwards. Stage j + 1 is evaluated
  // inside the balance of stage j: its vapour is built on that of stage j.
  long double hVBelow = 0;
  for (int j = 0; j <= top; ++j) {
    long double hLAbove = 0, hFAbove = 0, hVAbove = 0;
    if (j < top) {
      StageEnthalpies(j + 1, hLAbove, hFAbove, hVAbove);
      heats_.liquid[j + 1] = hLAbove;
      heats_.feed[j + 1] = hFAbove;
      heats_.vapour[j + 1] = hVAbove;
    }
    BalanceStage(j, {hL, hF, hV, hVBelow, hLAbove}, qd, f);
    if (observer != nullptr) observer->StageBalanced(j, f, (n + 1) * j, n + 1);

    hVBelow = hV;
    hL = hLAbove;
    hF = hFAbove;
    hV = hVAbove;
  }

  // The load of the state just evaluated, in either phase, is what the
  // report prints.
  ts.DephlegmatorLoad = ts.HeatBalanceSum;
  if (observer != nullptr) observer->StagesBalanced();

  // A failing scale stops the run below the rows just shown.
  if (ts.HeatScale == 0) throw ColumnError(ErrorKind::ZeroHeatScale);
  if (ts.FlowScale == 0) throw ColumnError(ErrorKind::ZeroFlowScale);
  if (observer != nullptr) observer->EvaluationDone();
  ScaleResiduals(f);
  lastUnknowns_ = u;
  lastEvaluated_ = true;
}

bool ColumnModel::TryResiduals(const Vector& u, Vector& f, ColumnObserver* observer) {
  try {
    Residuals(u, f, observer);
  } catch (const EvaluationError&) {
    if (observer != nullptr) observer->TrialRejected();
    return false;
  }
  const int n = Unknowns();
  for (int i = 1; i <= n; ++i) {
    if (!std::isfinite(f[i])) {
      lastEvaluated_ = false;
      return false;
    }
  }
  return true;
}

}  // namespace rectify
