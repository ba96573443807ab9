// Lookup of the property database: exact names, which outputs each property
// writes, the stops for unknown names, and the molar conversion.

#include "platform/interface_language.h"
#include "platform/text.h"
#include "properties/property_database.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "properties/builtin_data.h"
#include "support/test_support.h"

namespace rectify {
namespace {

using testing::ConsoleCapture;
using testing::StatusOf;

constexpr long double kSentinel = -12345.5L;

class LookupTest : public ::testing::Test {
 protected:
  void SetUp() override { FillSentinels(); }

  void FillSentinels() {
    for (auto& v : x) v = kSentinel;
    for (auto& v : y) v = kSentinel;
    first = last = 777;
    record = ComponentRecord{};
    record.GroupCount = 9;
    record.GroupQ[10] = kSentinel;
    a = b = c = m = kSentinel;
  }

  void Look(std::string_view component, std::string_view property) {
    LookupProperty(db, component, property, x, y, first, last, record, a, b, c, m);
  }

  PropertyDatabase db = BuiltinDatabase();
  LookupTable x, y;
  std::uint16_t first = 0, last = 0;
  ComponentRecord record;
  long double a = 0, b = 0, c = 0, m = 0;
};

// The property names are matched exactly: no case folding, no trimming. The
// message names the property exactly as passed, in Russian whatever the
// interface language.
TEST_F(LookupTest, UnknownPropertyStopsWithItsExactName) {
  const std::vector<std::string> names = {"Density", "density ", " density", "DENSITY", "", "All",
                                          "enthalp",  "enthalp_sx", "vap press", "steam"};
  for (std::uint8_t language : {1, 2}) {
    SetInterfaceLanguage(language);
    for (const auto& name : names) {
      ConsoleCapture console;
      EXPECT_EQ(StatusOf([&] { Look("comp.1", name); }), 1) << "[" << name << "]";
      EXPECT_EQ(console.text(), "свойство " + name + " отсутствует в базе данных\n") << "[" << name << "]";
    }
  }
}

// The unknown property is reported even where the component is unknown too:
// the property is tested first.
TEST_F(LookupTest, UnknownPropertyIsReportedBeforeUnknownComponent) {
  ConsoleCapture console;
  EXPECT_EQ(StatusOf([&] { Look("no such", "Density"); }), 1);
  EXPECT_EQ(console.text(), "свойство Density отсутствует в базе данных\n");
}

TEST_F(LookupTest, UnknownComponentStopsWhereASlotIsNeeded) {
  const std::vector<std::string> components = {"comp.5", "Comp.1", "comp.1 ", " comp.1", "", "steam",
                                               "КОМП.2", "ethanol"};
  const std::vector<std::string> properties = {"all", "density", "vap_press", "enthalp_l", "enthalp_v"};
  SetInterfaceLanguage(1);
  for (const auto& component : components) {
    for (const auto& property : properties) {
      ConsoleCapture console;
      EXPECT_EQ(StatusOf([&] { Look(component, property); }), 1) << component << " / " << property;
      EXPECT_EQ(console.text(), "компонент " + component + " отсутствует в базе данных\n")
          << component << " / " << property;
    }
  }
}

TEST_F(LookupTest, SteamTablesAcceptAnyComponentName) {
  for (std::string_view component : {"steam", "", "no such", "comp.3"}) {
    for (std::string_view property : {"enthalp_s", "enthalp_c"}) {
      FillSentinels();
      EXPECT_EQ(StatusOf([&] { Look(component, property); }), -1) << component << " / " << property;
      EXPECT_EQ(first, 1);
      EXPECT_EQ(last, 14);
    }
  }
}

TEST_F(LookupTest, SteamEnthalpyCopiesPoints1To14Only) {
  Look("steam", "enthalp_s");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last, 14);
  for (int i = 1; i <= 14; ++i) {
    EXPECT_EQ(x[i], db.SteamTablePressure[i]) << i;
    EXPECT_EQ(y[i], db.SteamTableEnthalpy[i]) << i;
  }
  EXPECT_EQ(x[1], 1.0L);
  EXPECT_EQ(y[1], 2677.0L);
  EXPECT_EQ(x[14], 10.0L);
  EXPECT_EQ(y[14], 2784.0L);
  // Entry 0 and the entries after 14 keep what they held.
  EXPECT_EQ(x[0], kSentinel);
  EXPECT_EQ(y[0], kSentinel);
  EXPECT_EQ(x[15], kSentinel);
  EXPECT_EQ(y[15], kSentinel);
  // Nothing but the table is written.
  EXPECT_EQ(a, kSentinel);
  EXPECT_EQ(m, kSentinel);
  EXPECT_EQ(record.GroupCount, 9);
}

TEST_F(LookupTest, CondensateEnthalpyIsTheSecondSteamTable) {
  Look("steam", "enthalp_c");
  for (int i = 1; i <= 14; ++i) {
    EXPECT_EQ(x[i], db.SteamTablePressure[i]) << i;
    EXPECT_EQ(y[i], db.CondensateTableEnthalpy[i]) << i;
  }
  EXPECT_EQ(y[1], 415.2L);
  EXPECT_EQ(y[14], 759.6L);
  EXPECT_EQ(x[0], kSentinel);
}

// "all" hands back the record and the four constants and leaves the table
// buffers exactly as they were.
TEST_F(LookupTest, AllLeavesTheTableBuffers) {
  const LookupTable x_before = x, y_before = y;
  Look("comp.4", "all");
  EXPECT_EQ(x, x_before);
  EXPECT_EQ(y, y_before);
  EXPECT_EQ(first, 777);
  EXPECT_EQ(last, 777);
  EXPECT_EQ(record, db.DbRecord[4]);
  EXPECT_EQ(a, 16.1516L);
  EXPECT_EQ(b, 2790.5L);
  EXPECT_EQ(c, -57.15L);
  EXPECT_EQ(m, 88.107L);
}

// "all" after a table lookup into the same buffers leaves that table there.
TEST_F(LookupTest, AllAfterATableLeavesTheTable) {
  Look("comp.1", "density");
  const LookupTable xBefore = x, yBefore = y;
  Look("comp.2", "all");
  EXPECT_EQ(x, xBefore);
  EXPECT_EQ(y, yBefore);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 12);
  EXPECT_EQ(record, db.DbRecord[2]);
  EXPECT_EQ(a, 18.3036L);
  EXPECT_EQ(b, 3816.44L);
  EXPECT_EQ(c, -46.13L);
  EXPECT_EQ(m, 18.015L);
}

