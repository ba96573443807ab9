// Table interpolation, group sums, molar volumes and vapour pressures.

#include "platform/interface_language.h"
#include "platform/text.h"
#include "properties/interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/program_error.h"
#include "platform/stop.h"
#include "properties/builtin_data.h"
#include "properties/component_properties.h"
#include "properties/property_database.h"
#include "properties/property_errors.h"
#include "support/test_support.h"

namespace rectify {
namespace {

using testing::ConsoleCapture;
using testing::ErrorCapture;
using testing::StatusOf;

constexpr long double kCelsiusZero = 273.15L;

long double ThetaOf(long double celsius) { return (celsius + kCelsiusZero) / kCelsiusZero; }

class InterpolationTest : public ::testing::Test {
 protected:
  // The table of a lookup into the fixture's buffers.
  void LookUp(std::string_view component, std::string_view property) {
    long double a = 0, b = 0, c = 0, m = 0;
    LookupProperty(db, component, property, x, y, first, last, record, a, b, c, m);
  }
  long double At(long double argument) { return Interpolate(first, last, x, y, argument); }

  // Case component i is the database slot of `name`, named so, as the
  // parameter-file reader makes the components; components below it not set
  // yet take the same slot.
  void SetComponent(int i, std::string_view name) {
    slots[i] = static_cast<std::uint8_t>(SlotOf(db, name));
    for (int j = 1; j < i; ++j) {
      if (slots[j] == 0) slots[j] = slots[i];
    }
    if (i > count) count = i;
    ComponentArray<ComponentName> names = components.ComponentNames;
    names[i] = {name, name};
    components = PropertiesOfSlots(db, count, slots);
    components.ComponentNames = names;
  }

