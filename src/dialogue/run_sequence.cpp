// The run of the program, from the start-up screen to the final Enter: the
// questions every case needs, the case typed or loaded, its column problem,
// the initial profile of a typed case, the solve of the column with the
// screen as its listener, and the report. One pass, no way back to an
// earlier step.

#include "dialogue/run_sequence.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "casefile/case_file.h"
#include "dialogue/column_results.h"
#include "dialogue/keyboard_entry.h"
#include "dialogue/method_choices.h"
#include "dialogue/profile_question.h"
#include "dialogue/question.h"
#include "dialogue/report.h"
#include "dialogue/results_files.h"
#include "dialogue/screen_listener.h"
#include "dialogue/sweep_run.h"
#include "dialogue/target_report.h"
#include "dialogue/texts.h"
#include "equilibrium/activity_model_registry.h"
#include "equilibrium/parameter_file.h"
#include "platform/console.h"
#include "platform/file_lock.h"
#include "platform/file_replacement.h"
#include "platform/file_system.h"
#include "platform/input.h"
#include "platform/program_error.h"
#include "platform/stop.h"
#include "platform/text.h"
#include "properties/builtin_data.h"
#include "simulation/column_diagnosis.h"

namespace rectify {
namespace {

namespace texts = dialogue_texts;

bool HasWater(const Mixture& mixture) {
  for (int i = 1; i <= mixture.ComponentCount; ++i) {
    if (IsWater(mixture, i)) return true;
  }
  return false;
}

// The heating answers, live steam and dead steam.
constexpr std::string_view kHeatingLetters = "Ll1dD";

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

// Only the letters of the built-in models, case distinct; the question is
// not repeated.
ActivityModel AskMethod() {
  const ActivityModelRegistry models = ActivityModelRegistry::Builtin();
  const MethodChoices choices = MethodChoicesOf(models);
  std::string letters;
  for (const ActivityModelEntry& model : models.Models()) letters += static_cast<char>(model.method);
  const std::string prompt = std::string(Pick(texts::kMethodQuestion)) + choices.question;
  const Text listed{choices.letters, choices.letters};
  return static_cast<ActivityModel>(AskLetter({prompt, texts::kMethodName, listed, choices.retry}, letters));
}

Mixture LoadParameterFile(const PropertyDatabase& db, ActivityModel method) {
  return ReadParameterFile(db, BuiltinActivityModel(method), CurrentDirectory());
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
void ChooseCaseSource(CaseData& c) {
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

std::optional<CaseCheckpoint> EnterOrLoadCase(CaseData& c, const PropertyDatabase& db, const Mixture& mixture,
                                              const TrayDesign& trays) {
  if (c.InputSource == CaseSource::Keyboard) {
    EnterCaseFromKeyboard(c, db, mixture, trays);
    return std::nullopt;
  }
  return ReadCaseFile(c, db, mixture);
}

// A typed case is written with the cube's streams as its column is solved.
TypedStart PrepareTypedCase(CaseData& c, const ColumnProblem& problem, bool withOtherProfile) {
  const bool equalFractions = AskProfile();
  TypedStart typed;
  typed.start = ProfileStart(problem, equalFractions, withOtherProfile);
  typed.checkpoint = TypedCheckpoint(problem, typed.start);
  if (!AskYesNo(std::string(Pick(texts::kSaveQuestion)), texts::kSaveName)) return typed;
  c.InputSource = CaseSource::CaseFile;
  c.CaseStored = true;
  CaseData saved = problem.caseData();
  saved.InputSource = c.InputSource;
  saved.CaseStored = c.CaseStored;
  WriteCaseFile(saved, typed.checkpoint, problem.ComponentCount());
  return typed;
}

SolveOptions SolveOptionsOf(const RunOptions& options, const CaseCheckpoint& settings) {
  SolveOptions solve;
  solve.method = options.solver;
  solve.search.globalTolerance = settings.GlobalTolerance;
  solve.search.convergenceConstant = settings.ConvergenceConstant;
  solve.targets = options.targets;
  return solve;
}

void PrepareSolvers() {
  Write(texts::Aligned(texts::kGlobalSearchTitle));
  WriteLine(texts::Aligned(texts::kPleaseWait));
  // From here to the end of the Newton phase the progress line and the
  // residual table are drawn in place; a stop message goes below them.
  SetDrawingInPlace(true);
}

namespace {

// The name of a balance of a stage: of component i (1 .. N - 1), the total
// material balance (N), the heat balance (N + 1).
std::string BalanceName(int balance, int n) {
  if (balance == n + 1) return std::string(Pick(texts::kBalanceHeat));
  if (balance == n) return std::string(Pick(texts::kBalanceTotal));
  return Say(texts::kBalanceOfComponent, {std::to_string(balance)});
}

// What the column the solve ended with shows, and what to change in the
// case: a side draw or the distillate that takes too much, or, where
// nothing points to one, the case's other choices.
StopNotes NotesOf(const ColumnDiagnosis& d, int n, const Text& otherwise, std::string& detail, std::string& hint) {
  if (!detail.empty()) detail += "; ";
  detail += Say(texts::kDiagnosisBalance, {BalanceName(d.balance, n), std::to_string(d.stage), ShortNumber(d.residual)});
  if (!d.flowsAtZero.empty()) {
    std::string flows;
    for (const std::string& flow : d.flowsAtZero) flows += (flows.empty() ? "" : ", ") + flow;
    detail += Say(texts::kDiagnosisFlowsAtZero, {flows});
  }
  if (!d.drawsTooLarge.empty()) {
    hint = Say(texts::kHintDrawTooLarge, {std::to_string(d.drawsTooLarge.front())});
  } else if (d.distillateTooLarge) {
    hint = std::string(Pick(texts::kHintDistillateTooLarge));
  } else {
    hint = std::string(Pick(otherwise));
  }
  return StopNotes{detail, hint};
}

// An error of the column as the run stops with it; a run whose method
// includes the damped one is not told to try it.
[[noreturn]] void StopWithEvaluationError(const EvaluationError& error, SolveMethod method) {
  const int language = InterfaceLanguage();
  if (method == SolveMethod::Search) StopWith(error, language);
  StopWithMessage(error.message(language),
                  StopNotes{error.detail(language), error.hint(language, texts::kEvaluationHintAfterDamped)},
                  error.status());
}

[[noreturn]] void StopWithErrorOf(const SolveSummary& summary, SolveMethod method) {
  try {
    std::rethrow_exception(summary.error);
  } catch (const EvaluationError& error) {
    StopWithEvaluationError(error, method);
  }
}

}  // namespace

std::vector<SummaryRow> SolvedByRows(const SolveSummary& summary) {
  std::string method = summary.solvedBy == SolveMethod::Search ? "search" : "newton";
  if (summary.handOver) {
    std::string why = "an error of the column";
    switch (summary.handOver->why) {
      case SolveTermination::NoProgress: why = "no progress"; break;
      case SolveTermination::BudgetSpent: why = "Newton not converging"; break;
      case SolveTermination::SingularStep: why = "a singular Jacobian"; break;
      case SolveTermination::NonFiniteStep: why = "a correction not finite"; break;
      case SolveTermination::NotPhysical: why = "a column not physical"; break;
      case SolveTermination::OutsideTable: why = "a stage outside a table"; break;
      default: break;
    }
    method += " after search: " + why;
  }
  if (summary.walk) {
    const long double percent = summary.walk->start.share * 100;
    method += summary.walk->start.kind == WalkKind::Draws ? ", walked from draws at " : ", walked from feeds at ";
    method += FormatInteger(static_cast<long long>(percent + 0.5L)) + " %";
  }
  return {{"solved_by", method, ""}};
}

void StopUnsolved(const SolveResult& result, const SolveOptions& options, int components) {
  const SolveSummary& summary = result.summary;
  const ColumnSolution& ended = result.solution;
  std::string detail, hint;
  switch (summary.termination) {
    case SolveTermination::NoProgress: {
      const PhaseRecord& search = summary.phases.back();
      detail = Say(texts::kSearchNoProgressDetail, {ShortNumber(search.summary.merit),
                                                    std::to_string(options.search.maxIterationsWithoutProgress),
                                                    std::to_string(search.summary.iterations)});
      StopWithMessage(Pick(texts::kSearchNoProgress), StopNotes{detail, Pick(texts::kNewtonHint)});
    }
    case SolveTermination::SingularStep:
      StopWithMessage(texts::kMatrixIsSingular, StopNotes{{}, Pick(texts::kSingularHint)});
    case SolveTermination::BudgetSpent:
      StopWithMessage(Pick(texts::kNewtonNotConverged), StopNotes{{}, Pick(texts::kNewtonHint)});
    case SolveTermination::NonFiniteStep:
      StopWithMessage(Pick(texts::kNewtonNonFinite), StopNotes{{}, Pick(texts::kNewtonHint)});
    case SolveTermination::Stalled: {
      const SolverSummary& best = summary.bestStalled;
      detail = Say(texts::kDampedSolverStalledDetail, {FormatInteger(best.iterations), ShortNumber(best.merit)});
      const bool alone = options.method == SolveMethod::DampedNewton;
      StopWithMessage(Pick(alone ? texts::kDampedSolverStalled : texts::kNoColumnFound),
                      NotesOf(Diagnose(ended, components), components,
                              alone ? texts::kHintDefaultOrTheCase : texts::kHintChangeTheCase, detail, hint));
    }
    case SolveTermination::NotPhysical:
      StopWithMessage(Say(texts::kColumnNotPhysical, {summary.unphysical}),
                      NotesOf(Diagnose(ended, components), components, texts::kHintChangeTheCase, detail, hint));
    case SolveTermination::TargetNotMet:
      StopTargetsNotMet(summary, ended.caseData);
    case SolveTermination::OutsideTable:
    case SolveTermination::Unevaluable:
    case SolveTermination::CaseNotSolvable:
      StopWithErrorOf(summary, options.method);
    case SolveTermination::Converged:
    case SolveTermination::Aborted:
      break;
  }
  StopWithMessage(Pick(texts::kNoColumnFound));
}

// Only a lower-case "y" makes the report file (n, N, Y put the report on
// the screen); the results files beside it are written either way, after
// the report, under the lock of the folder. A report on the screen is the
// run's result, so there a results file that cannot be written is one
// warning line, not a stop.
bool WriteResults(const Mixture& mixture, const ColumnSolution& solution, const std::vector<SummaryRow>& moreRows,
                  const TrayDesign& trays) {
  const CaseData& c = solution.caseData;
  DiscardTypeAhead();
  const ColumnResults results =
      ResultsOfColumn({mixture, c, solution.inputs, solution.trays, solution.residuals, trays});
  if (!AskYesNo(std::string(Pick(texts::kReportQuestion)), texts::kReportName)) {
    WriteReport(mixture, c, solution.trays, ConsoleStream(), CurrentConsoleEncoding(), trays);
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
  ReplaceFile(path,
              [&](std::ostream& file) { WriteReport(mixture, c, solution.trays, file, ConsoleEncoding::Cp866, trays); });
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

ProgramRun::LockRelease::~LockRelease() { ReleaseLock(); }

void ProgramRun::Run() {
  db_ = StartUp();
  CaseData& c = case_;
  c.Method = AskMethod();
  const Mixture& mixture = mixture_.emplace(LoadParameterFile(db_, c.Method));
  c.Units = AskUnits();
  c.Heating = AskHeating(mixture);
  ChooseCaseSource(c);
  std::optional<CaseCheckpoint> stored = EnterOrLoadCase(c, db_, mixture, options_.trays);
  if (stored && CubeFeedOfSteamComposition(c, mixture.ComponentCount)) {
    WriteErrorLine(Pick(texts::kCubeFeedStoredAsSteam));
  }
  if (const std::string refused = TargetCaseError(options_.targets, mixture, c); !refused.empty()) {
    StopWithError(refused, kUsageError);
  }
  if (const std::string refused = TrayDesignError(options_.trays, mixture, c); !refused.empty()) {
    StopWithError(refused, kUsageError);
  }
  const ColumnProblem& problem = problem_.emplace(mixture, c, db_, options_.trays);
  if (options_.sweep) {
    const std::string refused = SweepCaseError(*options_.sweep, problem, options_.targets);
    if (!refused.empty()) StopWithError(refused, kUsageError);
  }
  // A typed case restarts the damped solver from the other answer to the
  // profile question; a loaded one from both profiles of its data.
  const bool damped = options_.solver != SolveMethod::Search;
  SolveStart start;
  CaseCheckpoint settings;
  if (stored) {
    start = StoredStart(stored->Unknowns);
    settings = *stored;
  } else {
    TypedStart typed = PrepareTypedCase(c, problem, damped);
    start = typed.start;
    settings = typed.checkpoint;
  }
  const SolveOptions solveOptions = SolveOptionsOf(options_, settings);
  PrepareSolvers();
  ScreenListener screen(c, mixture.ComponentCount, options_.solver);
  const SolveResult& result = result_.emplace(SolveColumn(problem, start, solveOptions, screen));
  if (!result.summary.Converged()) StopUnsolved(result, solveOptions, mixture.ComponentCount);
  SetDrawingInPlace(false);
  const ColumnSolution& solution = result.solution;
  const bool targeted = !options_.targets.empty();
  std::vector<SummaryRow> rows = SolvedByRows(result.summary);
  if (targeted) {
    for (SummaryRow& row : TargetRows(result.summary, c)) rows.push_back(std::move(row));
  }
  const bool reportInFile = WriteResults(mixture, solution, rows, problem.trayDesign());
  if (targeted) ShowTargetedColumn(result.summary, c);
  // A sweep with a point not solved ends with status 1 after the final Enter.
  const bool swept = !options_.sweep || RunSweep(*options_.sweep, problem, solution, solveOptions);
  FinishRun(c.WorkDir, reportInFile);
  if (!swept) Stop(kOrderlyStop);
}

namespace {

// The counts of the run go to the caller however the run ends.
class CountsHandOut {
 public:
  CountsHandOut(const ProgramRun& run, EvaluationCounts* out) : run_(run), out_(out) {}
  ~CountsHandOut() {
    if (out_ != nullptr && run_.result() != nullptr) *out_ = run_.result()->summary.counts;
  }
  CountsHandOut(const CountsHandOut&) = delete;
  CountsHandOut& operator=(const CountsHandOut&) = delete;

 private:
  const ProgramRun& run_;
  EvaluationCounts* out_;
};

}  // namespace

// The errors of the computation end the run here, with their messages.
void RunProgram(const RunOptions& options, EvaluationCounts* counts) {
  ProgramRun run(options);
  const CountsHandOut handOut(run, counts);
  try {
    run.Run();
  } catch (const EvaluationError& error) {
    StopWithEvaluationError(error, options.solver);
  } catch (const ProgramError& error) {
    StopWith(error, InterfaceLanguage());
  }
}

}  // namespace rectify
