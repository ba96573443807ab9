#include "simulation/sweep.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "casefile/case_limits.h"
#include "platform/program_error.h"
#include "platform/text.h"
#include "simulation/column_solve.h"
#include "simulation/column_walk.h"
#include "simulation/damped_attempts.h"
#include "simulation/parameter_walk.h"
#include "simulation/solve_column.h"
#include "simulation/solve_start.h"
#include "simulation/texts.h"

namespace rectify {
namespace {

namespace texts = simulation_texts;
using case_units::kPascalPerMmHg;
using case_units::kSecondsPerHour;

struct SweptEntry {
  std::string_view name;
  SweptQuantity quantity;
  bool numbered;  // NAME-K
};
constexpr SweptEntry kNames[] = {
    {"steam-flow", SweptQuantity::SteamFlow, false},   {"draw", SweptQuantity::DrawFlow, true},
    {"feed", SweptQuantity::FeedFlow, true},           {"column-pressure", SweptQuantity::ColumnPressure, false},
    {"efficiency", SweptQuantity::Efficiency, false},  {"target", SweptQuantity::TargetValue, true},
};

const SweptEntry& NameOf(SweptQuantity quantity) {
  for (const SweptEntry& name : kNames) {
    if (name.quantity == quantity) return name;
  }
  return kNames[0];
}

// The stage of the K-th draw or feed of the case, numbered as the summary
// numbers them: the stages with one, from the cube up; -1 without one.
int StageOf(const StageArray<long double>& flows, int trays, int k) {
  for (int j = 0, seen = 0; j <= trays + 1; ++j) {
    if (flows[j] != 0 && ++seen == k) return j;
  }
  return -1;
}
int CountOf(const StageArray<long double>& flows, int trays) {
  int count = 0;
  for (int j = 0; j <= trays + 1; ++j) count += flows[j] != 0 ? 1 : 0;
  return count;
}

const StageArray<long double>& FlowsOf(const Sweep& sweep, const CaseData& c) {
  return sweep.quantity == SweptQuantity::DrawFlow ? c.DrawFlow : c.FeedFlow;
}

Sweep Of(SweptQuantity quantity, int index) {
  Sweep sweep;
  sweep.quantity = quantity;
  sweep.index = index;
  return sweep;
}

int SweptStage(const Sweep& sweep, const ColumnProblem& problem) {
  return StageOf(FlowsOf(sweep, problem.caseData()), problem.TrayCount(), sweep.index);
}

// "--sweep NAME=FROM:TO:COUNT" as given, or its name.
std::string Given(const Sweep& sweep) { return "--sweep " + (sweep.text.empty() ? SweptName(sweep) : sweep.text); }

// The refusal of a value outside a range, in both languages.
std::string Outside(const Sweep& sweep, const Text& quantity, long double value, const TypedRange& range) {
  const auto say = [&](int language) {
    return Fill(Pick(texts::kSweepValueOutside, language),
                {Given(sweep), Pick(quantity, language), ShortNumber(value), ShortNumber(range.low),
                 ShortNumber(range.high), Pick(range.unit, language)});
  };
  return JoinLanguages(say(1), say(2));
}

// The first end of the sweep outside the range, refused.
std::string EndsOutside(const Sweep& sweep, const Text& quantity, const TypedRange& range) {
  for (const long double value : {sweep.from, sweep.to}) {
    if (!Admits(range, value)) return Outside(sweep, quantity, value, range);
  }
  return {};
}

std::string ValueError(const Sweep& sweep) {
  switch (sweep.quantity) {
    case SweptQuantity::SteamFlow:
      return EndsOutside(sweep, texts::kSteamFlow, SteamFlowRange());
    case SweptQuantity::DrawFlow:
    case SweptQuantity::FeedFlow: {
      // The same range in either unit system.
      const TypedRange perHour{0, kMaxFlowPerHour, texts::kPerHour};
      return EndsOutside(sweep, sweep.quantity == SweptQuantity::DrawFlow ? texts::kDrawFlow : texts::kFeedFlow,
                         perHour);
    }
    case SweptQuantity::Efficiency:
      for (const long double e : {sweep.from, sweep.to}) {
        if (!(e > 0 && e <= 1)) return SayBoth(texts::kSweepEfficiencyOutside, {Given(sweep)});
      }
      return {};
    case SweptQuantity::ColumnPressure:  // the mixture's range: once the case is known
    case SweptQuantity::TargetValue:     // the target's own range: where the targets are read
      break;
  }
  return {};
}

// The column pressures the mixture's data hold, at the top and, with a
// pressure drop, at the cube.
std::string PressureError(const Sweep& sweep, const ColumnProblem& problem) {
  std::string error = EndsOutside(sweep, texts::kColumnPressure, ColumnPressureRangeMmHg(problem.mixture()));
  for (const long double mmHg : {sweep.from, sweep.to}) {
    if (!error.empty()) break;
    CaseData c = problem.caseData();
    c.ColumnPressure = mmHg * kPascalPerMmHg;
    error = TrayDesignError(problem.trayDesign(), problem.mixture(), c);
  }
  return error;
}

// The case with the swept quantity at a value, in the sweep's unit (a
// target's value is the options', not the case's).
ColumnProblem SweptProblem(const ColumnProblem& problem, const Sweep& sweep, long double value) {
  const CaseData& c = problem.caseData();
  switch (sweep.quantity) {
    case SweptQuantity::SteamFlow:
      return problem.WithFreedFlows(case_units::SteamFlowPerSecond(value, c.Units), c.DrawFlow[c.TrayCount + 1]);
    case SweptQuantity::DrawFlow:
      return problem.WithDrawFlow(SweptStage(sweep, problem), value / kSecondsPerHour);
    case SweptQuantity::FeedFlow:
      return problem.WithFeedFlow(SweptStage(sweep, problem), value / kSecondsPerHour);
    case SweptQuantity::ColumnPressure:
      return problem.WithColumnPressure(value * kPascalPerMmHg);
    case SweptQuantity::Efficiency: {
      TrayDesign trays = problem.trayDesign();
      trays.efficiency = value;
      trays.ranges.clear();
      return problem.WithTrays(trays);
    }
    case SweptQuantity::TargetValue:
      break;
  }
  return problem;
}

// The points of one sweep in turn, each from the last point solved.
class SweepRun {
 public:
  SweepRun(const ColumnProblem& problem, const ColumnSolution& solved, const Sweep& sweep, const SolveOptions& options,
           SweepListener& listener)
      : problem_(problem), sweep_(sweep), options_(options), listener_(listener),
        last_{CaseValue(sweep, problem, options.targets), solved.unknowns, solved.caseData.SteamFlow,
              solved.caseData.DrawFlow[problem.TrayCount() + 1]} {}

