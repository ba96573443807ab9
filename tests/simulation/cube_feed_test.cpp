// A feed into the cube of a column heated by live steam: the column balances
// the feed as typed beside the steam, and the case keeps it so; a case file
// that holds such a feed as the steam's own composition, as files were once
// written, is loaded with a warning.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "casefile/case_file.h"
#include "dialogue/run_sequence.h"
#include "platform/interface_language.h"
#include "platform/text.h"
#include "simulation/case_input.h"
#include "simulation/mixture_of_folder.h"
#include "simulation/solve_column.h"
#include "support/test_support.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
const std::string kExamples = RECTIFY_EXAMPLES_DIR;

TEST(LiveSteamCubeFeed, IsBalancedAsTypedBesideTheSteam) {
  SetInterfaceLanguage(1);
  const Mixture water = ReadMixture(ActivityModel::Wilson, kExamples + "/ethanol-water");
  const CaseData typed = CaseInput(water, UnitBasis::Mass, 'l')
                             .Trays(8).Steam(6000, 3).Feed(5, 19690, {15}).Feed(0, 3000, {30})
                             .Draw(9, 780).Draw(6, 2950).Pressure(760).Case();
  const ColumnProblem problem(water, typed);
  EXPECT_EQ(problem.inputs().FeedComposition[1][0], 0.30L);
  EXPECT_EQ(problem.caseData().FeedComposition[1][0], 0.30L) << "the case as saved";
  const SolveResult result =
      SolveColumn(problem, ProfileStart(problem, true, true), SolveOptions{.method = SolveMethod::DampedNewton});
  ASSERT_TRUE(result.summary.Converged());

  // Each component: what the feeds as typed and the steam bring equals what
  // the distillate, the side draws and the bottoms take away.
  const TrayStateRecord& s = result.solution.trays;
  for (int i = 1; i <= 2; ++i) {
    long double in = 0, out = s.LiquidFlow[0] * s.LiquidFraction[i][0];
    for (int j = 0; j <= 9; ++j) {
      in += typed.FeedFlow[j] * typed.FeedComposition[i][j];
      out += typed.DrawFlow[j] * s.LiquidFraction[i][j];
    }
    in += problem.inputs().VapourFeed[0] * (i == 2 ? 1 : 0);
    EXPECT_LT(fabsl(in - out), 1e-9L * in) << "component " << i << ": " << static_cast<double>(in - out);
  }
  EXPECT_EQ(result.solution.products.entering[1], 3000.0L / 3600 * 0.30L + 19690.0L / 3600 * 0.15L);
}

// A case typed with a feed of water into the cube and saved is loaded with
// the warning: its file cannot tell such a feed from one an earlier version
// saved as water.
TEST(LiveSteamCubeFeed, ACaseFileWithAFeedOfTheSteamsCompositionIsLoadedWithAWarning) {
  testing::TempDir dir;
  fs::copy_file(kExamples + "/ethanol-water/Wilson.dat", dir.path() / "Wilson.dat");
  const testing::ChangeDirectory cd(dir.path());
  const std::string typed = "1\nW\n1\nl\n8\n6000\n3\n2\n5\n19690\n15\n0\n3000\n0\n2\n9\n780\n6\n2950\n760\n1\ny\n";
  // The convergence dialogue of a case with its file: a new constant (2).
  const std::string dialogue = "2\n0.6\n65535\nn\n";
  for (const std::string& answers : {typed + dialogue, "1\nW\n1\nl\n2\n" + dialogue}) {
    testing::InputFeed input(answers);
    testing::ConsoleCapture console;
    testing::ErrorCapture errors;
    ProgramRun run;
    ASSERT_EQ(testing::StatusOf([&] { run.Run(); }), -1) << console.text().substr(console.text().size() - 300);
    const bool loaded = answers != typed + dialogue;
    EXPECT_EQ(errors.text().find("holds its feed into the cube as water") != std::string::npos, loaded);
    EXPECT_EQ(CubeFeedOfSteamComposition(run.caseData(), 2), loaded);
  }
}

}  // namespace
}  // namespace rectify
