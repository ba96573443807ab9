// The solve of a column as a call: two columns solved in one process, alone,
// interleaved and on two threads, each as the program solves it; the solved
// column as a value; how each kind of end is reached and reported; the
// listener told of every iteration, and able to end the solve.

#include "simulation/solve_column.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "column/column_model.h"
#include "dialogue/run_sequence.h"
#include "equilibrium/activity_model_registry.h"
#include "platform/interface_language.h"
#include "platform/program_error.h"
#include "platform/text.h"
#include "properties/builtin_data.h"
#include "simulation/case_input.h"
#include "simulation/column_solve.h"
#include "simulation/column_walk.h"
#include "simulation/damped_attempts.h"
#include "simulation/mixture_of_folder.h"
#include "support/test_support.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
using testing::ConsoleCapture;
using testing::InputFeed;
using testing::StatusOf;
using testing::TempDir;

const std::string kExamples = RECTIFY_EXAMPLES_DIR;

// The two examples of the prompts: ethanol-water (Wilson, mass units, 8
// trays, two draws) and the four components (Wilson, molar units, 6 trays).
struct Examples {
  Mixture water = ReadMixture(ActivityModel::Wilson, kExamples + "/ethanol-water");
  Mixture four = ReadMixture(ActivityModel::Wilson, kExamples + "/four-component");
  ColumnProblem waterColumn{water, CaseInput(water, UnitBasis::Mass, 'l')
                                       .Trays(8).Steam(6000, 3).Feed(5, 19690, {15})
                                       .Draw(9, 780).Draw(6, 2950).Pressure(760).Case()};
  ColumnProblem fourColumn{four, CaseInput(four, UnitBasis::Molar, 'l')
                                     .Trays(6).Steam(6000, 3).Feed(4, 400, {30, 40, 15})
                                     .Draw(7, 120).Pressure(760).Case()};
};

SolveOptions Damped() { return SolveOptions{.method = SolveMethod::DampedNewton}; }

SolveResult SolveAlone(const ColumnProblem& problem, const SolveOptions& options = Damped()) {
  return SolveColumn(problem, ProfileStart(problem, true, true), options);
}

// Two solutions of a column are the same when every number is the same, bit
// for bit.
void ExpectSameColumn(const ColumnSolution& a, const ColumnSolution& b, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_EQ(a.unknowns, b.unknowns);
  EXPECT_EQ(a.residuals, b.residuals);
  EXPECT_EQ(a.trays.TrayTemperature, b.trays.TrayTemperature);
  EXPECT_EQ(a.trays.LiquidFraction, b.trays.LiquidFraction);
  EXPECT_EQ(a.trays.VapourFraction, b.trays.VapourFraction);
  EXPECT_EQ(a.trays.LiquidFlow, b.trays.LiquidFlow);
  EXPECT_EQ(a.trays.DephlegmatorLoad, b.trays.DephlegmatorLoad);
}

class SolveColumnTest : public ::testing::Test {
 protected:
  void SetUp() override { SetInterfaceLanguage(1); }
  void TearDown() override { SetInterfaceLanguage(0); }
  Examples examples;
};

// The listener of one solve runs the whole other solve at its first
// evaluation; then both at once on two threads. Each gives what it gives
// alone.
TEST_F(SolveColumnTest, TwoColumnsInterleavedAndOnTwoThreadsAreEachSolvedAsAlone) {
  const SolveResult water = SolveAlone(examples.waterColumn);
  const SolveResult four = SolveAlone(examples.fourColumn);
  ASSERT_TRUE(water.summary.Converged());
  ASSERT_TRUE(four.summary.Converged());

  struct Interleaving : SolveListener {
    std::function<void()> inside;
    void Evaluated(const PhaseInfo&, const SolverProgress&) override {
      if (inside) std::exchange(inside, nullptr)();
    }
  } outer;
  std::optional<SolveResult> inner;
  outer.inside = [&] { inner = SolveAlone(examples.fourColumn); };
  const SolveResult outerResult =
      SolveColumn(examples.waterColumn, ProfileStart(examples.waterColumn, true, true), Damped(), outer);
  ASSERT_TRUE(inner.has_value());
  ExpectSameColumn(outerResult.solution, water.solution, "ethanol-water with the other solved inside");
  ExpectSameColumn(inner->solution, four.solution, "four components solved inside the other");

  std::optional<SolveResult> onThread[2];
  std::thread first([&] { onThread[0] = SolveAlone(examples.waterColumn); });
  std::thread second([&] { onThread[1] = SolveAlone(examples.fourColumn); });
  first.join();
  second.join();
  ExpectSameColumn(onThread[0]->solution, water.solution, "ethanol-water on a thread");
  ExpectSameColumn(onThread[1]->solution, four.solution, "four components on a thread");
}

