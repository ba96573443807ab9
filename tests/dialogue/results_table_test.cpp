// The results table Trayex.csv: its layout (preamble, header, one row per
// stage, CR LF), full precision, the summary of the products worked out from
// the case and the tray state, RFC 4180 fields, and its own backup.

#include "dialogue/results_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>

#include "column/tray_state.h"
#include "case/case_spec.h"
#include "dialogue/report.h"
#include "platform/text.h"
#include "equilibrium/mixture.h"
#include "properties/builtin_data.h"
#include "properties/property_database.h"
#include "support/test_support.h"
#include "dialogue/two_component_stages.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
using testing::ConsoleCapture;
using testing::ReadFileBytes;
using testing::StatusOf;
using testing::TempDir;
using testing::WriteFileBytes;

class ResultsTableTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeSolvedCase(); }

  // Two components (water is comp.2), two trays, live steam of 0.5 kg/s in
  // mass units: a feed of 5 kg/s on tray 1, a side draw of 1 kg/s from tray 1
  // and the distillate of 0.25 kg/s from stage 3.
  void MakeSolvedCase() {
    SetInterfaceLanguage(1);
    ComponentArray<std::uint8_t> slots;
    slots[1] = 1;
    slots[2] = 2;
    mixture = MixtureOfSlots(BuiltinDatabase(), ActivityModel::Wilson, 2, slots);
    spec = CaseSpec{};
    CaseSpec& c = spec;
    c.Units = UnitBasis::Mass;
    c.Heating = HeatingAnswerOf('L');
    c.TrayCount = 2;
    c.ColumnPressure = 760 * 133.3L;
    c.SteamFlow = 0.5L;
    c.SteamPressure = 3;
    c.SteamHeat = 1365;
    c.VapourFeed[0] = 0.5L;
    c.VapourFeedComposition[2][0] = 1;
    c.FeedComposition[2][0] = 1;  // the steam's, without a feed on the cube
    c.FeedFlow[1] = 5;
    c.TotalFeed = 5;
    c.FeedComposition[1][1] = 0.15L;
    c.FeedComposition[2][1] = 0.85L;
    c.DrawFlow[1] = 1;
    c.DrawFlow[3] = 0.25L;
    residuals = Vector{};
    residuals[5] = -3e-12L;
    residuals[13] = 1;  // beyond the n = 12 unknowns of the column

    // t, L, V, x1, y1 of each stage.
    testing::SetStages(trays, {{99.5L, 4.25L, 1.2L, 0.01L, 0.1L},
                        {90.25L, 6.5L, 1.2L, 0.05L, 0.2L},
                        {85.0L, 1.75L, 1.2L, 0.3L, 0.45L},
                        {80.0L, 1.0L, 0.0L, 0.6L, 1.0L / 3}});
    trays.DephlegmatorLoad = 1234.5L;
  }

  std::string Table() const { return ResultsTable({mixture, spec, trays, residuals}); }

  Mixture mixture;
  CaseSpec spec;
  TrayStateRecord trays;
  Vector residuals;

  // The value of a "# key = value" line of the table.
  static std::string Key(const std::string& table, const std::string& key) {
    const std::string start = "# " + key + " = ";
    const std::size_t at = table.find("\r\n" + start);
    if (at == std::string::npos) return "(none)";
    const std::size_t value = at + 2 + start.size();
    return table.substr(value, table.find("\r\n", value) - value);
  }
};

TEST_F(ResultsTableTest, PreambleHeaderAndOneRowPerStageWithTenDigits) {
  const std::string expected =
      "# format = rectify results table 1\r\n"
      "# components = comp.1; comp.2\r\n"
      "# method = Wilson\r\n"
      "# units = mass\r\n"
      "# heating = live steam\r\n"
      "# steam component = comp.2\r\n"
      "# trays = 2\r\n"
      "# column pressure [mm Hg] = 760\r\n"
      "# steam flow [kg/h] = 1800\r\n"
      "# steam pressure [kgf/cm2] = 3\r\n"
      "# feed [kg/h] = 18000\r\n"
      "# dephlegmator load [kW] = 1234.5\r\n"
      "# reboiler heat [kW] = 1365\r\n"
      "# reflux ratio = 4\r\n"
      "# distillate [kg/h] = 900\r\n"
      "# side draws [kg/h] = 3600\r\n"
      "# bottoms [kg/h] = 15300\r\n"
      "# distillate x(comp.1) [kg/kg] = 0.6\r\n"
      "# distillate x(comp.2) [kg/kg] = 0.4\r\n"
      "# bottoms x(comp.1) [kg/kg] = 0.01\r\n"
      "# bottoms x(comp.2) [kg/kg] = 0.99\r\n"
      // ethanol in: 5 x 0.15; water in: 5 x 0.85 + the steam 0.5.
      "# recovery in distillate(comp.1) = 0.2\r\n"
      "# recovery in distillate(comp.2) = 0.02105263158\r\n"
      "# recovery in side draws(comp.1) = 0.06666666667\r\n"
      "# recovery in side draws(comp.2) = 0.2\r\n"
      "# recovery in bottoms(comp.1) = 0.05666666667\r\n"
      "# recovery in bottoms(comp.2) = 0.8857894737\r\n"
      "# largest scaled residual = 3e-12\r\n"
      "stage,role,t [°C],L [kg/s],L [kg/h],V [kg/s],V [kg/h],x(comp.1) [kg/kg],x(comp.2) [kg/kg],"
      "y(comp.1) [kg/kg],y(comp.2) [kg/kg],feed [kg/h],z(comp.1) [kg/kg],z(comp.2) [kg/kg],steam [kg/h],"
      "draw [kg/h]\r\n"
      "0,cube,99.5,4.25,15300,1.2,4320,0.01,0.99,0.1,0.9,0,0,0,1800,0\r\n"
      "1,tray,90.25,6.5,23400,1.2,4320,0.05,0.95,0.2,0.8,18000,0.15,0.85,0,3600\r\n"
      "2,tray,85,1.75,6300,1.2,4320,0.3,0.7,0.45,0.55,0,0,0,0,0\r\n"
      "3,dephlegmator,80,1,3600,0,0,0.6,0.4,0.3333333333,0.6666666667,0,0,0,0,900\r\n";
  EXPECT_EQ(Table(), expected);
}

