// The results files Trayex.csv and Trayex.summary.csv: their layouts (one
// header line, CR LF, ASCII names by substance, the same in both
// languages), numbers that read back as the double nearest to each value,
// flows and fractions far below the solution's accuracy written as zero,
// the summary of the products worked out from the case and the tray
// state, RFC 4180 fields, their backups, and a failure to write them.

#include "dialogue/results_files.h"
#include "dialogue/results_table.h"
#include "dialogue/summary_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <sstream>
#include <string>

#include "case/case_data.h"
#include "column/tray_state.h"
#include "equilibrium/activity_model_registry.h"
#include "equilibrium/mixture.h"
#include "dialogue/csv_writer.h"
#include "dialogue/report.h"
#include "dialogue/two_component_stages.h"
#include "platform/interface_language.h"
#include "platform/text.h"
#include "properties/builtin_data.h"
#include "support/test_support.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
using testing::ConsoleCapture;
using testing::ReadFileBytes;
using testing::StatusOf;
using testing::TempDir;
using testing::WriteFileBytes;

class ResultsFilesTest : public ::testing::Test {
 protected:
  void SetUp() override { MakeSolvedCase(); }

  // Two components (ethanol and water), two trays, live steam of 0.5 kg/s
  // in mass units: a feed of 5 kg/s on tray 1, a side draw of 1 kg/s from
  // tray 1 and the distillate of 0.25 kg/s from stage 3.
  void MakeSolvedCase() {
    SetInterfaceLanguage(1);
    ComponentArray<std::uint8_t> slots;
    slots[1] = 1;
    slots[2] = 2;
    mixture = MixtureOfSlots(BuiltinDatabase(), ActivityModel::Wilson, 2, slots);
    caseData = CaseData{};
    CaseData& c = caseData;
    c.Units = UnitBasis::Mass;
    c.Heating = HeatingAnswerOf('L');
    c.TrayCount = 2;
    c.ColumnPressure = 760 * 133.3L;
    c.SteamFlow = 0.5L;
    c.SteamPressure = 3;
    steamHeat = 1365;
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
    trays = TrayStateRecord{};
    testing::SetStages(trays, {{99.5L, 4.25L, 1.2L, 0.01L, 0.1L},
                               {90.25L, 6.5L, 1.2L, 0.05L, 0.2L},
                               {85.0L, 1.75L, 1.2L, 0.3L, 0.45L},
                               {80.0L, 1.0L, 0.0L, 0.6L, 0.25L}});
    trays.DephlegmatorLoad = 1234.5L;
    trays.FlowScale = 10;
  }

  // The inputs of the case's column, with the heats of its steam.
  ColumnInputs Inputs() const {
    ColumnInputs inputs;
    static_cast<ColumnStreams&>(inputs) = caseData;
    inputs.Units = caseData.Units;
    inputs.Heating = caseData.Heating.steam;
    inputs.SteamHeat = steamHeat;
    inputs.CondensateHeat = condensateHeat;
    inputs.PressureDrop = case_units::kPascalPerMmHg * design.pressureDropMmHg;
    return inputs;
  }
  ColumnResults Results() const {
    const ColumnInputs inputs = Inputs();
    return ResultsOfColumn({mixture, caseData, inputs, trays, residuals, design});
  }
  std::string Table() const { return ResultsTable(Results()); }
  std::string Summary() const {
    std::vector<SummaryRow> rows = CaseRows(Results());
    for (SummaryRow& row : ResultRows(Results())) rows.push_back(row);
    return SummaryTable(rows);
  }

  Mixture mixture;
  CaseData caseData;
  long double steamHeat = 0;
  long double condensateHeat = 0;
  TrayStateRecord trays;
  Vector residuals;
  TrayDesign design;  // ideal unless a test builds its trays

  // The value and unit of a row of the summary, "value,unit".
  static std::string Row(const std::string& summary, const std::string& quantity) {
    const std::size_t at = summary.find("\r\n" + quantity + ",");
    if (at == std::string::npos) return "(none)";
    const std::size_t value = at + 3 + quantity.size();
    return summary.substr(value, summary.find("\r\n", value) - value);
  }
};

