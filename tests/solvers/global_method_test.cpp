#include "solvers/global_method.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <sstream>
#include <vector>

#include "dialogue/convergence_dialogue.h"
#include "dialogue/texts.h"
#include "platform/input.h"
#include "platform/interface_language.h"
#include "platform/stop.h"
#include "platform/text.h"
#include "support/test_support.h"

namespace rectify {
namespace {

using testing::ConsoleCapture;
using testing::InputFeed;
using testing::StatusOf;

Vector MakeVector(std::initializer_list<long double> values) {
  Vector v;
  int i = 1;
  for (long double value : values) v[i++] = value;
  return v;
}

// Thrown by a recording objective that has seen enough evaluations.
struct EnoughEvaluations {};

// An objective that keeps every point it is asked about and the value it
// returned, in order; with a limit it ends the search by throwing once it
// has answered that many evaluations.
struct Recorder {
  std::function<long double(const Vector&)> phi;
  std::size_t limit = 0;
  std::vector<Vector> points{};
  std::vector<long double> values{};

  ObjectiveFunc objective() {
    return [this](const Vector& x) {
      points.push_back(x);
      values.push_back(phi(x));
      if (limit != 0 && points.size() >= limit) throw EnoughEvaluations{};
      return values.back();
    };
  }
};

// What a checkpoint procedure was handed.
struct CheckpointLog {
  int calls = 0;
  long double convergenceConstant = 0;
  long double globalTolerance = 0;
  Vector x;
  std::size_t evaluationsBefore = 0;
};

// Where the search keeps its checkpoint: the constant, the target and the point.
using CheckpointProc = std::function<void(long double convergenceConstant, long double globalTolerance, const Vector& x)>;

CheckpointProc LogCheckpoint(CheckpointLog& log, const Recorder* recorder = nullptr) {
  return [&log, recorder](long double c, long double tolerance, const Vector& x) {
    ++log.calls;
    log.convergenceConstant = c;
    log.globalTolerance = tolerance;
    log.x = x;
    if (recorder != nullptr) log.evaluationsBefore = recorder->points.size();
  };
}


// The settings of a search of n unknowns, as the tests give them.
struct SearchSettings {
  long double lineSearchTolerance;
  long double globalTolerance;
  long double convergenceConstant;
  std::uint16_t n;
};

// The callbacks of a search as the run holds them: the program's own
// convergence dialogue for a case with or without its case file (the first
// time, at a terminal, it suggests the damped solver), and the checkpoint;
// they keep what the search told of every evaluation, and its iteration
// count as it last told it.
struct SearchCallbacks : SolverCallbacks {
  bool caseStored = false;
  CheckpointProc checkpoint;
  bool first = true;
  std::vector<SolverProgress> told;
  std::uint16_t iterations = 0;

  void Evaluated(const SolverProgress& progress) override { told.push_back(progress); }
  SolverControl IterationDone(const SolverProgress& progress) override {
    iterations = progress.iterations;
    return SolverControl::Continue;
  }
  ConvergenceDecision BudgetSpent(long double convergenceConstant, std::uint16_t budget) override {
    const bool suggest = first && InputIsInteractive();
    first = false;
    const ConvergenceDecision decision =
        AskConvergence(convergenceConstant, budget, caseStored, suggest ? &dialogue_texts::kTryDampedSolver : nullptr);
    if (!decision.saveCheckpoint) iterations = 0;  // the search counts anew
    return decision;
  }
  void PointKept(long double convergenceConstant, long double globalTolerance, const Vector& x) override {
    if (checkpoint) checkpoint(convergenceConstant, globalTolerance, x);
  }
};

SolverSummary RunSearch(const SearchSettings& settings, Vector& x, const ObjectiveFunc& objective,
                        SearchCallbacks& callbacks, const TrialObjectiveFunc& trial = {}) {
  GlobalOptions options;
  options.lineSearchTolerance = settings.lineSearchTolerance;
  options.globalTolerance = settings.globalTolerance;
  options.convergenceConstant = settings.convergenceConstant;
  EquationSystem system;
  system.n = settings.n;
  system.objective = objective;
  system.trialObjective = trial;
  return GlobalMethod(options, system, x, callbacks);
}

SolverSummary RunSearch(const SearchSettings& settings, Vector& x, const ObjectiveFunc& objective, bool caseStored,
                        const CheckpointProc& checkpoint, const TrialObjectiveFunc& trial = {}) {
  SearchCallbacks callbacks;
  callbacks.caseStored = caseStored;
  callbacks.checkpoint = checkpoint;
  return RunSearch(settings, x, objective, callbacks, trial);
}

// The search as the run calls it; the count and the value it returns are
// kept in iterations and phi.
void SearchOfCase(bool caseStored, const SearchSettings& settings, std::uint16_t& iterations, long double& phi,
                  Vector& x, const ObjectiveFunc& objective, const CheckpointProc& checkpoint,
                  const TrialObjectiveFunc& trial = {}) {
  const SolverSummary result = RunSearch(settings, x, objective, caseStored, checkpoint, trial);
  iterations = result.iterations;
  phi = result.merit;
}

// A line-search tolerance no bracket reaches: the golden section makes no
// step and returns half its bracket end.
constexpr long double kNoGoldenSteps = 1e30L;
// A target met by every objective here: the method returns after one
// iteration.
constexpr long double kAnyPhi = 1e30L;
// The run sequence's line-search tolerance.
constexpr long double kRunLineSearchTolerance = 1e-7L;

class GlobalMethodTest : public ::testing::Test {
 protected:
  void SetUp() override { SetInterfaceLanguage(1); }

  // SearchOfCase for a case with or without its case file (caseStored_).
  void Search(const SearchSettings& options, std::uint16_t& iterations, long double& phi, Vector& x,
              const ObjectiveFunc& objective, const CheckpointProc& checkpoint, const TrialObjectiveFunc& trial = {}) {
    SearchOfCase(caseStored_, options, iterations, phi, x, objective, checkpoint, trial);
  }