TEST_F(ResultsTableTest, MolarUnitsAndDeadSteam) {
  CaseSpec& c = spec;
  c.Units = UnitBasis::Molar;
  c.Heating = HeatingAnswerOf('d');
  c.SteamFlow = 6000 / 18.015L / 3600;  // kmol/s of 6000 kg/h
  c.CondensateHeat = 365;
  const std::string table = Table();
  EXPECT_EQ(Key(table, "units"), "molar");
  EXPECT_EQ(Key(table, "heating"), "dead steam");
  EXPECT_EQ(Key(table, "steam component"), "(none)") << "dead steam enters no stage";
  EXPECT_EQ(Key(table, "steam flow [kg/h]"), "6000") << "as typed, in kg/h";
  EXPECT_EQ(Key(table, "reboiler heat [kW]"), "1000") << "the steam's heat less its condensate's";
  EXPECT_EQ(Key(table, "distillate [kmol/h]"), "900");
  EXPECT_NE(table.find("\r\nstage,role,t [°C],L [kmol/s],L [kmol/h],V [kmol/s],V [kmol/h],x(comp.1) [kmol/kmol],"),
            std::string::npos);
}

// Without a distillate the column runs at total reflux; a component that
// nothing brings in has no recovery.
TEST_F(ResultsTableTest, ValuesWithoutAFiniteNumberAreNamed) {
  spec.DrawFlow[3] = 0;
  spec.FeedComposition[1][1] = 0;
  spec.FeedComposition[2][1] = 1;
  const std::string table = Table();
  EXPECT_EQ(Key(table, "reflux ratio"), "inf");
  EXPECT_EQ(Key(table, "recovery in distillate(comp.1)"), "nan");
  EXPECT_EQ(Key(table, "recovery in distillate(comp.2)"), "0");
}

// Making the table leaves the case as the report reads it.
TEST_F(ResultsTableTest, MakingTheTableLeavesTheReportAsItWas) {
  std::ostringstream alone;
  WriteReport(mixture, spec, trays, alone, ConsoleEncoding::Utf8);
  MakeSolvedCase();
  Table();
  std::ostringstream after;
  WriteReport(mixture, spec, trays, after, ConsoleEncoding::Utf8);
  EXPECT_EQ(after.str(), alone.str());
}

TEST_F(ResultsTableTest, ComponentNamesAreUtf8FieldsQuotedWhenTheyNeedIt) {
  mixture.ComponentName[1] = "этанол";
  mixture.ComponentName[2] = "a \"b\", c";
  const std::string table = Table();
  EXPECT_NE(table.find(",x(этанол) [kg/kg],\"x(a \"\"b\"\", c) [kg/kg]\","), std::string::npos) << table;
}

TEST(ResultsTableFields, Rfc4180Quoting) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},         {"t [°C]", "t [°C]"},         {"a,b", "\"a,b\""},
      {"say \"x\"", "\"say \"\"x\"\"\""}, {"two\r\nlines", "\"two\r\nlines\""}, {"", ""},
  };
  for (const auto& k : cases) EXPECT_EQ(CsvField(k.in), k.out) << k.in;
}

TEST(ResultsTableFields, TenSignificantDigitsAndNamedNonFiniteValues) {
  const struct {
    long double v;
    std::string out;
  } cases[] = {
      {6000, "6000"},
      {1.0L / 3, "0.3333333333"},
      {123456.78901234L, "123456.789"},
      {-6.910747863e-25L, "-6.910747863e-25"},
      {std::numeric_limits<long double>::infinity(), "inf"},
      {-std::numeric_limits<long double>::infinity(), "-inf"},
      {std::numeric_limits<long double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<long double>::quiet_NaN(), "nan"},
  };
  for (const auto& k : cases) EXPECT_EQ(TableNumber(k.v), k.out) << k.out;
}

// Trayex.csv keeps one generation as Trayex.csv.bak and leaves Trayex.bak,
// the report's backup, alone.
TEST_F(ResultsTableTest, TheFileKeepsItsPreviousVersionUnderItsOwnBackupName) {
  TempDir dir;
  const std::string path = dir.file("Trayex.csv");
  WriteFileBytes(dir.file("Trayex.bak"), "the report's backup");
  WriteResultsTableFile(path, "first");
  EXPECT_FALSE(fs::exists(dir.file("Trayex.csv.bak")));
  WriteResultsTableFile(path, "second");
  WriteResultsTableFile(path, "third");
  EXPECT_EQ(ReadFileBytes(path), "third");
  EXPECT_EQ(ReadFileBytes(dir.file("Trayex.csv.bak")), "second");
  EXPECT_EQ(ReadFileBytes(dir.file("Trayex.bak")), "the report's backup");
}

TEST_F(ResultsTableTest, AFileThatCannotBeCreatedStopsTheRun) {
  TempDir dir;
  ConsoleCapture console;
  EXPECT_EQ(StatusOf([&] { WriteResultsTableFile(dir.file("missing/Trayex.csv"), "table"); }), kOpenError);
}

}  // namespace
}  // namespace rectify
