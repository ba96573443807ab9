// The progress line of the solvers' first phase: after every 20 evaluations
// the solver's own iteration count and measure, cleared to the end of the
// line (ESC [ K) so that no tail of a longer line stays, then back to column
// 1 without a line break.

#include "dialogue/progress_line.h"

#include <gtest/gtest.h>

#include <string>

#include "dialogue/screen_listener.h"
#include "platform/interface_language.h"
#include "platform/text.h"
#include "support/test_support.h"

namespace rectify {
namespace {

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
    const SolverProgress progress{c.iteration, c.measure};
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

// The screen draws the progress line of a first phase, whoever's it is,
// and counts no evaluation of a second phase.
TEST(ScreenListener, CountsTheEvaluationsOfTheFirstPhaseOnly) {
  SetInterfaceLanguage(1);
  CaseData c;
  ScreenListener screen(c, 2);
  const SolverProgress progress{3, 0.5L};
  ConsoleCapture console;
  const PhaseInfo second{SolvePhase::Newton, SolveMethod::DampedNewton, 0, 0, false, false};
  for (int evaluation = 1; evaluation <= 40; ++evaluation) screen.Evaluated(second, progress);
  for (const SolveMethod method : {SolveMethod::Search, SolveMethod::DampedNewton}) {
    const PhaseInfo first{SolvePhase::Global, method};
    const int evaluations = method == SolveMethod::Search ? 10 : 9;
    for (int evaluation = 1; evaluation <= evaluations; ++evaluation) screen.Evaluated(first, progress);
  }
  EXPECT_EQ(console.text(), "");
  screen.Evaluated(PhaseInfo{}, progress);
  EXPECT_EQ(console.text(), " number of iteration 3; mean-square discrepancy 0.50000000\x1b[K\r");
}

}  // namespace
}  // namespace rectify
