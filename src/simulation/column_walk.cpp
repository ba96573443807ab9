#include "simulation/column_walk.h"

#include <memory>
#include <vector>

#include "simulation/column_solve.h"
#include "simulation/damped_attempts.h"
#include "simulation/parameter_walk.h"

namespace rectify {
namespace {

// The shares of the case's own values its walks start from, nearest first,
// where the damped method looks for a neighbour that solves.
constexpr long double kNeighbourShares[] = {0.9L, 0.8L, 0.6L};

// One walk: the case asked with one of its values at a share of its own.
class Walk {
 public:
  Walk(const ColumnProblem& problem, const SolveOptions& options, SolveListener& listener, SolveResult& result,
       WalkKind kind, int& solves)
      : problem_(problem), options_(options), listener_(listener), result_(result), kind_(kind), solves_(solves) {}

  // Solves the column at the share from the starts; true with its unknowns
  // in x where it solves.
  bool SolveAt(long double share, const std::vector<Vector>& starts, Vector& x) {
    ++solves_;
    current_ = std::make_unique<Current>(share == 1 ? problem_ : Neighbour(share), options_, listener_,
                                         result_.summary);
    Vector f;
    return SolveByDampedAttempts(current_->solve, starts, false, x, f);
  }

  // From the neighbour's column at `from` to the case asked (WalkAlong).
  bool Go(long double from, Vector x) {
    const WalkStep step = [&](long double share) {
      Vector reached;
      if (!SolveAt(share, {x}, reached)) return false;
      x = reached;
      return true;
    };
    if (!WalkAlong(from, 1 - from, step, kMaxWalkSolves - solves_).reached) return false;
    x_ = x;
    return true;
  }

  // The column of the case, reached by the walk, shown as the second phase
  // shows a column.
  void ShowReached() {
    ColumnSolve& solve = current_->solve;
    Vector x = x_;
    Vector f;
    const SolverSummary shown =
        solve.DampedPhase({SolvePhase::Newton, SolveMethod::DampedNewton}, x, f, FinalEvaluation::Always);
    result_.solution = solve.Solution(x, f);
    result_.summary.termination = SolveTermination::Converged;
    result_.summary.merit = shown.merit;
  }

 private:
  ColumnProblem Neighbour(long double share) const {
    return kind_ == WalkKind::Draws ? problem_.WithDrawsAt(share) : problem_.WithFeedsAt(share);
  }
  struct Current {
    Current(const ColumnProblem& column, const SolveOptions& options, SolveListener& listener, SolveSummary& summary)
        : problem(column), solve(problem, options, listener, summary) {}
    ColumnProblem problem;
    ColumnSolve solve;
  };

  const ColumnProblem& problem_;
  const SolveOptions& options_;
  SolveListener& listener_;
  SolveResult& result_;
  WalkKind kind_;
  int& solves_;
  std::unique_ptr<Current> current_;
  Vector x_;
};

}  // namespace

bool WalkToColumn(const ColumnProblem& problem, const SolveStart& start, const SolveOptions& options,
                  SolveListener& listener, SolveResult& result) {
  const SolveSummary failed = result.summary;
  int solves = 0;
  for (const WalkKind kind : {WalkKind::Draws, WalkKind::Feeds}) {
    for (const long double share : kNeighbourShares) {
      if (solves >= kMaxWalkSolves) break;
      Walk walk(problem, options, listener, result, kind, solves);
      // The neighbour from the starts of the case; the first that solves
      // is walked from, the nearest first.
      Vector x;
      ColumnSolve starting(problem, options, listener, result.summary);
      if (!walk.SolveAt(share, DampedStarts(starting, start), x)) continue;
      listener.Walking({kind, share});
      if (walk.Go(share, x)) {
        walk.ShowReached();
        result.summary.walk = SolveSummary::Walk{{kind, share}, solves};
        return true;
      }
      break;  // a walk that fails from its nearest neighbour: the next kind
    }
  }
  // What the attempts ended with stands.
  const std::vector<PhaseRecord> phases = result.summary.phases;
  const EvaluationCounts counts = result.summary.counts;
  result.summary = failed;
  result.summary.phases = phases;
  result.summary.counts = counts;
  return false;
}

}  // namespace rectify
