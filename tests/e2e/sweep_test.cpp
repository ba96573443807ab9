// A sweep as the user meets it (rectify --sweep NAME=FROM:TO:COUNT): the
// case's own report and results files as without it, every point the column
// a single run of its value gives, a point not solved a gap in the table and
// its picture with the run going on from the last point solved, the
// progress drawn in place at a terminal, and what the command line or the
// case cannot sweep refused with status 64 before anything is solved.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "results_reader.h"
#include "shipped_examples.h"
#include "support/terminal_session.h"
#include "support/test_support.h"
#include "support/xml_check.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
using testing::Csv;
using testing::Cp866;
using testing::ProcessResult;
using testing::ReadFileBytes;
using testing::TempDir;

const fs::path kExamples(RECTIFY_EXAMPLES_DIR);
const fs::path kFourComponents = kExamples / "four-component";
const fs::path kEthanolWater = kExamples / "ethanol-water";

// The answer of the heating-steam flow in the answer files: the sixth.
constexpr std::size_t kSteamFlowLine = 5;
// The two answers of the search's convergence dialogue in
// four-component/wilson-molar.answers (its constant and its iterations),
// which a run of the damped method does not ask.
constexpr std::size_t kConvergenceDialogueLine = 19;

// What a run in a folder of its own leaves: its streams and its files.
struct Outputs {
  ProcessResult process;
  std::string report, table, summary, sweep;
};

Outputs RunIn(const TempDir& dir, const std::vector<std::string>& args, const std::string& answers) {
  Outputs run{testing::RunProcess(RECTIFY_BINARY, args, dir.path(), answers), {}, {}, {}, {}};
  const auto text = [&](const char* name) { return fs::exists(dir.path() / name) ? ReadFileBytes(dir.file(name)) : ""; };
  run.report = text("Trayex.txt");
  run.table = text("Trayex.csv");
  run.summary = text("Trayex.summary.csv");
  run.sweep = text("Trayex.sweep.csv");
  return run;
}

Outputs RunExample(const fs::path& folder, const std::vector<std::string>& args, const std::string& answers) {
  TempDir dir;
  testing::CopyParameterFiles(folder, dir);
  return RunIn(dir, args, answers);
}

std::string Answers(const fs::path& file) { return ReadFileBytes(file.string()); }

// The answers with one line replaced.
std::string WithLine(const std::string& answers, std::size_t line, const std::string& answer) {
  std::size_t start = 0;
  for (std::size_t k = 0; k < line; ++k) start = answers.find('\n', start) + 1;
  return answers.substr(0, start) + answer + answers.substr(answers.find('\n', start));
}

// The answers with count lines from line (0-based) left out.
std::string WithoutLines(const std::string& answers, std::size_t line, std::size_t count) {
  std::size_t start = 0;
  for (std::size_t k = 0; k < line; ++k) start = answers.find('\n', start) + 1;
  std::size_t end = start;
  for (std::size_t k = 0; k < count; ++k) end = answers.find('\n', end) + 1;
  return answers.substr(0, start) + answers.substr(end);
}

Csv TableOf(const std::string& text) {
  std::string problem;
  const std::optional<Csv> csv = testing::ReadCsv(text, problem);
  EXPECT_TRUE(csv) << problem;
  return csv.value_or(Csv{});
}

// Two numbers as written agree to `relative` of their size (a zero the file
// may have written as 0 below 1e-12).
bool Agree(const std::string& a, const std::string& b, double relative) {
  const double x = Csv::Number(a), y = Csv::Number(b);
  return std::fabs(x - y) <= relative * std::max(std::fabs(x), std::fabs(y)) + 1e-12;
}

// The studied columns of a sweep's table: after "solved", before "iterations".
std::vector<std::string> StudiedColumns(const Csv& sweep) {
  const auto first = sweep.header.begin() + sweep.Index("solved") + 1;
  const auto last = sweep.header.begin() + sweep.Index("iterations");
  return {first, last};
}

