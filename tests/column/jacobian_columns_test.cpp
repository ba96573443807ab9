// The columns of a Jacobian of the tray equations evaluated over the stages
// their unknown reaches: the same columns as whole evaluations give, with
// trays at efficiency 1 and below, dead and live steam, mass and molar
// units; the rows each unknown reaches; and the tray state left as it was.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "column_case.h"

namespace rectify::column_testing {
namespace {

class JacobianColumns : public ColumnTest {
 protected:
  // The eight-tray ethanol-water column, or a four-component one of five
  // trays with live steam and molar units; at the efficiency given, with a
  // side draw.
  Vector SetUp(bool four, long double efficiency) {
    Vector u;
    if (!four) {
      u = SetUpEightTrayColumn();
    } else {
      SetUpColumn({kEthanol, kWater, kMethanol, 4}, 5, 'L');
      caseData.Units = UnitBasis::Molar;
      caseData.SteamFlow = 0.1L;
      caseData.SteamHeat = 270;
      caseData.VapourFeed[0] = 0.1L;
      caseData.VapourFeedComposition[2][0] = 1;
      caseData.VapourFeedHeat[0] = 270;
      caseData.FeedFlow[3] = 0.2L;
      const long double z[] = {0, 0.3L, 0.4L, 0.15L, 0.15L};
      for (int i = 1; i <= 4; ++i) caseData.FeedComposition[i][3] = z[i];
      caseData.TotalFeed = 0.2L;
      caseData.DrawFlow[TopStage()] = 0.05L;
      for (int j = 0; j <= TopStage(); ++j) {
        u[Block(j) + 1] = 0.2L + 0.03L * j;
        u[Block(j) + 2] = 0.5L - 0.05L * j;
        u[Block(j) + 3] = 0.1L + 0.01L * j;
        u[Block(j) + 4] = 0.6L;
        u[Block(j) + 5] = 0.5L;
      }
    }
    caseData.DrawFlow[2] = 0.01L;
    caseData.EveryTrayAt(efficiency);
    return u;
  }
};

// Every column of the forward-difference Jacobian, evaluated over the
// stages its unknown reaches, equals that of a whole evaluation in every
// row it reaches; the rows it does not reach do not move in a whole one
// (beyond the rounding of a vapour passed on through a tray of
// efficiency 1); the point of the columns is left as it was.
TEST_F(JacobianColumns, AreTheColumnsOfWholeEvaluations) {
  struct Case {
    const char* name;
    bool four;
    long double efficiency;
  };
  const Case cases[] = {{"ethanol-water, dead steam, mass units, E = 1", false, 1},
                        {"ethanol-water, E = 0.6", false, 0.6L},
                        {"four components, live steam, molar units, E = 1", true, 1},
                        {"four components, E = 0.7", true, 0.7L}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vector u = SetUp(c.four, c.efficiency);
    ColumnModel& model = Model();
    ColumnModel whole(mixture, caseData);
    const int n = UnknownCount();
    Vector f, g;
    model.Residuals(u, f);
    whole.Residuals(u, g);
    ASSERT_EQ(f, g);
    Vector base = f;
    ASSERT_TRUE(model.BeginColumns(u, base));
    EXPECT_EQ(base, f) << "the point of the columns was the last evaluated";
    const TrayStateRecord before = model.Trays();
    std::vector<std::uint16_t> rows;
    for (int p = 1; p <= n; ++p) {
      SCOPED_TRACE("unknown " + std::to_string(p));
      Vector moved = u;
      moved[p] += 1e-7L * fmaxl(1, fabsl(u[p]));
      Vector partial = f, full;
      ASSERT_TRUE(model.TryMovedResiduals(moved, p, partial));
      ASSERT_TRUE(whole.TryResiduals(moved, full));
      model.RowsReached(p, rows);
      std::vector<bool> reached(static_cast<std::size_t>(n) + 1);
      for (const std::uint16_t r : rows) reached[r] = true;
      for (int r = 1; r <= n; ++r) {
        if (reached[r]) {
          EXPECT_NEAR(partial[r], full[r], 1e-17L + 1e-15L * fabsl(full[r])) << "row " << r;
        } else {
          EXPECT_NEAR(full[r], f[r], 1e-17L) << "row " << r << " is not reached";
        }
      }
      EXPECT_EQ(model.Trays().TrayTemperature, before.TrayTemperature);
      EXPECT_EQ(model.Trays().VapourFraction, before.VapourFraction);
      EXPECT_EQ(model.Trays().LiquidFlow, before.LiquidFlow);
    }
  }
}

// A flow reaches its own stage and the two beside it; a fraction of a tray
// at efficiency 1 the same; one below a tray of lower efficiency the stages
// the vapour carries it to; a fraction of the cube or of the feed tray
// every row.
TEST_F(JacobianColumns, ReachTheStagesTheirUnknownChanges) {
  SetUp(true, 1);
  caseData.TrayEfficiency[3] = 0.5L;
  caseData.TrayEfficiency[4] = 0.5L;
  const ColumnModel& model = Model();
  const int n = UnknownCount();
  const auto stages = [&](int unknown) {
    std::vector<std::uint16_t> rows;
    model.RowsReached(unknown, rows);
    return std::to_string(rows.front() / (ComponentCount() + 1)) + ".." + std::to_string(rows.back() / (ComponentCount() + 1) - 1) +
           (rows.size() == static_cast<std::size_t>(rows.back() - rows.front() + 1) ? "" : " with gaps");
  };
  EXPECT_EQ(stages(Block(1) + 4), "0..2");  // L(1)
  EXPECT_EQ(stages(Block(5) + 5), "4..6");  // V(5)
  EXPECT_EQ(stages(Block(6) + 4), "5..6");  // L(6), the dephlegmator's
  EXPECT_EQ(stages(Block(1) + 1), "0..2");  // x(1, 1); tray 2 at efficiency 1 takes its own vapour
  EXPECT_EQ(stages(Block(2) + 2), "1..5");  // x(2, 2): trays 3 and 4 pass its vapour on to tray 5
  EXPECT_EQ(stages(Block(5) + 1), "4..6");  // the dephlegmator passes the top tray's vapour on
  EXPECT_EQ(stages(Block(0) + 1), "0..6");  // the cube sets the flow scale
  EXPECT_EQ(stages(Block(3) + 3), "0..6");  // the feed tray's liquid enters the heat scale
  EXPECT_EQ(n, 35);
}

}  // namespace
}  // namespace rectify::column_testing
