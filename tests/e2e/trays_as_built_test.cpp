// Trays as built from the command line (--efficiency, --pressure-drop):
// efficiency 1 and no drop are the column without the options, byte for
// byte; what the options and the case cannot take is refused with status
// 64; a loaded case takes them from its command line like a typed one; the
// report, the table and the summary state them.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shipped_examples.h"
#include "support/printed_numbers.h"
#include "support/test_support.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
using testing::CopyParameterFiles;
using testing::Cp866;
using testing::ProcessResult;
using testing::ReadFileBytes;
using testing::RunProcess;
using testing::TempDir;

const fs::path kWater = fs::path(RECTIFY_EXAMPLES_DIR) / "ethanol-water";

// The solved columns of two runs agree to this share of each value.
constexpr double kSameColumn = 1e-9;

std::string ExampleAnswers(const char* name) { return ReadFileBytes((kWater / name).string()); }

struct Outputs {
  ProcessResult run;
  std::string report, table, summary;
};

Outputs RunIn(const TempDir& dir, const std::vector<std::string>& args, const std::string& answers) {
  Outputs o{RunProcess(RECTIFY_BINARY, args, dir.path(), answers), {}, {}, {}};
  const auto read = [&](const char* name) {
    return fs::exists(dir.path() / name) ? ReadFileBytes(dir.file(name)) : std::string();
  };
  o.report = read("Trayex.txt");
  o.table = read("Trayex.csv");
  o.summary = read("Trayex.summary.csv");
  // The folder the run names, which differs from run to run.
  const std::string folder = dir.path().string();
  for (std::size_t at; (at = o.run.out.find(folder)) != std::string::npos;) o.run.out.replace(at, folder.size(), "DIR");
  return o;
}

Outputs RunExample(const std::vector<std::string>& args, const std::string& answers) {
  TempDir dir;
  CopyParameterFiles(kWater, dir);
  return RunIn(dir, args, answers);
}

// Under both the default and the damped method alone, every way of saying
// "equilibrium stages at one pressure" writes what no option writes.
TEST(TraysAsBuilt, EfficiencyOneAndNoDropAreTheColumnWithoutOptions) {
  struct Method {
    std::vector<std::string> args;
    const char* answers;
  };
  for (const Method& method : {Method{{}, "wilson-mass.answers"}, Method{{"--solver=newton"}, "wilson-mass-newton.answers"}}) {
    const std::string answers = ExampleAnswers(method.answers);
    const Outputs plain = RunExample(method.args, answers);
    ASSERT_EQ(plain.run.status, 0) << plain.run.err;
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{"--efficiency=1", "--pressure-drop=0"}, {"--efficiency=1-8:1"}, {"--pressure-drop=0.0"}}) {
      SCOPED_TRACE(method.answers + (" " + options.front()));
      std::vector<std::string> args = method.args;
      args.insert(args.end(), options.begin(), options.end());
      const Outputs same = RunExample(args, answers);
      EXPECT_EQ(same.run.status, 0) << same.run.err;
      EXPECT_TRUE(same.run.out == plain.run.out);  // the whole transcript, too long to show
      EXPECT_EQ(same.report, plain.report);
      EXPECT_EQ(same.table, plain.table);
      EXPECT_EQ(same.summary, plain.summary);
    }
  }
}

