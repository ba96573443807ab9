#include "dialogue/targeted_solve.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>

#include "casefile/case_limits.h"
#include "column/initial_profile.h"
#include "dialogue/texts.h"
#include "platform/console.h"
#include "platform/stop.h"
#include "platform/text.h"
#include "solvers/target_solver.h"

namespace rectify {
namespace {

namespace texts = dialogue_texts;

using case_units::kSecondsPerHour;

int CaseIndexOfSlot(const Mixture& mixture, int slot) {
  for (int i = 1; i <= mixture.ComponentCount; ++i) {
    if (mixture.Slot[i] == slot) return i;
  }
  return 0;
}

std::string Number(long double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6Lg", v);
  return buffer;
}

// A distillate per hour in the units it is typed in, from per second.
long double PerHour(long double perSecond) { return perSecond * kSecondsPerHour; }
const Text& PerHourUnit(const CaseSpec& c) { return c.MassUnits() ? texts::kMassPerHour : texts::kMolesPerHour; }

// The unit of a target's value in the summary: none for a ratio.
std::string TargetUnit(TargetKind kind) {
  if (kind == TargetKind::RefluxRatio) return {};
  return kind == TargetKind::CondenserLoad ? "kW" : "%";
}

// The outer iteration's view of the column: the freed flows as shares of
// their typed values, each step a whole damped solve from the column of the
// step before.
class TargetedSolve {
 public:
  // otherProfile: where the first solve restarts (that of RunDampedSolver);
  // every later one restarts from the profiles of the case as it then stands.
  TargetedSolve(ColumnSolve& solve, const std::vector<Target>& targets, const PropertyDatabase& db,
                const Vector* otherProfile)
      : solve_(solve), targets_(targets), db_(db), steam0_(solve.caseData.SteamFlow),
        distillate0_(solve.caseData.DrawFlow[solve.caseData.TrayCount + 1]), lastSolved_(solve.caseData.Unknowns),
        firstRestart_(otherProfile) {
    for (const Target& target : targets) {
      components_.push_back(CaseIndexOfSlot(solve.model.mixture(), target.component));
    }
  }

  TargetOptions Options() const {
    const CaseSpec& c = solve_.caseData;
    TargetOptions o;
    o.count = static_cast<int>(targets_.size());
    o.lower = {kSmallestFreedShare, kSmallestFreedShare};
    o.upper[0] = case_units::SteamFlowPerSecond(kMaxFlowPerHour, c.Units) / steam0_;
    // The distillate cannot take more than enters the column, steam and all.
    const long double entering = c.TotalFeed + (c.DeadSteam() ? 0 : o.upper[0] * steam0_);
    o.upper[1] = distillate0_ > 0 ? (1 - kSmallestFreedShare) * entering / distillate0_ : 1;
    return o;
  }

  // The residuals of the targets once the column is solved with the
  // freed flows at p; none where no attempt of the damped method solves it.
  std::optional<TargetVector> Residuals(const TargetVector& p) {
    SetFlows(p);
    CaseSpec& c = solve_.caseData;
    c.Unknowns = lastSolved_;
    DampedResult stalled;
    // The first solve starts as the damped solver would; every later one
    // from the column of the step before alone, which lies close.
    const std::vector<Vector> starts =
        solves_++ == 0 ? DampedStarts(solve_, firstRestart_) : std::vector<Vector>{lastSolved_};
    if (!SolveByDampedAttempts(solve_, starts, false, stalled)) return std::nullopt;
    lastSolved_ = c.Unknowns;
    const ColumnProducts products = ColumnProductsOf(c, solve_.model.Trays(), solve_.model.ComponentCount());
    TargetVector r{};
    TargetVector achieved{};
    for (std::size_t k = 0; k < targets_.size(); ++k) {
      r[k] = TargetResidual(targets_[k], components_[k], products);
      achieved[k] = AchievedValue(targets_[k], components_[k], products);
    }
    if (!best_ || SumOfSquares(r) < SumOfSquares(best_->residual)) best_ = Point{p, r, achieved};
    return r;
  }

  // The case's freed flows at p: the steam with its heats and, with live
  // steam, the cube's vapour feed; the distillate with two targets.
  void SetFlows(const TargetVector& p) {
    CaseSpec& c = solve_.caseData;
    c.SteamFlow = steam0_ * p[0];
    ComputeSteamHeat(c, db_);
    SetCubeVapourFeed(c);
    if (targets_.size() == 2) c.DrawFlow[c.TrayCount + 1] = distillate0_ * p[1];
  }

  TargetedColumn Solved() const {
    const CaseSpec& c = solve_.caseData;
    const ColumnProducts products = ColumnProductsOf(c, solve_.model.Trays(), solve_.model.ComponentCount());
    TargetedColumn column;
    column.massUnits = c.MassUnits();
    for (std::size_t k = 0; k < targets_.size(); ++k) {
      column.targets.push_back({targets_[k], components_[k], AchievedValue(targets_[k], components_[k], products),
                                TargetResidual(targets_[k], components_[k], products)});
    }
    column.steam = {case_units::SteamFlowKgPerHour(steam0_, c.Units),
                    case_units::SteamFlowKgPerHour(c.SteamFlow, c.Units)};
    column.distillateFreed = targets_.size() == 2;
    column.distillate = {PerHour(distillate0_), PerHour(c.DrawFlow[c.TrayCount + 1])};
    return column;
  }