  // The point at its value: from the last point solved, then, where that
  // fails, by a walk from there, every step from the step before.
  SweepPoint Solve(int k) {
    SweepPoint point;
    point.point = k;
    point.value = sweep_.ValueAt(k);
    column_.reset();
    point.solved = SolveAt(point.value, point.summary);
    const auto aborted = [&] { return point.summary.termination == SolveTermination::Aborted; };
    if (!point.solved && !aborted()) {
      const SolveSummary failed = point.summary;
      const long double from = last_.value, to = point.value;
      // A step the listener ends ends the walk: every later one fails at once.
      const WalkStep step = [&](long double t) {
        return !aborted() && SolveAt(t == 1 ? to : from + t * (to - from), point.summary);
      };
      point.solved = point.walked = WalkAlong(0, 0.5L, step, kMaxWalkSolves).reached;
      if (!point.solved && !aborted()) Restore(point.summary, failed);
    }
    if (point.solved) point.summary.termination = SolveTermination::Converged;
    return point;
  }

  // The column of the point solved last; null where it did not solve.
  const ColumnSolution* Column(const SweepPoint& point) const { return point.solved ? &*column_ : nullptr; }

 private:
  // The last point solved: its value, its unknowns and the flows the targets
  // found there.
  struct Solved {
    long double value;
    Vector unknowns;
    long double steam;
    long double distillate;
  };

  // The column at the value from the last point solved, which it replaces
  // where it solves; an error of the column fails it.
  bool SolveAt(long double value, SolveSummary& summary) {
    try {
      return options_.targets.empty() ? SolveDamped(value, summary) : SolveTargets(value, summary);
    } catch (const ColumnFailure& failure) {
      summary.termination = TerminationOfError(failure.error);
      summary.error = failure.error;
      return false;
    }
  }

