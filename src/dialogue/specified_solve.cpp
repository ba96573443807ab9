/*
 * Solves the column so that one or two design specifications are met, by varying the steam flow
 * and, with two, the distillate as well. RunSpecifiedSolve gives MeetSpecifications a callback;
 * each call puts trial flows into the shared case, solves the whole column and returns how far the
 * specifications are missed. The case and model are changed in place, while SpecifiedSolve keeps
 * the typed flows. SpecificationCaseError has to pass first, because the bounds divide by the
 * typed steam flow.
 */
#include "dialogue/specified_solve.h"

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
#include "solvers/specification_solver.h"

namespace rectify {
namespace {

namespace texts = dialogue_texts;

using case_units::kSecondsPerHour;

// Mixture positions count from 1, which leaves 0 free to mean that the slot's component is not in
// the mixture.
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

// The unit of a specification's target in the summary: none for a ratio.
std::string TargetUnit(SpecificationKind kind) {
  if (kind == SpecificationKind::RefluxRatio) return {};
  return kind == SpecificationKind::CondenserLoad ? "kW" : "%";
}

// The outer iteration's view of the column: the freed flows as shares of
// their typed values, each step a whole damped solve from the column of the
// step before.
class SpecifiedSolve {
 public:
  // otherProfile: where the first solve restarts (that of RunDampedSolver);
  // every later one restarts from the profiles of the case as it then stands.
  SpecifiedSolve(ColumnSolve& solve, const std::vector<Specification>& specs, const PropertyDatabase& db,
                 const Vector* otherProfile)
      : solve_(solve), specs_(specs), db_(db), steam0_(solve.spec.SteamFlow),
        distillate0_(solve.spec.DrawFlow[solve.spec.TrayCount + 1]), lastSolved_(solve.spec.Unknowns),
        firstRestart_(otherProfile) {
    for (const Specification& spec : specs) components_.push_back(CaseIndexOfSlot(solve.model.mixture(), spec.component));
  }

  SpecificationOptions Options() const {
    const CaseSpec& c = solve_.spec;
    SpecificationOptions o;
    o.count = static_cast<int>(specs_.size());
    o.lower = {kSmallestFreedShare, kSmallestFreedShare};
    // Bounds are shares of the typed flow, so steam0_ must be above 0. Steam typed at a quarter of
    // the limit may grow to 4 times its value.
    o.upper[0] = case_units::SteamFlowPerSecond(kMaxFlowPerHour, c.Units) / steam0_;
    // The distillate cannot take more than enters the column, steam and all.
    const long double entering = c.TotalFeed + (c.DeadSteam() ? 0 : o.upper[0] * steam0_);
    // With 100 entering in all and 40 typed, the share stays just below 2.5. A typed distillate of
    // 0 passes SpecificationCaseError only with a single specification, where this flow is not
    // freed; the 1 avoids the division.
    o.upper[1] = distillate0_ > 0 ? (1 - kSmallestFreedShare) * entering / distillate0_ : 1;
    return o;
  }

  // The residuals of the specifications once the column is solved with the
  // freed flows at p; none where no attempt of the damped method solves it.
  std::optional<SpecVector> Residuals(const SpecVector& p) {
    // The flows go in before the starts are built, because DampedStarts without another profile
    // computes its profiles from the case as it stands.
    SetFlows(p);
    CaseSpec& c = solve_.spec;
    // A failed solve may have moved the unknowns, so each step begins again from the last column
    // that converged.
    c.Unknowns = lastSolved_;
    DampedResult stalled;
    // The first solve starts as the damped solver would; every later one
    // from the column of the step before alone, which lies close.
    const std::vector<Vector> starts =
        solves_++ == 0 ? DampedStarts(solve_, firstRestart_) : std::vector<Vector>{lastSolved_};
    if (!SolveByDampedAttempts(solve_, starts, false, stalled)) return std::nullopt;
    lastSolved_ = c.Unknowns;
    const ColumnProducts products = ColumnProductsOf(c, solve_.model.Trays(), solve_.model.ComponentCount());
    SpecVector r{};
    SpecVector achieved{};
    for (std::size_t k = 0; k < specs_.size(); ++k) {
      r[k] = SpecificationResidual(specs_[k], components_[k], products);
      achieved[k] = AchievedValue(specs_[k], components_[k], products);
    }
    // Remembered so that a failed search can report its closest solved column; on a tie the
    // earlier point stays.
    if (!best_ || SumOfSquares(r) < SumOfSquares(best_->residual)) best_ = Point{p, r, achieved};
    return r;
  }

