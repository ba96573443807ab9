// The columns of a Jacobian of the tray equations: which residuals each
// unknown reaches, and the residuals at a point moved in one unknown,
// evaluated over the stages it reaches alone.

#include <algorithm>
#include <cmath>

#include "column/column_model.h"
#include "platform/program_error.h"

namespace rectify {

int ColumnModel::VapourReach(int k) const {
  const int top = inputs_.TrayCount + 1;
  int last = k;
  while (last + 1 <= top && (last + 1 == top || inputs_.TrayEfficiency[last + 1] != 1)) ++last;
  return last;
}

bool ColumnModel::ReachesEveryRow(int stage, int offset) const {
  return offset < mixture_.ComponentCount && (stage == 0 || inputs_.FeedFlow[stage] != 0);
}

void ColumnModel::RowsReached(int unknown, std::vector<std::uint16_t>& rows) const {
  const int n = mixture_.ComponentCount;
  const int top = inputs_.TrayCount + 1;
  const int stage = (unknown - 1) / (n + 1);
  const int offset = unknown - (n + 1) * stage;
  int first = 0, last = top;
  if (!ReachesEveryRow(stage, offset)) {
    first = stage > 0 ? stage - 1 : 0;
    last = std::min(top, (offset < n ? VapourReach(stage) : stage) + 1);
  }
  rows.clear();
  for (int r = (n + 1) * first + 1; r <= (n + 1) * (last + 1); ++r) rows.push_back(static_cast<std::uint16_t>(r));
}

bool ColumnModel::BeginColumns(const Vector& u, Vector& f) {
  const int n = Unknowns();
  bool same = lastEvaluated_;
  for (int i = 1; i <= n && same; ++i) same = u[i] == lastUnknowns_[i];
  if (!same && !TryResiduals(u, f)) return false;
  base_->unknowns = u;
  base_->trays = *trays_;
  base_->heats = heats_;
  base_->condensedSteam = condensedSteam_;
  return true;
}

// Stage k's unknown of the given offset set from u, the stages from k to
// `last` evaluated again (the liquid of k, the vapour carried on above it),
// and the balances of the stages around them into f, scaled as the point of
// the columns was.
void ColumnModel::MovedStages(const Vector& u, int k, int offset, int last, Vector& f) {
  const int n = mixture_.ComponentCount;
  const int top = inputs_.TrayCount + 1;
  const int b = (n + 1) * k;
  TrayStateRecord& ts = *trays_;
  if (offset < n) {
    long double s = 0;
    for (int i = 1; i <= n - 1; ++i) {
      ts.LiquidFraction[i][k] = u[b + i];
      s += ts.LiquidFraction[i][k];
    }
    ts.LiquidFraction[n][k] = 1 - s;
    for (int j = k; j <= last; ++j) StageEnthalpies(j, heats_.liquid[j], heats_.feed[j], heats_.vapour[j]);
  } else if (offset == n) {
    ts.LiquidFlow[k] = u[b + n] * ts.FlowScale;
  } else {
    ts.VapourFlow[k] = u[b + n + 1] * ts.FlowScale;
  }
  const int first = k > 0 ? k - 1 : 0;
  const int end = std::min(top, last + 1);
  const long double qd = DeadSteamHeat(inputs_);
  for (int j = first; j <= end; ++j) {
    const long double hVBelow = j > 0 ? heats_.vapour[j - 1] : 0.0L;
    const long double hLAbove = j < top ? heats_.liquid[j + 1] : 0.0L;
    BalanceStage(j, {heats_.liquid[j], heats_.feed[j], heats_.vapour[j], hVBelow, hLAbove}, qd, f);
  }
  // The sums of the balances are those of the point of the columns.
  ts.HeatScale = base_->trays.HeatScale;
  ts.HeatBalanceSum = base_->trays.HeatBalanceSum;
  for (int j = first; j <= end; ++j) {
    const int p = (n + 1) * j;
    f[p + n + 1] = f[p + n + 1] / ts.HeatScale;
    for (int i = 1; i <= n; ++i) f[p + i] = f[p + i] / ts.FlowScale;
  }
}

// The stages first .. last back to the point of the columns.
void ColumnModel::RestoreStages(int first, int last) {
  const int n = mixture_.ComponentCount;
  TrayStateRecord& ts = *trays_;
  const TrayStateRecord& base = base_->trays;
  for (int j = first; j <= last; ++j) {
    for (int i = 1; i <= n; ++i) {
      ts.LiquidFraction[i][j] = base.LiquidFraction[i][j];
      ts.VapourFraction[i][j] = base.VapourFraction[i][j];
    }
    ts.LiquidFlow[j] = base.LiquidFlow[j];
    ts.VapourFlow[j] = base.VapourFlow[j];
    ts.TrayTemperature[j] = base.TrayTemperature[j];
    heats_.liquid[j] = base_->heats.liquid[j];
    heats_.feed[j] = base_->heats.feed[j];
    heats_.vapour[j] = base_->heats.vapour[j];
  }
  ts.HeatScale = base.HeatScale;
  ts.HeatBalanceSum = base.HeatBalanceSum;
  ts.DephlegmatorLoad = base.DephlegmatorLoad;
}

bool ColumnModel::TryMovedResiduals(const Vector& u, int unknown, Vector& f) {
  const int n = mixture_.ComponentCount;
  const int top = inputs_.TrayCount + 1;
  const int k = (unknown - 1) / (n + 1);
  const int offset = unknown - (n + 1) * k;
  if (ReachesEveryRow(k, offset)) {
    const bool evaluated = TryResiduals(u, f);
    // The point of the columns stays the one to go back to.
    *trays_ = base_->trays;
    heats_ = base_->heats;
    condensedSteam_ = base_->condensedSteam;
    lastUnknowns_ = base_->unknowns;
    lastEvaluated_ = true;
    return evaluated;
  }
  ++counts_.evaluations;
  const int last = offset < n ? VapourReach(k) : k;
  bool evaluated = true;
  try {
    MovedStages(u, k, offset, last, f);
  } catch (const EvaluationError&) {
    evaluated = false;
  }
  RestoreStages(k, last);
  const int first = k > 0 ? k - 1 : 0;
  for (int r = (n + 1) * first + 1; evaluated && r <= (n + 1) * (std::min(top, last + 1) + 1); ++r) {
    evaluated = std::isfinite(f[r]);
  }
  return evaluated;
}

}  // namespace rectify