  bool SolveDamped(long double value, SolveSummary& summary) {
    const ColumnProblem column = SweptProblem(problem_, sweep_, value);
    ColumnSolve solve(column, options_, listener_, summary);
    Vector x, f;
    if (!SolveByDampedAttempts(solve, {last_.unknowns}, false, x, f)) return false;
    column_ = solve.Solution(x, f);
    last_ = {value, std::move(x), last_.steam, last_.distillate};
    return true;
  }

  // The targets' mode from the flows they found at the last point solved.
  bool SolveTargets(long double value, SolveSummary& summary) {
    SolveOptions options = options_;
    if (sweep_.quantity == SweptQuantity::TargetValue) options.targets[sweep_.index - 1].value = value;
    const ColumnProblem swept = SweptProblem(problem_, sweep_, value);
    const int top = problem_.TrayCount() + 1;
    const long double distillate = options.targets.size() == 2 ? last_.distillate : swept.caseData().DrawFlow[top];
    const ColumnProblem column = swept.WithFreedFlows(last_.steam, distillate);
    SolveResult result = SolveColumn(column, StoredStart(last_.unknowns), options, listener_);
    Merge(summary, result.summary);
    if (!result.summary.Converged()) return false;
    const CaseData& found = result.solution.caseData;
    last_ = {value, result.solution.unknowns, found.SteamFlow, found.DrawFlow[top]};
    column_ = std::move(result.solution);
    return true;
  }

  // A solve's summary added to the point's: its phases and counts, and how
  // it ended.
  static void Merge(SolveSummary& point, const SolveSummary& solve) {
    std::vector<PhaseRecord> phases = std::move(point.phases);
    phases.insert(phases.end(), solve.phases.begin(), solve.phases.end());
    EvaluationCounts counts = point.counts;
    counts += solve.counts;
    point = solve;
    point.phases = std::move(phases);
    point.counts = counts;
  }

  // How the point's own attempt ended, with the phases and counts of the
  // walk after it.
  static void Restore(SolveSummary& summary, const SolveSummary& failed) {
    std::vector<PhaseRecord> phases = std::move(summary.phases);
    const EvaluationCounts counts = summary.counts;
    summary = failed;
    summary.phases = std::move(phases);
    summary.counts = counts;
  }