TEST_F(ResultsFilesTest, TheTableIsAHeaderLineAndOneRowPerStage) {
  const std::string expected =
      "stage,role,t_C,L_kg_s,L_kg_h,V_kg_s,V_kg_h,x_ethanol,x_water,y_ethanol,y_water,feed_kg_h,z_ethanol,z_water,"
      "steam_kg_h,draw_kg_h,strength_pct_vol_20C\r\n"
      // The strength of each liquid: the alcoholometric formula at its mass
      // fraction of ethanol (36.254579816275594 % vol at 0.3).
      "0,cube,99.5,4.25,15300,1.2,4320,0.01,0.99,0.1,0.9,0,0,0,1800,0,1.2623662487958494\r\n"
      "1,tray,90.25,6.5,23400,1.2,4320,0.05,0.95,0.2,0.8,18000,0.15,0.85,0,3600,6.267922524031972\r\n"
      "2,tray,85,1.75,6300,1.2,4320,0.3,0.7,0.45,0.55,0,0,0,0,0,36.254579816275594\r\n"
      "3,dephlegmator,80,1,3600,0,0,0.6,0.4,0.25,0.75,0,0,0,0,900,67.74355605821246\r\n";
  EXPECT_EQ(Table(), expected);
}

TEST_F(ResultsFilesTest, TheSummaryDescribesTheCaseThenItsProducts) {
  const std::string expected =
      "quantity,value,unit\r\n"
      "format,rectify results 3,\r\n"
      "language,en,\r\n"
      "method,Wilson,\r\n"
      "units,mass,\r\n"
      "heating,live steam,\r\n"
      "steam_component,water,\r\n"
      "components,2,\r\n"
      "component_1,ethanol,\r\n"
      "component_2,water,\r\n"
      "trays,2,\r\n"
      "column_pressure_mmHg,760,mm Hg\r\n"
      "steam_flow_kg_h,1800,kg/h\r\n"
      "steam_pressure_kgf_cm2,3,kgf/cm2\r\n"
      "feeds,1,\r\n"
      "feed_1_stage,1,\r\n"
      "feed_1_kg_h,18000,kg/h\r\n"
      "feed_1_z_ethanol,0.15,kg/kg\r\n"
      "feed_1_z_water,0.85,kg/kg\r\n"
      "feed_total_kg_h,18000,kg/h\r\n"
      "draws,2,\r\n"
      "draw_1_stage,1,\r\n"
      "draw_1_kg_h,3600,kg/h\r\n"
      "draw_2_stage,3,\r\n"
      "draw_2_kg_h,900,kg/h\r\n"
      // Positive: the heat the dephlegmator takes out; the report prints its negative.
      "dephlegmator_heat_removed_kW,1234.5,kW\r\n"
      "reboiler_heat_kW,1365,kW\r\n"
      "reflux_ratio,4,\r\n"
      "distillate_kg_h,900,kg/h\r\n"
      "side_draws_kg_h,3600,kg/h\r\n"
      "bottoms_kg_h,15300,kg/h\r\n"
      "distillate_x_ethanol,0.6,kg/kg\r\n"
      "distillate_x_water,0.4,kg/kg\r\n"
      "bottoms_x_ethanol,0.01,kg/kg\r\n"
      "bottoms_x_water,0.99,kg/kg\r\n"
      // ethanol in: 5 x 0.15; water in: 5 x 0.85 + the steam 0.5.
      "recovery_distillate_ethanol,0.2,\r\n"
      "recovery_distillate_water,0.021052631578947368,\r\n"
      "recovery_side_draws_ethanol,0.06666666666666667,\r\n"
      "recovery_side_draws_water,0.2,\r\n"
      "recovery_bottoms_ethanol,0.056666666666666664,\r\n"
      "recovery_bottoms_water,0.8857894736842106,\r\n"
      // The products' strengths, the side draw of stage 1 by its number
      // among the draws; no other component to state per litre of alcohol.
      "distillate_strength_pct_vol_20C,67.74355605821246,% vol\r\n"
      "bottoms_strength_pct_vol_20C,1.2623662487958494,% vol\r\n"
      "draw_1_strength_pct_vol_20C,6.267922524031972,% vol\r\n"
      "largest_scaled_residual,3e-12,\r\n";
  EXPECT_EQ(Summary(), expected);
}

// A script written for one interface language reads the other's files:
// only the language row differs.
TEST_F(ResultsFilesTest, TheNamesAreTheSameInBothLanguages) {
  const std::string table = Table();
  const std::string summary = Summary();
  SetInterfaceLanguage(2);
  EXPECT_EQ(Table(), table);
  std::string russian = Summary();
  EXPECT_EQ(Row(russian, "language"), "ru,");
  russian.replace(russian.find("language,ru"), 11, "language,en");
  EXPECT_EQ(russian, summary);
}