  const PropertyDatabase db = BuiltinDatabase();
  LookupTable x, y;
  std::uint16_t first = 0, last = 0;
  ComponentRecord record;
  int count = 0;
  ComponentArray<std::uint8_t> slots;
  ComponentProperties components;
};

TEST_F(InterpolationTest, EndsAndInnerPointsGiveTheirOrdinates) {
  LookUp("comp.1", "density");
  EXPECT_EQ(At(-20.0L), 823.0L);
  EXPECT_EQ(At(200.0L), 556.8L);
  EXPECT_EQ(At(0.0L), 806.25L);
  EXPECT_EQ(At(100.0L), 715.7L);
  LookUp("steam", "enthalp_s");
  EXPECT_EQ(At(1.0L), 2677.0L);
  EXPECT_EQ(At(10.0L), 2784.0L);
  EXPECT_EQ(At(2.0L), 2710.0L);
}

// Only First .. Last are used: entry 0 of the steam table is never read, even
// when it holds something that would spoil the search.
TEST_F(InterpolationTest, EntriesBeforeFirstAreNotUsed) {
  LookUp("steam", "enthalp_c");
  // An entry 0 at the same abscissa as entry 1 would give 0 / 0 if used.
  x[0] = 1.0L;
  y[0] = 1.0e9L;
  EXPECT_EQ(At(1.0L), 415.2L);
  EXPECT_NEAR(static_cast<double>(At(1.1L)), (415.2 + 437.0) / 2, 1e-9);
}

// 25 degC lies halfway between the slot 1 grid points at 20 and 30 degC.
TEST_F(InterpolationTest, DensityOfSlot1At25IsTheMean) {
  LookUp("comp.1", "density");
  EXPECT_NEAR(static_cast<double>(At(25.0L)), (789.45 + 780.96) / 2, 1e-12);
  EXPECT_EQ(At(25.0L), 0.5L * 789.45L + 0.5L * 780.96L);
}

// 3.5 kgf/cm2 lies halfway between the steam points at 3 and 4 kgf/cm2.
TEST_F(InterpolationTest, SteamAt3_5IsHalfway) {
  LookUp("steam", "enthalp_s");
  EXPECT_EQ(At(3.5L), 0.5L * 2730.0L + 0.5L * 2744.0L);
  LookUp("steam", "enthalp_c");
  EXPECT_NEAR(static_cast<double>(At(3.5L)), (558.9 + 601.1) / 2, 1e-12);
}

TEST_F(InterpolationTest, LinearBetweenPoints) {
  LookUp("comp.4", "enthalp_v");
  // A quarter of the way from 100 to 120 degC.
  EXPECT_NEAR(static_cast<double>(At(105.0L)), 579.03 + 0.25 * (610.48 - 579.03), 1e-11);
  LookUp("comp.2", "vap_press");
  // Between 100 and 110 degC the water table has only its 10-degree points.
  EXPECT_NEAR(static_cast<double>(At(105.0L)), (760.0 + 1075.37) / 2, 1e-11);
}

// ---- The search of the bracket ----

bool SameBits(long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; }

// The interpolation with the bracket of a linear search from the start of
// the table: the first k with x[k] >= argument.
struct Linear {
  int k;
  long double value;
};

Linear LinearInterpolation(int first, const long double* x, const long double* y, long double argument) {
  int k = first;
  while (x[k] < argument) ++k;
  if (k == first) return {k, y[first]};
  const long double s = (argument - x[k - 1]) / (x[k] - x[k - 1]);
  return {k, (1.0L - s) * y[k - 1] + s * y[k]};
}

struct Table {
  std::string name;
  int first, last;
  const long double* x;
  const long double* y;
};

// Every grid point, its two neighbouring long doubles and the midpoints,
// within the table.
std::vector<long double> ArgumentsOf(const Table& t) {
  std::vector<long double> arguments;
  for (int i = t.first; i <= t.last; ++i) {
    for (long double a : {t.x[i], nextafterl(t.x[i], -HUGE_VALL), nextafterl(t.x[i], HUGE_VALL)}) {
      if (a >= t.x[t.first] && a <= t.x[t.last]) arguments.push_back(a);
    }
    if (i < t.last) arguments.push_back((t.x[i] + t.x[i + 1]) / 2);
  }
  return arguments;
}

// Bisection and the search from an earlier bracket find the bracket of the
// linear search, ties and table ends included, and the same number to the
// last bit, whatever bracket the search starts from.
TEST_F(InterpolationTest, BisectionFindsTheBracketOfTheLinearSearch) {
  std::vector<Table> tables;
  for (int k = 1; k <= kSlots; ++k) {
    const int gridLast = db.DbGridLast[k];
    tables.push_back({"density " + std::to_string(k), 0, gridLast, db.DbGridTemp[k].begin(), db.DbDensity[k].begin()});
    tables.push_back({"enthalp_v " + std::to_string(k), 0, gridLast, db.DbGridTemp[k].begin(),
                      db.DbVapourEnthalpy[k].begin()});
  }
  for (int k = 1; k <= 2; ++k) {
    tables.push_back({"vap_press " + std::to_string(k), 0, db.DbVapPressLast[k], db.DbVapPressTemp[k].begin(),
                      db.DbVapPress[k].begin()});
  }
  tables.push_back({"steam", 1, kSteamPoints, db.SteamTablePressure.begin(), db.SteamTableEnthalpy.begin()});
  // Repeated abscissae at the start, inside and at the end; a table that
  // starts after entry 0, and one of a single point.
  const long double tiedX[] = {5, 5, 6, 7, 7, 7, 9, 9};
  const long double tiedY[] = {1, 2, 3, 4, 5, 6, 7, 8};
  const long double laterX[] = {100, 1, 2, 2, 3};
  const long double laterY[] = {-1, 10, 20, 30, 40};
  tables.push_back({"ties", 0, 7, tiedX, tiedY});
  tables.push_back({"from 1", 1, 4, laterX, laterY});
  tables.push_back({"one point", 2, 2, laterX, laterY});

  for (const Table& t : tables) {
    const std::vector<long double> arguments = ArgumentsOf(t);
    ASSERT_FALSE(arguments.empty()) << t.name;
    for (const long double a : arguments) {
      const Linear expected = LinearInterpolation(t.first, t.x, t.y, a);
      const long double plain =
          Interpolate(static_cast<std::uint16_t>(t.first), static_cast<std::uint16_t>(t.last), t.x, t.y, a);
      EXPECT_TRUE(SameBits(plain, expected.value)) << t.name << " at " << static_cast<double>(a);
      for (int start = 0; start <= t.last + 2; ++start) {
        std::uint16_t bracket = static_cast<std::uint16_t>(start);
        const long double v = InterpolateFrom(static_cast<std::uint16_t>(t.first), static_cast<std::uint16_t>(t.last),
                                              t.x, t.y, a, bracket);
        EXPECT_TRUE(SameBits(v, expected.value)) << t.name << " at " << static_cast<double>(a) << " from " << start;
        EXPECT_EQ(bracket, expected.k) << t.name << " at " << static_cast<double>(a) << " from " << start;
      }
    }
  }
}

// The case components' tables are read in place: the same numbers as the
// lookup by name and the interpolation of its copy, bit for bit, under
// either name of the slot.
TEST_F(InterpolationTest, ComponentTablesReadInPlaceGiveTheNumbersOfTheLookup) {
  const struct {
    ComponentTable table;
    std::string_view property;
  } tables[] = {{ComponentTable::Density, "density"},
                {ComponentTable::VapourPressure, "vap_press"},
                {ComponentTable::LiquidEnthalpy, "enthalp_l"},
                {ComponentTable::VapourEnthalpy, "enthalp_v"}};
  for (int slot = 1; slot <= kSlots; ++slot) {
    for (const std::string_view name : {db.DbComponentNameEn[slot].view(), db.DbComponentNameRu[slot].view()}) {
      SetComponent(1, name);
      ComponentTableReader reader(components);
      for (const auto& t : tables) {
        if (t.table == ComponentTable::VapourPressure && slot > 2) continue;  // no table: Antoine
        LookUp(name, t.property);
        const Table whole{std::string(name) + " " + std::string(t.property), first, last, x.begin(), y.begin()};
        for (const long double a : ArgumentsOf(whole)) {
          const long double expected = Interpolate(first, last, x, y, a);
          EXPECT_TRUE(SameBits(reader.Interpolate(1, t.table, a), expected)) << whole.name << " " << static_cast<double>(a);
        }
      }
    }
  }
}

// The components of database slots, as the parameter file's selection
// makes them: named in both languages, with the slot's constants and
// whether their vapour pressure comes from a table.
TEST_F(InterpolationTest, ComponentsOfSlotsCarryTheirNamesConstantsAndVapourPressureSources) {
  ComponentArray<std::uint8_t> all;
  for (int i = 1; i <= 4; ++i) all[i] = static_cast<std::uint8_t>(5 - i);
  const ComponentProperties c = PropertiesOfSlots(db, 4, all);
  EXPECT_EQ(c.ComponentCount, 4);
  for (int i = 1; i <= 4; ++i) {
    const int k = all[i];
    EXPECT_EQ(c.ComponentNames[i].In(1), db.DbComponentNameEn[k].view()) << i;
    EXPECT_EQ(c.ComponentNames[i].In(2), db.DbComponentNameRu[k].view()) << i;
    EXPECT_EQ(c.ComponentNames[i].In(0), db.DbComponentNameRu[k].view()) << i;
    EXPECT_EQ(c.Slot[i], k) << i;
    EXPECT_EQ(c.VapourPressureTabulated[i], k <= 2) << i;
    EXPECT_EQ(c.MolarMass[i], db.DbMolarMass[k]) << i;
    EXPECT_EQ(c.AntoineA[i], db.DbAntoineA[k]) << i;
    EXPECT_EQ(c.AntoineB[i], db.DbAntoineB[k]) << i;
    EXPECT_EQ(c.AntoineC[i], db.DbAntoineC[k]) << i;
    EXPECT_EQ(IsWater(c, i), k == kWaterSlot) << i;
  }
}

// The molar basis multiplies every enthalpy table of a component by its
// molar mass, as the database's conversion does, and nothing else.
TEST_F(InterpolationTest, ComponentsInTheMolarBasisMatchTheMolarDatabase) {
  ComponentArray<std::uint8_t> all;
  for (int i = 1; i <= 4; ++i) all[i] = static_cast<std::uint8_t>(i);
  const ComponentProperties mass = PropertiesOfSlots(db, 4, all);
  const ComponentProperties molar = InMolarBasis(mass);
  const PropertyDatabase molarDb = InMolarBasis(db);
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(molar.LiquidEnthalpy[i], molarDb.DbLiquidEnthalpy[i]) << i;
    EXPECT_EQ(molar.VapourEnthalpy[i], molarDb.DbVapourEnthalpy[i]) << i;
    EXPECT_EQ(molar.Density[i], mass.Density[i]) << i;
    EXPECT_EQ(molar.VapPress[i], mass.VapPress[i]) << i;
  }
}

// Outside the table the interpolation fails with the range message: no line
// break, in the language asked for (1 English, every other Russian); the
// error carries the argument and the table's ends.
TEST_F(InterpolationTest, OutsideTheTableFails) {
  struct Case {
    std::string_view component, property;
    long double x;
  };
  const Case cases[] = {
      {"comp.1", "density", -20.01L},    {"comp.1", "density", 200.01L},  {"comp.3", "enthalp_l", -20.01L},
      {"comp.3", "enthalp_v", 140.01L},  {"comp.4", "density", 141.0L},   {"steam", "enthalp_s", 0.99L},
      {"steam", "enthalp_c", 10.01L},    {"comp.2", "vap_press", -0.01L}, {"comp.1", "vap_press", 200.01L},
      {"comp.2", "density", std::numeric_limits<long double>::quiet_NaN()},
  };
  const struct {
    std::uint8_t language;
    std::string message;
  } languages[] = {{1, "An output for limits of an interval of values of argument"},
                   {2, "Выход за пределы интервала значений аргумента"},
                   {0, "Выход за пределы интервала значений аргумента"}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.component) + " " + std::string(k.property) + " " + std::to_string(double(k.x)));
    LookUp(k.component, k.property);
    try {
      At(k.x);
      ADD_FAILURE() << "interpolated";
    } catch (const OutsideTableError& error) {
      EXPECT_EQ(error.kind(), ErrorKind::OutsideTable);
      for (const auto& language : languages) EXPECT_EQ(error.message(language.language), language.message);
      EXPECT_TRUE(SameBits(error.argument(), k.x));
      EXPECT_EQ(error.start(), x[first]);
      EXPECT_EQ(error.end(), x[last]);
      EXPECT_EQ(error.property(), "");  // a table read without its name
      EXPECT_EQ(error.detail(1), "");
    }
  }
}

