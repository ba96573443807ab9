// The damped Newton method as the user meets it (rectify --solver=newton):
// the same column as the search, no convergence dialogue and no checkpoint,
// a loaded case solved from its stored approximation, the stop of a column
// it cannot solve, and the advice after a stop.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
using testing::Replay;
using testing::RunProcess;
using testing::TempDir;

const fs::path kEthanolWater = fs::path(RECTIFY_EXAMPLES_DIR) / "ethanol-water";

using testing::Contains;

ProcessResult RunDamped(const TempDir& dir, const std::string& answers) {
  return RunProcess(RECTIFY_BINARY, {"--solver=newton"}, dir.path(), answers);
}

// The prompts' example both ways: the report of the damped method is the
// search's to the printed digit, under the same headings, and the damped
// method asks nothing of the user on the way.
TEST(DampedSolver, ReportsTheColumnOfTheSearchWithoutItsDialogue) {
  TempDir searchDir, dampedDir;
  CopyParameterFiles(kEthanolWater, searchDir);
  CopyParameterFiles(kEthanolWater, dampedDir);
  const ProcessResult search = Replay(kEthanolWater / "wilson-mass.answers", searchDir);
  const ProcessResult damped = Replay(kEthanolWater / "wilson-mass-newton.answers", dampedDir);
  ASSERT_EQ(search.status, 0) << search.err;
  ASSERT_EQ(damped.status, 0) << damped.err;
  EXPECT_EQ(damped.err, "");
  EXPECT_EQ(testing::PrintedDisagreement(ReadFileBytes(searchDir.file("Trayex.txt")),
                                         ReadFileBytes(dampedDir.file("Trayex.txt"))),
            "");
  EXPECT_TRUE(Contains(search.out, "Enter new value of convergence constant"));
  EXPECT_FALSE(Contains(damped.out, "convergence constant"));
  for (const char* heading : {"Search of initial approximation by globally converging method.", "Please wait!",
                              "Search for a solution by a locally converging method",
                              "Values of discrepancies on trays of a column", " number of iteration "}) {
    EXPECT_TRUE(Contains(damped.out, heading)) << heading;
  }
}

// A typed case kept in its case file: the damped method offers no
// checkpoint, and the file stays as the saving question wrote it. Loaded
// again, the case starts from its stored approximation and reaches the same
// report.
TEST(DampedSolver, OffersNoCheckpointAndSolvesALoadedCase) {
  TempDir dir;
  CopyParameterFiles(kEthanolWater, dir);
  const std::string typed = "1\nW\n1\nl\n8\n6000\n3\n1\n5\n19690\n15\n2\n9\n780\n6\n2950\n760\n1\ny\ny\n\n";
  const ProcessResult first = RunDamped(dir, typed);
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_FALSE(Contains(first.out, "Too slow convergence"));
  const std::string caseFile = ReadFileBytes(dir.file("WMrl.dat"));
  const std::string report = ReadFileBytes(dir.file("Trayex.txt"));

  const ProcessResult loaded = RunDamped(dir, "1\nW\n1\nl\n2\ny\n\n");
  ASSERT_EQ(loaded.status, 0) << loaded.err;
  EXPECT_EQ(ReadFileBytes(dir.file("WMrl.dat")), caseFile);
  EXPECT_EQ(testing::PrintedDisagreement(report, ReadFileBytes(dir.file("Trayex.txt"))), "");
}

// A distillate of 30000 kg/h from 19690 kg/h of feed and 6000 kg/h of
// steam: no column with flows of the right sign exists, every attempt
// stalls, so does the walk from a smaller distillate, and the run stops with
// the message, the detail of the best attempt and what it shows, and the
// hint of what to change, status 1, without a report.
TEST(DampedSolver, AColumnItCannotSolveStopsWithItsMessage) {
  TempDir dir;
  CopyParameterFiles(kEthanolWater, dir);
  const ProcessResult r = RunDamped(dir, "1\nW\n1\nl\n8\n6000\n3\n1\n5\n19690\n15\n1\n9\n30000\n760\n1\nn\ny\n\n");
  EXPECT_EQ(r.status, 1);
  const std::string message = Cp866("\nThe damped solver does not converge\n");
  ASSERT_GE(r.out.size(), message.size());
  EXPECT_EQ(r.out.substr(r.out.size() - message.size()), message);
  const std::string detail = "rectify: the damped Newton method stalled at iteration ";
  EXPECT_EQ(r.err.rfind(detail, 0), 0u) << r.err;
  EXPECT_NE(r.err.find(" with the mean-square discrepancy "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("; at the best point reached "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("\nrectify: the distillate takes more than the heating steam raises"), std::string::npos)
      << r.err;
  EXPECT_FALSE(fs::exists(dir.path() / "Trayex.txt"));
  // Four attempts, each starting its progress lines on a line of its own:
  // from the chosen profile and from the other one, then both again with the
  // hybrid step; then the walk.
  int attempts = 0;
  const std::string start = Cp866("\n number of iteration 0;");
  for (std::size_t at = r.out.find(start); at != std::string::npos; at = r.out.find(start, at + 1)) ++attempts;
  EXPECT_GE(attempts, 4);
}

// Wilson parameters of -50 put the first bubble point of the profile beyond
// every table: the run stops on the cube's liquid density, and what it is
// told to try offers the damped method only where the run does not use it.
TEST(DampedSolver, TheAdviceAfterAStopOffersNoMethodTheRunUses) {
  TempDir dir;
  testing::WriteFileBytes(dir.file("Wilson.txt"), "method Wilson\ncomponents comp.1 comp.2\nW comp.1 comp.2 = -50 -50\n");
  ASSERT_EQ(RunProcess(RECTIFY_FILES_BINARY, {"build", "Wilson.txt", "Wilson.dat"}, dir.path(), "").status, 0);
  const std::string answers = "1\nW\n1\nl\n8\n6000\n3\n1\n5\n19690\n15\n1\n9\n780\n760\n1\nn\n0.6\n65535\ny\n\n";
  struct Row {
    const char* solver;
    const char* advice;
  };
  for (const Row& row : {Row{"--solver=search", "try --solver=newton, molar units, the other initial profile or fewer trays"},
                         Row{"--solver=newton", "try molar units, the other initial profile or fewer trays"},
                         Row{"--solver=auto", "try molar units, the other initial profile or fewer trays"}}) {
    SCOPED_TRACE(row.solver);
    const ProcessResult r = RunProcess(RECTIFY_BINARY, {row.solver, "--encoding=utf-8"}, dir.path(), answers);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("rectify: stage 0: liquid density of comp.1 needed at "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\nrectify: " + std::string(row.advice) + "\n"), std::string::npos) << r.err;
  }
}

}  // namespace
}  // namespace rectify