TEST_F(ResultsFilesTest, MolarUnitsAndDeadSteam) {
  CaseData& c = caseData;
  c.Units = UnitBasis::Molar;
  c.Heating = HeatingAnswerOf('d');
  c.SteamFlow = 6000 / 18.015L / 3600;  // kmol/s of 6000 kg/h
  condensateHeat = 365;
  const std::string summary = Summary();
  EXPECT_EQ(Row(summary, "units"), "molar,");
  EXPECT_EQ(Row(summary, "heating"), "dead steam,");
  EXPECT_EQ(Row(summary, "steam_component"), "(none)") << "dead steam enters no stage";
  EXPECT_EQ(Row(summary, "steam_flow_kg_h"), "6000,kg/h") << "as typed, in kg/h";
  EXPECT_EQ(Row(summary, "reboiler_heat_kW"), "1000,kW") << "the steam's heat less its condensate's";
  EXPECT_EQ(Row(summary, "distillate_kmol_h"), "900,kmol/h");
  EXPECT_EQ(Row(summary, "distillate_x_ethanol"), "0.6,kmol/kmol");
  EXPECT_EQ(Table().substr(0, 66),
            "stage,role,t_C,L_kmol_s,L_kmol_h,V_kmol_s,V_kmol_h,x_ethanol,x_wat");
}

// Far below the solution's accuracy a flow (against the flow scale, 10
// here) and a fraction are written as 0; just above it, as computed. Other
// quantities are always written as computed.
TEST_F(ResultsFilesTest, FlowsAndFractionsFarBelowTheAccuracyAreZero) {
  trays.VapourFlow[3] = -6.9e-25L;
  trays.LiquidFlow[2] = 2e-11L;  // above 1e-12 x 10
  trays.LiquidFraction[1][0] = 9e-13L;
  trays.LiquidFraction[2][0] = 1 - 9e-13L;
  trays.VapourFraction[1][0] = -2e-12L;
  residuals[5] = 1e-30L;
  const std::string table = Table();
  EXPECT_NE(table.find("\r\n3,dephlegmator,80,1,3600,0,0,"), std::string::npos) << table;
  EXPECT_NE(table.find("\r\n2,tray,85,2e-11,7.2e-08,"), std::string::npos) << table;
  EXPECT_NE(table.find("\r\n0,cube,99.5,4.25,15300,1.2,4320,0,0.9999999999991,-2e-12,"), std::string::npos) << table;
  EXPECT_EQ(Row(Summary(), "bottoms_x_ethanol"), "0,kg/kg");
  EXPECT_EQ(Row(Summary(), "largest_scaled_residual"), "1e-30,");
}

// Without a distillate the column runs at total reflux; a component that
// nothing brings in has no recovery.
TEST_F(ResultsFilesTest, ValuesWithoutAFiniteNumberAreNamed) {
  caseData.DrawFlow[3] = 0;
  caseData.FeedComposition[1][1] = 0;
  caseData.FeedComposition[2][1] = 1;
  const std::string summary = Summary();
  EXPECT_EQ(Row(summary, "reflux_ratio"), "inf,");
  EXPECT_EQ(Row(summary, "recovery_distillate_ethanol"), "nan,");
  EXPECT_EQ(Row(summary, "recovery_distillate_water"), "0,");
  EXPECT_EQ(Row(summary, "draws"), "1,");
}

// The results are taken before the report is written, and taking them
// leaves the case as the report reads it.
TEST_F(ResultsFilesTest, TakingTheResultsLeavesTheReportAsItWas) {
  std::ostringstream alone;
  WriteReport(mixture, caseData, trays, alone, ConsoleEncoding::Utf8);
  MakeSolvedCase();
  Results();
  std::ostringstream after;
  WriteReport(mixture, caseData, trays, after, ConsoleEncoding::Utf8);
  EXPECT_EQ(after.str(), alone.str());
}

TEST(ResultsFileFields, Rfc4180Quoting) {
  const struct {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},         {"t_C", "t_C"},         {"a,b", "\"a,b\""},
      {"say \"x\"", "\"say \"\"x\"\"\""}, {"two\r\nlines", "\"two\r\nlines\""}, {"", ""},
  };
  for (const auto& k : cases) EXPECT_EQ(CsvField(k.in), k.out) << k.in;
}

