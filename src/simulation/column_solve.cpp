#include "simulation/column_solve.h"

#include <cmath>

#include "column/column_products.h"
#include "column/initial_profile.h"
#include "column/step_bounds.h"
#include "platform/program_error.h"
#include "simulation/physical_column.h"
#include "solvers/damped_newton.h"
#include "solvers/global_method.h"
#include "solvers/jacobian_structure.h"
#include "solvers/newton_solver.h"

namespace rectify {
namespace {

// An evaluation of the column that ends the solve where it fails.
template <typename Evaluation>
auto Guarded(Evaluation evaluation) {
  try {
    return evaluation();
  } catch (const ProgramError&) {
    throw ColumnFailure{std::current_exception()};
  }
}

// What the solver of a phase tells, passed on to the listener with the phase.
class PhaseCallbacks : public SolverCallbacks {
 public:
  PhaseCallbacks(SolveListener& listener, const PhaseInfo& phase) : listener_(listener), phase_(phase) {}

  void Evaluated(const SolverProgress& progress) override { listener_.Evaluated(phase_, progress); }
  SolverControl IterationDone(const SolverProgress& progress) override {
    return listener_.IterationDone(phase_, progress);
  }
  ConvergenceDecision BudgetSpent(long double convergenceConstant, std::uint16_t iterationBudget) override {
    return listener_.SearchIsSlow(convergenceConstant, iterationBudget);
  }
  void PointKept(long double convergenceConstant, long double globalTolerance, const Vector& x) override {
    listener_.CheckpointKept({convergenceConstant, globalTolerance, x});
  }

 private:
  SolveListener& listener_;
  const PhaseInfo& phase_;
};

// The structure of the column's Jacobian as the damped method sees it: the
// rows each unknown reaches, and its columns evaluated over the stages the
// unknown reaches (not drawn; an error of the column ends the solve).
class ColumnJacobian final : public JacobianStructure {
 public:
  explicit ColumnJacobian(ColumnModel& model) : model_(model) {}
  void RowsReached(int unknown, std::vector<std::uint16_t>& rows) const override {
    model_.RowsReached(unknown, rows);
  }
  bool BeginColumns(const Vector& x, Vector& f) override {
    return Guarded([&] { return model_.BeginColumns(x, f); });
  }
  bool MovedResiduals(const Vector& point, int unknown, Vector& f) override {
    return Guarded([&] { return model_.TryMovedResiduals(point, unknown, f); });
  }

 private:
  ColumnModel& model_;
};

// The bubble points of the model start as told while the object lives,
// from the fixed bracket after.
class BubblePointsStarting {
 public:
  BubblePointsStarting(ColumnModel& model, BubblePointStart start) : model_(model) { model_.StartBubblePoints(start); }
  ~BubblePointsStarting() { model_.StartBubblePoints(BubblePointStart::Bracket); }
  BubblePointsStarting(const BubblePointsStarting&) = delete;
  BubblePointsStarting& operator=(const BubblePointsStarting&) = delete;

 private:
  ColumnModel& model_;
};

}  // namespace

SolveTermination TerminationOfError(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const ProgramError& e) {
    if (e.kind() == ErrorKind::OutsideTable) return SolveTermination::OutsideTable;
    if (dynamic_cast<const EvaluationError*>(&e) != nullptr) return SolveTermination::Unevaluable;
    return SolveTermination::CaseNotSolvable;
  }
}

ColumnSolve::ColumnSolve(const ColumnProblem& problem, const SolveOptions& options, SolveListener& listener,
                         SolveSummary& summary)
    : problem_(problem), options_(options), listener_(listener), summary_(summary),
      model_(std::make_unique<ColumnModel>(problem.mixture(), problem.inputs())) {}

ColumnSolve::~ColumnSolve() { summary_.counts += model_->Counts(); }

// The residuals and the measure of the column, plainly and at trial points,
// every evaluation seen by the listener.
EquationSystem ColumnSolve::System() {
  EquationSystem system;
  system.n = static_cast<std::uint16_t>(Unknowns());
  system.residuals = [this](const Vector& x, Vector& f) { Guarded([&] { model_->Residuals(x, f, &listener_); }); };
  system.trialResiduals = [this](const Vector& x, Vector& f) {
    return Guarded([&] { return model_->TryResiduals(x, f, &listener_); });
  };
  system.objective = [this](const Vector& x) { return Guarded([&] { return model_->MeanSquare(x, &listener_); }); };
  system.trialObjective = [this](const Vector& x) {
    return Guarded([&] { return model_->TryMeanSquare(x, &listener_); });
  };
  return system;
}

