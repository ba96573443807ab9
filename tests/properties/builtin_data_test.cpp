// The built-in content of the property database after the start-up fill.

#include "properties/builtin_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "dialogue/case_data.h"
#include "properties/property_database.h"

namespace rectify {
namespace {

class BuiltinDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetCaseData();
    ResetPropertyDatabase();
    LoadBuiltinData();
  }
  void TearDown() override { ResetPropertyDatabase(); }
};

TEST_F(BuiltinDataTest, NamesConstantsAndTableSizes) {
  struct Row {
    const char* en;
    const char* ru;
    long double molar_mass, a, b, c;
    int grid_last, vap_press_last;
  };
  const Row rows[4] = {
      {"comp.1", "комп.1", 46.069L, 18.9119L, 3803.98L, -41.68L, 12, 30},
      {"comp.2", "комп.2", 18.015L, 18.3036L, 3816.44L, -46.13L, 12, 94},
      {"comp.3", "комп.3", 32.042L, 18.5875L, 3626.55L, -34.29L, 8, 0},
      {"comp.4", "комп.4", 88.107L, 16.1516L, 2790.5L, -57.15L, 8, 0},
  };
  for (int k = 1; k <= 4; ++k) {
    const Row& row = rows[k - 1];
    EXPECT_EQ(Database.DbComponentNameEn[k].view(), row.en) << k;
    EXPECT_EQ(Database.DbComponentNameRu[k].view(), row.ru) << k;
    EXPECT_EQ(Database.DbMolarMass[k], row.molar_mass) << k;
    EXPECT_EQ(Database.DbAntoineA[k], row.a) << k;
    EXPECT_EQ(Database.DbAntoineB[k], row.b) << k;
    EXPECT_EQ(Database.DbAntoineC[k], row.c) << k;
    EXPECT_EQ(Database.DbGridLast[k], row.grid_last) << k;
    EXPECT_EQ(Database.DbVapPressLast[k], row.vap_press_last) << k;
  }
}

TEST_F(BuiltinDataTest, GroupRecords) {
  struct Group {
    int main, nu;
    char letter;
    long double q, r;
  };
  struct Row {
    int count;
    Group groups[3];
  };
  const Row rows[4] = {
      {2, {{1, 1, 'A', 0.848L, 0.9011L}, {5, 1, 'A', 1.124L, 1.2044L}, {}}},
      {1, {{6, 1, ' ', 1.4L, 0.92L}, {}, {}}},
      {1, {{5, 1, 'B', 1.432L, 1.4311L}, {}, {}}},
      {3, {{1, 2, 'A', 0.848L, 0.9011L}, {1, 1, 'B', 0.54L, 0.6744L}, {10, 1, ' ', 0.88L, 1.002L}}},
  };
  for (int k = 1; k <= 4; ++k) {
    ComponentRecord expected;
    expected.GroupCount = static_cast<std::uint8_t>(rows[k - 1].count);
    for (int j = 1; j <= rows[k - 1].count; ++j) {
      const Group& g = rows[k - 1].groups[j - 1];
      expected.MainGroup[j] = static_cast<std::uint8_t>(g.main);
      expected.GroupMultiplicity[j] = static_cast<std::uint8_t>(g.nu);
      expected.SubgroupLetter[j] = g.letter;
      expected.GroupQ[j] = g.q;
      expected.GroupR[j] = g.r;
    }
    // Everything beyond GroupCount, and the UNIFAC-only fields, is zero.
    EXPECT_EQ(Database.DbRecord[k], expected) << k;
  }
}

// Grids: slots 1 and 2 from -20 to 200 degC, slots 3 and 4 from -20 to
// 140 degC, strictly ascending; the liquid enthalpy is zero at 0 degC; entries
// beyond the last index are zero.
TEST_F(BuiltinDataTest, GridTablesAreWellFormed) {
  const long double top[5] = {0, 200.0L, 200.0L, 140.0L, 140.0L};
  for (int k = 1; k <= 4; ++k) {
    const int last = Database.DbGridLast[k];
    EXPECT_EQ(Database.DbGridTemp[k][0], -20.0L) << k;
    EXPECT_EQ(Database.DbGridTemp[k][last], top[k]) << k;
    EXPECT_EQ(Database.DbGridTemp[k][1], 0.0L) << k;
    EXPECT_EQ(Database.DbLiquidEnthalpy[k][1], 0.0L) << k;
    for (int i = 1; i <= last; ++i) {
      EXPECT_LT(Database.DbGridTemp[k][i - 1], Database.DbGridTemp[k][i]) << k << " " << i;
      // Physical shape: liquid expands, both enthalpies rise with temperature.
      EXPECT_LE(Database.DbDensity[k][i], Database.DbDensity[k][i - 1]) << k << " " << i;
      EXPECT_LT(Database.DbLiquidEnthalpy[k][i - 1], Database.DbLiquidEnthalpy[k][i]) << k << " " << i;
      EXPECT_LT(Database.DbVapourEnthalpy[k][i - 1], Database.DbVapourEnthalpy[k][i]) << k << " " << i;
    }
    for (int i = last + 1; i <= 12; ++i) {
      EXPECT_EQ(Database.DbGridTemp[k][i], 0.0L) << k << " " << i;
      EXPECT_EQ(Database.DbDensity[k][i], 0.0L) << k << " " << i;
      EXPECT_EQ(Database.DbLiquidEnthalpy[k][i], 0.0L) << k << " " << i;
      EXPECT_EQ(Database.DbVapourEnthalpy[k][i], 0.0L) << k << " " << i;
    }
  }
}

