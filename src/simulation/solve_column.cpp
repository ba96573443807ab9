// The methods of solving a column: the search then Newton's method, and the
// damped Newton method over its attempts (damped_attempts.h); the targets'
// mode (targets_mode.h).

#include "simulation/solve_column.h"

#include <limits>
#include <stdexcept>

#include "platform/program_error.h"
#include "simulation/column_diagnosis.h"
#include "simulation/column_solve.h"
#include "simulation/column_walk.h"
#include "simulation/damped_attempts.h"
#include "simulation/targets_mode.h"

namespace rectify {
namespace {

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
// to keep its point goes on to Newton's method from there. A column found
// that is not physical is none.
void SearchThenNewton(ColumnSolve& solve, const SolveStart& start, SolveResult& result) {
  SolveSummary& summary = result.summary;
  summary.solvedBy = SolveMethod::Search;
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
  if (!summary.Converged()) return;
  result.solution = solve.Solution(x, f);
  summary.unphysical = solve.Unphysical();
  if (!summary.unphysical.empty()) summary.termination = SolveTermination::NotPhysical;
}

void SolveBySearch(const ColumnProblem& problem, const SolveStart& start, const SolveOptions& options,
                   SolveListener& listener, SolveResult& result) {
  ColumnSolve solve(problem, options, listener, result.summary);
  SearchThenNewton(solve, start, result);
}

// The damped attempts, and the column the solve ends with; where every
// attempt stalls, a walk from a neighbouring column that solves, unless the
// best point reached shows a draw that takes all the liquid reaching its
// stage: then the column asked does not exist, and neighbours with smaller
// draws would only lead up to where it ends.
void DampedAttempts(ColumnSolve& solve, const SolveStart& start, SolveResult& result) {
  result.summary.solvedBy = SolveMethod::DampedNewton;
  Vector x, f;
  const bool solved = SolveByDampedAttempts(solve, DampedStarts(solve, start), true, x, f);
  result.solution = solve.Solution(x, f);
  if (solved || result.summary.termination != SolveTermination::Stalled) return;
  const ColumnDiagnosis ended = Diagnose(result.solution, solve.problem().ComponentCount());
  if (!ended.drawsTooLarge.empty() || ended.distillateTooLarge) return;
  WalkToColumn(solve.problem(), start, solve.options(), solve.listener(), result);
}

void SolveByDampedMethod(const ColumnProblem& problem, const SolveStart& start, const SolveOptions& options,
                         SolveListener& listener, SolveResult& result) {
  ColumnSolve solve(problem, options, listener, result.summary);
  DampedAttempts(solve, start, result);
}

// An error the case itself causes before anything is solved: a column with
// nothing to scale its flows or its heats by, or without latent heat in its
// cube, and a start that cannot be evaluated (the first evaluation).
bool CaseStop(const std::exception_ptr& error, const ColumnSolve& solve) {
  return TerminationOfError(error) == SolveTermination::CaseNotSolvable ||
         solve.Evaluations() <= 1;
}

// The default: the search and Newton's method, and where they end without a
// physical column (or the search has made no progress for a while after its
// first convergence dialogue), the damped method with its restarts, told to
// the listener with the reason. A column taller than the search is made for
// goes to the damped method alone.
void SolveByDefault(const ColumnProblem& problem, const SolveStart& start, const SolveOptions& given,
                    SolveListener& listener, SolveResult& result) {
  if (problem.Unknowns() > given.largestSearchedColumn) {
    SolveByDampedMethod(problem, start, given, listener, result);
    return;
  }
  SolveOptions options = given;
  options.search.maxIterationsWithoutProgressAfterDialogue = given.handOverAfterDialogue;
  SolveSummary& summary = result.summary;
  ColumnSolve solve(problem, options, listener, summary);
  HandOver handOver{};
  try {
    SearchThenNewton(solve, start, result);
    if (summary.Converged() || summary.termination == SolveTermination::Aborted) return;
    handOver = {summary.termination, nullptr, summary.unphysical};
  } catch (const ColumnFailure& failure) {
    if (CaseStop(failure.error, solve)) throw;
    handOver = {TerminationOfError(failure.error), failure.error, {}};
  }
  summary.handOver = handOver;
  listener.HandedOver(handOver);
  DampedAttempts(solve, start, result);
}

constexpr SolveMethodEntry kSolveMethods[] = {
    {SolveMethod::Auto, "auto", SolveByDefault},
    {SolveMethod::Search, "search", SolveBySearch},
    {SolveMethod::DampedNewton, "newton", SolveByDampedMethod},
};

}  // namespace

std::span<const SolveMethodEntry> SolveMethods() { return kSolveMethods; }

std::optional<SolveMethod> SolveMethodNamed(std::string_view name) {
  for (const SolveMethodEntry& entry : kSolveMethods) {
    if (entry.name == name) return entry.method;
  }
  return std::nullopt;
}

SolveResult SolveColumn(const ColumnProblem& problem, const SolveStart& start, const SolveOptions& given,
                        SolveListener& listener) {
  if (!given.IsValid()) throw std::invalid_argument("SolveColumn: options that are not valid");
  SolveOptions options = given;
  const CaseCheckpoint typed = TypedCheckpoint(problem, start);
  if (options.search.globalTolerance == 0) options.search.globalTolerance = typed.GlobalTolerance;
  if (options.search.convergenceConstant == 0) options.search.convergenceConstant = typed.ConvergenceConstant;
  SolveResult result;
  try {
    if (!options.targets.empty()) {
      SolveForTargets(problem, start, options, listener, result);
    } else {
      for (const SolveMethodEntry& entry : kSolveMethods) {
        if (entry.method == options.method) entry.solve(problem, start, options, listener, result);
      }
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
