#pragma once
// The program's main line: one straight pass from start-up to the report.
// Each step takes what it works on and gives back what it finds; the run
// holds the database, the mixture, the case and the column problem, and
// solves the column by one call (simulation/solve_column.h) whose listener
// is the screen.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "case/case_data.h"
#include "column/column_model.h"
#include "dialogue/command_line.h"
#include "dialogue/summary_table.h"
#include "equilibrium/mixture.h"
#include "properties/property_database.h"
#include "simulation/column_problem.h"
#include "simulation/solve_column.h"

namespace rectify {

// Runs the whole dialogue and computation; returns normally only after the
// final "Press <Enter>" (status 0). Every other end is a StopRequest: an
// error of the computation is stopped with here, its message printed. With
// counts, the evaluations the solve made are left there, however the run
// ends.
void RunProgram(const RunOptions& options = {}, EvaluationCounts* counts = nullptr);

// One run of the program and what it holds: the database, the case, and,
// once they are read, the mixture and the column problem of the case; the
// lock of its case file is released when the run is destroyed.
class ProgramRun {
 public:
  explicit ProgramRun(const RunOptions& options = {}) : options_(options) {}
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  // The steps from the start-up to the final Enter. An error of the
  // computation leaves it as it was thrown (RunProgram stops with it).
  void Run();

  const CaseData& caseData() const { return case_; }
  // Null until the run has got that far.
  const Mixture* mixture() const { return mixture_ ? &*mixture_ : nullptr; }
  const ColumnProblem* problem() const { return problem_ ? &*problem_ : nullptr; }
  const SolveResult* result() const { return result_ ? &*result_ : nullptr; }

 private:
  // However the run ends, the lock file of its case (ChooseCaseSource) goes
  // with the run.
  struct LockRelease {
    ~LockRelease();
  };

  LockRelease lockRelease_;
  RunOptions options_;
  PropertyDatabase db_;
  CaseData case_;
  std::optional<Mixture> mixture_;
  std::optional<ColumnProblem> problem_;
  std::optional<SolveResult> result_;
};

// The steps of the run, in the order ProgramRun::Run takes them.
PropertyDatabase StartUp();  // clear screen, contact line, language; the built-in data
ActivityModel AskMethod();   // a wrong letter is asked again
Mixture LoadParameterFile(const PropertyDatabase& db, ActivityModel method);  // of the current directory
UnitBasis AskUnits();        // 1 or 2
HeatingAnswer AskHeating(const Mixture& mixture);  // asked only when the mixture has water
void ChooseCaseSource(CaseData& c);  // WorkDir, CaseFileName, InputSource, CaseStored
// Keyboard entry (stating the trays' efficiency), or the case file with its
// checkpoint (none for a typed case).
std::optional<CaseCheckpoint> EnterOrLoadCase(CaseData& c, const PropertyDatabase& db, const Mixture& mixture,
                                              const TrayDesign& trays = {});
// The initial profile and the saving question of a typed case: where its
// solve starts (with the other profile where the damped method may restart
// there) and the settings of its search, which a saved case file keeps.
struct TypedStart {
  SolveStart start;
  CaseCheckpoint checkpoint;
};
TypedStart PrepareTypedCase(CaseData& c, const ColumnProblem& problem, bool withOtherProfile);
// The options of the solve: the method and targets of the command line, the
// search's settings of the case.
SolveOptions SolveOptionsOf(const RunOptions& options, const CaseCheckpoint& settings);
void PrepareSolvers();  // the titles; from here the solvers draw in place
// The row of the summary file naming the method whose column it is: search,
// newton, or newton after search with the reason it took over.
std::vector<SummaryRow> SolvedByRows(const SolveSummary& summary);
// A solve that did not end with a column stops the run with its message:
// an error of the column as it was thrown, every other end with the line
// that says why and, where the damped method ended it, what the column it
// ended with shows and what to change in the case.
[[noreturn]] void StopUnsolved(const SolveResult& result, const SolveOptions& options, int componentCount);
// Report question and report; true: to Trayex.txt.
// moreRows go to the end of the summary (those of the targets); trays as
// built are stated in the report and the results files.
bool WriteResults(const Mixture& mixture, const ColumnSolution& solution, const std::vector<SummaryRow>& moreRows = {},
                  const TrayDesign& trays = {});
void FinishRun(const std::string& workDir, bool reportInFile);  // report file message, "Press <Enter>"

}  // namespace rectify