// The program typing the same cases reaches the same columns, by either
// method, bit for bit.
TEST_F(SolveColumnTest, EachColumnIsTheColumnTheProgramSolves) {
  struct Row {
    const char* folder;
    const char* answers;
    const ColumnProblem& problem;
    SolveMethod method;
  };
  const Row rows[] = {
      {"ethanol-water", "1\nW\n1\nl\n8\n6000\n3\n1\n5\n19690\n15\n2\n9\n780\n6\n2950\n760\n1\nn\n0.6\n65535\nn\n",
       examples.waterColumn, SolveMethod::Search},
      {"ethanol-water", "1\nW\n1\nl\n8\n6000\n3\n1\n5\n19690\n15\n2\n9\n780\n6\n2950\n760\n1\nn\nn\n",
       examples.waterColumn, SolveMethod::DampedNewton},
      {"four-component", "1\nW\n2\nl\n6\n6000\n3\n1\n4\n400\n30\n40\n15\n1\n7\n120\n760\n1\nn\nn\n",
       examples.fourColumn, SolveMethod::DampedNewton},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.folder) + (row.method == SolveMethod::Search ? ", search" : ", damped"));
    TempDir dir;
    fs::copy_file(kExamples + "/" + row.folder + "/Wilson.dat", dir.path() / "Wilson.dat");
    const testing::ChangeDirectory cd(dir.path());
    InputFeed input(row.answers);
    ConsoleCapture console;
    RunOptions options;
    options.solver = row.method;
    ProgramRun run(options);
    ASSERT_EQ(StatusOf([&] { run.Run(); }), -1) << console.text().substr(console.text().size() - 300);

    // The search's dialogue of the answers: the constant kept, no budget.
    struct Answering : SolveListener {
      ConvergenceDecision SearchIsSlow(long double constant, std::uint16_t) override { return {false, constant, 65535}; }
    } listener;
    SolveOptions solve;
    solve.method = row.method;
    const SolveResult alone = SolveColumn(row.problem, ProfileStart(row.problem, true, true), solve, listener);
    ASSERT_TRUE(alone.summary.Converged());
    ExpectSameColumn(alone.solution, run.result()->solution, "as the program solves it");
  }
}

// The solution is the column of its own unknowns, a value that no later
// evaluation or solve changes: any model whose bubble points are polished
// from the bracket, as those of the damped method's solved column are,
// finds it again to the last bit.
TEST_F(SolveColumnTest, TheSolutionIsAValueOfItsOwnUnknowns) {
  const SolveResult result = SolveAlone(examples.waterColumn);
  ASSERT_TRUE(result.summary.Converged());
  const ColumnSolution kept = result.solution;
  ColumnModel model(examples.water, examples.waterColumn.inputs());
  model.StartBubblePoints(BubblePointStart::PolishedBracket);
  Vector f;
  model.Residuals(result.solution.unknowns, f);
  EXPECT_EQ(f, result.solution.residuals);
  EXPECT_EQ(model.Trays().TrayTemperature, result.solution.trays.TrayTemperature);
  model.Residuals(ProfileStart(examples.waterColumn, false, false).unknowns, f);
  SolveAlone(examples.waterColumn, SolveOptions{});
  ExpectSameColumn(result.solution, kept, "after other evaluations and another solve");
  EXPECT_EQ(result.solution.products.distillate, 780.0L / 3600);
  EXPECT_EQ(result.solution.caseData.SteamFlow, examples.waterColumn.caseData().SteamFlow);
}