TEST_F(InterpolationTest, GroupSumsWorkedValues) {
  struct Group {
    int nu;
    long double r, q;
  };
  const struct {
    int count;
    Group groups[3];
    double r, q;
  } cases[] = {
      {2, {{1, 0.9011L, 0.848L}, {1, 1.2044L, 1.124L}, {}}, 2.1055, 1.972},
      {3, {{2, 0.9011L, 0.848L}, {1, 0.6744L, 0.54L}, {1, 1.002L, 0.88L}}, 3.4786, 3.116},
      {1, {{1, 0.92L, 1.4L}, {}, {}}, 0.92, 1.4},
  };
  for (const auto& k : cases) {
    ComponentRecord record;
    record.GroupCount = static_cast<std::uint8_t>(k.count);
    for (int j = 1; j <= k.count; ++j) {
      record.GroupMultiplicity[j] = static_cast<std::uint8_t>(k.groups[j - 1].nu);
      record.GroupR[j] = k.groups[j - 1].r;
      record.GroupQ[j] = k.groups[j - 1].q;
    }
    long double r = -1, q = -1;
    GroupSums(record, r, q);
    EXPECT_NEAR(static_cast<double>(r), k.r, 1e-15) << k.count;
    EXPECT_NEAR(static_cast<double>(q), k.q, 1e-15) << k.count;
  }
}

