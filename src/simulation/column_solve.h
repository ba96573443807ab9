#pragma once
// The machinery of one solve of one column, shared by its methods: the model
// of the problem, its evaluations as the solvers call them (the listener
// sees every one; an error of the column ends the solve as ColumnFailure),
// each solver run as a phase the listener is told of and the summary
// records, and the solved column taken as a value.

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "column/column_model.h"
#include "simulation/column_problem.h"
#include "simulation/column_solution.h"
#include "simulation/solve_listener.h"
#include "simulation/solve_options.h"
#include "simulation/solve_summary.h"

namespace rectify {

// An error of the column met during a solve: it ends the solve, and the
// summary keeps it.
struct ColumnFailure {
  std::exception_ptr error;
};

// How an error of the column ends a solve, by its kind: a stage outside a
// table, a point that cannot be evaluated, or a case that cannot be solved.
SolveTermination TerminationOfError(const std::exception_ptr& error);

// When the second phase of the damped method evaluates its column once more
// before it ends: where it converged, or whatever its outcome.
enum class FinalEvaluation { OnConvergence, Always };

class ColumnSolve {
 public:
  ColumnSolve(const ColumnProblem& problem, const SolveOptions& options, SolveListener& listener,
              SolveSummary& summary);
  // The model's evaluations go into the summary's counts.
  ~ColumnSolve();
  ColumnSolve(const ColumnSolve&) = delete;
  ColumnSolve& operator=(const ColumnSolve&) = delete;

  const ColumnProblem& problem() const { return problem_; }
  const SolveOptions& options() const { return options_; }
  SolveSummary& summary() { return summary_; }
  SolveListener& listener() { return listener_; }
  ColumnModel& model() { return *model_; }
  int Unknowns() const { return problem_.Unknowns(); }
  // The evaluations of the column so far, the one under way included.
  long long Evaluations() const { return model_->Counts().evaluations; }

  // The solvers' phases; each records its summary and tells the listener.
  SolverSummary SearchPhase(Vector& x);
  SolverSummary NewtonPhase(Vector& x, Vector& f);
  SolverSummary DampedPhase(const PhaseInfo& phase, Vector& x, Vector& f,
                            FinalEvaluation final = FinalEvaluation::OnConvergence);
  // The solved column once more, so that its tray state is that of x and
  // not of a displaced point the solver last evaluated.
  void EvaluateSolved(const Vector& x, Vector& f);
  // The column the solve ends with, where it ends without a solution: the
  // model evaluated at x, not drawn; false where it cannot be.
  bool EvaluateEnd(const Vector& x, Vector& f);
  // The items of the column the model last evaluated that make it not
  // physical; empty for a physical one.
  std::string Unphysical() const;
  // An initial profile of the solve's column (the damped method's restarts
  // of a loaded case).
  Vector Profile(bool equalFractions);
  ColumnSolution Solution(const Vector& x, const Vector& f) const;

 private:
  EquationSystem System();
  void Begin(const PhaseInfo& phase);
  SolverSummary End(const PhaseInfo& phase, const SolverSummary& summary);

  const ColumnProblem& problem_;
  const SolveOptions& options_;
  SolveListener& listener_;
  SolveSummary& summary_;
  std::unique_ptr<ColumnModel> model_;
};

}  // namespace rectify