// The grid tables copy entries 0 .. DbGridLast; the record and the constants
// are not written.
TEST_F(LookupTest, GridTablesCopyTheirPointsOnly) {
  struct Case {
    std::string_view component;
    std::string_view property;
    int slot;
    const SlotArray<GridTable>* ordinate;
  };
  const Case cases[] = {
      {"comp.1", "density", 1, &db.DbDensity},          {"комп.2", "enthalp_l", 2, &db.DbLiquidEnthalpy},
      {"comp.3", "density", 3, &db.DbDensity},          {"комп.3", "enthalp_v", 3, &db.DbVapourEnthalpy},
      {"comp.4", "enthalp_l", 4, &db.DbLiquidEnthalpy}, {"comp.2", "enthalp_v", 2, &db.DbVapourEnthalpy},
  };
  for (const Case& k : cases) {
    FillSentinels();
    Look(k.component, k.property);
    const int lastIndex = db.DbGridLast[k.slot];
    EXPECT_EQ(first, 0) << k.component << " " << k.property;
    EXPECT_EQ(last, lastIndex) << k.component << " " << k.property;
    for (int i = 0; i <= lastIndex; ++i) {
      EXPECT_EQ(x[i], db.DbGridTemp[k.slot][i]) << k.component << " " << k.property << " " << i;
      EXPECT_EQ(y[i], (*k.ordinate)[k.slot][i]) << k.component << " " << k.property << " " << i;
    }
    EXPECT_EQ(x[lastIndex + 1], kSentinel) << k.component << " " << k.property;
    EXPECT_EQ(y[lastIndex + 1], kSentinel) << k.component << " " << k.property;
    EXPECT_EQ(a, kSentinel);
    EXPECT_EQ(b, kSentinel);
    EXPECT_EQ(c, kSentinel);
    EXPECT_EQ(m, kSentinel);
    EXPECT_EQ(record.GroupCount, 9);
  }
}

TEST_F(LookupTest, DensityOfSlot3HasNinePoints) {
  Look("comp.3", "density");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 8);
  EXPECT_EQ(x[0], -20.0L);
  EXPECT_EQ(y[0], 828.0L);
  EXPECT_EQ(x[8], 140.0L);
  EXPECT_EQ(y[8], 664.0L);
  EXPECT_EQ(x[9], kSentinel);
}

// Slots 3 and 4 have no vapour-pressure table: the lookup yields the single
// point (0, 0) and leaves the rest of the buffers.
TEST_F(LookupTest, VapourPressureOfSlots3And4IsTheSinglePointZero) {
  for (std::string_view component : {"comp.3", "комп.3", "comp.4", "комп.4"}) {
    FillSentinels();
    Look(component, "vap_press");
    EXPECT_EQ(first, 0) << component;
    EXPECT_EQ(last, 0) << component;
    EXPECT_EQ(x[0], 0.0L) << component;
    EXPECT_EQ(y[0], 0.0L) << component;
    EXPECT_EQ(x[1], kSentinel) << component;
    EXPECT_EQ(y[1], kSentinel) << component;
  }
}

TEST_F(LookupTest, VapourPressureOfWaterHas95Points) {
  Look("comp.2", "vap_press");
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 94);
  EXPECT_EQ(x[84], 100.0L);
  EXPECT_EQ(y[84], 760.0L);
  EXPECT_EQ(x[94], 200.0L);
  EXPECT_EQ(y[94], 11688.96L);
}