// The "Done when" of the sweep: fifty steam flows on the four-component
// molar example with no other option, every one solved; the case's own files
// are those of a run without the sweep, and two of its points are the
// columns single runs of their values give, in every quantity the table
// holds: to 1e-9 those of the damped method, which solves the points, and
// to 1e-8 those of the default, which reaches this case by the search. The
// search refines its bubble points to a correction of 1e-6 (their vapour
// sums to 1 within about 1e-10, within about 5e-8 where the last probe lies
// beside a node of a table), the damped method to 1e-15; at these two
// points the cube's trace of ethyl acetate carries that difference to about
// 1e-9 relative.
TEST(Sweep, FiftySteamFlowsAreEachTheColumnOfASingleRun) {
  const std::string answers = Answers(kFourComponents / "wilson-molar.answers");
  const Outputs swept = RunExample(kFourComponents, {"--sweep", "steam-flow=4000:9000:50"}, answers);
  ASSERT_EQ(swept.process.status, 0) << swept.process.err;
  EXPECT_EQ(swept.process.err, "");
  EXPECT_NE(swept.process.out.find(Cp866("50 of 50 points solved; the sweep's table is Trayex.sweep.csv")),
            std::string::npos);
  const Outputs alone = RunExample(kFourComponents, {}, answers);
  EXPECT_EQ(swept.report, alone.report);
  EXPECT_EQ(swept.table, alone.table);
  EXPECT_EQ(swept.summary, alone.summary);

  const Csv sweep = TableOf(swept.sweep);
  ASSERT_EQ(sweep.rows.size(), 50u);
  for (std::size_t k = 0; k < 50; ++k) {
    EXPECT_EQ(sweep.Text(k, "point"), std::to_string(k + 1));
    EXPECT_EQ(sweep.Text(k, "swept"), "steam-flow");
    EXPECT_NEAR(sweep.At(k, "value"), 4000 + 5000.0 * static_cast<double>(k) / 49, 1e-9);
    EXPECT_EQ(sweep.Text(k, "unit"), "kg/h");
    EXPECT_EQ(sweep.Text(k, "solved"), "yes");
  }
  struct SingleRun {
    const char* solver;
    std::string answers;
    double tolerance;
  };
  const std::vector<SingleRun> singles = {
      {"--solver=newton", WithoutLines(answers, kConvergenceDialogueLine, 2), 1e-9},
      {"--solver=auto", answers, 1e-8},
  };
  for (const std::size_t k : {std::size_t{0}, std::size_t{36}}) {
    for (const SingleRun& run : singles) {
      SCOPED_TRACE("point " + std::to_string(k + 1) + ", single run with " + run.solver);
      const Outputs single =
          RunExample(kFourComponents, {run.solver}, WithLine(run.answers, kSteamFlowLine, sweep.Text(k, "value")));
      ASSERT_EQ(single.process.status, 0) << single.process.err;
      std::string problem;
      const std::optional<testing::Summary> summary = testing::ReadSummary(single.summary, problem);
      ASSERT_TRUE(summary) << problem;
      for (const std::string& column : StudiedColumns(sweep)) {
        EXPECT_TRUE(Agree(sweep.Text(k, column), summary->Text(column), run.tolerance))
            << column << ": " << sweep.Text(k, column) << " swept, " << summary->Text(column) << " alone";
      }
    }
  }
}

