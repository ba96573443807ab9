// The methods of solving a column: the search then Newton's method, and the
// damped Newton method over its attempts; the targets' mode is in
// targets_mode.cpp.

#include "simulation/solve_column.h"

#include <limits>
#include <stdexcept>

#include "column/initial_profile.h"
#include "platform/program_error.h"
#include "simulation/column_solve.h"

namespace rectify {
namespace {

// How an error of the column ends a solve.
SolveTermination TerminationOfError(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const EvaluationError&) {
    return SolveTermination::Unevaluable;
  } catch (const ProgramError&) {
    return SolveTermination::CaseNotSolvable;
  }
}

SolveTermination TerminationOfNewton(SolverTermination t) {
  switch (t) {
    case SolverTermination::Converged:
      return SolveTermination::Converged;
    case SolverTermination::SingularJacobian:
      return SolveTermination::SingularStep;
    case SolverTermination::NonFiniteCorrection:
      return SolveTermination::NonFiniteStep;
    case SolverTermination::Aborted:
      return SolveTermination::Aborted;
    default:
      return SolveTermination::BudgetSpent;
  }
}

// The search towards the case's target, then Newton's method; a search told
// to keep its point goes on to Newton's method from there.
void SolveBySearch(const ColumnProblem& problem, const SolveStart& start, const SolveOptions& options,
                   SolveListener& listener, SolveResult& result) {
  SolveSummary& summary = result.summary;
  ColumnSolve solve(problem, options, listener, summary);
  Vector x = start.unknowns;
  const SolverSummary search = solve.SearchPhase(x);
  if (search.termination == SolverTermination::NoProgress || search.termination == SolverTermination::Aborted) {
    summary.termination =
        search.termination == SolverTermination::NoProgress ? SolveTermination::NoProgress : SolveTermination::Aborted;
    summary.merit = search.merit;
    return;
  }
  Vector f;
  const SolverSummary newton = solve.NewtonPhase(x, f);
  summary.termination = TerminationOfNewton(newton.termination);
  summary.merit = newton.merit;
  if (summary.Converged()) result.solution = solve.Solution(x, f);
}

void SolveByDampedMethod(const ColumnProblem& problem, const SolveStart& start, const SolveOptions& options,
                         SolveListener& listener, SolveResult& result) {
  ColumnSolve solve(problem, options, listener, result.summary);
  Vector x, f;
  if (SolveByDampedAttempts(solve, DampedStarts(solve, start), true, x, f)) {
    result.solution = solve.Solution(x, f);
  }
}

}  // namespace

SolveStart ProfileStart(const ColumnProblem& problem, bool equalFractions, bool withOther) {
  ColumnModel model(problem.mixture(), problem.profileInputs());
  const int feedStage = LargestFeedStage(problem.caseData());
  SolveStart start{InitialProfileUnknowns(model, equalFractions, feedStage, problem.EnteringFlow()), {}};
  if (withOther) start.otherProfile = InitialProfileUnknowns(model, !equalFractions, feedStage, problem.EnteringFlow());
  return start;
}

SolveStart StoredStart(const Vector& unknowns) { return {unknowns, {}}; }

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

// An attempt stalls in either phase; the best stalled one is that of the
// smallest merit.
bool SolveByDampedAttempts(ColumnSolve& solve, const std::vector<Vector>& starts, bool shown, Vector& x, Vector& f) {
  SolveSummary& summary = solve.summary();
  SolverSummary best;
  best.merit = std::numeric_limits<long double>::infinity();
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
        summary.termination = SolveTermination::Converged;
        summary.winner = phase;
        summary.merit = stalled.merit;
        return true;
      }
    }
    if (stalled.termination == SolverTermination::Aborted) {
      summary.termination = SolveTermination::Aborted;
      return false;
    }
    if (!(stalled.merit >= best.merit)) best = stalled;
  }
  summary.termination = SolveTermination::Stalled;
  summary.bestStalled = best;
  return false;
}

SolveResult SolveColumn(const ColumnProblem& problem, const SolveStart& start, const SolveOptions& options,
                        SolveListener& listener) {
  if (!options.IsValid()) throw std::invalid_argument("SolveColumn: options that are not valid");
  SolveResult result;
  try {
    if (!options.targets.empty()) {
      SolveForTargets(problem, start, options, listener, result);
    } else if (options.method == SolveMethod::Search) {
      SolveBySearch(problem, start, options, listener, result);
    } else {
      SolveByDampedMethod(problem, start, options, listener, result);
    }
  } catch (const ColumnFailure& failure) {
    result.summary.termination = TerminationOfError(failure.error);
    result.summary.error = failure.error;
  }
  return result;
}

SolveResult SolveColumn(const ColumnProblem& problem, const SolveStart& start, const SolveOptions& options) {
  SolveListener silent;
  return SolveColumn(problem, start, options, silent);
}

long long SolveSummary::Evaluations() const {
  long long sum = 0;
  for (const PhaseRecord& record : phases) sum += record.summary.evaluations;
  return sum;
}

}  // namespace rectify
