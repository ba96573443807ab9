#pragma once
// The program's main line: one straight pass from start-up to the report.
// Each step takes what it works on and gives back what it finds; the run
// holds the database, the mixture, the case and the column model.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "case/case_spec.h"
#include "column/column_model.h"
#include "dialogue/command_line.h"
#include "dialogue/progress_line.h"
#include "dialogue/residual_table.h"
#include "dialogue/summary_table.h"
#include "equilibrium/mixture.h"
#include "properties/property_database.h"
#include "solvers/damped_newton.h"
#include "solvers/global_method.h"
#include "solvers/solver_types.h"

namespace rectify {

// Runs the whole dialogue and computation; returns normally only after the
// final "Press <Enter>" (status 0). Every other end is a StopRequest: an
// error of the computation is stopped with here, its message printed. With
// counts, the evaluations the column model made are left there, however the
// run ends.
void RunProgram(const RunOptions& options = {}, EvaluationCounts* counts = nullptr);

// One run of the program and what it holds: the database, the case, and,
// once they are read, the mixture and the column model of the case; the
// lock of its case file is released when the run is destroyed.
class ProgramRun {
 public:
  explicit ProgramRun(const RunOptions& options = {}) : options_(options) {}
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  // The steps from the start-up to the final Enter. An error of the
  // computation leaves it as it was thrown (RunProgram stops with it).
  void Run();

  const CaseSpec& caseData() const { return case_; }
  // Null until the run has got that far.
  const Mixture* mixture() const { return mixture_ ? &*mixture_ : nullptr; }
  const ColumnModel* model() const { return model_.get(); }
  EvaluationCounts Counts() const { return model_ ? model_->Counts() : EvaluationCounts{}; }

 private:
  // However the run ends, the lock file of its case (ChooseCaseSource) goes
  // with the run.
  struct LockRelease {
    ~LockRelease();
  };

  LockRelease lockRelease_;
  RunOptions options_;
  PropertyDatabase db_;
  CaseSpec case_;
  std::optional<Mixture> mixture_;
  std::unique_ptr<ColumnModel> model_;
};

// The column under solution and what the solvers draw: the case (its
// unknowns are the solvers' point), its model, the residuals of the last
// evaluation, the progress line of the first phase and the residual table
// of the second.
struct ColumnSolve {
  CaseSpec& caseData;
  ColumnModel& model;
  Vector residuals{};
  ProgressLine progress{};
  ResidualTable table{};
};

// The steps of the run, in the order ProgramRun::Run takes them.
PropertyDatabase StartUp();  // clear screen, contact line, language; the built-in data
ActivityModel AskMethod();   // a wrong letter is asked again
Mixture LoadParameterFile(const PropertyDatabase& db, ActivityModel method);  // of the current directory
UnitBasis AskUnits();        // 1 or 2
HeatingAnswer AskHeating(const Mixture& mixture);  // asked only when the mixture has water
void ChooseCaseSource(CaseSpec& c);  // WorkDir, CaseFileName, InputSource, CaseStored
// Keyboard entry (its flow scale), or the case file (0).
long double EnterOrLoadCase(CaseSpec& c, const PropertyDatabase& db, const Mixture& mixture);
// SteamEnthalpy, SteamHeat, CondensateHeat, from the steam tables in the case's units.
void ComputeSteamHeat(CaseSpec& c, const PropertyDatabase& db);
// Initial profile and the saving question of a typed case; with
// otherProfile, the profile of the other answer to the profile question too
// (the damped solver restarts there).
void PrepareTypedCase(CaseSpec& c, ColumnModel& model, long double flowScale, Vector* otherProfile = nullptr);
void PrepareSolvers(ColumnSolve& solve);  // tray efficiency, titles
GlobalResult RunGlobalPhase(ColumnSolve& solve);  // the globally converging method
void ShowNewtonTitles(int componentCount);        // titles and header of the residual table
void RunNewtonPhase(ColumnSolve& solve);          // the Newton method; its failures stop the run
// --solver=newton instead of the last three: the damped Newton method in the
// two phases, from the case's start and, where it stalls, from the other
// profile of a typed case (otherProfile) or both profiles of a loaded one
// (null); when every attempt stalls the run stops with its message.
void RunDampedSolver(ColumnSolve& solve, const Vector* otherProfile);

// The damped solver's starts: the case's unknowns, then otherProfile, or,
// without one, both profiles computed from the case as it stands.
std::vector<Vector> DampedStarts(ColumnSolve& solve, const Vector* otherProfile);
// The damped solver's attempts over its starts (DampedAttemptOrder), with the
// progress line; with drawTable the second phase of each draws the residual
// table under its titles, otherwise it runs unseen. True when an attempt
// converged: its column is then evaluated once more. Otherwise best is the
// stalled attempt of the smallest mean square.
bool SolveByDampedAttempts(ColumnSolve& solve, const std::vector<Vector>& starts, bool drawTable,
                           DampedResult& best);
// A column solved unseen, shown as the second phase shows it: the titles,
// the damped iteration from it (which meets its stop test at once) drawing
// the residual table, and the final evaluation.
void ShowSolvedColumn(ColumnSolve& solve);
void WarnIfUnphysical(const ColumnModel& model);  // one warning line on standard error, if needed
// Report question and report; true: to Trayex.txt.
// moreRows go to the end of the summary (those of the targets).
bool WriteResults(const Mixture& mixture, const CaseSpec& c, const TrayStateRecord& trays, const Vector& residuals,
                  const std::vector<SummaryRow>& moreRows = {});
void FinishRun(const std::string& workDir, bool reportInFile);  // report file message, "Press <Enter>"

// The attempts of the damped solver over its starts (0 the case's own, then
// the other profiles): each start plainly, then each with the hybrid step.
struct DampedAttempt {
  int start;
  bool hybrid;
};
std::vector<DampedAttempt> DampedAttemptOrder(int starts);

// The items "L(j) = v", "V(j) = v", "x<i>(j) = v", "y<i>(j) = v" of the tray
// state of n components and stages 0 .. trayCount + 1, whose flow is
// negative or whose fraction lies outside 0 .. 1, joined by "; "; empty for
// a physical column.
std::string UnphysicalColumnItems(const TrayStateRecord& trays, int n, int trayCount);

}  // namespace rectify
