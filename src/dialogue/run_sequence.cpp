// The run of the program, from the start-up screen to the final Enter: the
// questions every case needs, the case typed or loaded, the heating-steam
// heats, the initial profile of a typed case, the global search, the Newton
// method and the report. One pass, no way back to an earlier step.

#include "dialogue/run_sequence.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "casefile/case_file.h"
#include "column/initial_profile.h"
#include "column/step_bounds.h"
#include "dialogue/convergence_dialogue.h"
#include "dialogue/keyboard_entry.h"
#include "dialogue/profile_question.h"
#include "dialogue/question.h"
#include "dialogue/report.h"
#include "dialogue/column_results.h"
#include "dialogue/results_files.h"
#include "dialogue/targeted_solve.h"
#include "dialogue/texts.h"
#include "equilibrium/parameter_file.h"
#include "platform/backup.h"
#include "platform/console.h"
#include "platform/file_lock.h"
#include "platform/file_replacement.h"
#include "platform/file_system.h"
#include "platform/input.h"
#include "platform/program_error.h"
#include "platform/stop.h"
#include "platform/text.h"
#include "properties/builtin_data.h"
#include "properties/interpolation.h"
#include "solvers/damped_newton.h"
#include "solvers/newton_solver.h"

namespace rectify {
namespace {

namespace texts = dialogue_texts;

// Stop level of the golden-section search of the global phase.
constexpr long double kLineSearchTolerance = 1e-7L;
// The Newton method stops when the root mean square of a correction is below this.
constexpr long double kNewtonTolerance = 6e-8L;
constexpr long double kUnitTrayEfficiency = 1.0L;

bool HasWater(const Mixture& mixture) {
  for (int i = 1; i <= mixture.ComponentCount; ++i) {
    if (IsWater(mixture, i)) return true;
  }
  return false;
}

// The heating answers, live steam and dead steam.
constexpr std::string_view kHeatingLetters = "Ll1dD";

// A value of the warning: enough digits to see how far it is off.
std::string WarningValue(long double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6Lg", v);
  return buffer;
}

void AddItem(std::string& items, std::string_view name, int stage, long double v) {
  if (!items.empty()) items += texts::kUnphysicalSeparator;
  items += std::string(name) + "(" + std::to_string(stage) + ") = " + WarningValue(v);
}

// Values within the solver's tolerance of zero are not flagged: a flow
// counts as negative below -kUnphysicalMargin * FlowScale, a fraction as
// outside below -kUnphysicalMargin or above 1 + kUnphysicalMargin.
constexpr long double kUnphysicalMargin = 1e-6L;

bool NegativeFlow(long double v, long double flowScale) { return !(v >= -kUnphysicalMargin * fabsl(flowScale)); }

bool OutsideUnitRange(long double v) { return !(v >= -kUnphysicalMargin && v <= 1 + kUnphysicalMargin); }

}  // namespace

PropertyDatabase StartUp() {
  ClearScreen();
  WriteLine(std::string(texts::kContactIndent, ' ') + std::string(texts::kContactLine));
  // Before the language is chosen the line that asks again is in both.
  const std::string prompt(texts::kLanguageQuestion);
  const std::string retry = SayBoth(texts::kAdmissibleChoices, {texts::kNumberedChoices.en});
  const int language =
      AskNumberedChoice({prompt, texts::kLanguageName, texts::kNumberedChoices, retry + "\n" + prompt}, 2);
  SetInterfaceLanguage(static_cast<std::uint8_t>(language));
  return BuiltinDatabase();
}

// Only the four upper-case codes; the question is not repeated.
ActivityModel AskMethod() {
  const std::string prompt = std::string(Pick(texts::kMethodQuestion)) + std::string(texts::kMethodChoices);
  const char letter =
      AskLetter({prompt, texts::kMethodName, texts::kMethodChoiceList, std::string(Pick(texts::kMethodRetry))}, "WNQF");
  return *MethodOfLetter(letter);
}

Mixture LoadParameterFile(const PropertyDatabase& db, ActivityModel method) {
  return ReadParameterFile(db, method, CurrentDirectory());
}

UnitBasis AskUnits() {
  const std::string question(Pick(texts::kUnitsQuestion));
  const long long units = AskInteger({question, texts::kUnitsName, UnitsRange()});
  return units == 1 ? UnitBasis::Mass : UnitBasis::Molar;
}

// A mixture without water is heated by dead steam, unasked.
HeatingAnswer AskHeating(const Mixture& mixture) {
  if (!HasWater(mixture)) return HeatingAnswerOf('d');
  const std::string prompt(Pick(texts::kHeatingQuestion));
  return HeatingAnswerOf(AskLetter({prompt, texts::kHeatingName, texts::kHeatingChoiceList}, kHeatingLetters));
}

namespace {

// One run per case file: from here to its end the run holds the lock
// beside the case file, and a second run stops before it writes anything.
void LockCaseFile(const std::string& caseFileName) {
  if (HoldLock(SiblingName(caseFileName, ".lock"))) return;
  std::string message(Pick(texts::kCaseFileInUseBefore));
  message += caseFileName;
  message += Pick(texts::kCaseFileInUseAfter);
  StopWithMessage(message);
}

}  // namespace

// The case file is offered only when it can be opened; 1 then selects the
// keyboard, 2 the file.
void ChooseCaseSource(CaseSpec& c) {
  c.InputSource = CaseSource::Keyboard;
  c.CaseStored = false;
  c.WorkDir = CurrentDirectory();
  c.CaseFileName = CaseFileNameOf(c.WorkDir, c.Method, c.Units, c.Heating.typed);
  LockCaseFile(c.CaseFileName);
  if (CanOpenForReading(c.CaseFileName)) {
    const ChoiceQuestion question{std::string(Pick(texts::kSourceQuestion)), texts::kSourceName,
                                  texts::kNumberedChoices, {}, Say(texts::kSourceAnswerHint, {c.CaseFileName})};
    c.InputSource = AskNumberedChoice(question, 2) == 1 ? CaseSource::Keyboard : CaseSource::CaseFile;
  }
}

long double EnterOrLoadCase(CaseSpec& c, const PropertyDatabase& db, const Mixture& mixture) {
  if (c.InputSource == CaseSource::Keyboard) return EnterCaseFromKeyboard(c, db, mixture);
  ReadCaseFile(c, db, mixture);
  return 0;  // a loaded case brings its unknowns; the first evaluation sets the scale
}

// The heat the steam brings in; with dead steam also the heat its
// condensate carries out of the coil. The steam tables are per kmol in
// molar units.
void ComputeSteamHeat(CaseSpec& c, const PropertyDatabase& db) {
  const PropertyDatabase tables = c.MassUnits() ? db : InMolarBasis(db);
  c.SteamEnthalpy = InterpolateProperty(tables, "steam", "enthalp_s", c.SteamPressure);
  c.SteamHeat = c.SteamFlow * c.SteamEnthalpy;
  if (c.DeadSteam()) {
    c.CondensateHeat = c.SteamFlow * InterpolateProperty(tables, "steam", "enthalp_c", c.SteamPressure);
  }
}

// Typed case only: a loaded case brings its profile with it and is
// not written again.
void PrepareTypedCase(CaseSpec& c, ColumnModel& model, long double flowScale, Vector* otherProfile) {
  if (c.InputSource != CaseSource::Keyboard) return;
  BuildInitialProfile(c, model, flowScale, otherProfile);
  if (!AskYesNo(std::string(Pick(texts::kSaveQuestion)), texts::kSaveName)) return;
  c.InputSource = CaseSource::CaseFile;
  c.CaseStored = true;
  WriteCaseFile(c, model.ComponentCount());
}

void PrepareSolvers(ColumnSolve& solve) {
  solve.caseData.TrayEfficiency = kUnitTrayEfficiency;
  Write(texts::Aligned(texts::kGlobalSearchTitle));
  WriteLine(texts::Aligned(texts::kPleaseWait));
  // From here to the end of the Newton phase the progress line and the
  // residual table are drawn in place; a stop message goes below them.
  SetDrawingInPlace(true);
}

// However the search returns (target reached or checkpoint saved), the run
// goes on with the Newton method; a search that makes no progress stops it.
GlobalResult RunGlobalPhase(ColumnSolve& solve) {
  CaseSpec& c = solve.caseData;
  ColumnModel& model = solve.model;
  const int n = model.ComponentCount();
  const GlobalOptions options{kLineSearchTolerance, c.GlobalTolerance, c.ConvergenceConstant, model.Unknowns()};
  const ObjectiveFunc objective = [&solve](const Vector& x, const SearchProgress& progress) {
    return solve.model.MeanSquare(x, progress, &solve.progress);
  };
  const TrialObjectiveFunc trialObjective = [&solve](const Vector& x, const SearchProgress& progress) {
    return solve.model.TryMeanSquare(x, progress, &solve.progress);
  };
  const CheckpointProc checkpoint = [&c, n](long double constant, long double tolerance, const Vector& x) {
    WriteCheckpoint(c.CaseFileName, n, c.TrayCount, constant, tolerance, x);
  };
  const GlobalResult result = GlobalMethod(options, c.Unknowns, objective, ConvergenceDialogueOfRun(c.CaseStored),
                                           checkpoint, trialObjective);
  if (result.outcome == GlobalOutcome::NoProgress) {
    const std::string detail = Say(texts::kSearchNoProgressDetail,
                                   {WarningValue(result.measure), std::to_string(kMaxIterationsWithoutProgress),
                                    std::to_string(result.iterations)});
    StopWithMessage(Pick(texts::kSearchNoProgress), StopNotes{detail, Pick(texts::kNewtonHint)});
  }
  return result;
}

void ShowNewtonTitles(int componentCount) {
  WriteLine();
  Write(texts::Aligned(texts::kNewtonSearchTitle));
  WriteLine(texts::Aligned(texts::kResidualTableTitle));
  std::string header(texts::kResidualHeaderStage);
  for (int p = 1; p <= componentCount + 1; ++p) {
    header += texts::kResidualHeaderBefore;
    header += static_cast<char>('0' + p);
    header += texts::kResidualHeaderAfter;
  }
  const CutToScreenWidth likeTheRows;
  WriteLine(header);
}

// The residual table is drawn in place from its first line; the
// cursor goes below it before anything else is printed.
void RunNewtonPhase(ColumnSolve& solve) {
  CaseSpec& c = solve.caseData;
  ColumnModel& model = solve.model;
  const ResidualProc residuals = [&solve](const Vector& x, Vector& f) { solve.model.Residuals(x, f, &solve.table); };
  const TrialResidualProc trialResiduals = [&solve](const Vector& x, Vector& f) {
    return solve.model.TryResiduals(x, f, &solve.table);
  };
  std::uint16_t iterations = 0;
  const NewtonOutcome outcome = NewtonSolve(model.Unknowns(), kNewtonTolerance, c.Unknowns, solve.residuals, residuals,
                                            iterations, trialResiduals);
  // A Jacobian that cannot be inverted stops the run where the inversion
  // met it, below the table last drawn.
  if (outcome == NewtonOutcome::SingularJacobian) {
    StopWithMessage(texts::kMatrixIsSingular, StopNotes{{}, Pick(texts::kSingularHint)});
  }
  // The solver's last evaluation belongs to a displaced point of its
  // Jacobian: evaluate the solved column once more, so that the last table
  // drawn and the tray state the report reads are those of the solution.
  if (outcome == NewtonOutcome::Converged) model.Residuals(c.Unknowns, solve.residuals, &solve.table);
  CursorDown(solve.table.Lines());
  switch (outcome) {
    case NewtonOutcome::Converged:
      SetDrawingInPlace(false);
      return;
    case NewtonOutcome::NotConverged:
      StopWithMessage(Pick(texts::kNewtonNotConverged), StopNotes{{}, Pick(texts::kNewtonHint)});
    case NewtonOutcome::NonFiniteCorrection:
      StopWithMessage(Pick(texts::kNewtonNonFinite), StopNotes{{}, Pick(texts::kNewtonHint)});
    case NewtonOutcome::SingularJacobian:
      break;
  }
}

std::vector<DampedAttempt> DampedAttemptOrder(int starts) {
  std::vector<DampedAttempt> order;
  for (const bool hybrid : {false, true}) {
    for (int k = 0; k < starts; ++k) order.push_back({k, hybrid});
  }
  return order;
}

namespace {

// Phase 1 (global slot): towards the case's global target, with the
// progress line. Phase 2 (Newton slot): to the locally converging method's
// stop test, drawing the residual table when there is one to draw.
DampedResult DampedPhase(ColumnSolve& solve, bool newtonPhase, bool hybrid, ColumnObserver* table) {
  CaseSpec& c = solve.caseData;
  DampedNewtonOptions options;
  options.n = solve.model.Unknowns();
  options.hybrid = hybrid;
  if (newtonPhase) {
    options.correctionTolerance = kNewtonTolerance;
  } else {
    options.meritTarget = c.GlobalTolerance;
  }
  const int n = solve.model.ComponentCount();
  const int trays = c.TrayCount;
  const StepLimit limit = [n, trays](const Vector& u, Vector& step) { LimitColumnStep(n, trays, u, step); };
  const TrialResidualProc residuals = [&solve, table](const Vector& x, Vector& f) {
    return solve.model.TryResiduals(x, f, table);
  };
  const EvaluationObserver progress = [&solve](const SearchProgress& p) { solve.progress.CountEvaluation(p); };
  return DampedNewton(options, c.Unknowns, solve.residuals, residuals, limit,
                      newtonPhase ? EvaluationObserver{} : progress);
}

// One attempt from a start: false when either phase stalls, with the stalled
// phase's result; the screen is then left below what the attempt drew.
bool DampedAttemptSolves(ColumnSolve& solve, const Vector& start, bool hybrid, bool drawTable,
                         DampedResult& stalled) {
  solve.caseData.Unknowns = start;
  stalled = DampedPhase(solve, false, hybrid, nullptr);
  if (stalled.outcome != DampedOutcome::Converged) {
    WriteLine();  // the attempt's last progress line stays
    return false;
  }
  if (drawTable) ShowNewtonTitles(solve.model.ComponentCount());
  stalled = DampedPhase(solve, true, hybrid, drawTable ? &solve.table : nullptr);
  if (stalled.outcome == DampedOutcome::Converged) return true;
  if (drawTable) CursorDown(solve.table.Lines());
  return false;
}

[[noreturn]] void StopDampedSolverStalled(const DampedResult& best) {
  const std::string detail =
      Say(texts::kDampedSolverStalledDetail, {FormatInteger(best.iterations), WarningValue(best.merit)});
  StopWithMessage(Pick(texts::kDampedSolverStalled), StopNotes{detail, {}});
}

}  // namespace

std::vector<Vector> DampedStarts(ColumnSolve& solve, const Vector* otherProfile) {
  const CaseSpec& c = solve.caseData;
  std::vector<Vector> starts{c.Unknowns};
  if (otherProfile != nullptr) {
    starts.push_back(*otherProfile);
    return starts;
  }
  const long double flowScale = c.SteamFlow + c.TotalFeed;
  for (const bool equalFractions : {true, false}) {
    starts.push_back(InitialProfileUnknowns(solve.model, equalFractions, flowScale));
  }
  return starts;
}

bool SolveByDampedAttempts(ColumnSolve& solve, const std::vector<Vector>& starts, bool drawTable,
                           DampedResult& best) {
  best = {};
  best.merit = std::numeric_limits<long double>::infinity();
  for (const DampedAttempt& attempt : DampedAttemptOrder(static_cast<int>(starts.size()))) {
    DampedResult stalled;
    if (DampedAttemptSolves(solve, starts[attempt.start], attempt.hybrid, drawTable, stalled)) {
      solve.model.Residuals(solve.caseData.Unknowns, solve.residuals, drawTable ? &solve.table : nullptr);
      if (drawTable) CursorDown(solve.table.Lines());
      return true;
    }
    if (!(stalled.merit >= best.merit)) best = stalled;
  }
  return false;
}

void ShowSolvedColumn(ColumnSolve& solve) {
  ShowNewtonTitles(solve.model.ComponentCount());
  DampedPhase(solve, true, false, &solve.table);
  solve.model.Residuals(solve.caseData.Unknowns, solve.residuals, &solve.table);
  CursorDown(solve.table.Lines());
}

// Each start plainly, then each start with the hybrid step; the first
// attempt that converges leaves its solved column, evaluated once more.
void RunDampedSolver(ColumnSolve& solve, const Vector* otherProfile) {
  DampedResult best;
  if (!SolveByDampedAttempts(solve, DampedStarts(solve, otherProfile), true, best)) {
    StopDampedSolverStalled(best);
  }
  SetDrawingInPlace(false);
}

std::string UnphysicalColumnItems(const TrayStateRecord& s, int n, int trayCount) {
  std::string items;
  for (int j = 0; j <= trayCount + 1; ++j) {
    if (NegativeFlow(s.LiquidFlow[j], s.FlowScale)) AddItem(items, "L", j, s.LiquidFlow[j]);
    if (NegativeFlow(s.VapourFlow[j], s.FlowScale)) AddItem(items, "V", j, s.VapourFlow[j]);
    for (int i = 1; i <= n; ++i) {
      if (OutsideUnitRange(s.LiquidFraction[i][j])) AddItem(items, "x" + std::to_string(i), j, s.LiquidFraction[i][j]);
    }
    for (int i = 1; i <= n; ++i) {
      if (OutsideUnitRange(s.VapourFraction[i][j])) AddItem(items, "y" + std::to_string(i), j, s.VapourFraction[i][j]);
    }
  }
  return items;
}

// A converged column can still be unphysical (a draw larger than what
// reaches its stage, say); the report shows it as it is, after this warning.
void WarnIfUnphysical(const ColumnModel& model) {
  const std::string items = UnphysicalColumnItems(model.Trays(), model.ComponentCount(), model.caseData().TrayCount);
  if (items.empty()) return;
  WriteErrorLine(std::string(Pick(texts::kUnphysicalColumn)) + items);
}

// Only a lower-case "y" makes the report file (n, N, Y put the report on
// the screen); the results files beside it are written either way, after
// the report, under the lock of the folder. A report on the screen is the
// run's result, so there a results file that cannot be written is one
// warning line, not a stop.
bool WriteResults(const Mixture& mixture, const CaseSpec& c, const TrayStateRecord& trays, const Vector& residuals,
                  const std::vector<SummaryRow>& moreRows) {
  DiscardTypeAhead();
  const ColumnResults results = ResultsOfColumn({mixture, c, trays, residuals});
  if (!AskYesNo(std::string(Pick(texts::kReportQuestion)), texts::kReportName)) {
    WriteReport(mixture, c, trays, ConsoleStream(), CurrentConsoleEncoding());
    Flush();
    const ResultsLock lock(c.WorkDir);
    std::optional<std::string> failure = lock.Refusal();
    if (!failure) failure = TryWriteResultsFiles(c.WorkDir, results, moreRows);
    if (failure) WriteErrorLine(Say(texts::kResultsNotWritten, {*failure}));
    return false;
  }
  const ResultsLock lock(c.WorkDir);
  if (const std::optional<std::string> refusal = lock.Refusal()) StopWithMessage(*refusal + "\n");
  const std::string path = c.WorkDir + "/" + std::string(texts::kReportFileName);
  ReplaceFile(path, [&](std::ostream& file) { WriteReport(mixture, c, trays, file, ConsoleEncoding::Cp866); });
  WriteResultsFiles(c.WorkDir, results, moreRows);
  return true;
}

// End of input at the last Enter is the normal end.
void FinishRun(const std::string& workDir, bool reportInFile) {
  if (reportInFile) {
    Write(texts::kReportFileLocated);
    WriteLine(workDir);
  }
  Write(texts::kPressEnter);
  WaitForEnter();
  Flush();
}

namespace {

// The counts of the run go to the caller however the run ends.
class CountsHandOut {
 public:
  CountsHandOut(const ProgramRun& run, EvaluationCounts* out) : run_(run), out_(out) {}
  ~CountsHandOut() {
    if (out_ != nullptr) *out_ = run_.Counts();
  }
  CountsHandOut(const CountsHandOut&) = delete;
  CountsHandOut& operator=(const CountsHandOut&) = delete;

