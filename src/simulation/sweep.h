#pragma once
// A study of a column rather than one solve: a parameter sweep. One
// quantity of the case (the heating-steam flow, a draw's or a feed's flow,
// the column pressure, every tray's efficiency, or the value of a target)
// takes COUNT values evenly spaced from FROM to TO, in the units the case
// is typed in, and the column is solved at each, from the column of the
// point before (the first from the case's own column) by the damped
// method, with the targets' mode where the case has targets. Where a point
// fails, a walk in the swept value from the last point solved to it
// (parameter_walk.h); a point that still fails is marked failed, and the
// next one starts from the last point solved. Like SolveColumn it prints
// and reads nothing.
//
//   const Sweep sweep{.quantity = SweptQuantity::SteamFlow, .from = 4000, .to = 9000, .count = 50};
//   const SweepResult r = SweepColumn(problem, solved.solution, sweep, {.method = SolveMethod::DampedNewton}, listener);

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "column/column_target.h"
#include "simulation/column_problem.h"
#include "simulation/column_solution.h"
#include "simulation/solve_listener.h"
#include "simulation/solve_options.h"
#include "simulation/solve_summary.h"

namespace rectify {

// What a sweep moves, and the unit of its values:
enum class SweptQuantity {
  SteamFlow,       // steam-flow: the heating steam, kg/hour in both unit systems
  DrawFlow,        // draw-K: the K-th liquid draw, per hour in the case's units
  FeedFlow,        // feed-K: the K-th feed, per hour in the case's units
  ColumnPressure,  // column-pressure: mm Hg (with a pressure drop, the dephlegmator's)
  Efficiency,      // efficiency: the Murphree vapour efficiency of every tray
  TargetValue,     // target-K: the value of the K-th target, in its own unit
};

inline constexpr int kFewestSweepPoints = 2;
inline constexpr int kMostSweepPoints = 1000;

struct Sweep {
  SweptQuantity quantity = SweptQuantity::SteamFlow;
  // K of draw-K, feed-K (numbered from 1 as the summary numbers the case's
  // draws and feeds: the stages with one, from the cube up) and target-K.
  int index = 0;
  long double from = 0;
  long double to = 0;
  int count = kFewestSweepPoints;
  std::string text{};  // as the user gave it, NAME=FROM:TO:COUNT; empty for a sweep built in code

  // The value of point 1 .. count: from at the first, to at the last.
  long double ValueAt(int point) const;
};

// The sweep of a NAME (steam-flow, draw-K, feed-K, column-pressure,
// efficiency, target-K, K from 1), with no values yet; none for another.
std::optional<Sweep> SweepNamed(std::string_view name);
// The NAME of the sweep ("draw-2").
std::string SweptName(const Sweep& sweep);

// The line (both languages) that refuses the sweep before the case is
// known, empty when it may be run: a count outside 2 .. 1000, a value that
// is not finite, a flow outside 0 .. 1e7 per hour, an efficiency not above
// 0 or above 1, a target-K beyond the targets, the steam flow swept where
// targets free it.
std::string SweepOptionError(const Sweep& sweep, const std::vector<Target>& targets);
// The same once the case is known: besides, a draw-K or feed-K beyond the
// case's, the distillate swept where two targets free it, a column
// pressure outside the mixture's data (at the top, and with a pressure drop
// at the cube).
std::string SweepCaseError(const Sweep& sweep, const ColumnProblem& problem, const std::vector<Target>& targets);

// The case's own value of the swept quantity, in the sweep's unit.
long double CaseValue(const Sweep& sweep, const ColumnProblem& problem, const std::vector<Target>& targets);

// One point of the sweep: its value, whether its column was solved (and by
// a walk from the point before), and what its solves took; where it failed,
// the summary ends as its own attempt did (Stalled, NotPhysical, an error).
struct SweepPoint {
  int point = 0;  // 1 .. count
  long double value = 0;
  bool solved = false;
  bool walked = false;
  SolveSummary summary{};

  // Of every phase the point's solves ran, its walk included.
  long long Iterations() const;
};

// What a sweep tells while it runs, besides the events of its solves (none
// of them shown: PhaseInfo::shown is false for all but a target's final
// column).
class SweepListener : public SolveListener {
 public:
  virtual void PointBegins(int point, long double value) { (void)point, (void)value; }
  // The point ended; column is its solved column, null where it failed.
  virtual void PointEnds(const SweepPoint& point, const ColumnSolution* column) { (void)point, (void)column; }
};

struct SweepResult {
  std::vector<SweepPoint> points;  // in order; fewer than count where a listener ended a solve
  bool AllSolved() const;
};

// Sweeps the problem from `solved`, its column as the case is (for
// targets, with the flows they found), with the options' targets and
// damped settings (the method may be Auto or DampedNewton; the points are
// solved by the damped method). A sweep the case cannot take
// (SweepCaseError) or options that are not valid or of the search alone
// are refused (std::invalid_argument).
SweepResult SweepColumn(const ColumnProblem& problem, const ColumnSolution& solved, const Sweep& sweep,
                        const SolveOptions& options, SweepListener& listener);

}  // namespace rectify
