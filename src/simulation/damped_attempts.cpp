#include "simulation/damped_attempts.h"

#include <limits>
#include <optional>
#include <string>

namespace rectify {

std::vector<DampedAttempt> DampedAttemptOrder(int starts, bool hybridAttempts) {
  std::vector<DampedAttempt> order;
  for (const bool hybrid : {false, true}) {
    if (hybrid && !hybridAttempts) break;
    for (int k = 0; k < starts; ++k) order.push_back({k, hybrid});
  }
  return order;
}

std::vector<Vector> DampedStarts(ColumnSolve& solve, const SolveStart& start) {
  std::vector<Vector> starts{start.unknowns};
  if (start.otherProfile) {
    starts.push_back(*start.otherProfile);
    return starts;
  }
  for (const bool equalFractions : {true, false}) starts.push_back(solve.Profile(equalFractions));
  return starts;
}

// An attempt stalls in either phase, or converges to a column that is not
// physical, which counts as stalled; the best stalled one is that of the
// smallest merit.
bool SolveByDampedAttempts(ColumnSolve& solve, const std::vector<Vector>& starts, bool shown, Vector& x, Vector& f) {
  SolveSummary& summary = solve.summary();
  SolverSummary best;
  best.merit = std::numeric_limits<long double>::infinity();
  Vector bestX;
  std::optional<Vector> unphysicalX;
  const std::vector<DampedAttempt> order = DampedAttemptOrder(static_cast<int>(starts.size()), solve.options().hybridAttempts);
  for (std::size_t k = 0; k < order.size(); ++k) {
    PhaseInfo phase{SolvePhase::Global, SolveMethod::DampedNewton, static_cast<int>(k), order[k].start,
                    order[k].hybrid, shown};
    x = starts[order[k].start];
    SolverSummary stalled = solve.DampedPhase(phase, x, f);
    if (stalled.termination == SolverTermination::Converged) {
      phase.phase = SolvePhase::Newton;
      stalled = solve.DampedPhase(phase, x, f);
      if (stalled.termination == SolverTermination::Converged) {
        const std::string unphysical = solve.Unphysical();
        if (unphysical.empty()) {
          summary.termination = SolveTermination::Converged;
          summary.winner = phase;
          summary.merit = stalled.merit;
          return true;
        }
        if (!unphysicalX) {
          summary.unphysical = unphysical;
          unphysicalX = x;
        }
        continue;
      }
    }
    if (stalled.termination == SolverTermination::Aborted) {
      summary.termination = SolveTermination::Aborted;
      return false;
    }
    if (!(stalled.merit >= best.merit)) {
      best = stalled;
      bestX = x;
    }
  }
  // The column the solve ends with: the first one found that is not
  // physical, or else the best point reached.
  summary.termination = unphysicalX ? SolveTermination::NotPhysical : SolveTermination::Stalled;
  summary.bestStalled = best;
  x = unphysicalX ? *unphysicalX : bestX;
  if (!solve.EvaluateEnd(x, f)) x = Vector{};
  return false;
}

}  // namespace rectify