// Spot values of every grid table, one row each at its ends and inside.
TEST_F(BuiltinDataTest, GridSpotValues) {
  struct Point {
    int slot, i;
    long double t, density, liquid, vapour;
  };
  const Point points[] = {
      {1, 0, -20.0L, 823.0L, -42.8L, 887.5L},      {1, 3, 20.0L, 789.45L, 51.08L, 961.28L},
      {1, 4, 30.0L, 780.96L, 79.14L, 984.34L},     {1, 11, 150.0L, 648.9L, 584.1L, 1264.65L},
      {1, 12, 200.0L, 556.8L, 913.42L, 1393.62L},  {2, 0, -20.0L, 1000.0L, -79.61L, 2459.69L},
      {2, 1, 0.0L, 1000.0L, 0.0L, 2493.1L},        {2, 3, 40.0L, 992.0L, 167.6L, 2573.5L},
      {2, 10, 160.0L, 907.0L, 654.1L, 2765.0L},    {2, 12, 200.0L, 867.0L, 852.7L, 2792.0L},
      {3, 0, -20.0L, 828.0L, -45.25L, 1178.15L},   {3, 5, 80.0L, 736.0L, 226.26L, 1288.41L},
      {3, 8, 140.0L, 664.0L, 439.95L, 1332.55L},   {4, 0, -20.0L, 947.0L, -37.29L, 406.01L},
      {4, 6, 100.0L, 797.0L, 223.33L, 579.03L},    {4, 8, 140.0L, 739.0L, 328.5L, 645.7L},
  };
  for (const Point& p : points) {
    EXPECT_EQ(Database.DbGridTemp[p.slot][p.i], p.t) << p.slot << " " << p.i;
    EXPECT_EQ(Database.DbDensity[p.slot][p.i], p.density) << p.slot << " " << p.i;
    EXPECT_EQ(Database.DbLiquidEnthalpy[p.slot][p.i], p.liquid) << p.slot << " " << p.i;
    EXPECT_EQ(Database.DbVapourEnthalpy[p.slot][p.i], p.vapour) << p.slot << " " << p.i;
  }
}

// Slot 1 is built in as kPa and divided by 0.1333 at start-up; slot 2 is in
// mm Hg as built in. The normal boiling points are 760 mm Hg.
TEST_F(BuiltinDataTest, VapourPressuresAreInMmHg) {
  EXPECT_EQ(Database.DbVapPressTemp[1][16], 78.32L);
  EXPECT_EQ(Database.DbVapPress[1][16], 101.31L / 0.1333L);
  EXPECT_NEAR(static_cast<double>(Database.DbVapPress[1][16]), 760.0, 0.05);
  EXPECT_EQ(Database.DbVapPress[1][0], 1.63L / 0.1333L);
  EXPECT_EQ(Database.DbVapPress[1][30], 2958.8L / 0.1333L);
  EXPECT_EQ(Database.DbVapPressTemp[1][30], 200.0L);
  EXPECT_EQ(Database.DbVapPressTemp[2][84], 100.0L);
  EXPECT_EQ(Database.DbVapPress[2][84], 760.0L);
  EXPECT_EQ(Database.DbVapPress[2][0], 4.579L);
  EXPECT_EQ(Database.DbVapPress[2][94], 11688.96L);
}

// Slot 2's grid: 0, 5, 10, 15, every degree 20 .. 100, every 10 degrees 110 .. 200.
TEST_F(BuiltinDataTest, WaterVapourPressureGrid) {
  int i = 0;
  for (int t : {0, 5, 10, 15}) EXPECT_EQ(Database.DbVapPressTemp[2][i++], static_cast<long double>(t));
  for (int t = 20; t <= 100; ++t) EXPECT_EQ(Database.DbVapPressTemp[2][i++], static_cast<long double>(t)) << t;
  for (int t = 110; t <= 200; t += 10) EXPECT_EQ(Database.DbVapPressTemp[2][i++], static_cast<long double>(t)) << t;
  EXPECT_EQ(i, 95);
  // Rows of the table, one per decade.
  const struct {
    int index;
    long double p;
  } points[] = {{1, 6.54L},   {3, 12.79L},  {4, 17.54L},  {13, 30.04L}, {23, 52.44L},  {34, 92.51L},
                {44, 149.4L}, {54, 233.7L}, {73, 506.1L}, {83, 733.2L}, {85, 1075.37L}, {93, 9442.7L}};
  for (const auto& p : points) EXPECT_EQ(Database.DbVapPress[2][p.index], p.p) << p.index;
}