// Only the groups in use count; with none the sums are zero.
TEST_F(InterpolationTest, GroupSumsIgnoreEntriesBeyondGroupCount) {
  ComponentRecord record;
  record.GroupMultiplicity[1] = 3;
  record.GroupR[1] = 1.0L;
  record.GroupQ[1] = 2.0L;
  long double r = -1, q = -1;
  GroupSums(record, r, q);
  EXPECT_EQ(r, 0.0L);
  EXPECT_EQ(q, 0.0L);
  record.GroupCount = 1;
  record.GroupMultiplicity[2] = 5;
  record.GroupR[2] = 7.0L;
  GroupSums(record, r, q);
  EXPECT_EQ(r, 3.0L);
  EXPECT_EQ(q, 6.0L);
}

// The database records of slot 1 and slot 4 are the two worked examples.
TEST_F(InterpolationTest, GroupSumsOfTheDatabaseRecords) {
  long double r = 0, q = 0;
  GroupSums(db.DbRecord[1], r, q);
  EXPECT_NEAR(static_cast<double>(r), 2.1055, 1e-15);
  EXPECT_NEAR(static_cast<double>(q), 1.972, 1e-15);
  GroupSums(db.DbRecord[4], r, q);
  EXPECT_NEAR(static_cast<double>(r), 3.4786, 1e-15);
  EXPECT_NEAR(static_cast<double>(q), 3.116, 1e-15);
}

