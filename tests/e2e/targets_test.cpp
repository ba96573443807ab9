// Targets as the user meets them (rectify --solver=newton
// --target NAME=VALUE): the steam flow (and the distillate) found again from a
// wrong first estimate, the stop of a target the column cannot reach, and
// what the case refuses before anything is solved.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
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

const fs::path kExamples(RECTIFY_EXAMPLES_DIR);

// The quantities of a Trayex.summary.csv by name (its value field).
std::map<std::string, std::string> ReadSummary(const std::string& text) {
  std::map<std::string, std::string> values;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find(',');
    const std::size_t second = line.find(',', first + 1);
    if (first == std::string::npos || second == std::string::npos) continue;
    values[line.substr(0, first)] = line.substr(first + 1, second - first - 1);
  }
  return values;
}

long double Value(const std::map<std::string, std::string>& summary, const std::string& name) {
  const auto at = summary.find(name);
  EXPECT_NE(at, summary.end()) << name;
  return at == summary.end() ? 0 : std::strtold(at->second.c_str(), nullptr);
}

std::string Digits(long double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17Lg", v);
  return buffer;
}

struct RunOutputs {
  ProcessResult result;
  std::string report;  // Trayex.txt
  std::map<std::string, std::string> summary;
};

RunOutputs RunIn(const fs::path& folder, const std::string& answers, const std::vector<std::string>& args) {
  TempDir dir;
  CopyParameterFiles(folder, dir);
  RunOutputs run{RunProcess(RECTIFY_BINARY, args, dir.path(), answers), {}, {}};
  if (fs::exists(dir.path() / "Trayex.txt")) run.report = ReadFileBytes(dir.file("Trayex.txt"));
  if (fs::exists(dir.path() / "Trayex.summary.csv")) {
    run.summary = ReadSummary(ReadFileBytes(dir.file("Trayex.summary.csv")));
  }
  return run;
}

// The answers with the line of one value replaced.
std::string Replaced(const std::string& answers, const std::string& from, const std::string& to) {
  std::string line = "\n" + from + "\n";
  const std::size_t at = answers.find(line);
  EXPECT_NE(at, std::string::npos) << from;
  return answers.substr(0, at) + "\n" + to + "\n" + answers.substr(at + line.size());
}

struct Example {
  const char* folder;
  const char* answers;  // solved with --solver=newton and no target
};
const Example kExamplesWithoutTargets[] = {
    {"ethanol-water", "wilson-mass-newton.answers"},
    {"four-component", "wilson-mass-lean-newton.answers"},
};

// Each shipped example solved as it stands, its reflux ratio, condenser
// load, distillate purity and distillate recovery of ethanol and the
// strengths by volume of its distillate and bottoms read from its summary, and the case run again with each as a target from a
// steam flow 30 % off: the steam flow of the example comes back within a
// millionth, and the report is the example's to the printed digit.
TEST(Targets, AQuantityOfASolvedColumnGivesItsSteamFlowBack) {
  for (const Example& e : kExamplesWithoutTargets) {
    SCOPED_TRACE(e.answers);
    const fs::path folder = kExamples / e.folder;
    const std::string answers = ReadFileBytes((folder / e.answers).string());
    const RunOutputs base = RunIn(folder, answers, {"--solver=newton"});
    ASSERT_EQ(base.result.status, 0) << base.result.err;
    const long double steam = Value(base.summary, "steam_flow_kg_h");
    const std::vector<std::string> targets = {
        "reflux-ratio=" + Digits(Value(base.summary, "reflux_ratio")),
        "condenser-load=" + Digits(Value(base.summary, "dephlegmator_heat_removed_kW")),
        "top-purity=comp.1:" + Digits(100 * Value(base.summary, "distillate_x_ethanol")),
        "top-recovery=comp.1:" + Digits(100 * Value(base.summary, "recovery_distillate_ethanol")),
        "top-strength=" + Digits(Value(base.summary, "distillate_strength_pct_vol_20C")),
        "bottom-strength=" + Digits(Value(base.summary, "bottoms_strength_pct_vol_20C")),
    };
    for (const char* start : {"4200", "7800"}) {
      const std::string off = Replaced(answers, "6000", start);
      for (const std::string& target : targets) {
        SCOPED_TRACE(target + " from " + start);
        const RunOutputs run = RunIn(folder, off, {"--solver=newton", "--target", target});
        ASSERT_EQ(run.result.status, 0) << run.result.err << run.result.out.substr(run.result.out.size() - 300);
        EXPECT_LT(fabsl(Value(run.summary, "steam_flow_kg_h") / steam - 1), 1e-6L);
        EXPECT_EQ(Value(run.summary, "freed_steam_flow_kg_h_typed"), std::strtold(start, nullptr));
        EXPECT_LT(fabsl(Value(run.summary, "target_1_residual")), 1e-6L);
        EXPECT_EQ(testing::PrintedDisagreement(base.report, run.report), "");
      }
    }
  }
}

