// The targets of a column met by freeing its heating-steam flow (and, with a
// second target, the distillate): an outer iteration (solvers/target_solver.h)
// moves the freed flows as shares of their typed values, and each of its
// steps solves the whole column, built anew with those flows, by the damped
// method from the column of the step before.

#include "simulation/targets_mode.h"

#include <cmath>
#include <memory>
#include <optional>

#include "casefile/case_limits.h"
#include "column/column_products.h"
#include "simulation/column_solve.h"
#include "simulation/damped_attempts.h"
#include "solvers/target_solver.h"

namespace rectify {
namespace {

// A freed flow stays above this share of its typed value, and the
// distillate leaves the bottoms at least this share of what enters.
constexpr long double kSmallestFreedShare = 1e-6L;

class TargetsSolve {
 public:
  TargetsSolve(const ColumnProblem& problem, const SolveStart& start, const SolveOptions& options,
               SolveListener& listener, SolveResult& result)
      : problem_(problem), start_(start), options_(options), listener_(listener), result_(result),
        targets_(options.targets), steam0_(problem.caseData().SteamFlow),
        distillate0_(problem.caseData().DrawFlow[problem.TrayCount() + 1]), lastSolved_(start.unknowns) {
    for (const Target& target : targets_) components_.push_back(CaseIndexOfSlot(problem.mixture(), target.component));
  }

  TargetOptions Options() const {
    const CaseData& c = problem_.caseData();
    TargetOptions o = options_.targetSettings;
    o.count = static_cast<int>(targets_.size());
    o.lower = {kSmallestFreedShare, kSmallestFreedShare};
    o.upper[0] = case_units::SteamFlowPerSecond(kMaxFlowPerHour, c.Units) / steam0_;
    // The distillate cannot take more than enters the column, steam and all.
    const long double entering = c.TotalFeed + (c.DeadSteam() ? 0 : o.upper[0] * steam0_);
    o.upper[1] = distillate0_ > 0 ? (1 - kSmallestFreedShare) * entering / distillate0_ : 1;
    return o;
  }

  // The residuals of the targets once the column is solved with the freed
  // flows at p; none where no attempt of the damped method solves it. The
  // first solve starts as the damped method would; every later one from the
  // column of the step before alone, which lies close.
  std::optional<TargetVector> Residuals(const TargetVector& p) {
    const long double distillate = targets_.size() == 2 ? distillate0_ * p[1] : distillate0_;
    current_ = std::make_unique<Current>(problem_.WithFreedFlows(steam0_ * p[0], distillate), options_, listener_,
                                        result_.summary);
    ColumnSolve& solve = current_->solve;
    const std::vector<Vector> starts =
        solves_++ == 0 ? DampedStarts(solve, SolveStart{lastSolved_, start_.otherProfile}) : std::vector{lastSolved_};
    Vector x, f;
    if (!SolveByDampedAttempts(solve, starts, false, x, f)) {
      if (result_.summary.termination == SolveTermination::Aborted) throw Aborted{};
      return std::nullopt;
    }
    lastSolved_ = x;
    const ColumnProducts products = solve.Solution(x, f).products;
    TargetVector r{}, achieved{};
    for (std::size_t k = 0; k < targets_.size(); ++k) {
      r[k] = TargetResidual(targets_[k], components_[k], products);
      achieved[k] = AchievedValue(targets_[k], components_[k], products);
    }
    if (!best_ || SumOfSquares(r) < SumOfSquares(best_->residual)) best_ = Point{p, r, achieved};
    return r;
  }

  // The column of the last step, which met the targets, shown as the second
  // phase shows a column: the damped method from it (which meets its stop
  // test at once), and its final evaluation.
  void ShowSolved() {
    ColumnSolve& solve = current_->solve;
    const PhaseInfo phase{SolvePhase::Newton, SolveMethod::DampedNewton};
    Vector x = lastSolved_;
    Vector f;
    const SolverSummary shown = solve.DampedPhase(phase, x, f, FinalEvaluation::Always);
    result_.solution = solve.Solution(x, f);
    result_.summary.termination = SolveTermination::Converged;
    result_.summary.merit = shown.merit;
    Report(result_.solution.products, {1, 1}, true);
  }

  // What the targets asked and reached: of the solved column, or, where
  // they are not met, of the best column solved for them.
  void Report(const ColumnProducts& products, const TargetVector& p, bool met) {
    SolveSummary& summary = result_.summary;
    summary.targets.clear();
    for (std::size_t k = 0; k < targets_.size(); ++k) {
      TargetReport report{targets_[k], components_[k]};
      if (met) {
        report.reached = true;
        report.achieved = AchievedValue(targets_[k], components_[k], products);
        report.residual = TargetResidual(targets_[k], components_[k], products);
        report.met = true;
      } else if (best_) {
        report.reached = true;
        report.achieved = best_->achieved[k];
        report.residual = best_->residual[k];
        report.met = fabsl(best_->residual[k]) < Options().tolerance;
      }
      summary.targets.push_back(report);
    }
    const CaseData& solved = met ? result_.solution.caseData : problem_.caseData();
    const int top = problem_.TrayCount() + 1;
    summary.steam = {steam0_, met ? solved.SteamFlow : steam0_ * p[0]};
    summary.distillateFreed = targets_.size() == 2;
    summary.distillate = {distillate0_, met ? solved.DrawFlow[top] : distillate0_ * p[1]};
    summary.targetSolves = solves_;
  }

  void NotMet(const TargetResult& outcome) {
    result_.summary.termination = SolveTermination::TargetNotMet;
    Report({}, best_ ? best_->p : outcome.p, false);
  }

  struct Aborted {};

 private:
  struct Point {
    TargetVector p;
    TargetVector residual;
    TargetVector achieved;
  };
  // The column of the step under way and its solve.
  struct Current {
    Current(const ColumnProblem& freed, const SolveOptions& options, SolveListener& listener, SolveSummary& summary)
        : problem(freed), solve(problem, options, listener, summary) {}
    ColumnProblem problem;
    ColumnSolve solve;
  };

  long double SumOfSquares(const TargetVector& r) const {
    long double sum = 0;
    for (std::size_t k = 0; k < targets_.size(); ++k) sum += r[k] * r[k];
    return sum;
  }

  const ColumnProblem& problem_;
  const SolveStart& start_;
  const SolveOptions& options_;
  SolveListener& listener_;
  SolveResult& result_;
  const std::vector<Target>& targets_;
  const long double steam0_;
  const long double distillate0_;
  std::vector<int> components_;
  Vector lastSolved_;
  int solves_ = 0;
  std::optional<Point> best_;
  std::unique_ptr<Current> current_;
};

}  // namespace

void SolveForTargets(const ColumnProblem& problem, const SolveStart& start, const SolveOptions& options,
                     SolveListener& listener, SolveResult& result) {
  TargetsSolve outer(problem, start, options, listener, result);
  try {
    const TargetResult outcome =
        MeetTargets(outer.Options(), {1, 1}, [&outer](const TargetVector& p) { return outer.Residuals(p); });
    if (outcome.outcome != TargetOutcome::Met) {
      outer.NotMet(outcome);
      return;
    }
  } catch (const TargetsSolve::Aborted&) {
    return;
  }
  outer.ShowSolved();
}

}  // namespace rectify
