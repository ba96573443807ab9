// The column problem of a case: the heats of the heating steam from the
// steam tables in the case's units, the cube's vapour feed and the freed
// flows of the targets.

#include "simulation/column_problem.h"

#include <gtest/gtest.h>

#include <string>

#include "column/column_case.h"
#include "column/column_model.h"
#include "platform/stop.h"
#include "platform/text.h"
#include "properties/builtin_data.h"
#include "support/test_support.h"

namespace rectify {
namespace {

using testing::ConsoleCapture;
using testing::StatusOf;

class ColumnProblemTest : public ::testing::Test {
 protected:
  void SetUp() override { SetInterfaceLanguage(1); }
  void TearDown() override { SetInterfaceLanguage(0); }

  // Ethanol and water, heated as the answer says, at 760 mm Hg.
  CaseData CaseOf(char heating, long double steamFlow, long double steamPressure) const {
    CaseData c;
    c.Heating = HeatingAnswerOf(heating);
    c.TrayCount = 2;
    c.ColumnPressure = column_testing::kAtmosphere;
    c.SteamFlow = steamFlow;
    c.SteamPressure = steamPressure;
    return c;
  }

  const PropertyDatabase db = BuiltinDatabase();
  const Mixture mixture = column_testing::ColumnMixture(db, {column_testing::kEthanol, column_testing::kWater});
};

TEST_F(ColumnProblemTest, SteamHeatsComeFromTheSteamTables) {
  const int k = 7;  // a tabulated pressure: the table values themselves
  const long double p = db.SteamTablePressure[k];
  const long double steam = db.SteamTableEnthalpy[k];
  const long double condensate = db.CondensateTableEnthalpy[k];
  struct Row {
    char heating;
    bool condensate;
  };
  for (const Row row : {Row{'d', true}, Row{'D', true}, Row{'l', false}, Row{'L', false}, Row{'1', false}}) {
    SCOPED_TRACE(row.heating);
    const ColumnProblem problem(mixture, CaseOf(row.heating, 2.5L, p), db);
    EXPECT_EQ(problem.inputs().SteamHeat, 2.5L * steam);
    EXPECT_EQ(problem.inputs().CondensateHeat, row.condensate ? 2.5L * condensate : 0);
    EXPECT_EQ(problem.profileInputs().SteamHeat, 2.5L * steam);
  }
}

TEST_F(ColumnProblemTest, SteamHeatBetweenTablePointsIsInterpolated) {
  // Halfway between two points of the table.
  const int k = 3;
  const long double p0 = db.SteamTablePressure[k], p1 = db.SteamTablePressure[k + 1];
  const long double h0 = db.SteamTableEnthalpy[k], h1 = db.SteamTableEnthalpy[k + 1];
  const ColumnProblem problem(mixture, CaseOf('l', 1, (p0 + p1) / 2), db);
  EXPECT_NEAR(static_cast<double>(problem.inputs().SteamHeat), static_cast<double>((h0 + h1) / 2), 1e-9);
}

TEST_F(ColumnProblemTest, ASteamPressureOutsideTheTableStopsTheRun) {
  ConsoleCapture console;
  EXPECT_EQ(StatusOf([&] { ColumnProblem(mixture, CaseOf('d', 1, db.SteamTablePressure[kSteamPoints] + 1), db); }),
            kOrderlyStop);
  EXPECT_NE(console.text(), "");
}

// In molar units the steam tables are per kmol of water, and the column's
// enthalpy tables per kmol of their component.
TEST_F(ColumnProblemTest, MolarUnitsPutTheEnthalpyTablesPerKilomole) {
  const int k = 7;
  const long double steam = db.SteamTableEnthalpy[k];
  CaseData c = CaseOf('l', 1, db.SteamTablePressure[k]);
  c.Units = UnitBasis::Mass;
  EXPECT_EQ(ColumnProblem(mixture, c, db).inputs().SteamHeat, steam);
  c.Units = UnitBasis::Molar;
  EXPECT_EQ(ColumnProblem(mixture, c, db).inputs().SteamHeat, steam * db.DbMolarMass[2]);
  EXPECT_EQ(db.SteamTableEnthalpy[k], steam);  // the database itself stays per kg

  // The column of pure ethanol in both bases, at the same liquid.
  const Mixture ethanol = column_testing::ColumnMixture(db, {column_testing::kEthanol});
  long double hL[2] = {}, hF = 0, hV = 0;
  for (const UnitBasis units : {UnitBasis::Mass, UnitBasis::Molar}) {
    c.Units = units;
    const ColumnProblem problem(ethanol, c, db);
    ColumnModel model(ethanol, problem.inputs());
    model.Trays().LiquidFraction[1][0] = 1;
    model.StageEnthalpies(0, hL[units == UnitBasis::Molar], hF, hV);
  }
  EXPECT_NEAR(static_cast<double>(hL[1] / (hL[0] * db.DbMolarMass[1])), 1.0, 1e-15);
}

// Live steam is the cube's vapour feed, of water; dead steam heats through
// the coil and feeds nothing, whatever the case held there.
TEST_F(ColumnProblemTest, TheCubeGetsTheLiveSteamAsItsVapourFeed) {
  for (const char heating : {'l', 'd'}) {
    SCOPED_TRACE(heating);
    CaseData c = CaseOf(heating, 0.5L, 3);
    c.VapourFeed[0] = 7;
    c.VapourFeedHeat[0] = 7;
    const ColumnProblem problem(mixture, c, db);
    const ColumnInputs& in = problem.inputs();
    const bool live = heating == 'l';
    EXPECT_EQ(in.VapourFeed[0], live ? 0.5L : 0);
    EXPECT_EQ(in.VapourFeedHeat[0], live ? in.SteamHeat : 0);
    EXPECT_EQ(in.VapourFeedComposition[2][0], live ? 1 : 0);
    EXPECT_EQ(in.VapourFeedComposition[1][0], 0);
    EXPECT_EQ(problem.caseData().VapourFeed[0], in.VapourFeed[0]);
  }
}

// Water is found by its database slot, wherever the parameter file puts it.
TEST_F(ColumnProblemTest, LiveSteamIsWaterWhereverItStands) {
  const Mixture waterFirst = column_testing::ColumnMixture(db, {column_testing::kWater, column_testing::kEthanol});
  const ColumnProblem problem(waterFirst, CaseOf('1', 0.5L, 3), db);
  EXPECT_EQ(problem.inputs().VapourFeedComposition[1][0], 1);
  EXPECT_EQ(problem.inputs().VapourFeedComposition[2][0], 0);
}

// The targets free the steam and the distillate: the heats and the cube's
// vapour feed follow the steam, and nothing else of the column changes.
TEST_F(ColumnProblemTest, FreedFlowsCarryTheirHeatsWithThem) {
  CaseData c = CaseOf('l', 0.5L, 3);
  c.DrawFlow[3] = 0.1L;
  c.FeedFlow[2] = 2;
  const ColumnProblem problem(mixture, c, db);
  const ColumnProblem freed = problem.WithFreedFlows(0.75L, 0.2L);
  EXPECT_EQ(freed.inputs().SteamFlow, 0.75L);
  EXPECT_EQ(freed.inputs().SteamHeat, problem.inputs().SteamHeat / 0.5L * 0.75L);
  EXPECT_EQ(freed.inputs().VapourFeed[0], 0.75L);
  EXPECT_EQ(freed.inputs().VapourFeedHeat[0], freed.inputs().SteamHeat);
  EXPECT_EQ(freed.inputs().DrawFlow[3], 0.2L);
  EXPECT_EQ(freed.caseData().DrawFlow[3], 0.2L);
  EXPECT_EQ(freed.inputs().FeedFlow, problem.inputs().FeedFlow);
  EXPECT_EQ(freed.inputs().FeedComposition, problem.inputs().FeedComposition);
}

}  // namespace
}  // namespace rectify