  const ColumnProblem& problem_;
  const Sweep& sweep_;
  const SolveOptions& options_;
  SweepListener& listener_;
  Solved last_;
  std::optional<ColumnSolution> column_;
};

// The options of the points: the damped method, the search's target of a
// typed case where the options leave it 0 (the damped method's first phase
// goes to it).
SolveOptions PointOptions(const SolveOptions& given, const ColumnProblem& problem, const ColumnSolution& solved) {
  SolveOptions options = given;
  options.method = SolveMethod::DampedNewton;
  const CaseCheckpoint typed = TypedCheckpoint(problem, StoredStart(solved.unknowns));
  if (options.search.globalTolerance == 0) options.search.globalTolerance = typed.GlobalTolerance;
  if (options.search.convergenceConstant == 0) options.search.convergenceConstant = typed.ConvergenceConstant;
  return options;
}

}  // namespace

long double Sweep::ValueAt(int point) const {
  if (point >= count) return to;
  return from + (to - from) * static_cast<long double>(point - 1) / static_cast<long double>(count - 1);
}

std::optional<Sweep> SweepNamed(std::string_view name) {
  for (const SweptEntry& entry : kNames) {
    if (!entry.numbered) {
      if (name == entry.name) return Of(entry.quantity, 0);
      continue;
    }
    if (!name.starts_with(entry.name) || name.size() < entry.name.size() + 2 || name[entry.name.size()] != '-') continue;
    const std::string_view k = name.substr(entry.name.size() + 1);
    int index = 0;
    const auto [end, error] = std::from_chars(k.data(), k.data() + k.size(), index);
    if (error == std::errc{} && end == k.data() + k.size() && k[0] != '0' && index >= 1) {
      return Of(entry.quantity, index);
    }
  }
  return std::nullopt;
}

std::string SweptName(const Sweep& sweep) {
  const SweptEntry& entry = NameOf(sweep.quantity);
  return std::string(entry.name) + (entry.numbered ? "-" + std::to_string(sweep.index) : std::string());
}

std::string SweepOptionError(const Sweep& sweep, const std::vector<Target>& targets) {
  if (sweep.count < kFewestSweepPoints || sweep.count > kMostSweepPoints) {
    return SayBoth(texts::kSweepCount, {Given(sweep), std::to_string(sweep.count), std::to_string(kFewestSweepPoints),
                                        std::to_string(kMostSweepPoints)});
  }
  if (!std::isfinite(sweep.from) || !std::isfinite(sweep.to)) return SayBoth(texts::kSweepNotFinite, {Given(sweep)});
  if (sweep.quantity == SweptQuantity::SteamFlow && !targets.empty()) {
    return SayBoth(texts::kSweepSteamWithTargets, {Given(sweep)});
  }
  if (sweep.quantity == SweptQuantity::TargetValue && (sweep.index < 1 || sweep.index > static_cast<int>(targets.size()))) {
    return SayBoth(texts::kSweepNoSuchTarget, {Given(sweep), std::to_string(sweep.index), std::to_string(targets.size())});
  }
  return ValueError(sweep);
}

std::string SweepCaseError(const Sweep& sweep, const ColumnProblem& problem, const std::vector<Target>& targets) {
  if (std::string error = SweepOptionError(sweep, targets); !error.empty()) return error;
  const CaseData& c = problem.caseData();
  switch (sweep.quantity) {
    case SweptQuantity::DrawFlow:
    case SweptQuantity::FeedFlow: {
      const bool draws = sweep.quantity == SweptQuantity::DrawFlow;
      const int count = CountOf(FlowsOf(sweep, c), c.TrayCount);
      if (sweep.index < 1 || sweep.index > count) {
        return SayBoth(draws ? texts::kSweepNoSuchDraw : texts::kSweepNoSuchFeed,
                       {Given(sweep), std::to_string(sweep.index), std::to_string(count)});
      }
      if (draws && targets.size() == 2 && SweptStage(sweep, problem) == c.TrayCount + 1) {
        return SayBoth(texts::kSweepDistillateFreed, {Given(sweep)});
      }
      return {};
    }
    case SweptQuantity::ColumnPressure:
      return PressureError(sweep, problem);
    default:
      break;
  }
  return {};
}

long double CaseValue(const Sweep& sweep, const ColumnProblem& problem, const std::vector<Target>& targets) {
  const CaseData& c = problem.caseData();
  switch (sweep.quantity) {
    case SweptQuantity::SteamFlow:
      return case_units::SteamFlowKgPerHour(c.SteamFlow, c.Units);
    case SweptQuantity::DrawFlow:
    case SweptQuantity::FeedFlow:
      return FlowsOf(sweep, c)[SweptStage(sweep, problem)] * kSecondsPerHour;
    case SweptQuantity::ColumnPressure:
      return c.ColumnPressure / kPascalPerMmHg;
    case SweptQuantity::Efficiency:
      // The walk to the first point starts at the trays' own; where they
      // vary, at the lowest.
      return problem.trayDesign().LowestEfficiency(c.TrayCount);
    case SweptQuantity::TargetValue:
      break;
  }
  return targets.at(static_cast<std::size_t>(sweep.index - 1)).value;
}

long long SweepPoint::Iterations() const {
  long long sum = 0;
  for (const PhaseRecord& record : summary.phases) sum += record.summary.iterations;
  return sum;
}

bool SweepResult::AllSolved() const {
  for (const SweepPoint& point : points) {
    if (!point.solved) return false;
  }
  return true;
}

SweepResult SweepColumn(const ColumnProblem& problem, const ColumnSolution& solved, const Sweep& sweep,
                        const SolveOptions& given, SweepListener& listener) {
  if (!given.IsValid() || given.method == SolveMethod::Search) {
    throw std::invalid_argument("SweepColumn: options that are not valid, or of the search alone");
  }
  if (!SweepCaseError(sweep, problem, given.targets).empty()) {
    throw std::invalid_argument("SweepColumn: a sweep the case cannot take");
  }
  const SolveOptions options = PointOptions(given, problem, solved);
  SweepRun run(problem, solved, sweep, options, listener);
  SweepResult result;
  for (int k = 1; k <= sweep.count; ++k) {
    listener.PointBegins(k, sweep.ValueAt(k));
    SweepPoint point = run.Solve(k);
    listener.PointEnds(point, run.Column(point));
    const bool aborted = point.summary.termination == SolveTermination::Aborted;
    result.points.push_back(std::move(point));
    if (aborted) break;
  }
  return result;
}

}  // namespace rectify
