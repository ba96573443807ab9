/*
 * Runs a sweep from an already solved column and shows it on the screen while its table is built.
 * SweepColumn drives the loop and calls SweepProgress as each point begins and ends; that listener
 * draws the line, adds the row and collects the failures. RunSweep then writes the finished table
 * under the results lock and prints the totals, with failures last on standard error. Units exist
 * twice, as localized text for the screen and as fixed text for the table.
 */
#include "dialogue/sweep_run.h"

#include <exception>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "casefile/texts.h"
#include "dialogue/column_results.h"
#include "dialogue/results_files.h"
#include "dialogue/sweep_table.h"
#include "dialogue/target_report.h"
#include "dialogue/texts.h"
#include "platform/console.h"
#include "platform/file_replacement.h"
#include "platform/input.h"
#include "platform/interface_language.h"
#include "platform/program_error.h"
#include "platform/stop.h"
#include "platform/text.h"

namespace rectify {
namespace {

namespace texts = dialogue_texts;

// The unit of the swept values on the screen, in the run's language.
const Text& ShownUnit(const Sweep& sweep, const CaseData& c, const std::vector<Target>& targets) {
  // Each quantity but a target returns from the switch; a target breaks out, because its unit
  // depends on its kind. TableUnit has the same shape, so a new quantity needs a case in both.
  switch (sweep.quantity) {
    case SweptQuantity::SteamFlow:
      return casefile_texts::kKilogramPerHour;
    case SweptQuantity::DrawFlow:
    case SweptQuantity::FeedFlow:
      return c.MassUnits() ? casefile_texts::kKilogramPerHour : casefile_texts::kKilomolePerHour;
    case SweptQuantity::ColumnPressure:
      return casefile_texts::kMmHg;
    case SweptQuantity::Efficiency:
      return texts::kSweepNoUnit;
    case SweptQuantity::TargetValue:
      break;
  }
  // The index of a target counts from 1. Kinds not named below are shown in per cent.
  const TargetKind kind = targets[static_cast<std::size_t>(sweep.index - 1)].kind;
  if (kind == TargetKind::RefluxRatio) return texts::kSweepNoUnit;
  if (IsStrength(kind)) return texts::kSweepPercentByVolume;
  return kind == TargetKind::CondenserLoad ? texts::kSweepKilowatt : texts::kSweepPercent;
}

// The unit of the swept values in the table, as the summary writes units.
std::string TableUnit(const Sweep& sweep, const CaseData& c, const std::vector<Target>& targets) {
  // These units are the same in both interface languages, so the table does not change with the
  // language of the run.
  switch (sweep.quantity) {
    case SweptQuantity::SteamFlow:
      return "kg/h";
    case SweptQuantity::DrawFlow:
    case SweptQuantity::FeedFlow:
      return c.MassUnits() ? "kg/h" : "kmol/h";
    case SweptQuantity::ColumnPressure:
      return "mm Hg";
    case SweptQuantity::Efficiency:
      return {};
    case SweptQuantity::TargetValue:
      break;
  }
  return TargetUnit(targets[static_cast<std::size_t>(sweep.index - 1)].kind);
}

// Why a point was not solved, in the run's language.
std::string Reason(const SweepPoint& point) {
  // The termination is asked first, then a stored error, and a point with neither is reported as
  // stalled.
  const SolveSummary& summary = point.summary;
  switch (summary.termination) {
    case SolveTermination::NotPhysical:
      return Say(texts::kSweepUnphysical, {summary.unphysical});
    case SolveTermination::TargetNotMet:
      return std::string(Pick(texts::kSweepTargetsNotMet));
    default:
      break;
  }
  if (summary.error) {
    try {
      // Rethrowing is the way to get at the type and the message of a stored exception. Only a
      // ProgramError is turned into text; another type passes on to the caller.
      std::rethrow_exception(summary.error);
    } catch (const ProgramError& error) {
      // Trailing line breaks and spaces are cut because the message is set inside the one-line
      // report of the failed point.
      std::string message = error.message(InterfaceLanguage());
      while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
      return message;
    }
  }
  return std::string(Pick(texts::kSweepStalled));
}

// The progress of the points, each added to the table as it ends.
class SweepProgress : public SweepListener {
 public:
  // Sweep, problem, unit and table are held by reference and must outlive the listener. Whether
  // there is a terminal is settled once here, so all points are drawn the same way.
  SweepProgress(const Sweep& sweep, const ColumnProblem& problem, const Text& unit, SweepTable& table)
      : sweep_(sweep), problem_(problem), unit_(unit), table_(table), name_(SweptName(sweep)),
        terminal_(ScreenColumns() > 0) {}