// A listener that counts what it is told and may end the solve.
struct Counting : SolveListener {
  int iterations = 0;
  int abortAt = 0;  // the iteration the solve is ended at (0: never)
  bool keepPoint = false;
  std::vector<SolvePhase> phases;
  void PhaseBegins(const PhaseInfo& phase) override { phases.push_back(phase.phase); }
  SolverControl IterationDone(const PhaseInfo&, const SolverProgress&) override {
    return ++iterations == abortAt ? SolverControl::Abort : SolverControl::Continue;
  }
  ConvergenceDecision SearchIsSlow(long double constant, std::uint16_t budget) override {
    return {keepPoint, constant, budget};
  }
};

// Every iteration of every phase is told; an abort ends the solve there.
TEST_F(SolveColumnTest, TheListenerIsToldOfEveryIterationAndCanEndTheSolve) {
  for (const SolveMethod method : {SolveMethod::Search, SolveMethod::DampedNewton}) {
    SCOPED_TRACE(method == SolveMethod::Search ? "search" : "damped");
    Counting counting;
    SolveOptions options;
    options.method = method;
    const SolveResult result =
        SolveColumn(examples.waterColumn, ProfileStart(examples.waterColumn, true, true), options, counting);
    ASSERT_TRUE(result.summary.Converged());
    long long iterations = 0;
    for (const PhaseRecord& phase : result.summary.phases) iterations += phase.summary.totalIterations;
    EXPECT_EQ(counting.iterations, iterations);
    EXPECT_EQ(counting.phases, (std::vector<SolvePhase>{SolvePhase::Global, SolvePhase::Newton}));
    EXPECT_GT(result.summary.Evaluations(), iterations);
    EXPECT_GT(result.summary.counts.evaluations, 0);
    if (method == SolveMethod::DampedNewton) {
      ASSERT_TRUE(result.summary.winner.has_value());
      EXPECT_EQ(result.summary.winner->attempt, 0);
    }

    Counting stopping;
    stopping.abortAt = 2;
    const SolveResult ended =
        SolveColumn(examples.waterColumn, ProfileStart(examples.waterColumn, true, true), options, stopping);
    EXPECT_EQ(ended.summary.termination, SolveTermination::Aborted);
    EXPECT_EQ(stopping.iterations, 2);
  }
}

// The water column of one tray heated by dead steam, from a start of the
// given liquid flows.
CaseData WaterColumn(long double steamKgPerHour) {
  CaseData c;
  c.Heating = HeatingAnswerOf('d');
  c.TrayCount = 1;
  c.ColumnPressure = 760 * 133.3L;
  c.SteamFlow = steamKgPerHour / 3600;
  c.SteamPressure = 3;
  return c;
}

