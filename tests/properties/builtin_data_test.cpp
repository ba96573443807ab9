// The built-in content of the property database.

#include "properties/builtin_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "properties/property_database.h"
#include "properties/substances.h"

namespace rectify {
namespace {

class BuiltinDataTest : public ::testing::Test {
 protected:
  const PropertyDatabase db = BuiltinDatabase();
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
    EXPECT_EQ(db.DbComponentNameEn[k].view(), row.en) << k;
    EXPECT_EQ(db.DbComponentNameRu[k].view(), row.ru) << k;
    EXPECT_EQ(db.DbMolarMass[k], row.molar_mass) << k;
    EXPECT_EQ(db.DbAntoineA[k], row.a) << k;
    EXPECT_EQ(db.DbAntoineB[k], row.b) << k;
    EXPECT_EQ(db.DbAntoineC[k], row.c) << k;
    EXPECT_EQ(db.DbGridLast[k], row.grid_last) << k;
    EXPECT_EQ(db.DbVapPressLast[k], row.vap_press_last) << k;
  }
}

// The substance table names what each slot holds: its molar mass is the
// substance's, so a table out of step with the database shows here.
TEST_F(BuiltinDataTest, EachSlotIsNamedByItsSubstance) {
  const struct {
    int slot;
    const char* identifier;
    const char* label;
    const char* russian;
    long double molarMass;
  } rows[] = {
      {1, "ethanol", "comp.1 (ethanol)", "комп.1 (этанол)", 46.069L},
      {2, "water", "comp.2 (water)", "комп.2 (вода)", 18.015L},
      {3, "methanol", "comp.3 (methanol)", "комп.3 (метанол)", 32.042L},
      {4, "ethyl_acetate", "comp.4 (ethyl acetate)", "комп.4 (этилацетат)", 88.107L},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.identifier);
    ASSERT_NE(SubstanceOfSlot(r.slot), nullptr);
    EXPECT_EQ(SubstanceOfSlot(r.slot)->identifier, r.identifier);
    EXPECT_EQ(SlotOfSubstance(r.identifier), r.slot);
    EXPECT_EQ(db.DbMolarMass[r.slot], r.molarMass);
    EXPECT_EQ(NameWithSubstance(db.DbComponentNameEn[r.slot].view(), r.slot, 1), r.label);
    EXPECT_EQ(NameWithSubstance(db.DbComponentNameRu[r.slot].view(), r.slot, 2), r.russian);
  }
  EXPECT_EQ(SubstanceOfSlot(0), nullptr);
  EXPECT_EQ(SubstanceOfSlot(5), nullptr);
  EXPECT_EQ(SlotOfSubstance("Ethanol"), 0);
  EXPECT_EQ(NameWithSubstance("x", 0, 1), "x");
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
    EXPECT_EQ(db.DbRecord[k], expected) << k;
  }
}