// Refused with status 64: what the options cannot be, at once; what the
// case cannot take (a range beyond its 8 trays, a cube beyond the mixture's
// pressures), once it is known and before its profile is asked for.
TEST(TraysAsBuilt, WhatTheColumnCannotHaveIsRefused) {
  struct Row {
    std::string option;
    std::string error;  // the English half
    bool afterTheCase;
  };
  const Row rows[] = {
      {"--efficiency=0", "--efficiency 0: a tray efficiency lies above 0 and not above 1", false},
      {"--efficiency=1.5", "--efficiency 1.5: a tray efficiency lies above 0 and not above 1", false},
      {"--efficiency=high", "--efficiency=\"high\" is neither an efficiency E nor ranges of trays FROM-TO:E,...", false},
      {"--efficiency=2-5:0.6,", "--efficiency=\"2-5:0.6,\" is neither an efficiency E nor ranges of trays FROM-TO:E,...",
       false},
      {"--efficiency=2-5:nan", "--efficiency=\"2-5:nan\" is neither an efficiency E nor ranges of trays FROM-TO:E,...",
       false},
      {"--efficiency=5-2:0.6", "--efficiency 5-2:0.6: a range runs from tray 1 or above to a tray not below it", false},
      {"--efficiency=0-2:0.6", "--efficiency 0-2:0.6: a range runs from tray 1 or above to a tray not below it", false},
      {"--efficiency=4-6:0.5,1-4:0.7", "--efficiency: the ranges 1-4 and 4-6 overlap", false},
      {"--pressure-drop=-1", "--pressure-drop=\"-1\" is not a drop of 0 or more mm Hg per tray", false},
      {"--pressure-drop=inf", "--pressure-drop=\"inf\" is not a drop of 0 or more mm Hg per tray", false},
      {"--efficiency=7-9:0.6", "--efficiency names tray 9, and the column has trays 1 .. 8", true},
      {"--pressure-drop=10000",
       "with --pressure-drop=10000 the cube is at 90760 mm Hg, outside the 12.2281 .. 11689 mm Hg the mixture's data hold",
       true},
  };
  const std::string answers = ExampleAnswers("wilson-mass-newton.answers");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.option);
    const Outputs refused = RunExample({"--solver=newton", row.option}, answers);
    EXPECT_EQ(refused.run.status, 64);
    EXPECT_EQ(refused.run.err.rfind(Cp866("rectify: " + row.error + " / "), 0), 0u) << refused.run.err;
    EXPECT_EQ(refused.run.out.find(Cp866("Total number of trays")) != std::string::npos, row.afterTheCase);
    EXPECT_EQ(refused.run.out.find(Cp866("Select one of representation methods")), std::string::npos);
    EXPECT_EQ(refused.table, "");
  }
}

// The answers of a newton run (saving question n, report y) with the case
// saved instead, and the answers that load it back.
std::string Saving(const std::string& answers) {
  const std::string tail = "\nn\ny\n\n";
  EXPECT_TRUE(answers.ends_with(tail));
  return answers.substr(0, answers.size() - tail.size()) + "\ny\ny\n\n";
}
const std::string kLoading = "1\nW\n1\nl\n2\ny\n\n";

// Neither option is saved: the case typed and saved with them, then loaded
// with them, reaches the same column; loaded without them it is the column
// of equilibrium stages at one pressure, which states no trays.
TEST(TraysAsBuilt, ALoadedCaseTakesTheTraysOfItsCommandLine) {
  const std::vector<std::string> built = {"--solver=newton", "--efficiency=2-7:0.7", "--pressure-drop=4"};
  TempDir dir;
  CopyParameterFiles(kWater, dir);
  const Outputs typed = RunIn(dir, built, Saving(ExampleAnswers("wilson-mass-newton.answers")));
  ASSERT_EQ(typed.run.status, 0) << typed.run.err;
  EXPECT_NE(typed.run.out.find(Cp866("is adopted for 0.7 .. 1")), std::string::npos);
  EXPECT_NE(typed.report.find(
                "Efficiency of trays 0.7 .. 1; pressure drop 4 mm.of mercury per tray, in the cube 796.0 mm.of mercury."
                "\r\nThe denotations"),
            std::string::npos);
  EXPECT_NE(typed.table.find(",p_mmHg\r\n0,cube,"), std::string::npos);
  EXPECT_NE(typed.summary.find("format,rectify results 4,"), std::string::npos);
  for (const char* row : {"\r\ntray_efficiency_2_7,0.7,\r\n", "\r\npressure_drop_mmHg_per_tray,4,mm Hg\r\n",
                          "\r\ntop_pressure_mmHg,760,mm Hg\r\n", "\r\nbottom_pressure_mmHg,796,mm Hg\r\n"}) {
    EXPECT_NE(typed.summary.find(row), std::string::npos) << row;
  }

  const Outputs loaded = RunIn(dir, built, kLoading);
  ASSERT_EQ(loaded.run.status, 0) << loaded.run.err;
  EXPECT_EQ(testing::TableDisagreement(loaded.table, typed.table, kSameColumn), "");
  EXPECT_EQ(loaded.summary, typed.summary);

  const Outputs ideal = RunIn(dir, {"--solver=newton"}, kLoading);
  ASSERT_EQ(ideal.run.status, 0) << ideal.run.err;
  EXPECT_EQ(ideal.report.find("Efficiency of trays"), std::string::npos);
  EXPECT_EQ(ideal.table.find("p_mmHg"), std::string::npos);
  EXPECT_NE(ideal.summary.find("format,rectify results 3,"), std::string::npos);
  EXPECT_NE(testing::TableDisagreement(ideal.table, typed.table, kSameColumn), "");
}

}  // namespace
}  // namespace rectify
