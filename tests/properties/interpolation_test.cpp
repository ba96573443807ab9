// Table interpolation, group sums, molar volumes and vapour pressures.

#include "platform/text.h"
#include "properties/interpolation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "case/case_data.h"
#include "platform/program_error.h"
#include "platform/stop.h"
#include "properties/builtin_data.h"
#include "properties/component_slots.h"
#include "properties/property_database.h"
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
  void SetUp() override {
    ResetCaseData();
    ResetPropertyDatabase();
    LoadBuiltinData();
  }
  void TearDown() override {
    ResetPropertyDatabase();
    ResetCaseData();
  }

  // The table of a lookup into the shared buffers, as the callers make it.
  void LookUp(std::string_view component, std::string_view property) {
    long double a = 0, b = 0, c = 0, m = 0;
    LookupProperty(component, property, Lookup.TableX, Lookup.TableY, Lookup.TableFirst, Lookup.TableLast,
                   Lookup.RecordBuffer, a, b, c, m);
  }
  long double At(long double x, std::uint8_t language = 1) {
    return Interpolate(language, Lookup.TableFirst, Lookup.TableLast, Lookup.TableX, Lookup.TableY, x);
  }

  // Case component i is database slot `name`, with its constants from the
  // "all" lookup, as the parameter-file reader sets it up.
  void SetComponent(int i, std::string_view name) {
    CaseData.ComponentName[i] = name;
    LookupProperty(name, "all", Lookup.TableX, Lookup.TableY, Lookup.TableFirst, Lookup.TableLast,
                   Lookup.RecordBuffer, CaseData.AntoineA[i], CaseData.AntoineB[i], CaseData.AntoineC[i],
                   CaseData.MolarMass[i]);
  }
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
  Lookup.TableX[0] = 1.0L;
  Lookup.TableY[0] = 1.0e9L;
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
    const int last = Database.DbGridLast[k];
    tables.push_back({"density " + std::to_string(k), 0, last, Database.DbGridTemp[k].begin(), Database.DbDensity[k].begin()});
    tables.push_back({"enthalp_v " + std::to_string(k), 0, last, Database.DbGridTemp[k].begin(),
                      Database.DbVapourEnthalpy[k].begin()});
  }
  for (int k = 1; k <= 2; ++k) {
    tables.push_back({"vap_press " + std::to_string(k), 0, Database.DbVapPressLast[k], Database.DbVapPressTemp[k].begin(),
                      Database.DbVapPress[k].begin()});
  }
  tables.push_back({"steam", 1, kSteamPoints, Database.SteamTablePressure.begin(), Database.SteamTableEnthalpy.begin()});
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
      const long double plain = Interpolate(1, static_cast<std::uint16_t>(t.first), static_cast<std::uint16_t>(t.last),
                                            t.x, t.y, a);
      EXPECT_TRUE(SameBits(plain, expected.value)) << t.name << " at " << static_cast<double>(a);
      for (int start = 0; start <= t.last + 2; ++start) {
        std::uint16_t bracket = static_cast<std::uint16_t>(start);
        const long double v = InterpolateFrom(1, static_cast<std::uint16_t>(t.first),
                                              static_cast<std::uint16_t>(t.last), t.x, t.y, a, bracket);
        EXPECT_TRUE(SameBits(v, expected.value)) << t.name << " at " << static_cast<double>(a) << " from " << start;
        EXPECT_EQ(bracket, expected.k) << t.name << " at " << static_cast<double>(a) << " from " << start;
      }
    }
  }
}