TEST_F(InterpolationTest, MolarVolume) {
  SetComponent(1, "comp.2");
  SetComponent(2, "комп.1");
  SetComponent(3, "comp.3");
  SetInterfaceLanguage(1);
  ComponentTableReader reader(components);
  // Water at 0 degC: 18.015 kg/kmol over 1000 kg/m3.
  EXPECT_EQ(reader.MolarVolume(1, 0.0L), 18.015L / 1000.0L);
  EXPECT_NEAR(static_cast<double>(reader.MolarVolume(2, 25.0L)), 46.069 / ((789.45 + 780.96) / 2), 1e-15);
  EXPECT_EQ(reader.MolarVolume(3, 140.0L), 32.042L / 664.0L);
}

TEST_F(InterpolationTest, MolarVolumeOutsideTheGridStops) {
  SetComponent(1, "comp.4");
  SetInterfaceLanguage(2);
  ComponentTableReader reader(components);
  ConsoleCapture console;
  EXPECT_EQ(StatusOf([&] { reader.MolarVolume(1, 140.5L); }), 1);
  EXPECT_EQ(console.text(), "Выход за пределы интервала значений аргумента");
}

// Water boils at 100 degC: 760 mm Hg x 133.3 Pa per mm Hg.
TEST_F(InterpolationTest, VapourPressureOfWaterAt100) {
  for (std::string_view name : {"comp.2", "комп.2"}) {
    SetComponent(2, name);
    ComponentTableReader reader(components);
    EXPECT_NEAR(static_cast<double>(reader.VapourPressure(2, 373.15L / 273.15L)), 101308.0, 1e-6) << name;
    EXPECT_EQ(components.VapPressLast[2], 94) << name;
  }
}

// Slot 1 is tabulated in kPa: 101.31 kPa at 78.32 degC is 101.31 / 0.1333 mm Hg,
// 101310 Pa; 225.8 kPa at 100 degC gives 225800 Pa.
TEST_F(InterpolationTest, VapourPressureOfSlot1ComesFromItsTable) {
  for (std::string_view name : {"comp.1", "комп.1"}) {
    SetComponent(3, name);
    ComponentTableReader reader(components);
    EXPECT_NEAR(static_cast<double>(reader.VapourPressure(3, ThetaOf(78.32L))), 101.31 / 0.1333 * 133.3, 1e-6) << name;
    EXPECT_NEAR(static_cast<double>(reader.VapourPressure(3, ThetaOf(100.0L))), 225800.0, 1e-6) << name;
    EXPECT_NEAR(static_cast<double>(reader.VapourPressure(3, ThetaOf(0.0L))), 1630.0, 1e-6) << name;
  }
}

TEST_F(InterpolationTest, TabulatedVapourPressureAbove200Stops) {
  for (std::string_view name : {"comp.1", "comp.2", "комп.2"}) {
    SetComponent(1, name);
    SetInterfaceLanguage(1);
    // 199.5 degC: 95 % of the way from the 190 degC point to the 200 degC point.
    const double expected = name == "comp.1" ? (2425.8 + 0.95 * (2958.8 - 2425.8)) * 1000.0
                                             : (9442.7 + 0.95 * (11688.96 - 9442.7)) * 133.3;
    ComponentTableReader reader(components);
    EXPECT_NEAR(static_cast<double>(reader.VapourPressure(1, ThetaOf(199.5L))), expected, 1e-6) << name;
    ConsoleCapture console;
    EXPECT_EQ(StatusOf([&] { reader.VapourPressure(1, ThetaOf(200.5L)); }), 1) << name;
    EXPECT_EQ(console.text(), "An output for limits of an interval of values of argument") << name;
  }
}