void ColumnSolve::Begin(const PhaseInfo& phase) { listener_.PhaseBegins(phase); }

SolverSummary ColumnSolve::End(const PhaseInfo& phase, const SolverSummary& summary) {
  summary_.phases.push_back({phase, summary});
  listener_.PhaseEnds(phase, summary);
  return summary;
}

SolverSummary ColumnSolve::SearchPhase(Vector& x) {
  const PhaseInfo phase{SolvePhase::Global, SolveMethod::Search};
  Begin(phase);
  PhaseCallbacks callbacks(listener_, phase);
  return End(phase, GlobalMethod(options_.search, System(), x, callbacks));
}

SolverSummary ColumnSolve::NewtonPhase(Vector& x, Vector& f) {
  const PhaseInfo phase{SolvePhase::Newton, SolveMethod::Search};
  Begin(phase);
  PhaseCallbacks callbacks(listener_, phase);
  const SolverSummary summary = NewtonSolve(options_.newton, System(), x, f, callbacks);
  if (summary.termination == SolverTermination::Converged) EvaluateSolved(x, f);
  return End(phase, summary);
}

// The first phase goes to the search's target, the second to Newton's test,
// each step within the column's bounds; a converged second phase leaves its
// column evaluated once more.
SolverSummary ColumnSolve::DampedPhase(const PhaseInfo& phase, Vector& x, Vector& f, FinalEvaluation final) {
  Begin(phase);
  DampedNewtonOptions settings = options_.damped;
  settings.hybrid = phase.hybrid;
  if (phase.phase == SolvePhase::Newton) {
    settings.correctionTolerance = options_.newton.correctionTolerance;
  } else {
    settings.meritTarget = options_.search.globalTolerance;
  }
  PhaseCallbacks callbacks(listener_, phase);
  ColumnStepRule steps(problem_.ComponentCount(), problem_.TrayCount());
  ColumnJacobian structure(*model_);
  EquationSystem system = System();
  system.steps = &steps;
  system.structure = &structure;
  // Its bubble points start from their stages' last temperatures (the
  // search's keep their bracket); those of its solved column are polished
  // from the bracket, so that the column is the one any model finds at x.
  const SolverSummary summary = [&] {
    const BubblePointsStarting warm(*model_, BubblePointStart::LastTemperature);
    return DampedNewton(settings, system, x, f, callbacks);
  }();
  const bool converged = summary.termination == SolverTermination::Converged;
  if (phase.phase == SolvePhase::Newton && (converged || final == FinalEvaluation::Always)) {
    const BubblePointsStarting polished(*model_, BubblePointStart::PolishedBracket);
    EvaluateSolved(x, f);
  }
  return End(phase, summary);
}

// Every bubble point of the solved column found afresh: its column is the
// one any model with the same start evaluates at x, to the last bit,
// whichever starts the bubble points took on the way.
void ColumnSolve::EvaluateSolved(const Vector& x, Vector& f) {
  model_->ForgetBubblePoints();
  Guarded([&] { model_->Residuals(x, f, &listener_); });
}

bool ColumnSolve::EvaluateEnd(const Vector& x, Vector& f) {
  return Guarded([&] { return model_->TryResiduals(x, f); });
}

std::string ColumnSolve::Unphysical() const {
  return UnphysicalColumnItems(model_->Trays(), problem_.ComponentCount(), problem_.TrayCount());
}

Vector ColumnSolve::Profile(bool equalFractions) {
  return Guarded([&] {
    return InitialProfileUnknowns(*model_, equalFractions, LargestFeedStage(problem_.caseData()),
                                  problem_.EnteringFlow());
  });
}

ColumnSolution ColumnSolve::Solution(const Vector& x, const Vector& f) const {
  ColumnSolution solution;
  solution.caseData = problem_.caseData();
  solution.inputs = problem_.inputs();
  solution.trays = model_->Trays();
  solution.unknowns = x;
  solution.residuals = f;
  solution.products = ColumnProductsOf(problem_.inputs(), model_->Trays(), problem_.mixture());
  return solution;
}

}  // namespace rectify