// The case components' tables are read in place through the slots resolved
// with the mixture: the same numbers as the lookup by name into the shared
// buffers and the interpolation there, bit for bit, and the buffers stay as
// they were. An unresolved component goes the way of the lookup by name.
TEST_F(InterpolationTest, ResolvedComponentsReadTheirTablesInPlace) {
  const struct {
    ComponentTable table;
    std::string_view property;
  } tables[] = {{ComponentTable::Density, "density"},
                {ComponentTable::VapourPressure, "vap_press"},
                {ComponentTable::LiquidEnthalpy, "enthalp_l"},
                {ComponentTable::VapourEnthalpy, "enthalp_v"}};
  for (int slot = 1; slot <= kSlots; ++slot) {
    for (const std::string_view name : {Database.DbComponentNameEn[slot].view(), Database.DbComponentNameRu[slot].view()}) {
      SetComponent(1, name);
      ResolveComponentSlots(1);
      ASSERT_EQ(ComponentSlots.Slot[1], slot) << name;
      for (const auto& t : tables) {
        if (t.table == ComponentTable::VapourPressure && slot > 2) continue;  // no table: Antoine
        LookUp(name, t.property);
        const LookupBuffers copy = Lookup;
        Table whole{std::string(name) + " " + std::string(t.property), copy.TableFirst, copy.TableLast,
                    copy.TableX.begin(), copy.TableY.begin()};
        for (int k = 0; k < kVapPressCapacity; ++k) Lookup.TableY[k] = -1;  // marks the buffers
        const LookupBuffers marked = Lookup;
        for (const long double a : ArgumentsOf(whole)) {
          const long double expected = Interpolate(1, copy.TableFirst, copy.TableLast, copy.TableX, copy.TableY, a);
          EXPECT_TRUE(SameBits(InterpolateComponent(1, t.table, a), expected)) << whole.name << " " << static_cast<double>(a);
        }
        EXPECT_EQ(Lookup.TableY, marked.TableY) << whole.name;
        // Unresolved: by name, through the buffers.
        ComponentSlots.Slot[1] = 0;
        const long double a = ArgumentsOf(whole)[3];
        const long double expected = Interpolate(1, copy.TableFirst, copy.TableLast, copy.TableX, copy.TableY, a);
        EXPECT_TRUE(SameBits(InterpolateComponent(1, t.table, a), expected)) << whole.name;
        for (int k = copy.TableFirst; k <= copy.TableLast; ++k) EXPECT_EQ(Lookup.TableY[k], copy.TableY[k]) << whole.name;
        ComponentSlots.Slot[1] = static_cast<std::uint8_t>(slot);
      }
      // The vapour pressure: from the table of slots 1 and 2, from Antoine otherwise, resolved or not.
      for (long double t : {0.0L, 37.7L, 100.0L, 199.9L}) {
        const long double resolved = VapourPressure(1, ThetaOf(t));
        ComponentSlots.Slot[1] = 0;
        EXPECT_TRUE(SameBits(VapourPressure(1, ThetaOf(t)), resolved)) << name << " " << static_cast<double>(t);
        ComponentSlots.Slot[1] = static_cast<std::uint8_t>(slot);
      }
    }
  }
}

TEST_F(InterpolationTest, ComponentSlotsAreResolvedFromTheNames) {
  struct Resolved {
    std::string_view name;
    int slot;
    bool tabulated;
  };
  const Resolved mixtures[][4] = {
      {{"comp.1", 1, true}, {"комп.2", 2, true}, {"comp.3", 3, false}, {"комп.4", 4, false}},
      {{"комп.1", 1, true}, {"water", 0, false}, {"Comp.1", 0, false}, {"comp.2", 2, true}},
  };
  for (const auto& mixture : mixtures) {
    for (int i = 1; i <= 4; ++i) CaseData.ComponentName[i] = mixture[i - 1].name;
    ResolveComponentSlots(4);
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ(ComponentSlots.Slot[i], mixture[i - 1].slot) << mixture[i - 1].name;
      EXPECT_EQ(ComponentSlots.VapourPressureTabulated[i], mixture[i - 1].tabulated) << mixture[i - 1].name;
    }
  }
  // A name that matches no slot stops where its table is needed, as the lookup by name does.
  CaseData.ComponentName[1] = "water";
  ResolveComponentSlots(1);
  ConsoleCapture console;
  EXPECT_EQ(StatusOf([] { MolarVolume(1, 20); }), 1);
  EXPECT_EQ(console.text(), "компонент water отсутствует в базе данных\n");
}