// Steam flows from 1000 kg/hour, too little for the distillate, upwards:
// the first two points are not solved, the third is, from the last column
// solved (the case's own); the table keeps a row for each, the two without
// results, the run ends with status 1 after the final Enter, and the
// picture of the table leaves them out of its lines.
TEST(Sweep, APointNotSolvedLeavesAGapAndTheNextStartsFromTheLastSolved) {
  TempDir dir;
  testing::CopyParameterFiles(kFourComponents, dir);
  const Outputs run = RunIn(dir, {"--sweep=steam-flow=1000:3000:5"}, Answers(kFourComponents / "wilson-molar.answers"));
  EXPECT_EQ(run.process.status, 1);
  EXPECT_NE(run.report, "");
  const std::string out = run.process.out;
  for (const char* line : {"Point 1 of 5: steam-flow = 1000 kg/hour - not solved\n",
                           "Point 2 of 5: steam-flow = 1500 kg/hour - not solved\n",
                           "Point 3 of 5: steam-flow = 2000 kg/hour - solved\n",
                           "3 of 5 points solved; the sweep's table is Trayex.sweep.csv\n"}) {
    EXPECT_NE(out.find(Cp866(line)), std::string::npos) << line;
  }
  EXPECT_GT(out.find(Cp866("Press <Enter> to complete")), out.find(Cp866("3 of 5 points solved")));
  EXPECT_NE(run.process.err.find(Cp866("rectify: point 1 of 5, steam-flow = 1000 kg/hour, not solved: every attempt of "
                                       "the damped method stalled")),
            std::string::npos)
      << run.process.err;
  EXPECT_NE(run.process.err.find(Cp866("rectify: point 2 of 5, steam-flow = 1500 kg/hour, not solved")),
            std::string::npos);
  EXPECT_EQ(run.process.err.find(Cp866("point 3 of 5")), std::string::npos);

  const Csv sweep = TableOf(run.sweep);
  ASSERT_EQ(sweep.rows.size(), 5u);
  for (std::size_t k = 0; k < 5; ++k) {
    SCOPED_TRACE("point " + std::to_string(k + 1));
    const bool solved = k >= 2;
    EXPECT_EQ(sweep.Text(k, "solved"), solved ? "yes" : "no");
    for (const std::string& column : StudiedColumns(sweep)) EXPECT_EQ(sweep.Text(k, column).empty(), !solved) << column;
    EXPECT_GT(sweep.At(k, "iterations"), 0);
  }

  const ProcessResult plot = testing::RunProcess(RECTIFY_FILES_BINARY, {"plot", "Trayex.sweep.csv", "reflux_ratio"},
                                                 dir.path(), "");
  ASSERT_EQ(plot.status, 0) << plot.err;
  std::string problem;
  const auto svg = testing::ParseXml(ReadFileBytes(dir.file("Trayex.sweep.svg")), problem);
  ASSERT_TRUE(svg) << problem;
  const auto lines = svg->All("polyline");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->Child("title")->text, "reflux_ratio");
  std::size_t points = 1;
  for (const char c : lines[0]->attributes.at("points")) points += c == ' ' ? 1 : 0;
  EXPECT_EQ(points, 3u) << "the solved points 3 .. 5";
  std::size_t failed = 0;
  for (const auto* group : svg->All("g")) failed += group->attributes.count("class") && group->attributes.at("class") == "failed";
  EXPECT_EQ(failed, 2u);
}

// At a terminal the line of a solved point is drawn over by the next. The
// table of an earlier sweep is kept as Trayex.sweep.csv.bak.
TEST(Sweep, AtATerminalTheProgressIsDrawnInPlace) {
  TempDir dir;
  testing::CopyParameterFiles(kEthanolWater, dir);
  testing::WriteFileBytes(dir.file("Trayex.sweep.csv"), "an earlier sweep");
  testing::TerminalSession terminal(dir.path(), 24, 160, {"--solver=newton", "--sweep", "steam-flow=6000:7000:3"});
  const std::string answers = Answers(kEthanolWater / "wilson-mass-newton.answers");
  terminal.Type(answers.substr(0, answers.rfind("y\n")));
  ASSERT_TRUE(terminal.WaitFor("Wish to create the file of the report (y/n) ? "));
  terminal.Type("y\n");
  ASSERT_TRUE(terminal.WaitFor("Press <Enter> to complete"));
  terminal.Type("\n");
  EXPECT_EQ(terminal.Finish(), 0);
  const std::string& screen = terminal.screen();
  for (const char* drawn : {"Point 1 of 3: steam-flow = 6000 kg/hour - solved\x1b[K\rPoint 2 of 3",
                            "Point 3 of 3: steam-flow = 7000 kg/hour - solved\x1b[K\r\n"}) {
    EXPECT_NE(screen.find(drawn), std::string::npos) << drawn;
  }
  EXPECT_EQ(ReadFileBytes(dir.file("Trayex.sweep.csv.bak")), "an earlier sweep");
  EXPECT_EQ(TableOf(ReadFileBytes(dir.file("Trayex.sweep.csv"))).rows.size(), 3u);
}