  bool caseStored_ = false;
  ConsoleCapture console_;
};

// Sum of a_i x_i^2, with gradient 2 a_i x_i. For a_i >= 2 a unit step along
// the steepest descent overshoots the minimum by more than it started from,
// so Phi(x + d) > Phi(x) and every iteration takes the bracket C.
struct Bowl {
  std::vector<long double> a;
  long double operator()(const Vector& x) const {
    long double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) sum += a[i] * x[static_cast<int>(i + 1)] * x[static_cast<int>(i + 1)];
    return sum;
  }
  long double gradient(const Vector& x, int i) const { return 2 * a[i - 1] * x[i]; }
};

TEST_F(GlobalMethodTest, OneIterationInItsOrderOfEvaluationsEvenWhenTheTargetIsMetAtTheStart) {
  InputFeed answers("");
  const Bowl bowl{{2, 3}};
  Recorder r{bowl};
  Vector x = MakeVector({1, 1});
  std::uint16_t iterations = 99;
  long double phi = -1;
  CheckpointLog log;
  const long double C = 0.25L;
  // Phi(x0) = 5 is already below the target; one iteration is still made.
  Search({kNoGoldenSteps, kAnyPhi, C, 2}, iterations, phi, x, r.objective(), LogCheckpoint(log));

  const long double h0 = 0.2L / 100;
  const Vector d = MakeVector({-4, -6});        // minus the gradient at (1, 1)
  const long double S = C / 2;                   // bracket C, no golden step
  const Vector xt = MakeVector({1 + S * d[1], 1 + S * d[2]});  // (0.5, 0.25)
  const long double h = S / 100;
  const std::vector<Vector> expected = {
      MakeVector({1, 1}),                                    // Phi(x0)
      MakeVector({1 + h0, 1}), MakeVector({1 - h0, 1}),      // gradient at x0, p+ then p-
      MakeVector({1, 1 + h0}), MakeVector({1, 1 - h0}),      //
      MakeVector({1 + d[1], 1 + d[2]}),                      // unit step: Phi 93 > 5
      MakeVector({1 + 0.618034L * C * d[1], 1 + 0.618034L * C * d[2]}),  // farther golden point first
      MakeVector({1 + 0.381966L * C * d[1], 1 + 0.381966L * C * d[2]}),
      MakeVector({xt[1] + h, xt[2]}), MakeVector({xt[1] - h, xt[2]}),  // gradient at xt, step S / 100
      MakeVector({xt[1], xt[2] + h}), MakeVector({xt[1], xt[2] - h}),
      xt,  // Phi at the new point
  };
  ASSERT_EQ(r.points.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_NEAR(r.points[k][1], expected[k][1], 1e-15L) << "evaluation " << k;
    EXPECT_NEAR(r.points[k][2], expected[k][2], 1e-15L) << "evaluation " << k;
  }
  EXPECT_EQ(iterations, 1);
  EXPECT_EQ(x, r.points.back());
  EXPECT_EQ(phi, r.values.back());
  EXPECT_EQ(log.calls, 0);
  EXPECT_EQ(console_.text(), "");
}

struct TargetCase {
  const char* name;
  std::vector<long double> weights;
  std::vector<long double> centre;
};

TEST_F(GlobalMethodTest, QuadraticBowlsReachTheTarget) {
  const TargetCase cases[] = {
      {"one unknown", {3}, {-0.7L}},
      {"four unknowns", {1, 2, 3, 4}, {1, -2, 0.5L, 3}},
      {"ten unknowns, weights 1 to 5", {1, 5, 2, 4, 3, 1, 5, 2, 4, 3}, {1, 0, -1, 2, 0.5L, -0.5L, 1.5L, 0, 3, -2}},
  };
  const long double target = 1e-12L;
  for (const auto& c : cases) {
    InputFeed answers("");  // a dialogue would run out of answers and stop
    const auto n = static_cast<std::uint16_t>(c.weights.size());
    auto phiOf = [&c](const Vector& x) {
      long double sum = 0;
      for (std::size_t i = 0; i < c.weights.size(); ++i) {
        const long double e = x[static_cast<int>(i + 1)] - c.centre[i];
        sum += c.weights[i] * e * e;
      }
      return sum;
    };
    Vector x;  // start at the origin
    std::uint16_t iterations = 0;
    long double phi = 0;
    CheckpointLog log;
    Search({kRunLineSearchTolerance, target, 0.6L, n}, iterations, phi, x, phiOf, LogCheckpoint(log));
    EXPECT_LT(phi, target) << c.name;
    EXPECT_EQ(phi, phiOf(x)) << c.name;
    for (int i = 1; i <= n; ++i) EXPECT_NEAR(x[i], c.centre[i - 1], 1e-6L) << c.name << ", unknown " << i;
    EXPECT_GE(iterations, 1) << c.name;
    EXPECT_EQ(log.calls, 0) << c.name;
  }
  EXPECT_EQ(console_.text(), "");
}

// Runs `iterationsWanted` iterations on a bowl whose unit steps always fail
// (so every iteration is: unit step, two golden points, 2n gradient points,
// the new point) and checks each search direction against Polak-Ribiere with
// the analytic gradients: beta = sum (g' - g) g' / gg, and beta = 0 whenever
// the iteration count is a multiple of n. With `dialogueAfter` set, the
// dialogue after that iteration keeps C and the count starts again from 0.
void CheckDirections(const Bowl& bowl, const Vector& start, std::uint16_t n, int iterationsWanted,
                     long double C = 0.25L, int dialogueAfter = 0) {
  const std::size_t perIteration = 2u * n + 4;
  Recorder r{bowl};
  r.limit = 1 + 2u * n + perIteration * static_cast<std::size_t>(iterationsWanted);
  Vector x = start;
  std::uint16_t iterations = 0;
  long double phi = 0;
  CheckpointLog log;
  InputFeed answers(dialogueAfter != 0 ? std::to_string(static_cast<double>(C)) + "\n65535\n" : "");
  EXPECT_THROW(SearchOfCase(false, {kNoGoldenSteps, 0, C, n}, iterations, phi, x, r.objective(), LogCheckpoint(log)),
               EnoughEvaluations);

  Vector previousGradient;
  Vector previousDirection;
  int nonZeroBeta = 0;
  for (int k = 0; k < iterationsWanted; ++k) {
    const std::size_t first = 1 + 2u * n + perIteration * static_cast<std::size_t>(k);
    const std::size_t startIndex = k == 0 ? 0 : first - 1;  // Phi(x) of the iteration's start
    const Vector& xk = r.points[startIndex];
    ASSERT_GT(r.values[first], r.values[startIndex]) << "premise: the unit step of iteration " << k + 1 << " fails";

    Vector g;
    for (int i = 1; i <= n; ++i) g[i] = bowl.gradient(xk, i);
    // The count that step 12 of the previous iteration saw.
    const int count = dialogueAfter != 0 && k >= dialogueAfter ? k - dialogueAfter : k;
    long double beta = 0;
    if (count % n != 0) {
      long double sum = 0;
      long double previousGG = 0;
      for (int i = 1; i <= n; ++i) {
        sum += (g[i] - previousGradient[i]) * g[i];
        previousGG += previousGradient[i] * previousGradient[i];
      }
      beta = sum / previousGG;
      if (fabsl(beta) > 1e-3L) ++nonZeroBeta;
    }
    Vector d;
    long double scale = 0;
    for (int i = 1; i <= n; ++i) {
      d[i] = -g[i] + beta * previousDirection[i];
      scale = std::max(scale, fabsl(d[i]));
    }
    for (int i = 1; i <= n; ++i) {
      EXPECT_NEAR(r.points[first][i] - xk[i], d[i], 1e-10L * scale)
          << "n = " << n << ", iteration " << k + 1 << ", unknown " << i;
    }
    previousGradient = g;
    previousDirection = d;
  }
  if (n > 1) {
    EXPECT_GT(nonZeroBeta, 0) << "premise: the conjugate directions differ from steepest descent";
  }
}

TEST_F(GlobalMethodTest, DirectionsArePolakRibiereRestartedEveryNIterations) {
  // n = 1: iterations mod 1 is always 0, so this is steepest descent.
  CheckDirections(Bowl{{2}}, MakeVector({1}), 1, 6);
  CheckDirections(Bowl{{2, 5}}, MakeVector({1, 1}), 2, 6);
  CheckDirections(Bowl{{2, 3, 7}}, MakeVector({1, -1, 0.5L}), 3, 7);
}

// The dialogue after iteration 41 sets the count to 0, so the next direction
// is steepest descent although 41 is odd; iteration 43 (count 1) is
// conjugate again. (C = 0.02 keeps the bowl's unknowns large enough for the
// gradients to stay accurate over 44 iterations.)
TEST_F(GlobalMethodTest, DirectionsRestartAsSteepestDescentAfterTheDialogue) {
  CheckDirections(Bowl{{2, 5}}, MakeVector({1, 1}), 2, 44, 0.02L, 41);
}

TEST_F(GlobalMethodTest, ExpansionMovesByWholeUnitStepsWhileStrictlyLower) {
  InputFeed answers("");
  // Phi = |x - 5.5|: the gradient at 0 is -1, so d = 1; the unit steps reach
  // 1, 2, ..., 5 with Phi falling, and the trial at 6 (Phi 0.5, as at 5)
  // ends the expansion. The bracket [0, 2C] then starts from x = 4.
  Vector x = MakeVector({0});
  long double phi = 0;
  // What the caller's x and the search's own value (as the objective sees
  // it) hold at each evaluation: every accepted unit step moves them on.
  std::vector<long double> callerX, callerPhi;
  std::vector<std::uint16_t> countShown;
  Recorder r{[](const Vector& p) { return fabsl(p[1] - 5.5L); }};
  const ObjectiveFunc recorded = r.objective();
  const ObjectiveFunc watched = [&](const Vector& p) {
    callerX.push_back(x[1]);
    return recorded(p);
  };
  CheckpointLog log;
  const long double C = 1;
  SearchCallbacks callbacks;
  callbacks.checkpoint = LogCheckpoint(log);
  const SolverSummary result = RunSearch({1e-9L, 1e-3L, C, 1}, x, watched, callbacks);
  const std::uint16_t iterations = result.iterations;
  phi = result.merit;
  for (const SolverProgress& told : callbacks.told) {
    callerPhi.push_back(told.merit);
    countShown.push_back(told.iterations);
  }

  struct Step {
    long double point, callerX, callerPhi;
  };
  const Step expected[] = {
      {1, 0, 5.5L},  // unit step
      {2, 0, 5.5L},  // trials
      {3, 1, 4.5L},
      {4, 2, 3.5L},
      {5, 3, 2.5L},
      {6, 4, 1.5L},  // Phi 0.5, not lower: the expansion ends
      {4 + 0.618034L * 2 * C, 4, 1.5L},  // golden points from x = 4
      {4 + 0.381966L * 2 * C, 4, 1.5L},
  };
  ASSERT_GT(r.points.size(), 3 + std::size(expected));
  EXPECT_NEAR(r.points[1][1], 0.002L, 1e-18L);
  EXPECT_NEAR(r.points[2][1], -0.002L, 1e-18L);
  for (std::size_t k = 0; k < std::size(expected); ++k) {
    EXPECT_NEAR(r.points[3 + k][1], expected[k].point, 1e-15L) << "evaluation " << 3 + k;
    EXPECT_NEAR(callerX[3 + k], expected[k].callerX, 1e-15L) << "evaluation " << 3 + k;
    EXPECT_NEAR(callerPhi[3 + k], expected[k].callerPhi, 1e-15L) << "evaluation " << 3 + k;
  }
  EXPECT_NEAR(x[1], 5.5L, 1e-8L);
  EXPECT_EQ(iterations, 1);
  EXPECT_EQ(phi, r.values.back());
  // The first iteration is under way at every evaluation: the count shown is 0.
  for (std::size_t k = 0; k < countShown.size(); ++k) EXPECT_EQ(countShown[k], 0) << "evaluation " << k;
}

TEST_F(GlobalMethodTest, ExpansionEndsAfterTenThousandSteps) {
  InputFeed answers("");
  // Phi = -x falls for ever along d = 1. After the unit step to 1, trial k + 1
  // is accepted as step k; after step 10000 (x = 10000, trial 10001) the next
  // evaluation is the first golden point of the bracket [0, 2C] from 10000.
  Recorder r{[](const Vector& x) { return -x[1]; }};
  r.limit = 3 + 1 + kMaxExpansionSteps + 1;
  Vector x = MakeVector({0});
  std::uint16_t iterations = 0;
  long double phi = 0;
  CheckpointLog log;
  const long double C = 1;
  EXPECT_THROW(Search({kRunLineSearchTolerance, 1e-12L, C, 1}, iterations, phi, x, r.objective(),
                            LogCheckpoint(log)),
               EnoughEvaluations);
  ASSERT_EQ(r.points.size(), r.limit);
  EXPECT_EQ(r.points[3][1], 1);
  EXPECT_EQ(r.points[3 + kMaxExpansionSteps][1], kMaxExpansionSteps + 1);
  EXPECT_NEAR(r.points.back()[1], kMaxExpansionSteps + 0.618034L * 2 * C, 1e-12L);
}

TEST_F(GlobalMethodTest, GoldenSectionTieKeepsTheLeftPart) {
  InputFeed answers("");
  // Phi = max(x, 0) from 1: d = -1, the unit step reaches 0 (Phi 0) and the
  // trial at -1 ties, so the bracket is [0, 2] along d, flat beyond 1. Equal
  // golden values shrink it towards its left end, and the step found is
  // (just above) 1, not 2.
  Recorder r{[](const Vector& x) { return std::max(x[1], 0.0L); }};
  Vector x = MakeVector({1});
  std::uint16_t iterations = 0;
  long double phi = 0;
  CheckpointLog log;
  Search({1e-6L, kAnyPhi, 1, 1}, iterations, phi, x, r.objective(), LogCheckpoint(log));
  EXPECT_NEAR(r.points[3][1], 0, 1e-15L);   // unit step
  EXPECT_NEAR(r.points[4][1], -1, 1e-15L);  // the tying trial
  EXPECT_NEAR(r.points[5][1], 1 - 0.618034L * 2, 1e-15L);
  EXPECT_LE(x[1], 0);
  EXPECT_GT(x[1], -1e-5L);
}

struct GoldenCase {
  const char* name;
  long double slope;      // Phi = 2 (x - slope / 4)^2 from 0, so d = slope
  long double tolerance;  // of the line search
  std::size_t steps;      // golden-section steps expected
};

TEST_F(GlobalMethodTest, GoldenSectionStopsOnTheBracketTimesTheSquaredSumOfSquares) {
  // With C = 1 the unit step overshoots (to 4 m for the minimum at m), so the
  // bracket is [0, 1] along d; each golden step shrinks it by 0.618034, and
  // the search stops once width * (sum of d_i^2)^2 <= tolerance.
  const GoldenCase cases[] = {
      // sum d^2 = 100: the width must fall below 1e-4 (0.618034^19 = 1.07e-4,
      // 0.618034^20 = 6.6e-5).
      {"sum of squares 100", 10, 1, 20},
      // sum d^2 = 1: below 1e-7 (0.618034^33 = 1.27e-7, ^34 = 7.9e-8).
      {"sum of squares 1", 1, 1e-7L, 34},
      // sum d^2 = 1e-6: 1 * 1e-12 <= 1e-7 at once: half the bracket end.
      {"sum of squares 1e-6", 1e-3L, 1e-7L, 0},
  };
  for (const auto& c : cases) {
    InputFeed answers("");
    const long double m = c.slope / 4;
    Recorder r{[m](const Vector& x) { return 2 * (x[1] - m) * (x[1] - m); }};
    Vector x = MakeVector({0});
    std::uint16_t iterations = 0;
    long double phi = 0;
    CheckpointLog log;
    Search({c.tolerance, kAnyPhi, 1, 1}, iterations, phi, x, r.objective(), LogCheckpoint(log));
    // Phi(x0), 2 gradient points, unit step, 2 golden points, one point per
    // step, 2 gradient points, the new point.
    EXPECT_EQ(r.points.size(), 9 + c.steps) << c.name;
    if (c.steps == 0) {
      EXPECT_NEAR(x[1], 0.5L * c.slope, 1e-15L) << c.name;
    } else {
      EXPECT_NEAR(x[1], m, 1e-4L * c.slope) << c.name;
    }
  }
}

// Phi = x for x >= -0.5 and -1 - x below, from 0: the gradient is exactly 1
// (at +-0.002 Phi is +-0.002), so d = -1 and the weight is 1. The unit step
// does not make things worse and the trial at -2 does, so the bracket is
// [0, 2C] = [0, 1]: width times weight equals the tolerance 1, which ends the
// search before its first step with half the bracket end.
TEST_F(GlobalMethodTest, GoldenSectionStopsWhenTheWeightedBracketEqualsTheTolerance) {
  InputFeed answers("");
  Recorder r{[](const Vector& x) { return x[1] >= -0.5L ? x[1] : -1 - x[1]; }};
  Vector x = MakeVector({0});
  std::uint16_t iterations = 0;
  long double phi = 0;
  CheckpointLog log;
  Search({1, kAnyPhi, 0.5L, 1}, iterations, phi, x, r.objective(), LogCheckpoint(log));
  ASSERT_EQ(r.points[3][1], -1);  // the unit step
  ASSERT_EQ(r.points[4][1], -2);  // the trial that ends the expansion
  // Phi(x0), 2 gradient points, unit step, trial, 2 golden points, 2 gradient
  // points, the new point: no golden step.
  EXPECT_EQ(r.points.size(), 10u);
  EXPECT_EQ(x[1], -0.5L);
}

// The golden-section points, to the last bit: l1 = 0.381966 B and
// l2 = 0.618034 B first, then l1 := B - 0.618034 (B - a) or
// l2 := a + 0.618034 (B - a) after each comparison, and the step found is the
// midpoint (a + B) / 2 of the final bracket.
struct RecurrenceCase {
  const char* name;
  long double k;       // Phi = k (x - 0.3)^2 from 0, so d = 0.6 k
  long double C;
  long double B;       // the bracket end: C after a failed unit step, 2C otherwise
  std::size_t trials;  // expansion trials after the unit step
};

TEST_F(GlobalMethodTest, GoldenSectionPointsFollowTheSixDecimalRecurrence) {
  const long double tolerance = 1e-3L;
  const RecurrenceCase cases[] = {
      // The unit step overshoots; the least Phi lies at a quarter of the bracket.
      {"minimum near the left end", 2, 1, 1, 0},
      // The unit step lowers Phi, the trial at 2d does not; the least Phi lies
      // at 5/6 of the bracket [0, 2C].
      {"minimum near the right end", 0.6L, 0.5L, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InputFeed answers("");
    const long double weightK = c.k;
    Recorder r{[weightK](const Vector& x) { return weightK * (x[1] - 0.3L) * (x[1] - 0.3L); }};
    Vector x = MakeVector({0});
    std::uint16_t iterations = 0;
    long double phi = 0;
    CheckpointLog log;
    Search({tolerance, kAnyPhi, c.C, 1}, iterations, phi, x, r.objective(), LogCheckpoint(log));

    const long double d = r.points[3][1];  // the unit step from 0 is d itself
    ASSERT_EQ(r.values[3] > r.values[0], c.trials == 0) << "premise: the unit step";
    std::size_t k = 4 + c.trials;          // the first golden point
    const long double weight = (d * d) * (d * d);
    long double a = 0, B = c.B;
    long double l1 = 0.381966L * B, l2 = 0.618034L * B;
    EXPECT_EQ(r.points[k][1], l2 * d);
    EXPECT_EQ(r.points[k + 1][1], l1 * d);
    long double F2 = r.values[k], F1 = r.values[k + 1];
    k += 2;
    int lefts = 0, rights = 0;
    while ((B - a) * weight > tolerance) {
      ASSERT_LT(k, r.points.size());
      if (F2 >= F1) {
        B = l2;
        l2 = l1;
        F2 = F1;
        l1 = B - 0.618034L * (B - a);
        EXPECT_EQ(r.points[k][1], l1 * d) << "evaluation " << k;
        F1 = r.values[k];
        ++lefts;
      } else {
        a = l1;
        l1 = l2;
        F1 = F2;
        l2 = a + 0.618034L * (B - a);
        EXPECT_EQ(r.points[k][1], l2 * d) << "evaluation " << k;
        F2 = r.values[k];
        ++rights;
      }
      ++k;
    }
    EXPECT_GT(lefts, 0);
    EXPECT_GT(rights, 0);
    EXPECT_EQ(r.points.size(), k + 3);  // then 2 gradient points and the new point
    EXPECT_EQ(x[1], (a + B) / 2 * d);
  }
}

TEST_F(GlobalMethodTest, FlatObjectiveTakesBetaZeroAndStaysFinite) {
  // The gradient is exactly zero, so gg = 0: the direction stays zero, no
  // point becomes NaN, and the dialogue comes after the 41st iteration.
  caseStored_ = true;
  InputFeed answers("1\n");
  Recorder r{[](const Vector&) { return 1.0L; }};
  const Vector start = MakeVector({0.3L, -0.7L});
  Vector x = start;
  std::uint16_t iterations = 0;
  long double phi = 0;
  CheckpointLog log;
  Search({kRunLineSearchTolerance, 1e-12L, 0.6L, 2}, iterations, phi, x, r.objective(), LogCheckpoint(log, &r));

  for (std::size_t k = 0; k < r.points.size(); ++k) {
    ASSERT_TRUE(std::isfinite(r.points[k][1]) && std::isfinite(r.points[k][2])) << "evaluation " << k;
  }
  // Per iteration: unit step, one expansion trial (equal, not lower), two
  // golden points (zero weight, no step), four gradient points, new point.
  EXPECT_EQ(r.points.size(), 1u + 4 + 41 * 9);
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(log.evaluationsBefore, r.points.size());
  EXPECT_EQ(iterations, 41);
  EXPECT_EQ(x, start);
  EXPECT_EQ(log.x, start);
  EXPECT_EQ(phi, 1);
}

struct TargetTestCase {
  long double value;   // of a flat objective
  long double target;
  bool returnsAtOnce;  // after one iteration; otherwise at the dialogue
};

TEST_F(GlobalMethodTest, SearchEndsOnlyWhenTheMagnitudeOfPhiIsBelowTheTarget) {
  const TargetTestCase cases[] = {
      {0.5L, 0.5L, false},
      {0.5L, nextafterl(0.5L, 1.0L), true},
      {-0.5L, 0.4L, false},  // a negative Phi counts by its magnitude
      {-0.5L, 0.6L, true},
  };
  for (const auto& c : cases) {
    caseStored_ = true;
    InputFeed answers("1\n");  // ends a search that goes on at the first dialogue
    const long double value = c.value;
    Recorder r{[value](const Vector&) { return value; }};
    Vector x = MakeVector({1});
    std::uint16_t iterations = 0;
    long double phi = 0;
    CheckpointLog log;
    Search({kRunLineSearchTolerance, c.target, 0.6L, 1}, iterations, phi, x, r.objective(), LogCheckpoint(log));
    EXPECT_EQ(iterations, c.returnsAtOnce ? 1 : 41) << "Phi " << c.value << ", target " << c.target;
    EXPECT_EQ(log.calls, c.returnsAtOnce ? 0 : 1) << "Phi " << c.value << ", target " << c.target;
  }
}

// The dialogue's texts, as the console shows them.
const std::string kEnglishSaveQuestion =
    "Too slow convergence of a method. Wish to keep the current values of"
    " initial approximation in a file to continue calculations later (1) "
    " or to change value of a convergence constant (2) ? ";
const std::string kRussianSaveQuestion =
    "Слишком медленная сходимость метода. Желаете сохранить текущие значения"
    " начальных приближений в файле, чтобы продолжить вычисления позже (1) "
    " или изменить значение константы сходимости (2) ? ";
const std::string kEnglishRecommendation =
    "Too slow convergence of the method. We recommend to change value constants of convergence. ";
const std::string kRussianRecommendation =
    "Слишком медленная сходимость метода. Рекомендуем изменить значение константы сходимости. ";

std::string ConstantPrompt(int language, const std::string& current) {
  return (language == 1 ? "Enter new value of convergence constant (the current value "
                        : "Введите новое значение константы сходимости (текущее значение ") +
         current + ") ? ";
}
std::string BudgetPrompt(int language, const std::string& current) {
  return language == 1 ? "Set number of iterations before the following change of value of a constant"
                         " convergence (the current value of number of iterations " +
                             current + ") ?  "
                       : "Задайте число итераций до следующего изменения значения константы"
                         " сходимости (текущее значение числа итераций " +
                             current + ") ? ";
}

// Phi = 2 x^2 from 1 with C = 0.25 and no golden steps: each iteration halves
// x (Phi falls by 4), so Phi < 1e-26 first at iteration 44. The dialogue
// after iteration 41 resets the count; with a large new budget the method
// returns three iterations later.
constexpr long double kHalvingTarget = 1e-26L;

struct DialogueCase {
  const char* name;
  std::uint8_t language;
  bool stored;
  std::string answers;
  std::string shown;
};

TEST_F(GlobalMethodTest, DialogueAfterIterationFortyOneInBothLanguages) {
  const DialogueCase cases[] = {
      {"English, no case file", 1, false, "0.25\n65535\n",
       "\n" + kEnglishRecommendation + ConstantPrompt(1, "0.250") + BudgetPrompt(1, "40")},
      {"Russian, no case file", 2, false, "0.25\n65535\n",
       "\n" + kRussianRecommendation + ConstantPrompt(2, "0.250") + BudgetPrompt(2, "40")},
      {"English, case file, answer 2", 1, true, "2\n0.25\n65535\n",
       "\n" + kEnglishSaveQuestion + ConstantPrompt(1, "0.250") + BudgetPrompt(1, "40")},
      {"English, case file, answer 2 and a note", 1, true, " 2  change it\n0.25\n65535\n",
       "\n" + kEnglishSaveQuestion + ConstantPrompt(1, "0.250") + BudgetPrompt(1, "40")},
      {"Russian, case file, answer 2", 2, true, "2\n0.25\n65535\n",
       "\n" + kRussianSaveQuestion + ConstantPrompt(2, "0.250") + BudgetPrompt(2, "40")},
      {"Russian, case file, language 3", 3, true, "2\n0.25\n65535\n",
       "\n" + kRussianSaveQuestion + ConstantPrompt(2, "0.250") + BudgetPrompt(2, "40")},
  };
  for (const auto& c : cases) {
    SetInterfaceLanguage(c.language);
    caseStored_ = c.stored;
    console_.clear();
    InputFeed answers(c.answers);
    Recorder r{Bowl{{2}}};
    Vector x = MakeVector({1});
    std::uint16_t iterations = 0;
    long double phi = 0;
    CheckpointLog log;
    Search({kNoGoldenSteps, kHalvingTarget, 0.25L, 1}, iterations, phi, x, r.objective(), LogCheckpoint(log));
    EXPECT_EQ(console_.text(), c.shown) << c.name;
    EXPECT_EQ(log.calls, 0) << c.name;
    EXPECT_EQ(iterations, 3) << c.name;
    EXPECT_LT(phi, kHalvingTarget) << c.name;
    EXPECT_EQ(r.points.size(), 3u + 44 * 6) << c.name;
  }
}

// At a terminal each refused answer gets the range before its prompt comes
// again; from a file the first one stops the search with status 65.
TEST_F(GlobalMethodTest, AnswersThatCannotBeUsedAreAskedAgainAtATerminal) {
  std::uint16_t iterations = 0;
  long double phi = 0;
  const auto search = [&] {
    Recorder r{Bowl{{2}}};
    Vector x = MakeVector({1});
    CheckpointLog log;
    Search({kNoGoldenSteps, kHalvingTarget, 0.25L, 1}, iterations, phi, x, r.objective(), LogCheckpoint(log));
  };
  const std::string answers = "-1\n0\n0.25\n70000\n-1\n65535\n";
  {
    InputFeed typed(answers, true);
    search();
    const std::string constant = ConstantPrompt(1, "0.250");
    const std::string budget = BudgetPrompt(1, "40");
    const std::string constantRange = "Admissible convergence constant: above 0, at most 1000\n";
    const std::string budgetRange = "Admissible number of iterations: 0 .. 65535\n";
    EXPECT_EQ(console_.text(), "\n" + kEnglishRecommendation + constant + constantRange + constant + constantRange +
                                   constant + budget + budgetRange + budget + budgetRange + budget);
    EXPECT_EQ(iterations, 3);
    EXPECT_LT(phi, kHalvingTarget);
  }
  struct Replayed {
    std::string answers;
    const char* line;  // the empty line counts
  };
  for (const Replayed& replayed :
       {Replayed{answers, "answer line 1: convergence constant -1 must be above 0 and at most 1000 / строка ответов "
                          "1: константа сходимости -1: допустимо больше 0 и не больше 1000"},
        Replayed{"1e4000\n", "answer line 1: convergence constant 1e+4000 must be above 0 and at most 1000 / строка "
                              "ответов 1: константа сходимости 1e+4000: допустимо больше 0 и не больше 1000"},
        Replayed{"1e5000\n", "answer line 1: convergence constant 1e5000 must be above 0 and at most 1000 / строка "
                              "ответов 1: константа сходимости 1e5000: допустимо больше 0 и не больше 1000"},
        Replayed{"0.25\n\n70000\n", "answer line 3: number of iterations 70000 is outside 0 .. 65535 / строка "
                                     "ответов 3: число итераций 70000 вне 0 .. 65535"}}) {
    SCOPED_TRACE(replayed.line);
    InputFeed file(replayed.answers);
    testing::ErrorCapture error;
    EXPECT_EQ(StatusOf(search), kBadAnswer);
    EXPECT_EQ(error.text(), std::string("rectify: ") + replayed.line +
                                "\nrectify: correct that line of the answer file and run it again\n");
  }
  // With a case file, keep (1) or change (2): nothing else is guessed.
  caseStored_ = true;
  {
    console_.clear();
    InputFeed typed("y\n\n2\n0.25\n65535\n", true);
    search();
    const std::string again = "Admissible answers: 1, 2\n" + kEnglishSaveQuestion;
    EXPECT_EQ(console_.text(), "\n" + kEnglishSaveQuestion + again + again + ConstantPrompt(1, "0.250") +
                                   BudgetPrompt(1, "40"));
  }
  for (const char* answer : {"y", "", "3"}) {
    InputFeed file(std::string(answer) + "\n2\n0.25\n65535\n");
    testing::ErrorCapture error;
    EXPECT_EQ(StatusOf(search), kBadAnswer);
    EXPECT_EQ(error.text().substr(0, error.text().find(" / ")),
              std::string("rectify: answer line 1: keep or change \"") + answer + "\" is not one of 1, 2");
  }
}

// With a user at the terminal the first dialogue of a search, and only the
// first, is preceded by one line on standard error that suggests the damped
// solver; answers replayed from a file or a pipe get no such line.
TEST_F(GlobalMethodTest, AtATerminalTheFirstDialogueSuggestsTheDampedSolver) {
  for (const bool interactive : {true, false}) {
    SCOPED_TRACE(interactive ? "terminal" : "pipe");
    console_.clear();
    std::istringstream in("0.25\n0\n0.25\n65535\n");
    SetInput(in, interactive);
    testing::ErrorCapture errors;
    Recorder r{Bowl{{2}}};
    Vector x = MakeVector({1});
    std::uint16_t iterations = 0;
    long double phi = 0;
    CheckpointLog log;
    Search({kNoGoldenSteps, kHalvingTarget, 0.25L, 1}, iterations, phi, x, r.objective(), LogCheckpoint(log));
    ResetInput();
    EXPECT_EQ(iterations, 2);  // after the second dialogue
    const std::string expected =
        interactive ? "rectify: the search converges slowly; rectify --solver=newton solves most columns in a "
                      "fraction of a second, without this dialogue\n"
                    : "";
    EXPECT_EQ(errors.text(), expected);
    EXPECT_EQ(console_.text().rfind("\n" + kEnglishRecommendation, 0), 0u);  // the dialogue as before
  }
}

// A search whose Phi has stopped falling ends after 200 iterations without
// progress: the count goes on across the convergence dialogues (here after
// every iteration from the 42nd on), which reset only the search's own
// iteration count.
TEST_F(GlobalMethodTest, ASearchWithoutProgressEndsAfterTwoHundredIterations) {
  for (const std::uint16_t budget : {std::uint16_t{0}, std::uint16_t{65535}}) {
    SCOPED_TRACE(budget);
    std::string replies;
    for (int k = 0; k < 200; ++k) replies += "0.6\n" + std::to_string(budget) + "\n";
    InputFeed answers(replies);
    console_.clear();
    Recorder r{[](const Vector&) { return 1.0L; }};
    Vector x = MakeVector({0.3L, -0.7L});
    CheckpointLog log;
    const SolverSummary result =
        RunSearch({kRunLineSearchTolerance, 1e-12L, 0.6L, 2}, x, r.objective(), false, LogCheckpoint(log));
    EXPECT_EQ(result.termination, SolverTermination::NoProgress);
    EXPECT_EQ(result.merit, 1);
    // 200 iterations of 9 evaluations each after the start's 5.
    EXPECT_EQ(r.points.size(), 5u + 200 * 9);
    const std::string shown = console_.text();
    std::size_t dialogues = 0;
    for (std::size_t at = shown.find(kEnglishRecommendation); at != std::string::npos;
         at = shown.find(kEnglishRecommendation, at + 1)) {
      ++dialogues;
    }
    EXPECT_EQ(dialogues, budget == 0 ? 159u : 1u) << "after iterations 41 .. 199, or 41 alone";
    EXPECT_EQ(result.iterations, budget == 0 ? 1 : 159);
    EXPECT_EQ(log.calls, 0);
  }
}

// Progress is a fall below the lowest Phi so far by a relative 1e-12 within
// 200 iterations, however small each step of it: a Phi that falls by a
// relative 1e-14 an iteration goes on (until the test has seen enough), one
// that falls by 1e-15 an iteration ends.
TEST_F(GlobalMethodTest, ASlowFallIsProgressAndAFallTooSlowIsNot) {
  for (const long double fall : {1e-14L, 1e-15L}) {
    SCOPED_TRACE(static_cast<double>(fall));
    InputFeed answers("0.6\n65535\n");
    std::size_t evaluations = 0;
    SearchCallbacks callbacks;
    const ObjectiveFunc objective = [&](const Vector&) {
      if (++evaluations > 5 + 300 * 6) throw EnoughEvaluations{};
      return 1 - fall * callbacks.iterations;  // Phi falls with the search's own count
    };
    Vector x = MakeVector({0.5L});
    bool enough = false;
    SolverTermination outcome = SolverTermination::Converged;
    try {
      outcome = RunSearch({kRunLineSearchTolerance, 1e-12L, 0.6L, 1}, x, objective, callbacks).termination;
    } catch (const EnoughEvaluations&) {
      enough = true;
    }
    EXPECT_EQ(enough, fall == 1e-14L);
    EXPECT_EQ(outcome, enough ? SolverTermination::Converged : SolverTermination::NoProgress);
  }
}

TEST_F(GlobalMethodTest, BudgetZeroHoldsTheDialogueAfterEveryIteration) {
  // The new constant shows in the next dialogue and sets the next bracket;
  // the checkpoint receives the constant as last changed.
  caseStored_ = true;
  InputFeed answers("2\n0.05\n0\n2\n12.5\n0\n1\n");
  Recorder r{Bowl{{2}}};
  Vector x = MakeVector({1});
  std::uint16_t iterations = 0;
  long double phi = 0;
  CheckpointLog log;
  const long double target = 1e-300L;
  Search({kNoGoldenSteps, target, 0.25L, 1}, iterations, phi, x, r.objective(), LogCheckpoint(log, &r));

  EXPECT_EQ(console_.text(), "\n" + kEnglishSaveQuestion + ConstantPrompt(1, "0.250") + BudgetPrompt(1, "40") +
                                 "\n" + kEnglishSaveQuestion + ConstantPrompt(1, "0.050") + BudgetPrompt(1, "0") +
                                 "\n" + kEnglishSaveQuestion);
  // Phi(x0), 2 gradient points, then 6 evaluations per iteration: dialogues
  // after iterations 41, 42 and 43.
  ASSERT_EQ(r.points.size(), 3u + 43 * 6);
  for (int k : {42, 43}) {
    const std::size_t first = 3 + 6 * static_cast<std::size_t>(k - 1);  // the unit step
    const long double xk = r.points[first - 1][1];
    const long double C = k == 42 ? 0.05L : 12.5L;
    EXPECT_NEAR((r.points[first + 1][1] - xk) / (r.points[first][1] - xk), 0.618034L * C, 1e-12L)
        << "first golden point of iteration " << k;
  }
  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(log.convergenceConstant, 12.5L);
  EXPECT_EQ(log.globalTolerance, target);
  EXPECT_EQ(iterations, 1);
}

TEST_F(GlobalMethodTest, SavingKeepsThePointBeforeTheLineSearchAndReturnsTheNewOne) {
  // Phi = x^2 / 4 from 1 with C = 0.25: d = -x/2, the unit step halves x,
  // the second unit step reaches 0 and is taken, the third (Phi up again)
  // ends the expansion. The line search then starts from x/2, one unit step
  // on from the start of the iteration.
  caseStored_ = true;
  InputFeed answers("1\nnot read\n");
  Recorder r{[](const Vector& x) { return x[1] * x[1] / 4; }};
  Vector x = MakeVector({1});
  std::uint16_t iterations = 0;
  long double phi = 0;
  CheckpointLog log;
  const long double target = 1e-300L;
  Search({kNoGoldenSteps, target, 0.25L, 1}, iterations, phi, x, r.objective(), LogCheckpoint(log, &r));

  EXPECT_EQ(console_.text(), "\n" + kEnglishSaveQuestion);
  // Per iteration: unit step, two expansion trials, two golden points, two
  // gradient points, the new point.
  ASSERT_EQ(r.points.size(), 3u + 41 * 8);
  const std::size_t first = r.points.size() - 8;  // unit step of iteration 41
  const Vector& iterationStart = r.points[first - 1];
  // (The gradient at such small x carries a relative error of about 1e-5.)
  ASSERT_NEAR(r.points[first][1], iterationStart[1] / 2, 1e-3L * fabsl(iterationStart[1]));
  ASSERT_LT(r.values[first + 1], r.values[first]);
  ASSERT_GE(r.values[first + 2], r.values[first + 1]);

  EXPECT_EQ(log.calls, 1);
  EXPECT_EQ(log.evaluationsBefore, r.points.size());
  EXPECT_EQ(log.convergenceConstant, 0.25L);
  EXPECT_EQ(log.globalTolerance, target);
  EXPECT_EQ(log.x, r.points[first]);      // after the expansion step, before the line search
  EXPECT_NE(log.x, iterationStart);
  EXPECT_EQ(x, r.points.back());          // the point the line search found
  EXPECT_EQ(phi, r.values.back());
  EXPECT_EQ(iterations, 41);
}

// ---- Points the objective cannot evaluate ----

// Phi = (x - 1)^2 where x >= 0; below 0 the problem cannot be evaluated
// (like a fraction driven negative). Every call is kept: the trial ones
// (which report such a point) and the plain ones (which must never meet one).
struct EdgedBowl {
  std::vector<long double> trials{};
  std::vector<long double> plains{};
  long double lowest = 0;  // points below this cannot be evaluated
  long double highest = std::numeric_limits<long double>::infinity();

  bool Evaluable(long double x) const { return x >= lowest && x <= highest; }
  static long double Phi(long double x) { return (x - 1) * (x - 1); }
  ObjectiveFunc plain() {
    return [this](const Vector& x) {
      plains.push_back(x[1]);
      if (!Evaluable(x[1])) StopWithMessage("cannot be evaluated\n");
      return Phi(x[1]);
    };
  }
  TrialObjectiveFunc trial() {
    return [this](const Vector& x) -> std::optional<long double> {
      trials.push_back(x[1]);
      if (!Evaluable(x[1])) return std::nullopt;
      return Phi(x[1]);
    };
  }
};

// The whole gradient step from 3 lands at -1: rejected, it makes the unit
// step worse than every point, the bracket is C and the golden sections find
// the minimum inside the region.
TEST_F(GlobalMethodTest, ALineSearchAcrossAnInfeasibleRegionRejectsItsPoints) {
  InputFeed answers("");
  EdgedBowl bowl;
  Vector x = MakeVector({3});
  std::uint16_t iterations = 0;
  long double phi = 0;
  Search({kRunLineSearchTolerance, 1e-20L, 0.6L, 1}, iterations, phi, x, bowl.plain(), {}, bowl.trial());

  EXPECT_NEAR(x[1], 1, 1e-9L);
  EXPECT_LT(phi, 1e-20L);
  ASSERT_GE(bowl.trials.size(), 3u);
  EXPECT_NEAR(bowl.trials[2], -1, 1e-9L) << "the unit step, after the two gradient points";
  for (long double p : bowl.plains) EXPECT_TRUE(bowl.Evaluable(p)) << p;
  EXPECT_EQ(console_.text(), "");
}

// At 0.001 the difference step 0.002 reaches -0.001 below: the gradient of
// that unknown is the forward difference with Phi at the point itself.
TEST_F(GlobalMethodTest, AGradientDifferenceThatFailsOnOneSideUsesTheOther) {
  InputFeed answers("");
  EdgedBowl bowl;
  Vector x = MakeVector({0.001L});
  std::uint16_t iterations = 0;
  long double phi = 0;
  Search({kNoGoldenSteps, kAnyPhi, 0.6L, 1}, iterations, phi, x, bowl.plain(), {}, bowl.trial());

  const long double h = 0.2L / 100;
  const long double forward = (EdgedBowl::Phi(0.001L + h) - EdgedBowl::Phi(0.001L)) / h;
  ASSERT_GE(bowl.trials.size(), 3u);
  EXPECT_EQ(bowl.trials[0], 0.001L + h);
  EXPECT_EQ(bowl.trials[1], 0.001L - h);     // rejected
  EXPECT_EQ(bowl.trials[2], 0.001L - forward);  // the unit step along -g
  EXPECT_EQ(bowl.plains.front(), 0.001L);    // Phi(x0), known to the difference
}

// Where the start, or both sides of a difference at the start, cannot be
// evaluated, the plain objective meets the point and ends the run as it
// does without trials.
TEST_F(GlobalMethodTest, AStartWhoseGradientCannotBeFormedStopsAsWithoutTrials) {
  struct Case {
    const char* what;
    long double lowest, highest, start, stoppedAt;
  };
  const Case cases[] = {
      {"the start itself", 0, 10, -1, -1},
      {"both sides of the difference", 4.999L, 5.001L, 5, 5 + 0.002L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    console_.clear();
    InputFeed answers("");
    EdgedBowl bowl;
    bowl.lowest = c.lowest;
    bowl.highest = c.highest;
    Vector x = MakeVector({c.start});
    std::uint16_t iterations = 0;
    long double phi = 0;
    EXPECT_EQ(StatusOf([&] {
                Search({kRunLineSearchTolerance, 1e-20L, 0.6L, 1}, iterations, phi, x, bowl.plain(), {},
                             bowl.trial());
              }),
              1);
    EXPECT_EQ(console_.text(), "cannot be evaluated\n");
    EXPECT_EQ(bowl.plains.back(), c.stoppedAt);
  }
}

// A golden section whose bracket can no longer shrink in floating point
// ends, instead of cycling for ever inside its iteration. Phi = 1e20 + 1e7 x:
// the weight (sum of d_i^2)^2 = 1e28 asks for a bracket below 1e-35, far
// under the last digit of the steps, and near there the values of Phi tie.
TEST_F(GlobalMethodTest, AGoldenSectionThatCannotShrinkEnds) {
  InputFeed answers("");
  Recorder r{[](const Vector& x) { return 1e20L + 1e7L * x[1]; }, 200000};
  Vector x = MakeVector({0});
  std::uint16_t iterations = 0;
  long double phi = 0;
  ASSERT_EQ(StatusOf([&] {
              Search({kRunLineSearchTolerance, kAnyPhi, 0.6L, 1}, iterations, phi, x, r.objective(), {});
            }),
            -1);
  EXPECT_EQ(iterations, 1);
  EXPECT_LT(r.points.size(), 3u + kMaxExpansionSteps + 2 + kMaxGoldenSections + 3);
  EXPECT_EQ(phi, r.values.back());
}

}  // namespace
}  // namespace rectify