// Outside the table the run stops with the range message: no line break, the
// interface language chosen by the argument (1 English, every other Russian).
TEST_F(InterpolationTest, OutsideTheTableStops) {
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
  for (const auto& language : languages) {
    for (const Case& k : cases) {
      LookUp(k.component, k.property);
      ConsoleCapture console;
      EXPECT_EQ(StatusOf([&] { At(k.x, language.language); }), 1) << k.component << " " << k.property << " " << k.x;
      EXPECT_EQ(console.text(), language.message) << k.component << " " << k.property << " " << k.x;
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
  GroupSums(Database.DbRecord[1], r, q);
  EXPECT_NEAR(static_cast<double>(r), 2.1055, 1e-15);
  EXPECT_NEAR(static_cast<double>(q), 1.972, 1e-15);
  GroupSums(Database.DbRecord[4], r, q);
  EXPECT_NEAR(static_cast<double>(r), 3.4786, 1e-15);
  EXPECT_NEAR(static_cast<double>(q), 3.116, 1e-15);
}

TEST_F(InterpolationTest, MolarVolume) {
  SetComponent(1, "comp.2");
  SetComponent(2, "комп.1");
  SetComponent(3, "comp.3");
  SetInterfaceLanguage(1);
  // Water at 0 degC: 18.015 kg/kmol over 1000 kg/m3.
  EXPECT_EQ(MolarVolume(1, 0.0L), 18.015L / 1000.0L);
  EXPECT_NEAR(static_cast<double>(MolarVolume(2, 25.0L)), 46.069 / ((789.45 + 780.96) / 2), 1e-15);
  EXPECT_EQ(MolarVolume(3, 140.0L), 32.042L / 664.0L);
  // The shared buffers now hold the density table of the last component.
  EXPECT_EQ(Lookup.TableFirst, 0);
  EXPECT_EQ(Lookup.TableLast, 8);
  EXPECT_EQ(Lookup.TableY[8], 664.0L);
}

TEST_F(InterpolationTest, MolarVolumeOutsideTheGridStops) {
  SetComponent(1, "comp.4");
  SetInterfaceLanguage(2);
  ConsoleCapture console;
  EXPECT_EQ(StatusOf([] { MolarVolume(1, 140.5L); }), 1);
  EXPECT_EQ(console.text(), "Выход за пределы интервала значений аргумента");
}

// Water boils at 100 degC: 760 mm Hg x 133.3 Pa per mm Hg.
TEST_F(InterpolationTest, VapourPressureOfWaterAt100) {
  for (std::string_view name : {"comp.2", "комп.2"}) {
    SetComponent(2, name);
    EXPECT_NEAR(static_cast<double>(VapourPressure(2, 373.15L / 273.15L)), 101308.0, 1e-6) << name;
    EXPECT_EQ(Lookup.TableLast, 94) << name;
  }
}

// Slot 1 is tabulated in kPa: 101.31 kPa at 78.32 degC is 101.31 / 0.1333 mm Hg,
// 101310 Pa; 225.8 kPa at 100 degC gives 225800 Pa.
TEST_F(InterpolationTest, VapourPressureOfSlot1ComesFromItsTable) {
  for (std::string_view name : {"comp.1", "комп.1"}) {
    SetComponent(3, name);
    EXPECT_NEAR(static_cast<double>(VapourPressure(3, ThetaOf(78.32L))), 101.31 / 0.1333 * 133.3, 1e-6) << name;
    EXPECT_NEAR(static_cast<double>(VapourPressure(3, ThetaOf(100.0L))), 225800.0, 1e-6) << name;
    EXPECT_NEAR(static_cast<double>(VapourPressure(3, ThetaOf(0.0L))), 1630.0, 1e-6) << name;
  }
}

TEST_F(InterpolationTest, TabulatedVapourPressureAbove200Stops) {
  for (std::string_view name : {"comp.1", "comp.2", "комп.2"}) {
    SetComponent(1, name);
    SetInterfaceLanguage(1);
    // 199.5 degC: 95 % of the way from the 190 degC point to the 200 degC point.
    const double expected = name == "comp.1" ? (2425.8 + 0.95 * (2958.8 - 2425.8)) * 1000.0
                                             : (9442.7 + 0.95 * (11688.96 - 9442.7)) * 133.3;
    EXPECT_NEAR(static_cast<double>(VapourPressure(1, ThetaOf(199.5L))), expected, 1e-6) << name;
    ConsoleCapture console;
    EXPECT_EQ(StatusOf([] { VapourPressure(1, ThetaOf(200.5L)); }), 1) << name;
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
    EXPECT_EQ(StatusOf([&] { InterpolateProperty(c.component, c.property, c.argument); }), 1);
    EXPECT_EQ(console.text(), c.language == 1 ? "An output for limits of an interval of values of argument"
                                              : "Выход за пределы интервала значений аргумента");
    EXPECT_EQ(error.text(), c.detail);
  }
}

// A range failure reaches the caller as an error a solver may reject, and
// prints nothing until the run stops with it; inside the table the lookup
// gives its value as ever.
TEST_F(InterpolationTest, ARangeFailureIsThrownAndNothingIsPrinted) {
  SetInterfaceLanguage(1);
  SetComponent(1, "comp.2");
  ConsoleCapture console;
  ErrorCapture error;
  EXPECT_THROW(InterpolateProperty("comp.3", "density", 140.5L), EvaluationError);
  EXPECT_THROW(MolarVolume(1, std::numeric_limits<long double>::quiet_NaN()), EvaluationError);
  EXPECT_EQ(InterpolateProperty("comp.3", "density", 140.0L), 664.0L);
  EXPECT_EQ(console.text(), "");
  EXPECT_EQ(error.text(), "");
}

// The table ranges the bubble point keeps its estimates in: slots 1 and 2
// carry vapour-pressure tables (0 .. 200 degC), slots 3 and 4 use Antoine.
TEST_F(InterpolationTest, SpansOfTheDensityAndVapourPressureTables) {
  EXPECT_EQ(GridSpan(1).low, -20.0L);
  EXPECT_EQ(GridSpan(1).high, 200.0L);
  EXPECT_EQ(GridSpan(3).high, 140.0L);
  EXPECT_EQ(VapourPressureTableSpan(1).low, 0.0L);
  EXPECT_EQ(VapourPressureTableSpan(1).high, 200.0L);
  EXPECT_EQ(VapourPressureTableSpan(3).low, -std::numeric_limits<long double>::infinity());
  EXPECT_EQ(VapourPressureTableSpan(3).high, std::numeric_limits<long double>::infinity());
}

// Slots 3 and 4 use their Antoine constants at any temperature and never
// touch the shared buffers.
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
    LookUp("comp.1", "density");
    const LookupBuffers before = Lookup;
    for (long double t : {-60.0L, 0.0L, 100.0L, 141.0L, 250.0L}) {
      const long double expected = 133.3L * expl(s.a - s.b / (t + 273.15L + s.c));
      const long double p = VapourPressure(4, ThetaOf(t));
      EXPECT_NEAR(static_cast<double>(p / expected), 1.0, 1e-15) << s.name << " " << t;
    }
    EXPECT_EQ(Lookup.TableX, before.TableX) << s.name;
    EXPECT_EQ(Lookup.TableY, before.TableY) << s.name;
    EXPECT_EQ(Lookup.TableLast, before.TableLast) << s.name;
  }
}

// The Antoine branch reads the case arrays, not the database: the constants
// are those the parameter-file reader stored for the component.
TEST_F(InterpolationTest, AntoineUsesTheCaseConstants) {
  CaseData.ComponentName[1] = "comp.3";
  CaseData.AntoineA[1] = 10.0L;
  CaseData.AntoineB[1] = 1000.0L;
  CaseData.AntoineC[1] = -73.15L;
  // T = 373.15 K: ln p = 10 - 1000 / 300.
  EXPECT_NEAR(static_cast<double>(VapourPressure(1, ThetaOf(100.0L))), 133.3 * std::exp(10.0 - 1000.0 / 300.0),
              1e-9);
}

}  // namespace
}  // namespace rectify