// Two targets, the reflux ratio and the distillate purity, free the
// distillate as well: from a steam flow and a distillate 30 % off both come
// back.
TEST(Targets, TwoQuantitiesGiveTheSteamFlowAndTheDistillateBack) {
  for (const Example& e : kExamplesWithoutTargets) {
    SCOPED_TRACE(e.answers);
    const fs::path folder = kExamples / e.folder;
    const std::string answers = ReadFileBytes((folder / e.answers).string());
    const RunOutputs base = RunIn(folder, answers, {"--solver=newton"});
    ASSERT_EQ(base.result.status, 0) << base.result.err;
    const std::string reflux = "reflux-ratio=" + Digits(Value(base.summary, "reflux_ratio"));
    const std::string purity = "top-purity=comp.1:" + Digits(100 * Value(base.summary, "distillate_x_ethanol"));
    const std::string off = Replaced(Replaced(answers, "6000", "4200"), "780", "1014");
    const RunOutputs run = RunIn(folder, off, {"--solver=newton", "--target", reflux, "--target", purity});
    ASSERT_EQ(run.result.status, 0) << run.result.err << run.result.out.substr(run.result.out.size() - 300);
    EXPECT_LT(fabsl(Value(run.summary, "steam_flow_kg_h") / Value(base.summary, "steam_flow_kg_h") - 1), 1e-6L);
    EXPECT_LT(fabsl(Value(run.summary, "freed_distillate_kg_h_found") / 780 - 1), 1e-6L);
    EXPECT_EQ(Value(run.summary, "freed_distillate_kg_h_typed"), 1014);
    EXPECT_EQ(testing::PrintedDisagreement(base.report, run.report), "");
    // The console says what was asked and found, after the report.
    for (const char* line : {"Target reflux-ratio=", "Target top-purity=comp.1:", "Heating steam found: ",
                             "Distillate found: "}) {
      EXPECT_NE(run.result.out.find(Cp866(line)), std::string::npos) << line;
    }
  }
}

// A purity beyond the azeotrope, and reflux ratios the steam cannot reach
// (too high for 10^7 kg/h, too low for the column to carry its side draw):
// the run stops with the target, the value asked, the best value reached
// and the steam flow there, status 1, and writes no report.
TEST(Targets, ATargetTheColumnCannotReachStopsWithWhatItReached) {
  const fs::path folder = kExamples / "ethanol-water";
  const std::string answers = ReadFileBytes((folder / "wilson-mass-newton.answers").string());
  for (const char* target : {"top-purity=comp.1:99", "reflux-ratio=1e6", "reflux-ratio=0.01"}) {
    SCOPED_TRACE(target);
    const RunOutputs run = RunIn(folder, answers, {"--solver=newton", "--target", target});
    EXPECT_EQ(run.result.status, 1);
    const std::string start = Cp866("The target " + std::string(target) + " is not met: the column reaches ");
    const std::size_t at = run.result.out.find(start);
    ASSERT_NE(at, std::string::npos) << run.result.out.substr(run.result.out.size() - 300);
    const std::string line = run.result.out.substr(at);
    EXPECT_NE(line.find(" against "), std::string::npos) << line;
    EXPECT_NE(line.find(" asked, with heating steam of "), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with(" kg/hour\n")) << line;
    EXPECT_TRUE(run.report.empty());
  }
}