// The range stop of a property keeps its message (no line break) on the
// console; the line after it on standard error names the quantity, the
// argument and the end of the table (the column puts the stage before it).
TEST_F(InterpolationTest, ARangeStopOfAPropertyNamesStageQuantityAndTableEnd) {
  struct Case {
    int language;
    std::string_view component;
    std::string_view property;
    long double argument;
    const char* detail;
  };
  const Case cases[] = {
      {1, "comp.3", "density", 147.5L, "rectify: liquid density of comp.3 needed at 147.5 °C, table ends at 140 °C\n"},
      {1, "comp.1", "vap_press", -3.5L,
       "rectify: vapour pressure of comp.1 needed at -3.5 °C, table starts at 0 °C\n"},
      {2, "комп.4", "enthalp_v", 150,
       "rectify: энтальпия пара для комп.4 требуется при 150.0 °C, таблица кончается на 140 °C\n"},
      {1, "steam", "enthalp_s", 12,
       "rectify: heating-steam enthalpy needed at 12.0 kgf/cm², table ends at 10 kgf/cm²\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.detail);
    SetInterfaceLanguage(static_cast<std::uint8_t>(c.language));
    ConsoleCapture console;
    ErrorCapture error;
    EXPECT_EQ(StatusOf([&] { InterpolateProperty(db, c.component, c.property, c.argument); }), 1);
    EXPECT_EQ(console.text(), c.language == 1 ? "An output for limits of an interval of values of argument"
                                              : "Выход за пределы интервала значений аргумента");
    // Then what to try, in the interface language.
    const std::string hint =
        c.language == 1 ? "rectify: try --solver=newton, molar units, the other initial profile or fewer trays\n"
                        : "rectify: попробуйте --solver=newton, мольные единицы, другое начальное приближение или "
                          "меньше тарелок\n";
    EXPECT_EQ(error.text(), c.detail + hint);
  }
}

// A range failure reaches the caller as an error a solver may reject, and
// prints nothing until the run stops with it; inside the table the lookup
// gives its value as ever.
TEST_F(InterpolationTest, ARangeFailureIsThrownAndNothingIsPrinted) {
  SetInterfaceLanguage(1);
  SetComponent(1, "comp.2");
  ComponentTableReader reader(components);
  ConsoleCapture console;
  ErrorCapture error;
  EXPECT_THROW(InterpolateProperty(db, "comp.3", "density", 140.5L), EvaluationError);
  EXPECT_THROW(reader.MolarVolume(1, std::numeric_limits<long double>::quiet_NaN()), EvaluationError);
  EXPECT_EQ(InterpolateProperty(db, "comp.3", "density", 140.0L), 664.0L);
  EXPECT_EQ(console.text(), "");
  EXPECT_EQ(error.text(), "");
}

// The table ranges the bubble point keeps its estimates in: slots 1 and 2
// carry vapour-pressure tables (0 .. 200 degC), slots 3 and 4 use Antoine.
TEST_F(InterpolationTest, SpansOfTheDensityAndVapourPressureTables) {
  SetComponent(1, "comp.1");
  SetComponent(2, "comp.3");
  EXPECT_EQ(GridSpan(components, 1).low, -20.0L);
  EXPECT_EQ(GridSpan(components, 1).high, 200.0L);
  EXPECT_EQ(GridSpan(components, 2).high, 140.0L);
  EXPECT_EQ(VapourPressureTableSpan(components, 1).low, 0.0L);
  EXPECT_EQ(VapourPressureTableSpan(components, 1).high, 200.0L);
  EXPECT_EQ(VapourPressureTableSpan(components, 2).low, -std::numeric_limits<long double>::infinity());
  EXPECT_EQ(VapourPressureTableSpan(components, 2).high, std::numeric_limits<long double>::infinity());
}

// Slots 3 and 4 use their Antoine constants at any temperature.
TEST_F(InterpolationTest, VapourPressureOfSlots3And4FromAntoine) {
  struct Slot {
    std::string_view name;
    long double a, b, c;
  };
  const Slot slots[] = {{"comp.3", 18.5875L, 3626.55L, -34.29L},
                        {"комп.3", 18.5875L, 3626.55L, -34.29L},
                        {"comp.4", 16.1516L, 2790.5L, -57.15L},
                        {"комп.4", 16.1516L, 2790.5L, -57.15L}};
  for (const Slot& s : slots) {
    SetComponent(4, s.name);
    ComponentTableReader reader(components);
    for (long double t : {-60.0L, 0.0L, 100.0L, 141.0L, 250.0L}) {
      const long double expected = 133.3L * expl(s.a - s.b / (t + 273.15L + s.c));
      const long double p = reader.VapourPressure(4, ThetaOf(t));
      EXPECT_NEAR(static_cast<double>(p / expected), 1.0, 1e-15) << s.name << " " << t;
    }
  }
}

// The Antoine branch reads the component's constants, not the database.
TEST_F(InterpolationTest, AntoineUsesTheComponentsConstants) {
  SetComponent(1, "comp.3");
  components.AntoineA[1] = 10.0L;
  components.AntoineB[1] = 1000.0L;
  components.AntoineC[1] = -73.15L;
  ComponentTableReader reader(components);
  // T = 373.15 K: ln p = 10 - 1000 / 300.
  EXPECT_NEAR(static_cast<double>(reader.VapourPressure(1, ThetaOf(100.0L))),
              133.3 * std::exp(10.0 - 1000.0 / 300.0), 1e-9);
}

}  // namespace
}  // namespace rectify