  // At a terminal the point is shown while it is solved.
  void PointBegins(int point, long double value) override {
    if (!terminal_) return;
    Draw(point, value, nullptr);
    // The cursor goes back to the start of the line without leaving it, so PointEnds writes over
    // the same text.
    CarriageReturn();
  }

  // A solved point is drawn over at a terminal; a point not solved keeps its
  // line, and is named on standard error once the sweep has ended.
  void PointEnds(const SweepPoint& point, const ColumnSolution* column) override {
    // No column means no solution: the table still gets a row for the point, and the reason is
    // kept for the end of the run.
    if (column != nullptr) {
      // These results live only until the end of the block; Add writes its fields at once and
      // keeps no pointer to them.
      const ColumnResults results = ResultsOfColumn(
          {problem_.mixture(), column->caseData, column->inputs, column->trays, column->residuals, problem_.trayDesign()});
      table_.Add(point, &results);
    } else {
      table_.Add(point, nullptr);
      failures_.push_back(Say(texts::kSweepPointFailed, {std::to_string(point.point), std::to_string(sweep_.count),
                                                          name_, ShortNumber(point.value), Pick(unit_), Reason(point)}));
    }
    // The unsolved case is tested first, so a point that was walked to and still failed reads as
    // not solved.
    Draw(point.point, point.value, !point.solved ? &texts::kSweepNotSolved
                                   : point.walked ? &texts::kSweepWalked
                                                  : &texts::kSweepSolved);
    // The last point ends its line even when solved, so the closing message starts on a new one.
    // In a sweep of 5, solved points 1 to 4 are drawn over and point 5 stays.
    if (terminal_ && point.solved && point.point < sweep_.count) {
      CarriageReturn();
    } else {
      WriteLine();
    }
  }

  const std::vector<std::string>& failures() const { return failures_; }

 private:
  void Draw(int point, long double value, const Text* end) {
    // Held for the whole function: a line that wrapped could not be drawn over, as a carriage
    // return reaches only the start of the last screen row.
    const CutToScreenWidth oneLine;
    Write(Say(texts::kSweepPoint,
              {std::to_string(point), std::to_string(sweep_.count), name_, ShortNumber(value), Pick(unit_)}));
    if (end != nullptr) Write(*end);
    // The new text may be shorter than the one it covers; this removes the rest of the old one.
    if (terminal_) ClearToLineEnd();
  }

  const Sweep& sweep_;
  const ColumnProblem& problem_;
  const Text& unit_;
  SweepTable& table_;
  std::string name_;
  bool terminal_;
  std::vector<std::string> failures_;
};

}  // namespace

bool RunSweep(const Sweep& sweep, const ColumnProblem& problem, const ColumnSolution& solved,
              const SolveOptions& options) {
  const CaseData& c = problem.caseData();
  const Text& unit = ShownUnit(sweep, c, options.targets);
  // An answer read from a file or a pipe left the line of its question open.
  if (!InputIsInteractive()) WriteLine();
  WriteLine(Say(texts::kSweepHeading, {std::to_string(sweep.count), SweptName(sweep), ShortNumber(sweep.from),
                                        ShortNumber(sweep.to), Pick(unit)}));
  // The solved column from which the sweep starts fixes the columns of the table, so the header is
  // complete before the first point is added.
  const ColumnResults typed = ResultsOfColumn(
      {problem.mixture(), solved.caseData, solved.inputs, solved.trays, solved.residuals, problem.trayDesign()});
  SweepTable table(sweep, TableUnit(sweep, c, options.targets), typed);
  SweepProgress progress(sweep, problem, unit, table);
  SetDrawingInPlace(true);
  const SweepResult result = SweepColumn(problem, solved, sweep, options, progress);
  SetDrawingInPlace(false);
  {
    // Under the lock of the folder's report and results files, as they are written.
    const ResultsLock lock(c.WorkDir);
    // A refused lock stops the run before the table on disk is touched.
    if (const std::optional<std::string> refusal = lock.Refusal()) StopWithMessage(*refusal + "\n");
    ReplaceFile(c.WorkDir + "/" + std::string(kSweepFileName), [&](std::ostream& out) { out << table.Text(); },
                BackupRule::WholeName);
  }
  // Each unsolved point left one entry in the list, so the difference below is the number solved:
  // 10 points with 2 failures read as 8 of 10.
  const std::size_t failed = progress.failures().size();
  WriteLine(Say(texts::kSweepDone, {std::to_string(result.points.size() - failed), std::to_string(sweep.count),
                                     kSweepFileName}));
  for (const std::string& failure : progress.failures()) WriteErrorLine(failure);
  if (failed > 0) WriteErrorLine(Pick(texts::kSweepFailedHint));
  return result.AllSolved();
}

}  // namespace rectify