  // The case's freed flows at p: the steam with its heats and, with live
  // steam, the cube's vapour feed; the distillate with two specifications.
  void SetFlows(const SpecVector& p) {
    CaseSpec& c = solve_.spec;
    // Scaled from the typed flow and not the current one, so that calls do not compound: 200 typed
    // with shares 1.1 and then 1.2 gives 220 and then 240. The heats and the vapour feed are
    // renewed after it, to match the new flow.
    c.SteamFlow = steam0_ * p[0];
    ComputeSteamHeat(c, db_);
    SetCubeVapourFeed(c);
    if (specs_.size() == 2) c.DrawFlow[c.TrayCount + 1] = distillate0_ * p[1];
  }

  // Reads the case and the trays as they stand at the call, not best_, so it belongs after the
  // final evaluation of the converged column.
  SpecifiedColumn Solved() const {
    const CaseSpec& c = solve_.spec;
    const ColumnProducts products = ColumnProductsOf(c, solve_.model.Trays(), solve_.model.ComponentCount());
    SpecifiedColumn column;
    column.massUnits = c.MassUnits();
    for (std::size_t k = 0; k < specs_.size(); ++k) {
      column.specs.push_back({specs_[k], components_[k], AchievedValue(specs_[k], components_[k], products),
                              SpecificationResidual(specs_[k], components_[k], products)});
    }
    column.steam = {case_units::SteamFlowKgPerHour(steam0_, c.Units), case_units::SteamFlowKgPerHour(c.SteamFlow, c.Units)};
    column.distillateFreed = specs_.size() == 2;
    column.distillate = {PerHour(distillate0_), PerHour(c.DrawFlow[c.TrayCount + 1])};
    return column;
  }

  [[noreturn]] void StopNotMet(const SpecificationResult& result) const {
    const CaseSpec& c = solve_.spec;
    std::string message;
    for (std::size_t k = 0; k < specs_.size(); ++k) {
      // Options() leaves the tolerance at its default, so the same default decides here. Without a
      // solved column every specification is listed, with a dash for the value reached.
      const bool met = best_ && fabsl(best_->residual[k]) < SpecificationOptions{}.tolerance;
      if (met) continue;
      if (!message.empty()) message += "\n";
      const std::string reached = best_ ? Number(best_->achieved[k]) : "-";
      message += Say(texts::kSpecificationNotMet, {specs_[k].text, reached, Number(specs_[k].target)});
    }
    const SpecVector& p = best_ ? best_->p : result.p;
    message += Say(texts::kSpecificationSteamAt, {Number(case_units::SteamFlowKgPerHour(steam0_ * p[0], c.Units))});
    if (specs_.size() == 2) {
      message += Say(texts::kSpecificationDistillateAt, {Number(PerHour(distillate0_ * p[1])), Pick(PerHourUnit(c))});
    }
    StopWithMessage(message + "\n");
  }

 private:
  struct Point {
    SpecVector p;
    SpecVector residual;
    SpecVector achieved;
  };

  // Sums only the entries in use, as SpecVector has a second slot even when there is one
  // specification.
  long double SumOfSquares(const SpecVector& r) const {
    long double sum = 0;
    for (std::size_t k = 0; k < specs_.size(); ++k) sum += r[k] * r[k];
    return sum;
  }

