// The progress line of the solvers' first phase: after every 20 evaluations
// the solver's own iteration count and measure, cleared to the end of the
// line (ESC [ K) so that no tail of a longer line stays, then back to column
// 1 without a line break.

#include "dialogue/progress_line.h"

#include <gtest/gtest.h>

#include <string>

#include "column/column_case.h"
#include "platform/text.h"
#include "support/test_support.h"

namespace rectify {
namespace {

using namespace column_testing;
using testing::ConsoleCapture;

TEST(ProgressLine, ShowsTheSolversPlaceOnEveryTwentiethEvaluation) {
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
    SetInterfaceLanguage(c.language);
    const SearchProgress progress{c.iteration, c.measure};
    ProgressLine line;
    ConsoleCapture console;
    for (int evaluation = 1; evaluation <= 19; ++evaluation) line.CountEvaluation(progress);
    EXPECT_EQ(console.text(), "");
    line.CountEvaluation(progress);
    EXPECT_EQ(console.text(), c.line);
    for (int evaluation = 21; evaluation <= 39; ++evaluation) line.CountEvaluation(progress);
    EXPECT_EQ(console.text(), c.line);
    line.CountEvaluation(progress);
    EXPECT_EQ(console.text(), c.line + c.line);
  }
}

class ProgressLineOfTheSearch : public ColumnTest {};

// The global search's measures of the column count, with the search's own
// place.
TEST_F(ProgressLineOfTheSearch, CountsTheMeasuresOfTheColumn) {
  SetUpColumn({kWater}, 0, 'd');
  caseData.SteamHeat = 1000;
  const SearchProgress progress{3, 0.5L};
  Vector u;
  u[2] = 0.5L;
  u[4] = 0.5L;
  ProgressLine line;
  ConsoleCapture console;
  for (int evaluation = 1; evaluation <= 19; ++evaluation) Model().MeanSquare(u, progress, &line);
  EXPECT_EQ(console.text(), "");
  Model().MeanSquare(u, progress, &line);
  EXPECT_EQ(console.text(), " number of iteration 3; mean-square discrepancy 0.50000000\x1b[K\r");
}

}  // namespace
}  // namespace rectify
