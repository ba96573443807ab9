// The objective of the global search, and what the column tells its
// observer while it evaluates: each stage's unscaled balances in order, the
// end of the evaluation, a rejected trial, the measure with where the search
// stands.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "column/column_case.h"
#include "column/column_model.h"
#include "column/column_observer_recorder.h"
#include "platform/program_error.h"
#include "support/test_support.h"

namespace rectify {
namespace {

using namespace column_testing;

using MeanSquareResidual = ColumnTest;

TEST_F(MeanSquareResidual, IsTheMeanOfTheSquaredScaledResidualsOverAllEquations) {
  const Vector u = SetUpEightTrayColumn();
  ASSERT_EQ(UnknownCount(), 30);
  Vector f;
  Model().Residuals(u, f);
  long double sum = 0;
  for (int k = 1; k <= 30; ++k) sum += f[k] * f[k];
  EXPECT_EQ(Model().MeanSquare(u), sum / 30);
  // The load of the dephlegmator is that of the evaluation.
  Trays().DephlegmatorLoad = -1;
  Model().MeanSquare(u);
  EXPECT_EQ(Trays().DephlegmatorLoad, Trays().HeatBalanceSum);
  EXPECT_NE(Trays().DephlegmatorLoad, 0.0L);
}

// The observer sees every stage's balances before they are scaled, in
// order, then the end of the evaluation; watching changes no residual.
TEST_F(MeanSquareResidual, TheObserverSeesEveryStageInOrderAndChangesNothing) {
  const Vector u = SetUpEightTrayColumn();
  Vector plain, watched;
  Model().Residuals(u, plain);
  RecordingObserver observer;
  Model().Residuals(u, watched, &observer);
  EXPECT_EQ(watched, plain);
  std::vector<std::string> expected{"starts 10"};
  for (int j = 0; j <= 9; ++j) expected.push_back("stage " + std::to_string(j));
  expected.insert(expected.end(), {"balanced", "done"});
  EXPECT_EQ(observer.calls, expected);
  for (int j = 0; j <= 9; ++j) {
    ASSERT_EQ(observer.rows[static_cast<std::size_t>(j)].size(), 3u);
    for (int p = 1; p <= 3; ++p) {
      const long double scale = p <= 2 ? Trays().FlowScale : Trays().HeatScale;
      const long double drawn = observer.rows[static_cast<std::size_t>(j)][static_cast<std::size_t>(p - 1)];
      EXPECT_EQ(drawn / scale, plain[Block(j) + p])
          << j << " " << p;
    }
  }
}

// A column that cannot be evaluated (stage 3's liquid is not a number, so
// its bubble point is not found) gives no measure at a trial point, prints
// nothing, and tells the observer of the rejection after the stages it
// balanced (stage 3 is evaluated inside the balance of stage 2: stages 0
// and 1 stand), not of a measure; at a plain point the error reaches the
// caller. A column that can be evaluated gives the plain measure.
TEST_F(MeanSquareResidual, ATrialRejectsAColumnThatCannotBeEvaluatedWithoutPrinting) {
  Vector u = SetUpEightTrayColumn();
  const long double measure = Model().MeanSquare(u);
  testing::ConsoleCapture console;
  RecordingObserver observer;
  EXPECT_EQ(Model().TryMeanSquare(u, &observer), measure);
  EXPECT_EQ(observer.calls.back(), "done");

  u[Block(3) + 1] = std::numeric_limits<long double>::quiet_NaN();
  observer.calls.clear();
  EXPECT_EQ(Model().TryMeanSquare(u, &observer), std::nullopt);
  EXPECT_EQ(observer.calls, (std::vector<std::string>{"starts 10", "stage 0", "stage 1", "rejected"}));
  Vector f;
  observer.calls.clear();
  EXPECT_FALSE(Model().TryResiduals(u, f, &observer));
  EXPECT_EQ(observer.calls.back(), "rejected");
  EXPECT_EQ(console.text(), "");
  EXPECT_THROW(Model().MeanSquare(u), EvaluationError);
  EXPECT_EQ(testing::StatusOf([&] { Model().MeanSquare(u); }), 1);
  EXPECT_EQ(console.text(), "The bubble point of a liquid on a tray is not found\n");
}

// A trial whose residuals are not all finite is rejected without an
// evaluation error: the observer saw the whole evaluation.
TEST_F(MeanSquareResidual, ATrialWithResidualsThatAreNotFiniteIsRejected) {
  Vector u = SetUpEightTrayColumn();
  u[Block(9) + 3] = std::numeric_limits<long double>::infinity();
  Vector f;
  RecordingObserver observer;
  EXPECT_FALSE(Model().TryResiduals(u, f, &observer));
  EXPECT_EQ(observer.calls.back(), "done");
  // The measure is given as it is: the solver that asked rejects it.
  const std::optional<long double> measure = Model().TryMeanSquare(u);
  ASSERT_TRUE(measure.has_value());
  EXPECT_FALSE(std::isfinite(*measure));
}

// The model counts every evaluation, trials and measures included, and the
// bubble points it finds, not those a stage recalls.
TEST_F(MeanSquareResidual, TheModelCountsItsEvaluationsAndBubblePoints) {
  const Vector u = SetUpEightTrayColumn();
  Vector f;
  Model().Residuals(u, f);
  EXPECT_EQ(Model().Counts().evaluations, 1);
  EXPECT_EQ(Model().Counts().bubblePoints, 10);
  Model().TryResiduals(u, f);
  Model().MeanSquare(u);
  Model().TryMeanSquare(u);
  EXPECT_EQ(Model().Counts().evaluations, 4);
  EXPECT_EQ(Model().Counts().bubblePoints, 10);  // the same liquids, recalled
  Model().ForgetBubblePoints();
  Model().Residuals(u, f);
  EXPECT_EQ(Model().Counts().bubblePoints, 20);
}

}  // namespace
}  // namespace rectify