// The water table and the water Antoine constants describe the same curve
// from independent fits: the table stays within 3.5 % of the Antoine value
// and its deviation changes smoothly from point to point, so a mistyped
// point shows as a jump.
TEST_F(BuiltinDataTest, WaterVapourPressureFollowsAntoine) {
  long double previous = 0.0L;
  for (int i = 0; i <= 94; ++i) {
    const long double t = Database.DbVapPressTemp[2][i];
    const long double antoine =
        expl(Database.DbAntoineA[2] - Database.DbAntoineB[2] / (t + 273.15L + Database.DbAntoineC[2]));
    const long double deviation = Database.DbVapPress[2][i] / antoine - 1.0L;
    EXPECT_LT(fabsl(deviation), 0.035L) << t;
    if (i > 0) {
      EXPECT_LT(fabsl(deviation - previous), 0.007L) << t;
    }
    previous = deviation;
  }
}

TEST_F(BuiltinDataTest, VapourPressureTablesAreAscending) {
  for (int k = 1; k <= 2; ++k) {
    for (int i = 1; i <= Database.DbVapPressLast[k]; ++i) {
      EXPECT_LT(Database.DbVapPressTemp[k][i - 1], Database.DbVapPressTemp[k][i]) << k << " " << i;
      EXPECT_LT(Database.DbVapPress[k][i - 1], Database.DbVapPress[k][i]) << k << " " << i;
    }
  }
  // Slots 3 and 4 have no table: every entry is zero.
  for (int k = 3; k <= 4; ++k) {
    for (int i = 0; i <= 94; ++i) {
      EXPECT_EQ(Database.DbVapPressTemp[k][i], 0.0L) << k << " " << i;
      EXPECT_EQ(Database.DbVapPress[k][i], 0.0L) << k << " " << i;
    }
  }
  for (int i = 31; i <= 94; ++i) EXPECT_EQ(Database.DbVapPress[1][i], 0.0L) << i;
}

TEST_F(BuiltinDataTest, SteamTables) {
  const long double pressure[15] = {0, 1.0L, 1.2L, 1.4L, 1.6L, 1.8L, 2.0L, 3.0L, 4.0L, 5.0L, 6.0L, 7.0L, 8.0L, 9.0L, 10.0L};
  const long double steam[15] = {0,     2677.0L, 2686.0L, 2693.0L, 2703.0L, 2709.0L, 2710.0L, 2730.0L,
                                 2744.0L, 2754.0L, 2768.0L, 2769.0L, 2776.0L, 2780.0L, 2784.0L};
  const long double condensate[15] = {0,      415.2L, 437.0L, 456.3L, 473.1L, 483.6L, 502.4L, 558.9L,
                                      601.1L, 637.7L, 667.9L, 694.3L, 718.4L, 740.0L, 759.6L};
  for (int i = 0; i <= 14; ++i) {
    EXPECT_EQ(Database.SteamTablePressure[i], pressure[i]) << i;
    EXPECT_EQ(Database.SteamTableEnthalpy[i], steam[i]) << i;
    EXPECT_EQ(Database.CondensateTableEnthalpy[i], condensate[i]) << i;
  }
}

// A second fill gives the same database: slot 1 is not divided twice.
TEST_F(BuiltinDataTest, SecondFillChangesNothing) {
  const PropertyDatabase once = Database;
  LoadBuiltinData();
  EXPECT_EQ(Database.DbVapPress, once.DbVapPress);
  EXPECT_EQ(Database.DbVapourEnthalpy, once.DbVapourEnthalpy);
  EXPECT_EQ(Database.DbRecord, once.DbRecord);
}

// The Antoine constants reproduce the normal boiling points of the four
// substances (CRC Handbook of Chemistry and Physics): ethanol 78.29 degC,
// water 100.0 degC, methanol 64.7 degC, ethyl acetate 77.1 degC, i.e. close
// to 760 mm Hg there.
TEST_F(BuiltinDataTest, AntoineConstantsGiveTheNormalBoilingPoints) {
  const long double boiling[5] = {0, 78.29L, 100.0L, 64.7L, 77.1L};
  for (int k = 1; k <= 4; ++k) {
    const long double p = expl(Database.DbAntoineA[k] - Database.DbAntoineB[k] /
                                                            (boiling[k] + 273.15L + Database.DbAntoineC[k]));
    EXPECT_NEAR(static_cast<double>(p), 760.0, 760.0 * 0.015) << k;
  }
}

}  // namespace
}  // namespace rectify