// Each end of a solve, reached by a small case or a budget cut short.
TEST_F(SolveColumnTest, EachEndIsReachedAndReported) {
  const ColumnProblem& water = examples.waterColumn;
  const SolveStart start = ProfileStart(water, true, true);
  struct Row {
    const char* name;
    std::function<void(SolveOptions&)> set;
    SolveTermination termination;
  };
  const Row rows[] = {
      {"converged by the search", [](SolveOptions& o) { o.method = SolveMethod::Search; }, SolveTermination::Converged},
      {"the search without progress",
       [](SolveOptions& o) {
         o.method = SolveMethod::Search;
         o.search.globalTolerance = 1e-300L;
         o.search.maxIterationsWithoutProgress = 3;
       },
       SolveTermination::NoProgress},
      {"Newton's corrections spent",
       [](SolveOptions& o) {
         o.method = SolveMethod::Search;
         o.newton.maxCorrections = 1;
       },
       SolveTermination::BudgetSpent},
      {"converged by the damped method after the search", [](SolveOptions& o) { o.newton.maxCorrections = 1; },
       SolveTermination::Converged},
      {"every damped attempt stalled",
       [](SolveOptions& o) {
         o.method = SolveMethod::DampedNewton;
         o.search.globalTolerance = 1e-300L;
         o.damped.maxIterations = 2;
       },
       SolveTermination::Stalled},
      {"a target not met",
       [](SolveOptions& o) {
         o.method = SolveMethod::DampedNewton;
         o.targets = {Target{TargetKind::RefluxRatio, 0, 1e4L, "reflux-ratio=10000"}};
         o.targetSettings.maxEvaluations = 3;
       },
       SolveTermination::TargetNotMet},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SolveOptions options;
    row.set(options);
    const SolveResult result = SolveColumn(water, start, options);
    EXPECT_EQ(result.summary.termination, row.termination);
    EXPECT_FALSE(result.summary.error);
    if (options.method == SolveMethod::Auto && row.termination == SolveTermination::Converged) {
      ASSERT_TRUE(result.summary.handOver.has_value());
      EXPECT_EQ(result.summary.handOver->why, SolveTermination::BudgetSpent);
      EXPECT_EQ(result.summary.solvedBy, SolveMethod::DampedNewton);
    }
    if (row.termination == SolveTermination::Stalled) {
      EXPECT_EQ(result.summary.bestStalled.termination, SolverTermination::IterationLimit);
      // Two starts, each plainly and with the hybrid step; then the walks.
      ASSERT_GT(result.summary.phases.size(), 4u);
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(result.summary.phases[k].phase.start, k % 2);
        EXPECT_EQ(result.summary.phases[k].phase.hybrid, k >= 2);
      }
      EXPECT_FALSE(result.summary.walk.has_value());
    }
    if (row.termination == SolveTermination::TargetNotMet) {
      ASSERT_EQ(result.summary.targets.size(), 1u);
      EXPECT_FALSE(result.summary.targets[0].met);
      EXPECT_TRUE(result.summary.targets[0].reached);
    }
  }

  // Errors of the column end the solve with the error kept: a point no
  // stage can be evaluated at, and a column with nothing to scale by.
  Vector outside = start.unknowns;
  outside[1] = std::nanl("");
  const SolveResult unevaluable = SolveColumn(water, StoredStart(outside), SolveOptions{});
  EXPECT_EQ(unevaluable.summary.termination, SolveTermination::Unevaluable);
  EXPECT_THROW(std::rethrow_exception(unevaluable.summary.error), EvaluationError);

  const Mixture pure = ReadMixture(ActivityModel::Wilson, kExamples + "/ethanol-water");
  const ColumnProblem nothing(pure, WaterColumn(0));
  Vector flows;
  for (int k = 1; k <= nothing.Unknowns(); ++k) flows[k] = 0.1L;
  const SolveResult unscaled = SolveColumn(nothing, StoredStart(flows), Damped());
  EXPECT_EQ(unscaled.summary.termination, SolveTermination::CaseNotSolvable);
  EXPECT_THROW(std::rethrow_exception(unscaled.summary.error), ProgramError);
}

// Newton's method from a point of the search that is not a number gives a
// correction that is not one either.
TEST_F(SolveColumnTest, ANonFiniteNewtonStepIsReported) {
  ComponentArray<std::uint8_t> slots;
  slots[1] = 2;
  Mixture water = MixtureOfSlots(BuiltinDatabase(), ActivityModel::Wilson, 1, slots);
  const ColumnProblem column(water, WaterColumn(1800));
  Vector x;
  for (int j = 0; j <= 2; ++j) {
    x[2 * j + 1] = __builtin_nanl("");
    x[2 * j + 2] = 0.1L;
  }
  Counting keeping;
  keeping.keepPoint = true;
  SolveOptions options{.method = SolveMethod::Search};
  options.search.firstIterationBudget = 0;  // the point is kept after the first iteration
  const SolveResult result = SolveColumn(column, StoredStart(x), options, keeping);
  EXPECT_EQ(result.summary.termination, SolveTermination::NonFiniteStep);
  ASSERT_EQ(result.summary.phases.size(), 2u);
  EXPECT_EQ(result.summary.phases[0].summary.termination, SolverTermination::PointKept);
}

