#include "column/residual_measure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "column/column_residuals.h"
#include "column/tray_state.h"
#include "column_case.h"
#include "case/case_data.h"
#include "platform/text.h"
#include "support/test_support.h"

namespace rectify {
namespace {

using namespace column_testing;
using rectify::testing::ConsoleCapture;

// Ethanol-water with 8 trays (n = 30) far from balance, dead steam.
Vector SetUpEightTrayColumn() {
  SetUpColumn({kEthanol, kWater}, 8, 'd');
  CaseData.SteamHeat = 900;
  CaseData.CondensateHeat = 100;
  CaseData.FeedFlow[4] = 0.3L;
  CaseData.FeedComposition[1][4] = 0.1L;
  CaseData.FeedComposition[2][4] = 0.9L;
  CaseData.TotalFeed = 0.3L;
  CaseData.DrawFlow[9] = 0.05L;
  Vector u;
  for (int j = 0; j <= 9; ++j) {
    u[Block(j) + 1] = 0.05L + 0.08L * j;
    u[Block(j) + 2] = 0.4L + 0.01L * j;
    u[Block(j) + 3] = 0.35L - 0.02L * j;
  }
  return u;
}

TEST(MeanSquareResidual, IsTheMeanOfTheSquaredScaledResidualsOverAllEquations) {
  const Vector u = SetUpEightTrayColumn();
  ASSERT_EQ(UnknownCount(), 30);
  for (long double& v : CaseData.Residuals) v = 7;  // positions above n are no residuals

  Vector f;
  ColumnResiduals(u, f);
  long double sum = 0;
  for (int k = 1; k <= 30; ++k) sum += f[k] * f[k];

  const long double measure = MeanSquareResidual(u, SearchProgress{});
  EXPECT_EQ(measure, sum / 30);
  for (int k = 1; k <= 30; ++k) EXPECT_EQ(CaseData.Residuals[k], f[k]) << k;
  for (int k = 31; k <= kMaxUnknowns; ++k) EXPECT_EQ(CaseData.Residuals[k], 7.0L) << k;
}

// The load of the dephlegmator is that of the evaluation, and the Newton
// phase evaluates the same equations: the same unknowns give the same
// residuals in both phases.
TEST(MeanSquareResidual, TheNewtonPhaseEvaluatesTheSameEquations) {
  const Vector u = SetUpEightTrayColumn();
  TrayState.DephlegmatorLoad = -1;
  MeanSquareResidual(u, SearchProgress{});
  EXPECT_EQ(TrayState.DephlegmatorLoad, TrayState.HeatBalanceSum);
  EXPECT_NE(TrayState.DephlegmatorLoad, 0.0L);
  const Vector global = CaseData.Residuals;

  CaseData.NewtonPhase = 1;
  Vector newton;
  ConsoleCapture console;
  ColumnResiduals(u, newton);
  for (int k = 1; k <= 30; ++k) EXPECT_EQ(newton[k], global[k]) << k;
}

// A progress line after every 20 evaluations: the search's own iteration
// count and measure, cleared to the end of the line (ESC [ K) so that no
// tail of a longer line stays, then back to column 1 without a line break.
TEST(MeanSquareResidual, ShowsTheProgressLineOnEveryTwentiethEvaluation) {
  struct Case {
    std::uint8_t language;
    std::uint16_t iteration;
    long double measure;
    std::string line;
  };
  const Case cases[] = {
      {1, 7, 0.00125L, " number of iteration 7; mean-square discrepancy 0.00125000\x1b[K\r"},
      {2, 7, 0.00125L, " число итераций 7; среднеквадратичная невязка 0.00125000\x1b[K\r"},
      {1, 65535, 12.5L, " number of iteration 65535; mean-square discrepancy 12.50000000\x1b[K\r"},
      {1, 0, 0.0L, " number of iteration 0; mean-square discrepancy 0.00000000\x1b[K\r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SetUpColumn({kWater}, 0, 'd');
    CaseData.SteamHeat = 1000;
    SetInterfaceLanguage(c.language);
    const SearchProgress progress{c.iteration, c.measure};  // the search's own, not the case's
    Vector u;
    u[2] = 0.5L;
    u[4] = 0.5L;
    ConsoleCapture console;
    for (int evaluation = 1; evaluation <= 19; ++evaluation) MeanSquareResidual(u, progress);
    EXPECT_EQ(console.text(), "");
    EXPECT_EQ(TrayState.ProgressCounter, 19);
    MeanSquareResidual(u, progress);
    EXPECT_EQ(console.text(), c.line);
    EXPECT_EQ(TrayState.ProgressCounter, 0);
    for (int evaluation = 21; evaluation <= 39; ++evaluation) MeanSquareResidual(u, progress);
    EXPECT_EQ(console.text(), c.line);
    MeanSquareResidual(u, progress);
    EXPECT_EQ(console.text(), c.line + c.line);
  }
}

// A counter already past 20 (as a case may leave it) shows the line at once.
TEST(MeanSquareResidual, ACounterPastTwentyShowsTheLineAtTheNextEvaluation) {
  SetUpColumn({kWater}, 0, 'd');
  CaseData.SteamHeat = 1000;
  const SearchProgress progress{3, 0.5L};
  TrayState.ProgressCounter = 25;
  Vector u;
  ConsoleCapture console;
  MeanSquareResidual(u, progress);
  EXPECT_EQ(console.text(), " number of iteration 3; mean-square discrepancy 0.50000000\x1b[K\r");
  EXPECT_EQ(TrayState.ProgressCounter, 0);
}

// A column that cannot be evaluated (stage 3's liquid is not a number, so
// its bubble point is not found) gives no measure at a trial point, prints
// nothing and counts no evaluation; at a plain point it stops the run. A
// column that can be evaluated gives the plain measure.
TEST(TryMeanSquareResidual, RejectsAColumnThatCannotBeEvaluatedWithoutPrinting) {
  Vector u = SetUpEightTrayColumn();
  const SearchProgress progress;
  const long double measure = MeanSquareResidual(u, progress);
  TrayState.ProgressCounter = 0;
  ConsoleCapture console;
  EXPECT_EQ(TryMeanSquareResidual(u, progress), measure);
  EXPECT_EQ(TrayState.ProgressCounter, 1);

  u[Block(3) + 1] = std::numeric_limits<long double>::quiet_NaN();
  EXPECT_EQ(TryMeanSquareResidual(u, progress), std::nullopt);
  EXPECT_EQ(TrayState.ProgressCounter, 1);
  EXPECT_EQ(console.text(), "");
  EXPECT_EQ(rectify::testing::StatusOf([&] { MeanSquareResidual(u, progress); }), 1);
  EXPECT_EQ(console.text(), "The bubble point of a liquid on a tray is not found\n");
}

// In the Newton phase the rows that a failing trial drew are drawn over by
// the next evaluation: the cursor goes back to the first of them.
TEST(TryColumnResiduals, ACubeTheNewtonPhaseCannotEvaluateReturnsTheCursor) {
  Vector u = SetUpEightTrayColumn();
  CaseData.NewtonPhase = 1;
  Vector f;
  ConsoleCapture console;
  ASSERT_TRUE(TryColumnResiduals(u, f));
  EXPECT_EQ(console.text().substr(console.text().size() - 5), "\x1b[10F");

  u[Block(3) + 1] = std::numeric_limits<long double>::quiet_NaN();
  console.clear();
  EXPECT_FALSE(TryColumnResiduals(u, f));
  // Stage 3 is evaluated inside the balance of stage 2: rows 0 and 1 stand.
  const std::string text = console.text();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  EXPECT_EQ(text.substr(text.size() - 4), "\x1b[2F");
}

}  // namespace
}  // namespace rectify