// Grids: slots 1 and 2 from -20 to 200 degC, slots 3 and 4 from -20 to
// 140 degC, strictly ascending; the liquid enthalpy is zero at 0 degC; entries
// beyond the last index are zero.
TEST_F(BuiltinDataTest, GridTablesAreWellFormed) {
  const long double top[5] = {0, 200.0L, 200.0L, 140.0L, 140.0L};
  for (int k = 1; k <= 4; ++k) {
    const int last = db.DbGridLast[k];
    EXPECT_EQ(db.DbGridTemp[k][0], -20.0L) << k;
    EXPECT_EQ(db.DbGridTemp[k][last], top[k]) << k;
    EXPECT_EQ(db.DbGridTemp[k][1], 0.0L) << k;
    EXPECT_EQ(db.DbLiquidEnthalpy[k][1], 0.0L) << k;
    for (int i = 1; i <= last; ++i) {
      EXPECT_LT(db.DbGridTemp[k][i - 1], db.DbGridTemp[k][i]) << k << " " << i;
      // Physical shape: liquid expands, both enthalpies rise with temperature.
      EXPECT_LE(db.DbDensity[k][i], db.DbDensity[k][i - 1]) << k << " " << i;
      EXPECT_LT(db.DbLiquidEnthalpy[k][i - 1], db.DbLiquidEnthalpy[k][i]) << k << " " << i;
      EXPECT_LT(db.DbVapourEnthalpy[k][i - 1], db.DbVapourEnthalpy[k][i]) << k << " " << i;
    }
    for (int i = last + 1; i <= 12; ++i) {
      EXPECT_EQ(db.DbGridTemp[k][i], 0.0L) << k << " " << i;
      EXPECT_EQ(db.DbDensity[k][i], 0.0L) << k << " " << i;
      EXPECT_EQ(db.DbLiquidEnthalpy[k][i], 0.0L) << k << " " << i;
      EXPECT_EQ(db.DbVapourEnthalpy[k][i], 0.0L) << k << " " << i;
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
    EXPECT_EQ(db.DbGridTemp[p.slot][p.i], p.t) << p.slot << " " << p.i;
    EXPECT_EQ(db.DbDensity[p.slot][p.i], p.density) << p.slot << " " << p.i;
    EXPECT_EQ(db.DbLiquidEnthalpy[p.slot][p.i], p.liquid) << p.slot << " " << p.i;
    EXPECT_EQ(db.DbVapourEnthalpy[p.slot][p.i], p.vapour) << p.slot << " " << p.i;
  }
}

// Slot 1 is built in as kPa and divided by 0.1333 at start-up; slot 2 is in
// mm Hg as built in. The normal boiling points are 760 mm Hg.
TEST_F(BuiltinDataTest, VapourPressuresAreInMmHg) {
  EXPECT_EQ(db.DbVapPressTemp[1][16], 78.32L);
  EXPECT_EQ(db.DbVapPress[1][16], 101.31L / 0.1333L);
  EXPECT_NEAR(static_cast<double>(db.DbVapPress[1][16]), 760.0, 0.05);
  EXPECT_EQ(db.DbVapPress[1][0], 1.63L / 0.1333L);
  EXPECT_EQ(db.DbVapPress[1][30], 2958.8L / 0.1333L);
  EXPECT_EQ(db.DbVapPressTemp[1][30], 200.0L);
  EXPECT_EQ(db.DbVapPressTemp[2][84], 100.0L);
  EXPECT_EQ(db.DbVapPress[2][84], 760.0L);
  EXPECT_EQ(db.DbVapPress[2][0], 4.579L);
  EXPECT_EQ(db.DbVapPress[2][94], 11688.96L);
}

// Slot 2's grid: 0, 5, 10, 15, every degree 20 .. 100, every 10 degrees 110 .. 200.
TEST_F(BuiltinDataTest, WaterVapourPressureGrid) {
  int i = 0;
  for (int t : {0, 5, 10, 15}) EXPECT_EQ(db.DbVapPressTemp[2][i++], static_cast<long double>(t));
  for (int t = 20; t <= 100; ++t) EXPECT_EQ(db.DbVapPressTemp[2][i++], static_cast<long double>(t)) << t;
  for (int t = 110; t <= 200; t += 10) EXPECT_EQ(db.DbVapPressTemp[2][i++], static_cast<long double>(t)) << t;
  EXPECT_EQ(i, 95);
  // Rows of the table, one per decade.
  const struct {
    int index;
    long double p;
  } points[] = {{1, 6.54L},   {3, 12.79L},  {4, 17.54L},  {13, 30.04L}, {23, 52.44L},  {34, 92.51L},
                {44, 149.4L}, {54, 233.7L}, {73, 506.1L}, {83, 733.2L}, {85, 1075.37L}, {93, 9442.7L}};
  for (const auto& p : points) EXPECT_EQ(db.DbVapPress[2][p.index], p.p) << p.index;
}

// The water table and the water Antoine constants describe the same curve
// from independent fits: the table stays within 3.5 % of the Antoine value
// and its deviation changes smoothly from point to point, so a mistyped
// point shows as a jump.
TEST_F(BuiltinDataTest, WaterVapourPressureFollowsAntoine) {
  long double previous = 0.0L;
  for (int i = 0; i <= 94; ++i) {
    const long double t = db.DbVapPressTemp[2][i];
    const long double antoine =
        expl(db.DbAntoineA[2] - db.DbAntoineB[2] / (t + 273.15L + db.DbAntoineC[2]));
    const long double deviation = db.DbVapPress[2][i] / antoine - 1.0L;
    EXPECT_LT(fabsl(deviation), 0.035L) << t;
    if (i > 0) {
      EXPECT_LT(fabsl(deviation - previous), 0.007L) << t;
    }
    previous = deviation;
  }
}

TEST_F(BuiltinDataTest, VapourPressureTablesAreAscending) {
  for (int k = 1; k <= 2; ++k) {
    for (int i = 1; i <= db.DbVapPressLast[k]; ++i) {
      EXPECT_LT(db.DbVapPressTemp[k][i - 1], db.DbVapPressTemp[k][i]) << k << " " << i;
      EXPECT_LT(db.DbVapPress[k][i - 1], db.DbVapPress[k][i]) << k << " " << i;
    }
  }
  // Slots 3 and 4 have no table: every entry is zero.
  for (int k = 3; k <= 4; ++k) {
    for (int i = 0; i <= 94; ++i) {
      EXPECT_EQ(db.DbVapPressTemp[k][i], 0.0L) << k << " " << i;
      EXPECT_EQ(db.DbVapPress[k][i], 0.0L) << k << " " << i;
    }
  }
  for (int i = 31; i <= 94; ++i) EXPECT_EQ(db.DbVapPress[1][i], 0.0L) << i;
}

TEST_F(BuiltinDataTest, SteamTables) {
  const long double pressure[15] = {0, 1.0L, 1.2L, 1.4L, 1.6L, 1.8L, 2.0L, 3.0L, 4.0L, 5.0L, 6.0L, 7.0L, 8.0L, 9.0L, 10.0L};
  const long double steam[15] = {0,     2677.0L, 2686.0L, 2693.0L, 2703.0L, 2709.0L, 2710.0L, 2730.0L,
                                 2744.0L, 2754.0L, 2768.0L, 2769.0L, 2776.0L, 2780.0L, 2784.0L};
  const long double condensate[15] = {0,      415.2L, 437.0L, 456.3L, 473.1L, 483.6L, 502.4L, 558.9L,
                                      601.1L, 637.7L, 667.9L, 694.3L, 718.4L, 740.0L, 759.6L};
  for (int i = 0; i <= 14; ++i) {
    EXPECT_EQ(db.SteamTablePressure[i], pressure[i]) << i;
    EXPECT_EQ(db.SteamTableEnthalpy[i], steam[i]) << i;
    EXPECT_EQ(db.CondensateTableEnthalpy[i], condensate[i]) << i;
  }
}

// Every value of the built-in tables, transcribed once more here from the
// program's data sheet, so that a mistyped digit in builtin_data.cpp shows.
// (The two water vapour enthalpies at 40 and 200 degC are the saturated
// steam values of IAPWS-IF97, 2573.5 and 2792.0 kJ/kg.)
TEST_F(BuiltinDataTest, EveryTableValue) {
  struct GridRow {
    long double t, density, liquid, vapour;
  };
  // Per slot: t degC, density kg/m3, liquid and vapour enthalpy kJ/kg.
  const std::vector<GridRow> grids[5] = {
      {},
      {
       {-20.0L, 823.0L, -42.8L, 887.5L},
       {0.0L, 806.25L, 0.0L, 920.3L},
       {10.0L, 797.88L, 24.28L, 939.53L},
       {20.0L, 789.45L, 51.08L, 961.28L},
       {30.0L, 780.96L, 79.14L, 984.34L},
       {40.0L, 772.2L, 110.52L, 1010.72L},
       {50.0L, 763.3L, 144.45L, 1034.6L},
       {60.0L, 754.0L, 178.38L, 1058.48L},
       {80.0L, 734.8L, 254.56L, 1104.46L},
       {100.0L, 715.7L, 339.1L, 1149.2L},
       {120.0L, 693.0L, 432.12L, 1192.02L},
       {150.0L, 648.9L, 584.1L, 1264.65L},
       {200.0L, 556.8L, 913.42L, 1393.62L},
      },
      {
       {-20.0L, 1000.0L, -79.61L, 2459.69L},
       {0.0L, 1000.0L, 0.0L, 2493.1L},
       {20.0L, 998.0L, 83.8L, 2532.0L},
       {40.0L, 992.0L, 167.6L, 2573.5L},
       {50.0L, 988.0L, 209.5L, 2589.5L},
       {60.0L, 983.0L, 251.4L, 2608.3L},
       {80.0L, 972.0L, 335.2L, 2644.0L},
       {100.0L, 958.0L, 419.0L, 2679.0L},
       {120.0L, 943.0L, 504.1L, 2711.0L},
       {140.0L, 926.0L, 589.5L, 2740.0L},
       {160.0L, 907.0L, 654.1L, 2765.0L},
       {180.0L, 887.0L, 763.8L, 2785.0L},
       {200.0L, 867.0L, 852.7L, 2792.0L},
      },
      {
       {-20.0L, 828.0L, -45.25L, 1178.15L},
       {0.0L, 810.0L, 0.0L, 1198.3L},
       {20.0L, 792.0L, 49.44L, 1222.64L},
       {40.0L, 774.0L, 103.91L, 1245.71L},
       {60.0L, 756.0L, 162.15L, 1272.55L},
       {80.0L, 736.0L, 226.26L, 1288.41L},
       {100.0L, 714.0L, 291.2L, 1305.1L},
       {120.0L, 690.0L, 364.53L, 1317.78L},
       {140.0L, 664.0L, 439.95L, 1332.55L},
      },
      {
       {-20.0L, 947.0L, -37.29L, 406.01L},
       {0.0L, 924.0L, 0.0L, 427.4L},
       {20.0L, 901.0L, 39.8L, 451.3L},
       {40.0L, 876.0L, 82.12L, 480.82L},
       {60.0L, 851.0L, 125.7L, 511.6L},
       {80.0L, 825.0L, 174.3L, 545.1L},
       {100.0L, 797.0L, 223.33L, 579.03L},
       {120.0L, 768.0L, 274.03L, 610.48L},
       {140.0L, 739.0L, 328.5L, 645.7L},
      },
  };
  for (int k = 1; k <= 4; ++k) {
    ASSERT_EQ(db.DbGridLast[k] + 1u, grids[k].size()) << k;
    for (std::size_t i = 0; i < grids[k].size(); ++i) {
      const int j = static_cast<int>(i);
      SCOPED_TRACE(::testing::Message() << "slot " << k << " point " << i);
      EXPECT_EQ(db.DbGridTemp[k][j], grids[k][i].t);
      EXPECT_EQ(db.DbDensity[k][j], grids[k][i].density);
      EXPECT_EQ(db.DbLiquidEnthalpy[k][j], grids[k][i].liquid);
      EXPECT_EQ(db.DbVapourEnthalpy[k][j], grids[k][i].vapour);
    }
  }

  // Slot 1: t degC and p kPa, stored as p / 0.1333 mm Hg.
  const long double ethanol[31][2] = {
      {0.0L, 1.63L}, {5.0L, 2.31L}, {10.0L, 3.15L}, {15.0L, 4.29L}, {20.0L, 5.85L},
      {25.0L, 7.86L}, {30.0L, 10.5L}, {35.0L, 13.82L}, {40.0L, 18.03L}, {45.0L, 23.19L},
      {50.0L, 29.62L}, {55.0L, 37.4L}, {60.0L, 47.02L}, {65.0L, 59.82L}, {70.0L, 72.31L},
      {75.0L, 88.79L}, {78.32L, 101.31L}, {80.0L, 108.32L}, {85.0L, 131.47L}, {90.0L, 158.3L},
      {100.0L, 225.8L}, {110.0L, 314.8L}, {120.0L, 429.9L}, {130.0L, 576.1L}, {140.0L, 758.6L},
      {150.0L, 982.9L}, {160.0L, 1255.5L}, {170.0L, 1581.8L}, {180.0L, 1969.9L}, {190.0L, 2425.8L},
      {200.0L, 2958.8L},
  };
  for (int i = 0; i <= 30; ++i) {
    EXPECT_EQ(db.DbVapPressTemp[1][i], ethanol[i][0]) << i;
    EXPECT_EQ(db.DbVapPress[1][i], ethanol[i][1] / 0.1333L) << i;
  }

  // Slot 2: mm Hg at 0, 5, 10, 15 degC, every degree 20 .. 100 degC, every
  // 10 degrees 110 .. 200 degC, in the order of the table.
  const long double water[95] = {
      4.579L, 6.54L, 9.21L, 12.79L,
      17.54L, 18.65L, 19.83L, 21.07L, 22.38L, 23.76L, 25.21L, 26.74L, 28.35L, 30.04L,
      31.82L, 33.7L, 35.66L, 37.73L, 39.9L, 42.18L, 44.56L, 47.07L, 49.65L, 52.44L,
      55.32L, 58.34L, 61.5L, 64.8L, 68.26L, 71.88L, 75.65L, 79.6L, 83.71L, 88.02L,
      92.51L, 97.2L, 102.1L, 107.2L, 112.5L, 118.0L, 123.8L, 129.8L, 136.1L, 142.6L,
      149.4L, 156.4L, 163.8L, 171.4L, 179.3L, 187.5L, 196.1L, 205.0L, 214.2L, 223.7L,
      233.7L, 243.9L, 254.6L, 265.7L, 277.2L, 289.1L, 301.4L, 314.1L, 327.3L, 341.0L,
      355.1L, 369.7L, 384.9L, 400.6L, 416.8L, 433.6L, 450.9L, 468.7L, 487.1L, 506.1L,
      525.8L, 546.1L, 567.0L, 588.6L, 610.9L, 633.9L, 657.6L, 682.1L, 707.3L, 733.2L,
      760.0L,
      1075.37L, 1491.28L, 2030.28L, 2717.63L, 3581.23L,
      4651.62L, 5961.66L, 7546.92L, 9442.7L, 11688.96L,
  };
  for (int i = 0; i <= 94; ++i) EXPECT_EQ(db.DbVapPress[2][i], water[i]) << i;
}

// A second database is the same: slot 1 is divided once in each.
TEST_F(BuiltinDataTest, EveryDatabaseIsTheSame) {
  const PropertyDatabase again = BuiltinDatabase();
  EXPECT_EQ(again.DbVapPress, db.DbVapPress);
  EXPECT_EQ(again.DbVapourEnthalpy, db.DbVapourEnthalpy);
  EXPECT_EQ(again.DbRecord, db.DbRecord);
}

// The Antoine constants reproduce the normal boiling points of the four
// substances (CRC Handbook of Chemistry and Physics): ethanol 78.29 degC,
// water 100.0 degC, methanol 64.7 degC, ethyl acetate 77.1 degC, i.e. close
// to 760 mm Hg there.
TEST_F(BuiltinDataTest, AntoineConstantsGiveTheNormalBoilingPoints) {
  const long double boiling[5] = {0, 78.29L, 100.0L, 64.7L, 77.1L};
  for (int k = 1; k <= 4; ++k) {
    const long double p = expl(db.DbAntoineA[k] - db.DbAntoineB[k] /
                                                            (boiling[k] + 273.15L + db.DbAntoineC[k]));
    EXPECT_NEAR(static_cast<double>(p), 760.0, 760.0 * 0.015) << k;
  }
}

}  // namespace
}  // namespace rectify
