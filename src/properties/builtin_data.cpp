#include "properties/builtin_data.h"

#include <cstdint>
#include <string_view>

#include "properties/property_database.h"

namespace rectify {

namespace {

// One structural group of a component: main group, multiplicity, subgroup
// letter (' ' when the main group has a single subgroup), Q, R.
struct GroupData {
  std::uint8_t main_group;
  std::uint8_t multiplicity;
  char letter;
  long double q;
  long double r;
};

// One point of the temperature grid: t degC, liquid density kg/m3, liquid
// and vapour enthalpy kJ/kg (liquid enthalpy zero at 0 degC).
struct GridPoint {
  long double t;
  long double density;
  long double liquid;
  long double vapour;
};

struct VapPressPoint {
  long double t;
  long double p;
};

struct SlotData {
  std::string_view name_en;
  std::string_view name_ru;
  long double molar_mass;  // kg/kmol
  // Antoine constants of ln p = A - B / (T + C), p in mm Hg, T in K.
  long double antoine_a;
  long double antoine_b;
  long double antoine_c;
  int group_count;
  GroupData groups[3];
  int grid_points;
  GridPoint grid[kGridCapacity];
};

// Slot 1: ethanol. Slot 2: water (the program's water: the heating steam is
// recognised by its names and converted with its molar mass). Slot 3:
// methanol. Slot 4: ethyl acetate. The user sees only the database names.
constexpr SlotData kSlotData[kSlots] = {
    {"comp.1", "комп.1", 46.069L, 18.9119L, 3803.98L, -41.68L,
     2, {{1, 1, 'A', 0.848L, 0.9011L}, {5, 1, 'A', 1.124L, 1.2044L}, {0, 0, '\0', 0.0L, 0.0L}},
     13,
     {{-20.0L, 823.0L, -42.8L, 887.5L},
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
      {200.0L, 556.8L, 913.42L, 1393.62L}}},
    // Water. The vapour enthalpies at 40 degC and 200 degC are the saturated
    // vapour enthalpies of the steam tables (IAPWS-IF97): 2573.5 kJ/kg at
    // 40 degC and 2792.0 kJ/kg at 200 degC.
    {"comp.2", "комп.2", 18.015L, 18.3036L, 3816.44L, -46.13L,
     1, {{6, 1, ' ', 1.4L, 0.92L}, {0, 0, '\0', 0.0L, 0.0L}, {0, 0, '\0', 0.0L, 0.0L}},
     13,
     {{-20.0L, 1000.0L, -79.61L, 2459.69L},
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
      {200.0L, 867.0L, 852.7L, 2792.0L}}},
    {"comp.3", "комп.3", 32.042L, 18.5875L, 3626.55L, -34.29L,
     1, {{5, 1, 'B', 1.432L, 1.4311L}, {0, 0, '\0', 0.0L, 0.0L}, {0, 0, '\0', 0.0L, 0.0L}},
     9,
     {{-20.0L, 828.0L, -45.25L, 1178.15L},
      {0.0L, 810.0L, 0.0L, 1198.3L},
      {20.0L, 792.0L, 49.44L, 1222.64L},
      {40.0L, 774.0L, 103.91L, 1245.71L},
      {60.0L, 756.0L, 162.15L, 1272.55L},
      {80.0L, 736.0L, 226.26L, 1288.41L},
      {100.0L, 714.0L, 291.2L, 1305.1L},
      {120.0L, 690.0L, 364.53L, 1317.78L},
      {140.0L, 664.0L, 439.95L, 1332.55L}}},
    {"comp.4", "комп.4", 88.107L, 16.1516L, 2790.5L, -57.15L,
     3, {{1, 2, 'A', 0.848L, 0.9011L}, {1, 1, 'B', 0.54L, 0.6744L}, {10, 1, ' ', 0.88L, 1.002L}},
     9,
     {{-20.0L, 947.0L, -37.29L, 406.01L},
      {0.0L, 924.0L, 0.0L, 427.4L},
      {20.0L, 901.0L, 39.8L, 451.3L},
      {40.0L, 876.0L, 82.12L, 480.82L},
      {60.0L, 851.0L, 125.7L, 511.6L},
      {80.0L, 825.0L, 174.3L, 545.1L},
      {100.0L, 797.0L, 223.33L, 579.03L},
      {120.0L, 768.0L, 274.03L, 610.48L},
      {140.0L, 739.0L, 328.5L, 645.7L}}},
};

// Slot 1 (ethanol), 0 .. 200 degC, p in kPa; 78.32 degC, 101.31 kPa is the
// normal boiling point. Converted to mm Hg at start-up.
const VapPressPoint kSlot1VapPressKpa[] = {
    {0.0L, 1.63L},     {5.0L, 2.31L},     {10.0L, 3.15L},    {15.0L, 4.29L},     {20.0L, 5.85L},
    {25.0L, 7.86L},    {30.0L, 10.5L},    {35.0L, 13.82L},   {40.0L, 18.03L},    {45.0L, 23.19L},
    {50.0L, 29.62L},   {55.0L, 37.4L},    {60.0L, 47.02L},   {65.0L, 59.82L},    {70.0L, 72.31L},
    {75.0L, 88.79L},   {78.32L, 101.31L}, {80.0L, 108.32L},  {85.0L, 131.47L},   {90.0L, 158.3L},
    {100.0L, 225.8L},  {110.0L, 314.8L},  {120.0L, 429.9L},  {130.0L, 576.1L},   {140.0L, 758.6L},
    {150.0L, 982.9L},  {160.0L, 1255.5L}, {170.0L, 1581.8L}, {180.0L, 1969.9L},  {190.0L, 2425.8L},
    {200.0L, 2958.8L},
};

// Slot 2 (water), 0 .. 200 degC, p in mm Hg.
const VapPressPoint kSlot2VapPressMmHg[] = {
    {0.0L, 4.579L},     {5.0L, 6.54L},      {10.0L, 9.21L},     {15.0L, 12.79L},
    {20.0L, 17.54L},    {21.0L, 18.65L},    {22.0L, 19.83L},    {23.0L, 21.07L},    {24.0L, 22.38L},
    {25.0L, 23.76L},    {26.0L, 25.21L},    {27.0L, 26.74L},    {28.0L, 28.35L},    {29.0L, 30.04L},
    {30.0L, 31.82L},    {31.0L, 33.7L},     {32.0L, 35.66L},    {33.0L, 37.73L},    {34.0L, 39.9L},
    {35.0L, 42.18L},    {36.0L, 44.56L},    {37.0L, 47.07L},    {38.0L, 49.65L},    {39.0L, 52.44L},
    {40.0L, 55.32L},    {41.0L, 58.34L},    {42.0L, 61.5L},     {43.0L, 64.8L},     {44.0L, 68.26L},
    {45.0L, 71.88L},    {46.0L, 75.65L},    {47.0L, 79.6L},     {48.0L, 83.71L},    {49.0L, 88.02L},
    {50.0L, 92.51L},    {51.0L, 97.2L},     {52.0L, 102.1L},    {53.0L, 107.2L},    {54.0L, 112.5L},
    {55.0L, 118.0L},    {56.0L, 123.8L},    {57.0L, 129.8L},    {58.0L, 136.1L},    {59.0L, 142.6L},
    {60.0L, 149.4L},    {61.0L, 156.4L},    {62.0L, 163.8L},    {63.0L, 171.4L},    {64.0L, 179.3L},
    {65.0L, 187.5L},    {66.0L, 196.1L},    {67.0L, 205.0L},    {68.0L, 214.2L},    {69.0L, 223.7L},
    {70.0L, 233.7L},    {71.0L, 243.9L},    {72.0L, 254.6L},    {73.0L, 265.7L},    {74.0L, 277.2L},
    {75.0L, 289.1L},    {76.0L, 301.4L},    {77.0L, 314.1L},    {78.0L, 327.3L},    {79.0L, 341.0L},
    {80.0L, 355.1L},    {81.0L, 369.7L},    {82.0L, 384.9L},    {83.0L, 400.6L},    {84.0L, 416.8L},
    {85.0L, 433.6L},    {86.0L, 450.9L},    {87.0L, 468.7L},    {88.0L, 487.1L},    {89.0L, 506.1L},
    {90.0L, 525.8L},    {91.0L, 546.1L},    {92.0L, 567.0L},    {93.0L, 588.6L},    {94.0L, 610.9L},
    {95.0L, 633.9L},    {96.0L, 657.6L},    {97.0L, 682.1L},    {98.0L, 707.3L},    {99.0L, 733.2L},
    {100.0L, 760.0L},
    {110.0L, 1075.37L}, {120.0L, 1491.28L}, {130.0L, 2030.28L}, {140.0L, 2717.63L}, {150.0L, 3581.23L},
    {160.0L, 4651.62L}, {170.0L, 5961.66L}, {180.0L, 7546.92L}, {190.0L, 9442.7L},  {200.0L, 11688.96L},
};

// Saturated heating steam: pressure kgf/cm2, steam enthalpy and condensate
// enthalpy kJ/kg; indices 1 .. 14.
struct SteamPoint {
  long double pressure;
  long double steam;
  long double condensate;
};

const SteamPoint kSteam[kSteamPoints] = {
    {1.0L, 2677.0L, 415.2L}, {1.2L, 2686.0L, 437.0L}, {1.4L, 2693.0L, 456.3L}, {1.6L, 2703.0L, 473.1L},
    {1.8L, 2709.0L, 483.6L}, {2.0L, 2710.0L, 502.4L}, {3.0L, 2730.0L, 558.9L}, {4.0L, 2744.0L, 601.1L},
    {5.0L, 2754.0L, 637.7L}, {6.0L, 2768.0L, 667.9L}, {7.0L, 2769.0L, 694.3L}, {8.0L, 2776.0L, 718.4L},
    {9.0L, 2780.0L, 740.0L}, {10.0L, 2784.0L, 759.6L},
};

// kPa -> mm Hg: 1 mm Hg = 0.1333 kPa.
constexpr long double kKpaPerMmHg = 0.1333L;

template <std::size_t N>
void FillVapourPressure(PropertyDatabase& db, int k, const VapPressPoint (&points)[N]) {
  static_assert(N <= kVapPressCapacity);
  for (std::size_t i = 0; i < N; ++i) {
    db.DbVapPressTemp[k][static_cast<int>(i)] = points[i].t;
    db.DbVapPress[k][static_cast<int>(i)] = points[i].p;
  }
  db.DbVapPressLast[k] = static_cast<std::uint16_t>(N - 1);
}

}  // namespace

PropertyDatabase BuiltinDatabase() {
  PropertyDatabase db;
  for (int k = 1; k <= kSlots; ++k) {
    const SlotData& slot = kSlotData[k - 1];
    db.DbComponentNameEn[k] = slot.name_en;
    db.DbComponentNameRu[k] = slot.name_ru;
    db.DbMolarMass[k] = slot.molar_mass;
    db.DbAntoineA[k] = slot.antoine_a;
    db.DbAntoineB[k] = slot.antoine_b;
    db.DbAntoineC[k] = slot.antoine_c;

    ComponentRecord record;
    record.GroupCount = static_cast<std::uint8_t>(slot.group_count);
    for (int j = 1; j <= slot.group_count; ++j) {
      const GroupData& group = slot.groups[j - 1];
      record.MainGroup[j] = group.main_group;
      record.GroupMultiplicity[j] = group.multiplicity;
      record.SubgroupLetter[j] = group.letter;
      record.GroupQ[j] = group.q;
      record.GroupR[j] = group.r;
    }
    db.DbRecord[k] = record;

    for (int i = 0; i < slot.grid_points; ++i) {
      db.DbGridTemp[k][i] = slot.grid[i].t;
      db.DbDensity[k][i] = slot.grid[i].density;
      db.DbLiquidEnthalpy[k][i] = slot.grid[i].liquid;
      db.DbVapourEnthalpy[k][i] = slot.grid[i].vapour;
    }
    db.DbGridLast[k] = static_cast<std::uint16_t>(slot.grid_points - 1);
  }

  // Slots 3 and 4 have no vapour-pressure table (last index 0, the point
  // (0, 0)); their vapour pressure comes from the Antoine constants.
  FillVapourPressure(db, 1, kSlot1VapPressKpa);
  FillVapourPressure(db, 2, kSlot2VapPressMmHg);

  for (int i = 1; i <= kSteamPoints; ++i) {
    db.SteamTablePressure[i] = kSteam[i - 1].pressure;
    db.SteamTableEnthalpy[i] = kSteam[i - 1].steam;
    db.CondensateTableEnthalpy[i] = kSteam[i - 1].condensate;
  }

  for (int i = 0; i <= db.DbVapPressLast[1]; ++i) db.DbVapPress[1][i] /= kKpaPerMmHg;
  return db;
}

}  // namespace rectify