// Options that cannot be used are refused before anything is solved.
TEST_F(SolveColumnTest, OptionsThatAreNotValidAreRefused) {
  SolveOptions targetsBySearch{.method = SolveMethod::Search};
  targetsBySearch.targets = {Target{TargetKind::RefluxRatio, 0, 2, "reflux-ratio=2"}};
  SolveOptions noTolerance;
  noTolerance.newton.correctionTolerance = 0;
  SolveOptions badShare = Damped();
  badShare.damped.armijoSlope = 2;
  for (const SolveOptions& options : {targetsBySearch, noTolerance, badShare}) {
    EXPECT_FALSE(options.IsValid());
    EXPECT_THROW(SolveColumn(examples.waterColumn, StoredStart({}), options), std::invalid_argument);
  }
  EXPECT_TRUE(SolveOptions{}.IsValid());
  EXPECT_TRUE(Damped().IsValid());
}

// The damped method's attempts: every start plainly first (the case's own,
// then the other profiles), then every start again with the hybrid step.
TEST(DampedAttemptOrder, TriesEveryStartPlainlyBeforeAnyWithTheHybridStep) {
  const std::vector<DampedAttempt> order = DampedAttemptOrder(3, true);
  ASSERT_EQ(order.size(), 6u);
  const int starts[] = {0, 1, 2, 0, 1, 2};
  for (std::size_t k = 0; k < order.size(); ++k) {
    EXPECT_EQ(order[k].start, starts[k]) << k;
    EXPECT_EQ(order[k].hybrid, k >= 3) << k;
  }
  EXPECT_EQ(DampedAttemptOrder(2, false).size(), 2u);
}

// The rectifier fed into its still, whose distillate takes nearly all the
// ethanol that enters: the damped method solves it from its profile in a
// few dozen iterations; with a budget of 10 iterations every start stalls,
// and the walk from the same case with its distillate at 80 % reaches the
// same column. (Without the watch of whole steps every start stalled too,
// until the last fraction of a stage fell along its logarithm.)
TEST(ColumnWalk, ReachesTheColumnTheStartsDoNot) {
  const Mixture water = ReadMixture(ActivityModel::Wilson, kExamples + "/ethanol-water");
  const ColumnProblem rectifier{water, CaseInput(water, UnitBasis::Mass, 'd')
                                           .Trays(12).Steam(5000, 4).Feed(0, 12000, {20})
                                           .Draw(13, 2400).Pressure(760).Case()};
  const SolveStart start = ProfileStart(rectifier, true, true);
  const SolveResult direct = SolveAlone(rectifier);
  ASSERT_TRUE(direct.summary.Converged());
  EXPECT_FALSE(direct.summary.walk.has_value());

  SolveOptions hurried = Damped();
  hurried.damped.maxIterations = 10;
  const SolveResult walked = SolveColumn(rectifier, start, hurried);
  ASSERT_TRUE(walked.summary.Converged());
  ASSERT_TRUE(walked.summary.walk.has_value());
  EXPECT_EQ(walked.summary.walk->start.kind, WalkKind::Draws);
  EXPECT_EQ(walked.summary.walk->start.share, 0.8L);
  EXPECT_LE(walked.summary.walk->solves, kMaxWalkSolves);
  for (int j = 0; j <= 13; ++j) {
    EXPECT_NEAR(walked.solution.Celsius(j), direct.solution.Celsius(j), 1e-9L) << "stage " << j;
    EXPECT_NEAR(walked.solution.trays.LiquidFraction[1][j], direct.solution.trays.LiquidFraction[1][j], 1e-9L);
  }
}

}  // namespace
}  // namespace rectify