// The shortest text that reads back as the double nearest to the value.
TEST(ResultsFileFields, NumbersReadBackAsTheNearestDouble) {
  const struct {
    long double v;
    std::string out;
  } cases[] = {
      {6000, "6000"},
      {0.6L, "0.6"},
      {1.0L / 3, "0.3333333333333333"},
      {123456.78901234L, "123456.78901234"},
      {-6.910747863e-25L, "-6.910747863e-25"},
      // A zero is 0, whatever its sign, also one the double cannot tell from zero.
      {-0.0L, "0"},
      {-1e-4000L, "0"},
      {1e300L * 1e300L, "inf"},  // beyond the doubles
      {std::numeric_limits<long double>::infinity(), "inf"},
      {-std::numeric_limits<long double>::infinity(), "-inf"},
      {std::numeric_limits<long double>::quiet_NaN(), "nan"},
      {-std::numeric_limits<long double>::quiet_NaN(), "nan"},
  };
  for (const auto& k : cases) EXPECT_EQ(TableNumber(k.v), k.out) << k.out;
  for (long double v : {2.0L / 3, 78.30620443681686L, 1e-17L / 3, 12204.64916969944L}) {
    EXPECT_EQ(std::strtod(TableNumber(v).c_str(), nullptr), static_cast<double>(v)) << TableNumber(v);
  }
}

// Each file keeps one generation under its own backup name and leaves
// Trayex.bak, the report's backup, alone.
TEST_F(ResultsFilesTest, EachFileKeepsItsPreviousVersionUnderItsOwnBackupName) {
  TempDir dir;
  WriteFileBytes(dir.file("Trayex.bak"), "the report's backup");
  WriteResultsFiles(dir.path().string(), Results());
  EXPECT_FALSE(fs::exists(dir.file("Trayex.csv.bak")));
  const std::string table = ReadFileBytes(dir.file("Trayex.csv"));
  const std::string summary = ReadFileBytes(dir.file("Trayex.summary.csv"));
  EXPECT_EQ(summary, Summary());
  trays.DephlegmatorLoad = 1000;
  WriteResultsFiles(dir.path().string(), Results());
  EXPECT_EQ(ReadFileBytes(dir.file("Trayex.csv.bak")), table);
  EXPECT_EQ(ReadFileBytes(dir.file("Trayex.summary.csv.bak")), summary);
  EXPECT_NE(ReadFileBytes(dir.file("Trayex.summary.csv")), summary);
  EXPECT_EQ(ReadFileBytes(dir.file("Trayex.bak")), "the report's backup");
}

// With the report in its file, a results file that cannot be created stops
// the run as the report does; with the report on the screen the failure
// comes back as the line to warn with, and nothing is printed.
TEST_F(ResultsFilesTest, AFolderThatCannotTakeTheFilesStopsOrWarns) {
  TempDir dir;
  const std::string missing = dir.file("missing");
  {
    ConsoleCapture console;
    testing::ErrorCapture error;
    EXPECT_EQ(StatusOf([&] { WriteResultsFiles(missing, Results()); }), kOpenError);
  }
  ConsoleCapture console;
  testing::ErrorCapture error;
  const std::optional<std::string> failure = TryWriteResultsFiles(missing, Results());
  ASSERT_TRUE(failure);
  EXPECT_EQ(*failure, "cannot create " + missing + "/Trayex.csv: No such file or directory");
  EXPECT_EQ(console.text() + error.text(), "");
  EXPECT_EQ(TryWriteResultsFiles(dir.path().string(), Results()), std::nullopt);
  EXPECT_TRUE(fs::is_regular_file(dir.file("Trayex.summary.csv")));
}

// The report and both results files of a folder are written under its lock
// (Trayex.lock), so that runs of different cases there never mix their
// files; a run whose lock another run still holds after the wait is told
// which run that is.
TEST_F(ResultsFilesTest, TheLockOfTheFolderNamesTheRunThatHoldsIt) {
  TempDir dir;
  {
    const ResultsLock lock(dir.path().string());
    EXPECT_EQ(lock.Refusal(), std::nullopt);
    EXPECT_TRUE(fs::exists(dir.file("Trayex.lock")));
    const ResultsLock second(dir.path().string(), std::chrono::milliseconds(20));
    EXPECT_EQ(second.Refusal(), "The report and the results files in " + dir.path().string() +
                                    " are being written by another run (process " + std::to_string(::getpid()) + ")");
  }
  EXPECT_FALSE(fs::exists(dir.file("Trayex.lock")));
}

}  // namespace
}  // namespace rectify