// Refused with status 64 and the line that says why: what the command line
// cannot sweep, at once; what the case cannot, once it is known and before
// its profile is asked for.
TEST(Sweep, WhatCannotBeSweptIsRefusedBeforeSolving) {
  struct Row {
    std::vector<std::string> options;
    std::string error;  // the English half
    bool afterTheCase;
  };
  const std::string form = "is not NAME=FROM:TO:COUNT, NAME one of steam-flow, draw-K, feed-K, column-pressure, "
                           "efficiency, target-K, FROM and TO numbers, COUNT a whole number";
  const Row rows[] = {
      {{"--sweep=steam"}, "--sweep=\"steam\" " + form, false},
      {{"--sweep", "steam-flow=1:2"}, "--sweep=\"steam-flow=1:2\" " + form, false},
      {{"--sweep", "steam-flow=1:2:3.5"}, "--sweep=\"steam-flow=1:2:3.5\" " + form, false},
      {{"--sweep", "steam-flow=1,5:2:3"}, "--sweep=\"steam-flow=1,5:2:3\" " + form, false},
      {{"--sweep", "draw-0=1:2:3"}, "--sweep=\"draw-0=1:2:3\" " + form, false},
      {{"--sweep", "steam-flow=1:2:1"}, "--sweep steam-flow=1:2:1: COUNT 1 lies outside 2 .. 1000 points", false},
      {{"--sweep", "steam-flow=1:2:1001"}, "--sweep steam-flow=1:2:1001: COUNT 1001 lies outside 2 .. 1000 points",
       false},
      {{"--sweep", "steam-flow=-5:6000:3"},
       "--sweep steam-flow=-5:6000:3: the heating-steam flow -5 lies outside 0 .. 1e+07 kg/hour", false},
      {{"--sweep", "efficiency=1:0:3"}, "--sweep efficiency=1:0:3: a tray efficiency lies above 0 and not above 1",
       false},
      {{"--sweep", "target-1=1:2:3"},
       "--sweep target-1=1:2:3: there is no target 1, the command line gives 0 --target", false},
      {{"--sweep", "steam-flow=4000:6000:3", "--target", "reflux-ratio=3"},
       "--sweep steam-flow=4000:6000:3: the --target options find the steam flow themselves", false},
      {{"--sweep", "target-1=3:-1:3", "--target", "reflux-ratio=3"},
       "the value of \"target-1=3:-1:3\" must be 0 or more", false},
      {{"--sweep", "steam-flow=4000:6000:3", "--solver=search"},
       "--sweep solves its points by the damped method: not with --solver=search", false},
      {{"--sweep", "steam-flow=4000:6000:3", "--sweep", "draw-1=1:2:3"}, "option --sweep is given more than once",
       false},
      {{"--sweep", "draw-3=100:200:3"},
       "--sweep draw-3=100:200:3: there is no draw 3, the case has 2 (the distillate among them)", true},
      {{"--sweep", "feed-2=100:200:3"}, "--sweep feed-2=100:200:3: there is no feed 2, the case has 1", true},
      {{"--sweep", "column-pressure=760:20000:3"},
       "--sweep column-pressure=760:20000:3: the column pressure 20000 lies outside 12.2281 .. 11689 mm Hg", true},
      {{"--sweep", "draw-2=700:800:3", "--target", "reflux-ratio=3", "--target", "top-recovery=comp.1:80"},
       "--sweep draw-2=700:800:3: the distillate is what the two --target options find", true},
      {{"--sweep", "column-pressure=760:11000:3", "--pressure-drop=100"},
       "with --pressure-drop=100 the cube is at 11900 mm Hg, outside the 12.2281 .. 11689 mm Hg the mixture's data "
       "hold",
       true},
  };
  const std::string answers = Answers(kEthanolWater / "wilson-mass-newton.answers");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.options.back());
    std::vector<std::string> args = row.options;
    if (args.back() != "--solver=search") args.insert(args.begin(), "--solver=newton");
    const Outputs refused = RunExample(kEthanolWater, args, answers);
    EXPECT_EQ(refused.process.status, 64);
    EXPECT_EQ(refused.process.err.rfind(Cp866("rectify: " + row.error + " / "), 0), 0u) << refused.process.err;
    EXPECT_EQ(refused.process.out.find(Cp866("Total number of trays")) != std::string::npos, row.afterTheCase);
    EXPECT_EQ(refused.process.out.find(Cp866("Select one of representation methods")), std::string::npos);
    EXPECT_EQ(refused.sweep, "");
  }
}

}  // namespace
}  // namespace rectify
