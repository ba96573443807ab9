// The physical ranges of a case's values: the column pressures at which
// every component boils inside its property tables, the steam table, the
// bound on flows and the percentages of a feed.

#include "casefile/case_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>

#include "case/case_data.h"
#include "equilibrium/equilibrium_test_mixture.h"
#include "properties/builtin_data.h"
#include "properties/property_database.h"

namespace rectify {
namespace {

class CaseLimitsTest : public ::testing::Test {
 protected:
  const PropertyDatabase db = BuiltinDatabase();
};

// mm Hg. Slots 1 and 2: the ends of their vapour-pressure tables (0 and
// 200 degC; ethanol's are built in as 1.63 and 2958.8 kPa). Slots 3 and 4:
// Antoine at the ends of their grids, -20 and 140 degC.
TEST_F(CaseLimitsTest, ColumnPressureRangeIsWhereEveryComponentBoilsInsideItsTables) {
  struct Row {
    std::initializer_list<int> slots;
    long double lowMmHg;
    long double highMmHg;
  };
  const Row rows[] = {
      {{1}, 1.63L / 0.1333L, 2958.8L / 0.1333L},
      {{2}, 4.579L, 11688.96L},
      {{3}, 7.51808L, 8227.443L},
      {{4}, 6.78259L, 4077.0006L},
      {{1, 2}, 1.63L / 0.1333L, 11688.96L},        // the ethanol-water examples
      {{1, 2, 3, 4}, 1.63L / 0.1333L, 4077.0006L},  // the four-component examples
      {{3, 4}, 7.51808L, 4077.0006L},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.slots.size());
    const Mixture mixture = testing::MixtureOfTestSlots(db, ActivityModel::Wilson, row.slots);
    const PressureRange range = ColumnPressureRange(mixture);
    EXPECT_NEAR(range.low / 133.3L, row.lowMmHg, 1e-4);
    EXPECT_NEAR(range.high / 133.3L, row.highMmHg, 1e-3);
    EXPECT_TRUE(ColumnPressureAdmissible(mixture, range.low));
    EXPECT_TRUE(ColumnPressureAdmissible(mixture, range.high));
    EXPECT_FALSE(ColumnPressureAdmissible(mixture, range.low * (1 - 1e-12L)));
    EXPECT_FALSE(ColumnPressureAdmissible(mixture, range.high * (1 + 1e-12L)));
  }
  // Whatever the mixture, a pressure must be positive and a number.
  const ComponentProperties none;
  EXPECT_FALSE(ColumnPressureAdmissible(none, 0));
  EXPECT_FALSE(ColumnPressureAdmissible(none, NAN));
  EXPECT_TRUE(ColumnPressureAdmissible(none, 1));
}

TEST_F(CaseLimitsTest, ValuesInsideAndOutsideTheirRanges) {
  constexpr long double kInf = std::numeric_limits<long double>::infinity();
  constexpr long double kNan = std::numeric_limits<long double>::quiet_NaN();
  const long double flowBound = 1e7L / 3600;
  EXPECT_TRUE(SteamPressureAdmissible(db, 1) && SteamPressureAdmissible(db, 10) && SteamPressureAdmissible(db, 3.5L));
  EXPECT_FALSE(SteamPressureAdmissible(db, 0.999L) || SteamPressureAdmissible(db, 10.001L) ||
               SteamPressureAdmissible(db, kNan));
  EXPECT_TRUE(FlowAdmissible(0) && FlowAdmissible(flowBound));
  EXPECT_FALSE(FlowAdmissible(-1e-30L) || FlowAdmissible(flowBound * (1 + 1e-15L)) || FlowAdmissible(kInf) ||
               FlowAdmissible(kNan));
  // The steam is typed in kg/hour also in molar units, where it is held in kmol/s.
  constexpr UnitBasis kMass = UnitBasis::Mass, kMolar = UnitBasis::Molar;
  EXPECT_EQ(case_units::SteamFlowPerSecond(6000, kMass), 6000.0L / 3600);
  EXPECT_EQ(case_units::SteamFlowPerSecond(6000, kMolar), 6000.0L / 18.015L / 3600);
  EXPECT_TRUE(SteamFlowAdmissible(case_units::SteamFlowPerSecond(1e7L, kMolar), kMolar));
  EXPECT_FALSE(SteamFlowAdmissible(case_units::SteamFlowPerSecond(1e7L, kMass), kMolar));
  EXPECT_TRUE(PercentageAdmissible(0, 0) && PercentageAdmissible(0, 100) && PercentageAdmissible(60, 40));
  EXPECT_FALSE(PercentageAdmissible(0, -0.001L) || PercentageAdmissible(60, 40.001L) || PercentageAdmissible(0, kNan));
  EXPECT_TRUE(FractionAdmissible(0) && FractionAdmissible(1));
  EXPECT_FALSE(FractionAdmissible(-1e-30L) || FractionAdmissible(1.0001L) || FractionAdmissible(kNan));
  EXPECT_TRUE(FractionSumAdmissible(1 + 1e-13L));
  EXPECT_FALSE(FractionSumAdmissible(1 + 1e-9L) || FractionSumAdmissible(kNan));
}

}  // namespace
}  // namespace rectify
