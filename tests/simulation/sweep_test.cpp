// A sweep as a call of the solve layer: each point the column a solve of its
// value alone gives; every swept quantity set as the case would have it;
// the listener told of every point in order; what the case cannot take
// refused before anything is solved.

#include "simulation/sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "simulation/case_input.h"
#include "simulation/column_problem.h"
#include "simulation/mixture_of_folder.h"
#include "simulation/solve_column.h"

namespace rectify {
namespace {

// The path comes from a macro that nothing here defines, so the build has to supply it. Folder
// names are appended with a leading slash.
const std::string kExamples = RECTIFY_EXAMPLES_DIR;

// The four-component example (Wilson, molar units, 6 trays, a feed on tray
// 4, the distillate) with a side draw from tray 2.
struct FourComponents {
  Mixture mixture = ReadMixture(ActivityModel::Wilson, kExamples + "/four-component");
  // Only the steam flow varies, in kg/hour, so Case(s) is the case that a steam-flow sweep should
  // reproduce at its point of value s. Tray 7 lies one above the 6 trays, which is where the
  // distillate leaves. Draws are numbered by tray and not by the order of these calls: draw-1 is
  // tray 2 and draw-2 is the distillate.
  CaseData Case(long double steam = 6000) const {
    return CaseInput(mixture, UnitBasis::Molar, 'l')
        .Trays(6).Steam(steam, 3).Feed(4, 400, {30, 40, 15}).Draw(7, 120).Draw(2, 20).Pressure(760).Case();
  }
};

// A sweep with the search as its only method is refused, so the sweeps here use the damped method.
const SolveOptions kDamped{.method = SolveMethod::DampedNewton};

// The reference solve starts from the case's own profile and never from a neighbouring point,
// which keeps it independent of the path a sweep took to the same column.
SolveResult SolveAlone(const ColumnProblem& problem, const SolveOptions& options = kDamped) {
  return SolveColumn(problem, ProfileStart(problem, true, true), options);
}

// The points' columns and the order the listener heard of them.
class Recorder : public SweepListener {
 public:
  // The length of begun is also the number of the point in hand. One test ends a solve by it, and
  // another takes an empty list as proof that no point was started.
  void PointBegins(int point, long double value) override { begun.push_back({point, value}); }
  // The column may be null. An empty solution is stored then, so that columns[k] stays in step
  // with ended[k]. Points are numbered from 1 and the vectors from 0, so point 3 is at index 2.
  void PointEnds(const SweepPoint& point, const ColumnSolution* column) override {
    ended.push_back(point.point);
    columns.push_back(column != nullptr ? *column : ColumnSolution{});
  }
  std::vector<std::pair<int, long double>> begun;
  std::vector<int> ended;
  std::vector<ColumnSolution> columns;
};

// The name must be one that SweepNamed accepts, because the optional is dereferenced unchecked.
// The name settles the quantity and its number; the range and the count are filled in afterwards.
Sweep SweepOf(const std::string& name, long double from, long double to, int count) {
  Sweep sweep = *SweepNamed(name);
  sweep.from = from;
  sweep.to = to;
  sweep.count = count;
  return sweep;
}

// Two columns agree where every temperature and flow agrees to 1e-9 of
// itself.
void ExpectSameColumn(const ColumnSolution& a, const ColumnSolution& b, int trays) {
  // Stages run from 0, the cube, to trays + 1, the top, so a column of 6 trays has 8 stages to
  // compare.
  for (int j = 0; j <= trays + 1; ++j) {
    SCOPED_TRACE("stage " + std::to_string(j));
    EXPECT_NEAR(a.Celsius(j), b.Celsius(j), 1e-9L * fabsl(b.Celsius(j)));
    // The added 1e-15 leaves room for rounding where the reference flow is zero or nearly so and
    // the relative tolerance vanishes. EXPECT_NEAR compares in double, whose resolution is still
    // far finer than 1e-9 of the value.
    EXPECT_NEAR(a.trays.LiquidFlow[j], b.trays.LiquidFlow[j], 1e-9L * fabsl(b.trays.LiquidFlow[j]) + 1e-15L);
    EXPECT_NEAR(a.trays.VapourFlow[j], b.trays.VapourFlow[j], 1e-9L * fabsl(b.trays.VapourFlow[j]) + 1e-15L);
  }
}

TEST(Sweep, EachPointIsTheColumnItsValueSolvedAloneGives) {
  const FourComponents four;
  const ColumnProblem problem(four.mixture, four.Case());
  const SolveResult typed = SolveAlone(problem);
  ASSERT_TRUE(typed.summary.Converged());
  Recorder recorder;
  // Six points from 9000 down to 4000 are 1000 apart. The typed column, at 6000, is the fourth of
  // them, so the sweep begins away from the column it is given and runs downwards.
  const Sweep sweep = SweepOf("steam-flow", 9000, 4000, 6);
  const SweepResult result = SweepColumn(problem, typed.solution, sweep, kDamped, recorder);
  ASSERT_EQ(result.points.size(), 6u);
  EXPECT_TRUE(result.AllSolved());
  ASSERT_EQ(recorder.ended, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  for (int k = 1; k <= 6; ++k) {
    SCOPED_TRACE("point " + std::to_string(k));
    const long double steam = 9000 - 1000 * (k - 1);
    // Exact equality holds because these values are whole numbers: point 3 is 9000 - 1000 * 2 =
    // 7000.
    EXPECT_EQ(recorder.begun[static_cast<std::size_t>(k - 1)].second, steam);
    EXPECT_EQ(result.points[static_cast<std::size_t>(k - 1)].value, steam);
    // This includes point 4, whose value is the typed case's own: it too must be iterated and not
    // merely copied.
    EXPECT_GT(result.points[static_cast<std::size_t>(k - 1)].Iterations(), 0);
    const SolveResult alone = SolveAlone(ColumnProblem(four.mixture, four.Case(steam)));
    ASSERT_TRUE(alone.summary.Converged());
    ExpectSameColumn(recorder.columns[static_cast<std::size_t>(k - 1)], alone.solution, 6);
  }
}

// Each quantity swept: the column of each point holds its value where the
// case holds it, and the target's column achieves it.
TEST(Sweep, EveryQuantityIsSetAsTheCaseWouldHoldIt) {
  const FourComponents four;
  const ColumnProblem problem(four.mixture, four.Case());
  const SolveResult typed = SolveAlone(problem);
  ASSERT_TRUE(typed.summary.Converged());
  // The held function reads the swept quantity back from a solved column in the unit the sweep was
  // given. Its lambdas capture nothing, as conversion to a plain function pointer requires.
  struct Row {
    const char* name;
    long double from, to;
    long double (*held)(const ColumnSolution&);
  };
  // The case holds flows per second and pressure in pascals, hence the factors 3600 and 133.3: 760
  // mm Hg is held as 101308. Tray 3 stands as a sample for the efficiency.
  const Row rows[] = {
      {"draw-2", 120, 100, [](const ColumnSolution& c) { return c.caseData.DrawFlow[7] * 3600; }},
      {"draw-1", 20, 40, [](const ColumnSolution& c) { return c.caseData.DrawFlow[2] * 3600; }},
      {"feed-1", 400, 450, [](const ColumnSolution& c) { return c.caseData.FeedFlow[4] * 3600; }},
      {"column-pressure", 760, 900, [](const ColumnSolution& c) { return c.caseData.ColumnPressure / 133.3L; }},
      {"efficiency", 1, 0.7L, [](const ColumnSolution& c) { return c.inputs.TrayEfficiency[3]; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Recorder recorder;
    const SweepResult result = SweepColumn(problem, typed.solution, SweepOf(row.name, row.from, row.to, 3), kDamped, recorder);
    ASSERT_TRUE(result.AllSolved());
    // With three points the middle one is halfway, such as 0.85 between 1 and 0.7. The tolerance
    // only covers the rounding of the unit conversion there and back.
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(row.held(recorder.columns[k]), result.points[k].value, 1e-12L);
  }
  // The feed's flow is counted in what the feeds bring in.
  Recorder feeds;
  // The case has a single feed, so the total must equal the swept value, 500 at the second point.
  // A sweep that set FeedFlow alone would leave the total at 400.
  SweepColumn(problem, typed.solution, SweepOf("feed-1", 400, 500, 2), kDamped, feeds);
  EXPECT_NEAR(feeds.columns[1].caseData.TotalFeed * 3600, 500, 1e-12L);
}

TEST(Sweep, ATargetsValueIsMetAtEveryPointByTheSteamItFinds) {
  const FourComponents four;
  const ColumnProblem problem(four.mixture, four.Case());
  SolveOptions options = kDamped;
  Target reflux;
  reflux.kind = TargetKind::RefluxRatio;
  reflux.value = 2;
  options.targets = {reflux};
  const SolveResult typed = SolveAlone(problem, options);
  ASSERT_TRUE(typed.summary.Converged());
  Recorder recorder;
  // The number in target-1 counts into options.targets, so the sweep needs the same options that
  // carry the target. Its points are 2, 2.5 and 3.
  const SweepResult result = SweepColumn(problem, typed.solution, SweepOf("target-1", 2, 3, 3), options, recorder);
  ASSERT_TRUE(result.AllSolved());
  // The first point repeats the typed target of 2, so its steam should be about the same and is
  // not compared. Only the later points must each take strictly more than the one before.
  long double steam = typed.solution.caseData.SteamFlow;
  for (std::size_t k = 0; k < 3; ++k) {
    const ColumnProducts& p = recorder.columns[k].products;
    // The ratio is a result of the solve and not a number written into the case, so it is held to
    // 1e-6 and not to rounding.
    EXPECT_NEAR(p.reflux / p.distillate, result.points[k].value, 1e-6L);
    // More reflux takes more steam.
    if (k > 0) {
      EXPECT_GT(recorder.columns[k].caseData.SteamFlow, steam);
    }
    steam = recorder.columns[k].caseData.SteamFlow;
  }
}

// The rectifier fed into its still (examples/ethanol-water, wilson-rectifier):
// from its distillate of 2400 kg/hour the damped method, held to 10
// iterations, does not reach one of 100 kg/hour at once, and walks there in
// the distillate from the point before; the column it reaches is the one of
// that distillate alone.
TEST(Sweep, APointNotReachedAtOnceIsWalkedToFromThePointBefore) {
  const Mixture water = ReadMixture(ActivityModel::Wilson, kExamples + "/ethanol-water");
  const auto rectifier = [&](long double distillate) {
    return CaseInput(water, UnitBasis::Mass, 'd')
        .Trays(12).Steam(5000, 4).Feed(0, 12000, {20}).Draw(13, distillate).Pressure(760).Case();
  };
  const ColumnProblem problem(water, rectifier(2400));
  // The base column is solved with the full iteration budget; the limit of 10 applies to the sweep
  // alone.
  const SolveResult typed = SolveAlone(problem);
  ASSERT_TRUE(typed.summary.Converged());
  Recorder recorder;
  SolveOptions hurried = kDamped;
  hurried.damped.maxIterations = 10;
  // Two points leave nothing between 2400 and 100. The first is the typed column's own value and
  // needs no walk, while the second is far enough away to force one.
  const SweepResult result = SweepColumn(problem, typed.solution, SweepOf("draw-1", 2400, 100, 2), hurried, recorder);
  ASSERT_EQ(result.points.size(), 2u);
  EXPECT_TRUE(result.points[0].solved);
  EXPECT_FALSE(result.points[0].walked);
  ASSERT_TRUE(result.points[1].solved);
  EXPECT_TRUE(result.points[1].walked);
  EXPECT_TRUE(result.points[1].summary.Converged());
  const ColumnSolution& walked = recorder.columns[1];
  EXPECT_NEAR(walked.caseData.DrawFlow[13] * 3600, 100, 1e-12L);
  const SolveResult alone = SolveAlone(ColumnProblem(water, rectifier(100)));
  ASSERT_TRUE(alone.summary.Converged());
  ExpectSameColumn(walked, alone.solution, 12);
}

// A listener that ends a solve ends the sweep there: the point it ended is
// the last, not solved, and no walk follows it.
TEST(Sweep, AListenerThatEndsASolveEndsTheSweep) {
  class EndsThePointSecond : public Recorder {
   public:
    SolverControl IterationDone(const PhaseInfo&, const SolverProgress&) override {
      // PointBegins is recorded before the point's iterations, so the size is 1 throughout the
      // first point and 2 from the first iteration of the second, which is where the abort falls.
      return begun.size() == 2 ? SolverControl::Abort : SolverControl::Continue;
    }
  };
  const FourComponents four;
  const ColumnProblem problem(four.mixture, four.Case());
  const SolveResult typed = SolveAlone(problem);
  ASSERT_TRUE(typed.summary.Converged());
  EndsThePointSecond listener;
  // The range asks for five points, 250 apart. The sweep stops at the second, 6250, so two results
  // are expected and not five.
  const SweepResult result = SweepColumn(problem, typed.solution, SweepOf("steam-flow", 6000, 7000, 5), kDamped, listener);
  ASSERT_EQ(result.points.size(), 2u);
  EXPECT_TRUE(result.points[0].solved);
  EXPECT_FALSE(result.points[1].solved);
  EXPECT_FALSE(result.points[1].walked);
  EXPECT_EQ(result.points[1].summary.termination, SolveTermination::Aborted);
  EXPECT_EQ(result.points[1].summary.phases.size(), 1u) << "the one phase the listener ended";
}

TEST(Sweep, WhatTheCaseCannotTakeIsRefusedBeforeSolving) {
  const FourComponents four;
  TrayDesign dropping;
  // The drop adds to the top pressure: 3500 + 700 = 4200 exceeds the limit of 4077 and is refused,
  // while 3377 + 700 = 4077 meets it exactly and is admitted.
  dropping.pressureDropMmHg = 100;  // the cube 700 mm Hg below the top
  const ColumnProblem problem(four.mixture, four.Case());
  const ColumnProblem tall(four.mixture, four.Case(), dropping);
  Target reflux;
  reflux.kind = TargetKind::RefluxRatio;
  reflux.value = 2;
  struct Row {
    std::string name;
    long double from, to;
    int count;
    std::vector<Target> targets;
    const ColumnProblem* column;
    std::string error;  // the English half; empty: admitted
  };
  // Several rows sit on either side of a limit: counts 2 and 1000 pass, 1 and 1001 do not. The
  // targets matter too: target-1 is admitted only when a target is given, and the steam flow is
  // refused once one is.
  const Row rows[] = {
      {"steam-flow", 4000, 9000, 2, {}, &problem, ""},
      {"steam-flow", 4000, 9000, 1000, {}, &problem, ""},
      {"steam-flow", 4000, 9000, 1, {}, &problem, "--sweep steam-flow: COUNT 1 lies outside 2 .. 1000 points"},
      {"steam-flow", 4000, 9000, 1001, {}, &problem, "--sweep steam-flow: COUNT 1001 lies outside 2 .. 1000 points"},
      {"steam-flow", -1, 9000, 5, {}, &problem,
       "--sweep steam-flow: the heating-steam flow -1 lies outside 0 .. 1e+07 kg/hour"},
      {"steam-flow", 4000, INFINITY, 5, {}, &problem, "--sweep steam-flow: FROM and TO are finite numbers"},
      {"steam-flow", 4000, 9000, 5, {reflux}, &problem,
       "--sweep steam-flow: the --target options find the steam flow themselves"},
      {"draw-1", 0, 2e7, 5, {}, &problem, "--sweep draw-1: the draw flow 2e+07 lies outside 0 .. 1e+07 per hour"},
      {"draw-3", 10, 20, 5, {}, &problem, "--sweep draw-3: there is no draw 3, the case has 2 (the distillate among them)"},
      {"draw-2", 100, 130, 5, {reflux, {TargetKind::TopPurity, 1, 80, "top-purity=comp.1:80"}}, &problem,
       "--sweep draw-2: the distillate is what the two --target options find"},
      {"feed-2", 10, 20, 5, {}, &problem, "--sweep feed-2: there is no feed 2, the case has 1"},
      {"efficiency", 0, 1, 5, {}, &problem, "--sweep efficiency: a tray efficiency lies above 0 and not above 1"},
      {"target-1", 1, 2, 5, {}, &problem, "--sweep target-1: there is no target 1, the command line gives 0 --target"},
      {"target-1", 1, 2, 5, {reflux}, &problem, ""},
      {"column-pressure", 760, 5000, 5, {}, &problem,
       "--sweep column-pressure: the column pressure 5000 lies outside 12.2281 .. 4077 mm Hg"},
      {"column-pressure", 3500, 760, 5, {}, &tall,
       "with --pressure-drop=100 the cube is at 4200 mm Hg, outside the 12.2281 .. 4077 mm Hg the mixture's data hold"},
      {"column-pressure", 3377, 760, 5, {}, &tall, ""},
  };
  for (const Row& row : rows) {
    const Sweep sweep = SweepOf(row.name, row.from, row.to, row.count);
    SCOPED_TRACE(row.name + " " + std::to_string(row.count));
    const std::string error = SweepCaseError(sweep, *row.column, row.targets);
    // Messages carry two languages separated by " / ". When the separator is absent, find gives
    // npos and substr keeps the whole string, so an empty message compares equal to an empty
    // expectation.
    EXPECT_EQ(error.substr(0, error.find(" / ")), row.error);
    // Admitted rows end here, so the sweep of 1000 points is checked but not solved.
    if (row.error.empty()) continue;
    SolveOptions options = kDamped;
    options.targets = row.targets;
    Recorder recorder;
    // An empty solution will do as the starting column, since the refusal must come before it is
    // used.
    EXPECT_THROW(SweepColumn(*row.column, ColumnSolution{}, sweep, options, recorder), std::invalid_argument);
    EXPECT_TRUE(recorder.begun.empty());
  }
}

TEST(Sweep, NamesAreReadAndWrittenAsTheCommandLineGivesThem) {
  for (const char* name : {"steam-flow", "draw-1", "draw-10", "feed-3", "column-pressure", "efficiency", "target-2"}) {
    // Reading a name checks its form only: draw-10 is accepted here, and whether the case has such
    // a draw is for SweepCaseError to say.
    const std::optional<Sweep> sweep = SweepNamed(name);
    ASSERT_TRUE(sweep) << name;
    EXPECT_EQ(SweptName(*sweep), name);
  }
  // Numbers start at 1 and take no leading zero, so each quantity has one spelling: draw-01 read
  // as draw-1 would not be written back as it was given. Quantities without a number refuse one,
  // and case matters.
  for (const char* name : {"", "steam", "draw", "draw-", "draw-0", "draw-01", "draw-1x", "feed--1", "efficiency-1",
                           "target-", "Steam-flow"}) {
    EXPECT_FALSE(SweepNamed(name)) << name;
  }
}

TEST(Sweep, TheSearchAloneCannotSweep) {
  const FourComponents four;
  const ColumnProblem problem(four.mixture, four.Case());
  Recorder recorder;
  // The range and count are ones the case admits, which leaves the method as the reason for the
  // refusal.
  EXPECT_THROW(SweepColumn(problem, ColumnSolution{}, SweepOf("steam-flow", 1, 2, 2),
                           SolveOptions{.method = SolveMethod::Search}, recorder),
               std::invalid_argument);
}

}  // namespace
}  // namespace rectify