  [[noreturn]] void StopNotMet(const TargetResult& result) const {
    const CaseSpec& c = solve_.caseData;
    std::string message;
    for (std::size_t k = 0; k < targets_.size(); ++k) {
      const bool met = best_ && fabsl(best_->residual[k]) < Options().tolerance;
      if (met) continue;
      if (!message.empty()) message += "\n";
      const std::string reached = best_ ? Number(best_->achieved[k]) : "-";
      message += Say(texts::kTargetNotMet, {targets_[k].text, reached, Number(targets_[k].value)});
    }
    const TargetVector& p = best_ ? best_->p : result.p;
    message += Say(texts::kTargetSteamAt, {Number(case_units::SteamFlowKgPerHour(steam0_ * p[0], c.Units))});
    if (targets_.size() == 2) {
      message += Say(texts::kTargetDistillateAt, {Number(PerHour(distillate0_ * p[1])), Pick(PerHourUnit(c))});
    }
    StopWithMessage(message + "\n");
  }

 private:
  struct Point {
    TargetVector p;
    TargetVector residual;
    TargetVector achieved;
  };

  long double SumOfSquares(const TargetVector& r) const {
    long double sum = 0;
    for (std::size_t k = 0; k < targets_.size(); ++k) sum += r[k] * r[k];
    return sum;
  }

  ColumnSolve& solve_;
  const std::vector<Target>& targets_;
  const PropertyDatabase& db_;
  const long double steam0_;
  const long double distillate0_;
  std::vector<int> components_;
  Vector lastSolved_;
  const Vector* firstRestart_;
  int solves_ = 0;
  std::optional<Point> best_;
};

}  // namespace

std::string TargetCaseError(const std::vector<Target>& targets, const Mixture& mixture, const CaseSpec& c) {
  const int top = c.TrayCount + 1;
  for (std::size_t k = 0; k < targets.size(); ++k) {
    const Target& target = targets[k];
    const int i = CaseIndexOfSlot(mixture, target.component);
    if (IsPurityOrRecovery(target.kind) && i == 0) {
      return SayBoth(texts::kTargetNoComponent, {target.text, std::to_string(target.component)});
    }
    // A recovery is a share of what enters of the component: the feeds and,
    // for water, live steam bring it.
    if (target.kind == TargetKind::TopRecovery || target.kind == TargetKind::BottomRecovery) {
      long double entering = !c.DeadSteam() && IsWater(mixture, i) ? c.SteamFlow : 0;
      for (int j = 0; j <= top; ++j) entering += c.FeedFlow[j] * c.FeedComposition[i][j];
      if (!(entering > 0)) return SayBoth(texts::kTargetNothingEnters, {target.text, std::to_string(target.component)});
    }
    if ((NeedsDistillate(target.kind) || k > 0) && !(c.DrawFlow[top] > 0)) {
      return SayBoth(texts::kTargetNeedsDistillate, {target.text, std::to_string(top)});
    }
  }
  if (!targets.empty() && !(c.SteamFlow > 0)) return SayBoth(texts::kTargetNoSteam, {targets.front().text});
  return {};
}

TargetedColumn RunTargetedSolve(ColumnSolve& solve, const Vector* otherProfile,
                                const std::vector<Target>& targets, const PropertyDatabase& db) {
  TargetedSolve outer(solve, targets, db, otherProfile);
  const TargetResult result =
      MeetTargets(outer.Options(), {1, 1}, [&outer](const TargetVector& p) { return outer.Residuals(p); });
  if (result.outcome != TargetOutcome::Met) outer.StopNotMet(result);
  ShowSolvedColumn(solve);
  SetDrawingInPlace(false);
  return outer.Solved();
}

std::vector<SummaryRow> TargetRows(const TargetedColumn& column) {
  std::vector<SummaryRow> rows;
  for (std::size_t k = 0; k < column.targets.size(); ++k) {
    const MetTarget& q = column.targets[k];
    const std::string name = "target_" + std::to_string(k + 1);
    const std::string unit = TargetUnit(q.target.kind);
    rows.push_back({name, q.target.text, ""});
    rows.push_back(NumberRow(name + "_value", q.target.value, unit));
    rows.push_back(NumberRow(name + "_achieved", q.achieved, unit));
    rows.push_back(NumberRow(name + "_residual", q.residual));
  }
  rows.push_back(NumberRow("freed_steam_flow_kg_h_typed", column.steam.typed, "kg/h"));
  rows.push_back(NumberRow("freed_steam_flow_kg_h_found", column.steam.found, "kg/h"));
  if (column.distillateFreed) {
    const std::string amount = column.massUnits ? "kg" : "kmol";
    rows.push_back(NumberRow("freed_distillate_" + amount + "_h_typed", column.distillate.typed, amount + "/h"));
    rows.push_back(NumberRow("freed_distillate_" + amount + "_h_found", column.distillate.found, amount + "/h"));
  }
  return rows;
}

void ShowTargetedColumn(const TargetedColumn& column, const CaseSpec& c) {
  for (const MetTarget& q : column.targets) {
    WriteLine(Say(texts::kTargetMet, {q.target.text, Number(q.target.value), Number(q.achieved)}));
  }
  WriteLine(Say(texts::kSteamFound, {Number(column.steam.found), Number(column.steam.typed)}));
  if (column.distillateFreed) {
    WriteLine(Say(texts::kDistillateFound,
                  {Number(column.distillate.found), Pick(PerHourUnit(c)), Number(column.distillate.typed)}));
  }
}

}  // namespace rectify
