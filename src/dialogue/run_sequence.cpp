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

#include "column/column_residuals.h"
#include "column/residual_measure.h"
#include "column/step_bounds.h"
#include "column/tray_state.h"
#include "case/case_data.h"
#include "dialogue/case_file.h"
#include "dialogue/convergence_dialogue.h"
#include "dialogue/initial_profile.h"
#include "dialogue/keyboard_entry.h"
#include "dialogue/question.h"
#include "dialogue/report.h"
#include "dialogue/column_results.h"
#include "dialogue/results_files.h"
#include "dialogue/texts.h"
#include "equilibrium/parameter_file.h"
#include "platform/console.h"
#include "platform/file_lock.h"
#include "platform/backup.h"
#include "platform/file_replacement.h"
#include "platform/file_system.h"
#include "platform/input.h"
#include "platform/record_file.h"
#include "platform/stop.h"
#include "platform/text.h"
#include "properties/builtin_data.h"
#include "properties/interpolation.h"
#include "properties/property_database.h"
#include "solvers/damped_newton.h"
#include "solvers/global_method.h"
#include "solvers/newton_solver.h"

namespace rectify {
namespace {

namespace texts = dialogue_texts;

// Stop level of the golden-section search of the global phase.
constexpr long double kLineSearchTolerance = 1e-7L;
// The Newton method stops when the root mean square of a correction is below this.
constexpr long double kNewtonTolerance = 6e-8L;
constexpr long double kUnitTrayEfficiency = 1.0L;

bool CaseHasWater() {
  for (int i = 1; i <= CaseData.ComponentCount; ++i) {
    if (IsWater(CaseData.ComponentName[i])) return true;
  }
  return false;
}

bool IsHeatingAnswer(char c) { return IsLiveSteam(c) || IsDeadSteam(c); }

// The answers the choice questions admit, as their refusals list them.
constexpr std::string_view kMethodChoices = "W, N, Q, F";
constexpr std::string_view kHeatingChoices = "L, l, 1, d, D";

std::uint16_t CaseUnknownCount() {
  return static_cast<std::uint16_t>(UnknownCount(CaseData.ComponentCount, CaseData.TrayCount));
}

// An enthalpy of the steam tables at the heating-steam pressure.
long double SteamTableValue(std::string_view property) {
  return InterpolateProperty("steam", property, CaseData.SteamPressure);
}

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

bool NegativeFlow(long double v) { return !(v >= -kUnphysicalMargin * fabsl(TrayState.FlowScale)); }

bool OutsideUnitRange(long double v) { return !(v >= -kUnphysicalMargin && v <= 1 + kUnphysicalMargin); }

}  // namespace

std::string CaseFileNameOf(const std::string& workDir, char method, std::uint8_t units, char heatingMode) {
  std::string name = workDir + "/";
  name += method;
  name += static_cast<char>(78 - units);  // 'M' mass units, 'L' molar units
  name += 'r';
  name += heatingMode;
  name += ".dat";
  return name;
}

void StartUp() {
  ClearScreen();
  WriteLine(std::string(texts::kContactIndent, ' ') + std::string(texts::kContactLine));
  Write(texts::kLanguageQuestion);
  SetInterfaceLanguage(static_cast<std::uint8_t>(ReadInteger()));  // the low byte
  LoadBuiltinData();
}

// Only the four upper-case codes; the question is not repeated.
void AskMethod() {
  Write(texts::kMethodQuestion);
  Write(texts::kMethodChoices);
  ChoiceRefusals refusals(texts::kMethodName, kMethodChoices);
  for (;;) {
    const char method = ReadCharacter();
    const std::string name = MethodNameOf(method);
    if (!name.empty()) {
      CaseData.Method = method;
      CaseData.MethodName = name;
      return;
    }
    refusals.Refused(method);
    Write(texts::kMethodRetry);
  }
}

void LoadParameterFile() { ReadParameterFile(CaseData.Method, CaseData.WorkDir, CaseData.MethodName); }

void AskUnits() {
  CaseRecord& c = CaseData;
  const std::string question(Pick(texts::kUnitsQuestion));
  c.Units = static_cast<std::uint8_t>(AskInteger({question, texts::kUnitsName, UnitsRange()}));
  const bool mass = c.Units == 1;
  c.FlowUnitText = Pick(mass ? texts::kMassFlowUnit : texts::kMolarFlowUnit);
  c.FractionUnitText = Pick(mass ? texts::kMassFractionUnit : texts::kMolarFractionUnit);
}

// A case without water is heated by dead steam, unasked.
void AskHeating() {
  CaseData.HeatingMode = 'd';
  if (!CaseHasWater()) return;
  CaseData.HeatingMode = 'l';
  ChoiceRefusals refusals(texts::kHeatingName, kHeatingChoices);
  for (;;) {
    Write(texts::kHeatingQuestion);
    const char answer = ReadCharacter();
    if (IsHeatingAnswer(answer)) {
      CaseData.HeatingMode = answer;
      return;
    }
    refusals.Refused(answer);
  }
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

// The case file is offered only when it can be opened; only "1"
// then selects the keyboard.
void ChooseCaseSource() {
  CaseRecord& c = CaseData;
  c.InputSource = '1';
  c.CaseStored = '0';
  c.WorkDir = CurrentDirectory();
  c.CaseFileName = CaseFileNameOf(c.WorkDir, c.Method, c.Units, c.HeatingMode);
  LockCaseFile(c.CaseFileName);
  if (CanOpenForReading(c.CaseFileName)) {
    Write(texts::kSourceQuestion);
    c.InputSource = ReadCharacter();
  }
}

long double EnterOrLoadCase() {
  if (CaseData.InputSource == '1') return EnterCaseFromKeyboard();
  ReadCaseFile();
  return 0;  // a loaded case brings its unknowns; the first evaluation sets the scale
}

void UseMolarBasis() {
  if (CaseData.Units != 1) ConvertEnthalpiesToMolar();
}

// The heat the steam brings in; with dead steam also the heat its
// condensate carries out of the coil.
void ComputeSteamHeat() {
  CaseRecord& c = CaseData;
  c.SteamEnthalpy = SteamTableValue("enthalp_s");
  c.SteamHeat = c.SteamFlow * c.SteamEnthalpy;
  if (IsDeadSteam(c.HeatingMode)) c.CondensateHeat = c.SteamFlow * SteamTableValue("enthalp_c");
}

// Typed case only: a loaded case brings its profile with it and is
// not written again.
void PrepareTypedCase(long double flowScale, Vector* otherProfile) {
  CaseRecord& c = CaseData;
  if (c.InputSource != '1') return;
  BuildInitialProfile(flowScale, otherProfile);
  Write(texts::kSaveQuestion);
  if (ReadCharacter() != 'y') return;
  c.InputSource = '2';
  c.CaseStored = '1';
  WriteCaseFile();
}

void PrepareSolvers() {
  CaseData.TrayEfficiency = kUnitTrayEfficiency;
  TrayState.ProgressCounter = 0;
  Write(texts::Aligned(texts::kGlobalSearchTitle));
  WriteLine(texts::Aligned(texts::kPleaseWait));
  // From here to the end of the Newton phase the progress line and the
  // residual table are drawn in place; a stop message goes below them.
  SetDrawingInPlace(true);
}

// However the search returns (target reached or checkpoint saved),
// the run goes on with the Newton method.
void RunGlobalPhase() {
  CaseRecord& c = CaseData;
  c.NewtonPhase = 0;
  const GlobalOptions options{kLineSearchTolerance, c.GlobalTolerance, c.ConvergenceConstant, CaseUnknownCount()};
  const GlobalResult result =
      GlobalMethod(options, c.Unknowns, MeanSquareResidual, ConvergenceDialogueOfRun(), WriteCheckpoint,
                   TryMeanSquareResidual);
  c.IterationCount = result.iterations;
  c.ResidualMeasure = result.measure;
  if (result.outcome == GlobalOutcome::NoProgress) {
    const std::string detail = Say(texts::kSearchNoProgressDetail,
                                   {WarningValue(result.measure), std::to_string(kMaxIterationsWithoutProgress),
                                    std::to_string(result.iterations)});
    StopWithMessage(Pick(texts::kSearchNoProgress), StopNotes{detail, Pick(texts::kNewtonHint)});
  }
}

void ShowNewtonTitles() {
  WriteLine();
  Write(texts::Aligned(texts::kNewtonSearchTitle));
  WriteLine(texts::Aligned(texts::kResidualTableTitle));
  std::string header(texts::kResidualHeaderStage);
  for (int p = 1; p <= CaseData.ComponentCount + 1; ++p) {
    header += texts::kResidualHeaderBefore;
    header += static_cast<char>('0' + p);
    header += texts::kResidualHeaderAfter;
  }
  const CutToScreenWidth likeTheRows;
  WriteLine(header);
}

// The residual table is drawn in place from its first line; the
// cursor goes below it before anything else is printed.
void RunNewtonPhase() {
  CaseRecord& c = CaseData;
  c.NewtonPhase = 1;
  const NewtonOutcome outcome =
      NewtonSolve(CaseUnknownCount(), kNewtonTolerance, c.Unknowns, c.Residuals, ColumnResiduals,
                  c.IterationCount, TryColumnResiduals);
  // The solver's last evaluation belongs to a displaced point of its
  // Jacobian: evaluate the solved column once more, so that the last table
  // drawn and the tray state the report reads are those of the solution.
  if (outcome == NewtonOutcome::Converged) ColumnResiduals(c.Unknowns, c.Residuals);
  CursorDown(ResidualTableLines());
  switch (outcome) {
    case NewtonOutcome::Converged:
      SetDrawingInPlace(false);
      return;
    case NewtonOutcome::NotConverged:
      StopWithMessage(Pick(texts::kNewtonNotConverged), StopNotes{{}, Pick(texts::kNewtonHint)});
    case NewtonOutcome::NonFiniteCorrection:
      StopWithMessage(Pick(texts::kNewtonNonFinite), StopNotes{{}, Pick(texts::kNewtonHint)});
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

// The starting points of the damped Newton method: the unknowns the case
// starts from (the profile chosen for a typed case, the stored approximation
// of a loaded one), then the profiles it did not start from, computed from
// the case as it stands.
std::vector<Vector> DampedStarts(const Vector& otherProfile) {
  const CaseRecord& c = CaseData;
  std::vector<Vector> starts{c.Unknowns};
  if (c.InputSource == '1') {
    starts.push_back(otherProfile);
    return starts;
  }
  const long double flowScale = c.SteamFlow + c.TotalFeed;
  for (const bool equalFractions : {true, false}) starts.push_back(InitialProfileUnknowns(equalFractions, flowScale));
  return starts;
}

// Phase 1 (global slot): towards the case's global target, with the
// progress line. Phase 2 (Newton slot): to the locally converging method's
// stop test, drawing the residual table.
DampedResult DampedPhase(bool newtonPhase, bool hybrid) {
  CaseRecord& c = CaseData;
  c.NewtonPhase = newtonPhase ? 1 : 0;
  DampedNewtonOptions options;
  options.n = CaseUnknownCount();
  options.hybrid = hybrid;
  if (newtonPhase) {
    options.correctionTolerance = kNewtonTolerance;
  } else {
    options.meritTarget = c.GlobalTolerance;
  }
  const int n = c.ComponentCount;
  const int trays = c.TrayCount;
  const StepLimit limit = [n, trays](const Vector& u, Vector& step) { LimitColumnStep(n, trays, u, step); };
  const EvaluationObserver progress = [](const SearchProgress& p) { CountEvaluationForProgress(p); };
  const DampedResult result =
      DampedNewton(options, c.Unknowns, c.Residuals, TryColumnResiduals, limit, newtonPhase ? EvaluationObserver{} : progress);
  c.IterationCount = result.iterations;
  c.ResidualMeasure = result.merit;
  return result;
}

// One attempt from a start: false when either phase stalls, with the stalled
// phase's result; the screen is then left below what the attempt drew.
bool DampedAttemptSolves(const Vector& start, bool hybrid, DampedResult& stalled) {
  CaseData.Unknowns = start;
  stalled = DampedPhase(false, hybrid);
  if (stalled.outcome != DampedOutcome::Converged) {
    WriteLine();  // the attempt's last progress line stays
    return false;
  }
  ShowNewtonTitles();
  stalled = DampedPhase(true, hybrid);
  if (stalled.outcome == DampedOutcome::Converged) return true;
  CursorDown(ResidualTableLines());
  return false;
}

[[noreturn]] void StopDampedSolverStalled(const DampedResult& best) {
  const std::string detail =
      Say(texts::kDampedSolverStalledDetail, {FormatInteger(best.iterations), WarningValue(best.merit)});
  StopWithMessage(Pick(texts::kDampedSolverStalled), StopNotes{detail, {}});
}

}  // namespace

// Each start plainly, then each start with the hybrid step; the first
// attempt that converges leaves its solved column, evaluated once more.
void RunDampedSolver(const Vector& otherProfile) {
  const std::vector<Vector> starts = DampedStarts(otherProfile);
  DampedResult best;
  best.merit = std::numeric_limits<long double>::infinity();
  for (const DampedAttempt& attempt : DampedAttemptOrder(static_cast<int>(starts.size()))) {
    DampedResult stalled;
    if (DampedAttemptSolves(starts[attempt.start], attempt.hybrid, stalled)) {
      ColumnResiduals(CaseData.Unknowns, CaseData.Residuals);
      CursorDown(ResidualTableLines());
      SetDrawingInPlace(false);
      return;
    }
    if (!(stalled.merit >= best.merit)) best = stalled;
  }
  StopDampedSolverStalled(best);
}

std::string UnphysicalColumnItems() {
  const TrayStateRecord& s = TrayState;
  const int n = CaseData.ComponentCount;
  std::string items;
  for (int j = 0; j <= CaseData.TrayCount + 1; ++j) {
    if (NegativeFlow(s.LiquidFlow[j])) AddItem(items, "L", j, s.LiquidFlow[j]);
    if (NegativeFlow(s.VapourFlow[j])) AddItem(items, "V", j, s.VapourFlow[j]);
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
void WarnIfUnphysical() {
  const std::string items = UnphysicalColumnItems();
  if (items.empty()) return;
  WriteErrorLine(std::string(Pick(texts::kUnphysicalColumn)) + items);
}

// Only a lower-case "y" makes the report file; the results files beside it
// are written either way, after the report. A report on the screen is the
// run's result, so there a results file that cannot be written is one
// warning line, not a stop.
bool WriteResults() {
  DiscardTypeAhead();
  Write(texts::kReportQuestion);
  const ColumnResults results = ResultsOfColumn();
  if (ReadCharacter() != 'y') {
    WriteReport(CaseData, TrayState, ConsoleStream(), CurrentConsoleEncoding());
    Flush();
    if (const auto failure = TryWriteResultsFiles(CaseData.WorkDir, results)) {
      WriteErrorLine(Say(texts::kResultsNotWritten, {*failure}));
    }
    return false;
  }
  const std::string path = CaseData.WorkDir + "/" + std::string(texts::kReportFileName);
  ReplaceFile(path, [](std::ostream& file) { WriteReport(CaseData, TrayState, file, ConsoleEncoding::Cp866); });
  WriteResultsFiles(CaseData.WorkDir, results);
  return true;
}

// End of input at the last Enter is the normal end.
void FinishRun(bool reportInFile) {
  if (reportInFile) {
    Write(texts::kReportFileLocated);
    WriteLine(CaseData.WorkDir);
  }
  Write(texts::kPressEnter);
  WaitForEnter();
  Flush();
}

void RunProgram(const RunOptions& options) {
  const bool damped = options.solver == SolverChoice::DampedNewton;
  // However the run ends, the lock file of its case goes with it.
  struct LockRelease {
    ~LockRelease() { ReleaseLock(); }
  } const lockRelease;
  StartUp();
  AskMethod();
  LoadParameterFile();
  AskUnits();
  AskHeating();
  ChooseCaseSource();
  const long double flowScale = EnterOrLoadCase();
  UseMolarBasis();
  ComputeSteamHeat();
  Vector otherProfile;
  PrepareTypedCase(flowScale, damped ? &otherProfile : nullptr);
  if (damped) {
    PrepareSolvers();
    RunDampedSolver(otherProfile);
  } else {
    PrepareSolvers();
    RunGlobalPhase();
    ShowNewtonTitles();
    RunNewtonPhase();
  }
  WarnIfUnphysical();
  FinishRun(WriteResults());
}

}  // namespace rectify
