// The residual table of the Newton phase, drawn in place by the column's
// evaluations: per stage its number in 4 characters and the N + 1 unscaled
// residuals x:10:6, each row cleared to its end (ESC [ K), then the cursor
// back up over the rows; a table taller than the screen, a stop below its
// rows, and a rejected trial drawn over by the next evaluation.

#include "dialogue/residual_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <sstream>
#include <string>

#include "column/column_case.h"
#include "platform/console.h"
#include "platform/stop.h"
#include "platform/text.h"
#include "support/test_support.h"

namespace rectify {
namespace {

using namespace column_testing;
using testing::ConsoleCapture;
using testing::StatusOf;

class ResidualTableTest : public ColumnTest {
 public:
  void Evaluate(const Vector& u, ColumnObserver* observer) {
    Vector f;
    Model().Residuals(u, f, observer);
  }
  // One component, one tray, dead steam: two values per stage.
  void SetUpWaterColumn() {
    SetUpColumn({kWater}, 1, 'd');
    caseData.SteamHeat = 30;
    caseData.CondensateHeat = 5;
  }
  // Two components, no tray, live steam.
  void SetUpLiveSteamColumn() {
    SetUpColumn({kEthanol, kWater}, 0, 'L');
    caseData.SteamHeat = 100;
    caseData.VapourFeed[0] = 0.5L;
    caseData.VapourFeedComposition[1][0] = 0.25L;
    caseData.VapourFeedComposition[2][0] = 0.75L;
    caseData.VapourFeedHeat[0] = 12.5L;
  }
  ResidualTable table;
};

// The cases have only external terms, so the values are exact.
TEST_F(ResidualTableTest, RedrawsTheUnscaledResidualsInPlace) {
  struct Case {
    const char* name;
    void (ResidualTableTest::*setUp)();
    std::string table;
  };
  const Case cases[] = {
      {"one component, one tray, dead steam", &ResidualTableTest::SetUpWaterColumn,
       "   0  0.000000 25.000000\x1b[K\n"
       "   1  0.000000  0.000000\x1b[K\n"
       "   2  0.000000  0.000000\x1b[K\n"
       "\x1b[3F"},
      {"two components, no tray, live steam", &ResidualTableTest::SetUpLiveSteamColumn,
       "   0  0.125000  0.500000 12.500000\x1b[K\n"
       "   1  0.000000  0.000000  0.000000\x1b[K\n"
       "\x1b[2F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (this->*c.setUp)();
    Vector u;
    if (ComponentCount() == 2) {
      u[Block(0) + 1] = 0.3L;
      u[Block(1) + 1] = 0.6L;
    }
    ConsoleCapture console;
    Evaluate(u, &table);
    EXPECT_EQ(console.text(), c.table);
    Evaluate(u, &table);
    EXPECT_EQ(console.text(), c.table + c.table);  // every call redraws the same rows

    console.clear();
    Evaluate(u, nullptr);
    EXPECT_EQ(console.text(), "");  // an evaluation without the table draws nothing
  }
}

// On a terminal too short for the table, the rows that fit are drawn with a
// line that counts the rest, and the cursor goes back over what was drawn:
// the redraw stays in place instead of scrolling the screen.
TEST_F(ResidualTableTest, ATableTallerThanTheScreenShowsTheRowsThatFit) {
  struct Case {
    int screenRows;
    std::uint8_t language;
    std::string table;
    int lines;
  };
  const std::string row = "  0.000000  0.000000\x1b[K\n";
  const std::string cube = "   0  0.000000 25.000000\x1b[K\n";  // the heat of the coil
  const Case cases[] = {
      {5, 1, cube + "   1" + row + "   2" + row + "… 4 more stages\x1b[K\n\x1b[4F", 4},
      {5, 2, cube + "   1" + row + "   2" + row + "… не показано тарелок: 4\x1b[K\n\x1b[4F", 4},
      // Seven rows and the cursor line below them fit eight lines.
      {8, 1, cube + "   1" + row + "   2" + row + "   3" + row + "   4" + row + "   5" + row + "   6" + row +
                 "\x1b[7F",
       7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screenRows);
    SetUpColumn({kWater}, 5, 'd');
    SetInterfaceLanguage(c.language);
    caseData.SteamHeat = 30;
    caseData.CondensateHeat = 5;
    Vector u;
    std::ostringstream screen;
    SetConsole(screen, ConsoleEncoding::Utf8, c.screenRows);
    Evaluate(u, &table);
    ResetConsole();
    EXPECT_EQ(screen.str(), c.table);
    EXPECT_EQ(table.Lines(), c.lines);
  }
}

// A column whose scales are zero stops after its rows are drawn, before the
// cursor goes back over them.
TEST_F(ResidualTableTest, AColumnWithoutHeatInputOrFlowScaleStopsBelowItsRows) {
  struct Case {
    const char* name;
    std::uint8_t language;
    long double topHeat;  // vapour-feed heat of the dephlegmator: the only heat input
    std::string message;
  };
  const std::string rows = "   0  0.000000  0.000000\x1b[K\n   1  0.000000  0.000000\x1b[K\n";
  const Case cases[] = {
      {"no heat", 1, 0, "The heat input of a column is zero\n"},
      {"no heat, Russian", 2, 0, "Подвод тепла в колонну равен нулю\n"},
      {"no flow scale", 1, 10, "The flow scale of a column is zero\n"},  // no vapour leaves the top
      {"no flow scale, Russian", 2, 10, "Масштаб расходов колонны равен нулю\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpColumn({kWater}, 0, 'L');
    SetInterfaceLanguage(c.language);
    caseData.VapourFeedHeat[1] = c.topHeat;
    Vector u;
    ConsoleCapture console;
    EXPECT_EQ(StatusOf([&] { Evaluate(u, &table); }), kOrderlyStop);
    EXPECT_EQ(console.text(), rows + c.message);
  }
}

// The rows that a failing trial drew are drawn over by the next evaluation:
// the cursor goes back to the first of them.
TEST_F(ResidualTableTest, ARejectedTrialReturnsTheCursorToItsFirstRow) {
  Vector u = SetUpEightTrayColumn();
  Vector f;
  ConsoleCapture console;
  ASSERT_TRUE(Model().TryResiduals(u, f, &table));
  EXPECT_EQ(console.text().substr(console.text().size() - 5), "\x1b[10F");

  u[Block(3) + 1] = std::numeric_limits<long double>::quiet_NaN();
  console.clear();
  EXPECT_FALSE(Model().TryResiduals(u, f, &table));
  // Stage 3 is evaluated inside the balance of stage 2: rows 0 and 1 stand.
  const std::string text = console.text();
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  EXPECT_EQ(text.substr(text.size() - 4), "\x1b[2F");
}

}  // namespace
}  // namespace rectify