// What the command line cannot know: a case without a distillate cannot
// take a target of it, a mixture without the component named, a recovery
// of a component nothing brings in (a share of nothing), and a steam flow
// typed as 0 gives no first estimate. Refused with status 64
// before anything is solved; a target of the bottoms needs no
// distillate.
TEST(Targets, WhatTheCaseCannotTakeIsRefusedBeforeSolving) {
  const fs::path folder = kExamples / "ethanol-water";
  const std::string withDistillate = ReadFileBytes((folder / "wilson-mass-reflux-newton.answers").string());
  const std::string without = Replaced(withDistillate, "1\n9\n2500", "0");  // no draws
  struct Row {
    std::string answers;
    std::string target;
    std::string error;  // English half, empty: solved
  };
  const Row rows[] = {
      {without, "reflux-ratio=3",
       "the target \"reflux-ratio=3\" needs a distillate, a draw from the dephlegmator (stage 9), and the case "
       "has none"},
      {without, "top-recovery=comp.1:50",
       "the target \"top-recovery=comp.1:50\" needs a distillate, a draw from the dephlegmator (stage 9), and "
       "the case has none"},
      {withDistillate, "top-purity=comp.3:80",
       "the target \"top-purity=comp.3:80\" names comp.3, which this mixture does not hold"},
      {Replaced(withDistillate, "19690\n15", "19690\n0"), "top-recovery=comp.1:50",
       "the target \"top-recovery=comp.1:50\" asks a share of comp.1, which nothing brings into the column"},
      {Replaced(withDistillate, "19690\n15", "19690\n0"), "bottom-recovery=comp.1:50",
       "the target \"bottom-recovery=comp.1:50\" asks a share of comp.1, which nothing brings into the column"},
      {Replaced(withDistillate, "6000", "0"), "reflux-ratio=3",
       "the target \"reflux-ratio=3\" frees the heating steam, whose typed flow of 0 gives it no first estimate"},
      {without, "bottom-purity=comp.2:99", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.target);
    const RunOutputs run = RunIn(folder, row.answers, {"--solver=newton", "--target", row.target});
    if (row.error.empty()) {
      EXPECT_EQ(run.result.status, 0) << run.result.err;
      continue;
    }
    EXPECT_EQ(run.result.status, 64);
    EXPECT_EQ(run.result.err.rfind(Cp866("rectify: " + row.error + " / "), 0), 0u) << run.result.err;
    EXPECT_EQ(run.result.out.find(Cp866("Select one of representation methods")), std::string::npos)
        << "refused before the profile question";
  }
}

// A strength by volume needs ethanol and water in the mixture: a Wilson
// file of ethanol and methanol (heated by dead steam, unasked) refuses it
// with status 64 before anything is solved.
TEST(Targets, AStrengthByVolumeNeedsEthanolAndWater) {
  TempDir dir;
  testing::WriteFileBytes(dir.file("Wilson.txt"),
                          "method Wilson\ncomponents comp.1 comp.3\nW comp.3 comp.1 = -0.121042 0.264673\n");
  ASSERT_EQ(RunProcess(RECTIFY_FILES_BINARY, {"build", "Wilson.txt", "Wilson.dat"}, dir.path(), "").status, 0);
  const std::string answers = "1\nW\n1\n8\n6000\n3\n1\n5\n19690\n15\n1\n9\n2500\n760\n1\nn\ny\n";
  for (const char* target : {"top-strength=90", "bottom-strength=1"}) {
    const ProcessResult run = RunProcess(RECTIFY_BINARY, {"--solver=newton", "--target", target}, dir.path(), answers);
    EXPECT_EQ(run.status, 64) << target;
    EXPECT_EQ(run.err.rfind(Cp866("rectify: the target \"" + std::string(target) +
                                  "\" sets a strength by volume, which needs ethanol (comp.1) and water (comp.2) in "
                                  "the mixture / "),
                            0),
              0u)
        << run.err;
  }
  // Without a target the same case solves, and states no strength.
  const ProcessResult plain = RunProcess(RECTIFY_BINARY, {"--solver=newton"}, dir.path(), answers);
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_EQ(ReadFileBytes(dir.file("Trayex.summary.csv")).find("strength"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(dir.file("Trayex.csv")).find("strength"), std::string::npos);
}

}  // namespace
}  // namespace rectify