  ColumnSolve& solve_;
  const std::vector<Specification>& specs_;
  const PropertyDatabase& db_;
  // Taken at construction, before SetFlows overwrites the case; the shares are relative to these.
  const long double steam0_;
  const long double distillate0_;
  std::vector<int> components_;
  // Until a solve converges, this is the case's own starting point.
  Vector lastSolved_;
  const Vector* firstRestart_;
  // Failed solves count too, so the wider set of starts is offered only to the first.
  int solves_ = 0;
  std::optional<Point> best_;
};

}  // namespace

std::string SpecificationCaseError(const std::vector<Specification>& specs, const Mixture& mixture,
                                   const CaseSpec& c) {
  const int top = c.TrayCount + 1;
  for (std::size_t k = 0; k < specs.size(); ++k) {
    const Specification& spec = specs[k];
    if (IsPurityOrRecovery(spec.kind) && CaseIndexOfSlot(mixture, spec.component) == 0) {
      return SayBoth(texts::kSpecificationNoComponent, {spec.text, std::to_string(spec.component)});
    }
    // The second specification frees the distillate whatever its kind, so it needs a typed
    // distillate to scale. The negated comparison also refuses a NaN.
    if ((NeedsDistillate(spec.kind) || k > 0) && !(c.DrawFlow[top] > 0)) {
      return SayBoth(texts::kSpecificationNeedsDistillate, {spec.text, std::to_string(top)});
    }
  }
  if (!specs.empty() && !(c.SteamFlow > 0)) return SayBoth(texts::kSpecificationNoSteam, {specs.front().text});
  return {};
}

SpecifiedColumn RunSpecifiedSolve(ColumnSolve& solve, const Vector* otherProfile,
                                  const std::vector<Specification>& specs, const PropertyDatabase& db) {
  SpecifiedSolve outer(solve, specs, db, otherProfile);
  // The search starts at shares of 1, the typed flows. StopNotMet does not return, so the steps
  // below run only for a met set, and Solved comes after ShowSolvedColumn because that evaluates
  // the column once more.
  const SpecificationResult result =
      MeetSpecifications(outer.Options(), {1, 1}, [&outer](const SpecVector& p) { return outer.Residuals(p); });
  if (result.outcome != SpecificationOutcome::Met) outer.StopNotMet(result);
  ShowSolvedColumn(solve);
  SetDrawingInPlace(false);
  return outer.Solved();
}

// Each specification gives four rows, the steam two and a freed distillate two more: 6 rows for
// one specification, 12 for two. Steam is reported in kg/h whatever the case's units, the
// distillate in kg/h or kmol/h.
std::vector<SummaryRow> SpecificationRows(const SpecifiedColumn& column) {
  std::vector<SummaryRow> rows;
  for (std::size_t k = 0; k < column.specs.size(); ++k) {
    const SpecifiedQuantity& q = column.specs[k];
    const std::string name = "spec_" + std::to_string(k + 1);
    const std::string unit = TargetUnit(q.spec.kind);
    rows.push_back({name, q.spec.text, ""});
    rows.push_back(NumberRow(name + "_target", q.spec.target, unit));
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

void ShowSpecifiedColumn(const SpecifiedColumn& column, const CaseSpec& c) {
  for (const SpecifiedQuantity& q : column.specs) {
    WriteLine(Say(texts::kSpecificationMet, {q.spec.text, Number(q.spec.target), Number(q.achieved)}));
  }
  WriteLine(Say(texts::kSteamFound, {Number(column.steam.found), Number(column.steam.typed)}));
  if (column.distillateFreed) {
    WriteLine(Say(texts::kDistillateFound,
                  {Number(column.distillate.found), Pick(PerHourUnit(c)), Number(column.distillate.typed)}));
  }
}

}  // namespace rectify