 private:
  const ProgramRun& run_;
  EvaluationCounts* out_;
};

}  // namespace

ProgramRun::LockRelease::~LockRelease() { ReleaseLock(); }

void ProgramRun::Run() {
  const bool damped = options_.solver == SolverChoice::DampedNewton;
  db_ = StartUp();
  CaseSpec& c = case_;
  c.Method = AskMethod();
  const Mixture& mixture = mixture_.emplace(LoadParameterFile(db_, c.Method));
  c.Units = AskUnits();
  c.Heating = AskHeating(mixture);
  ChooseCaseSource(c);
  const long double flowScale = EnterOrLoadCase(c, db_, mixture);
  if (const std::string refused = TargetCaseError(options_.targets, mixture, c); !refused.empty()) {
    StopWithError(refused, kUsageError);
  }
  model_ = std::make_unique<ColumnModel>(mixture, c);  // the enthalpies in the case's units
  ColumnModel& model = *model_;
  ComputeSteamHeat(c, db_);
  // A typed case restarts the damped solver from the other answer to the
  // profile question; a loaded one from both profiles of its data.
  Vector otherProfile;
  const Vector* restart = c.InputSource == CaseSource::Keyboard ? &otherProfile : nullptr;
  PrepareTypedCase(c, model, flowScale, damped ? &otherProfile : nullptr);
  ColumnSolve solve{c, model};
  PrepareSolvers(solve);
  std::optional<TargetedColumn> targeted;
  if (!options_.targets.empty()) {
    targeted = RunTargetedSolve(solve, restart, options_.targets, db_);
  } else if (damped) {
    RunDampedSolver(solve, restart);
  } else {
    RunGlobalPhase(solve);
    ShowNewtonTitles(model.ComponentCount());
    RunNewtonPhase(solve);
  }
  WarnIfUnphysical(model);
  const std::vector<SummaryRow> targetRows = targeted ? TargetRows(*targeted) : std::vector<SummaryRow>{};
  const bool reportInFile = WriteResults(mixture, c, model.Trays(), solve.residuals, targetRows);
  if (targeted) ShowTargetedColumn(*targeted, c);
  FinishRun(c.WorkDir, reportInFile);
}

// The errors of the computation end the run here, with their messages.
void RunProgram(const RunOptions& options, EvaluationCounts* counts) {
  ProgramRun run(options);
  const CountsHandOut handOut(run, counts);
  try {
    run.Run();
  } catch (const ProgramError& error) {
    StopWith(error);
  }
}

}  // namespace rectify