// The English and the Russian name select the same slot whatever the
// interface language.
TEST_F(LookupTest, BothLanguagesNamesSelectTheSameSlot) {
  for (std::uint8_t language : {1, 2}) {
    SetInterfaceLanguage(language);
    for (int k = 1; k <= 4; ++k) {
      const std::string en = "comp." + std::to_string(k);
      const std::string ru = "комп." + std::to_string(k);
      for (std::string_view property : {"density", "vap_press", "enthalp_l", "enthalp_v"}) {
        FillSentinels();
        Look(en, property);
        const LookupTable x_en = x, y_en = y;
        const std::uint16_t last_en = last;
        FillSentinels();
        Look(ru, property);
        EXPECT_EQ(x, x_en) << en << " " << property;
        EXPECT_EQ(y, y_en) << en << " " << property;
        EXPECT_EQ(last, last_en) << en << " " << property;
      }
      Look(en, "all");
      const ComponentRecord record_en = record;
      const long double m_en = m;
      FillSentinels();
      Look(ru, "all");
      EXPECT_EQ(record, record_en) << en;
      EXPECT_EQ(m, m_en) << en;
      EXPECT_EQ(m, db.DbMolarMass[k]) << en;
    }
  }
}

// When several slots carry the same name, the highest-numbered one is taken.
TEST_F(LookupTest, HighestMatchingSlotWins) {
  db.DbComponentNameEn[3] = "comp.1";
  Look("comp.1", "all");
  EXPECT_EQ(m, db.DbMolarMass[3]);
  db.DbComponentNameRu[4] = "comp.1";
  Look("comp.1", "density");
  EXPECT_EQ(last, 8);
  EXPECT_EQ(y[0], db.DbDensity[4][0]);
  Look("comp.1", "all");
  EXPECT_EQ(m, db.DbMolarMass[4]);
}

// The tables are copied: a change to the buffers does not reach the database.
TEST_F(LookupTest, BuffersAreCopies) {
  Look("comp.1", "density");
  y[3] = 1.0L;
  EXPECT_EQ(db.DbDensity[1][3], 789.45L);
}

class MolarConversionTest : public LookupTest {};

// Molar basis: kJ/kg times kg/kmol. Every slot's grid entries 0 .. last, the
// steam tables 1 .. 14 with the molar mass of water (slot 2).
TEST_F(MolarConversionTest, MultipliesEnthalpiesByMolarMass) {
  const PropertyDatabase before = db;
  db = InMolarBasis(db);
  for (int k = 1; k <= 4; ++k) {
    for (int i = 0; i <= 12; ++i) {
      const bool used = i <= before.DbGridLast[k];
      const long double factor = used ? before.DbMolarMass[k] : 1.0L;
      EXPECT_EQ(db.DbLiquidEnthalpy[k][i], before.DbLiquidEnthalpy[k][i] * factor) << k << " " << i;
      EXPECT_EQ(db.DbVapourEnthalpy[k][i], before.DbVapourEnthalpy[k][i] * factor) << k << " " << i;
    }
    EXPECT_EQ(db.DbGridTemp[k], before.DbGridTemp[k]) << k;
    EXPECT_EQ(db.DbDensity[k], before.DbDensity[k]) << k;
    EXPECT_EQ(db.DbVapPress[k], before.DbVapPress[k]) << k;
  }
  for (int i = 1; i <= 14; ++i) {
    EXPECT_EQ(db.SteamTableEnthalpy[i], before.SteamTableEnthalpy[i] * 18.015L) << i;
    EXPECT_EQ(db.CondensateTableEnthalpy[i], before.CondensateTableEnthalpy[i] * 18.015L) << i;
  }
  EXPECT_EQ(db.SteamTablePressure, before.SteamTablePressure);
  EXPECT_EQ(db.DbMolarMass, before.DbMolarMass);
}

// Worked factors: ethanol vapour at 0 degC 920.3 kJ/kg x 46.069 kg/kmol, steam
// at 1 kgf/cm2 2677 kJ/kg x 18.015 kg/kmol, methanol vapour at 140 degC.
TEST_F(MolarConversionTest, WorkedValues) {
  db = InMolarBasis(db);
  EXPECT_NEAR(static_cast<double>(db.DbVapourEnthalpy[1][1]), 42397.3007, 1e-6);
  EXPECT_NEAR(static_cast<double>(db.SteamTableEnthalpy[1]), 48226.155, 1e-6);
  EXPECT_NEAR(static_cast<double>(db.DbVapourEnthalpy[3][8]), 42697.5671, 1e-6);
  EXPECT_NEAR(static_cast<double>(db.DbLiquidEnthalpy[4][0]), -3285.51003, 1e-6);
  EXPECT_EQ(db.DbLiquidEnthalpy[2][1], 0.0L);
  EXPECT_EQ(db.SteamTableEnthalpy[0], 0.0L);
}

TEST_F(MolarConversionTest, LookupInTheMolarDatabaseDeliversMolarTables) {
  db = InMolarBasis(db);
  Look("steam", "enthalp_s");
  EXPECT_EQ(y[7], 2730.0L * 18.015L);
  Look("comp.4", "enthalp_v");
  EXPECT_EQ(y[8], 645.7L * 88.107L);
}

}  // namespace
}  // namespace rectify
