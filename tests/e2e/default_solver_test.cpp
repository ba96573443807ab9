// The default method as the user meets it: a column that is not physical is
// no solution under any method, and its stop names the value that is wrong,
// what the column shows and what to change in the case.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shipped_examples.h"
#include "support/test_support.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
using testing::CopyParameterFiles;
using testing::Cp866;
using testing::ProcessResult;
using testing::RunProcess;
using testing::TempDir;

const fs::path kEthanolWater = fs::path(RECTIFY_EXAMPLES_DIR) / "ethanol-water";

using testing::Contains;

// The prompts' example with 1000 kg/h of steam, too little for its side draw
// of 2950 kg/h from tray 6: the column the search finds takes more liquid
// off tray 6 than reaches it (a negative L(6)); the damped method finds no
// column at all. No method reports either, and each names the draw.
TEST(DefaultSolver, AColumnThatIsNotPhysicalIsNoSolutionUnderAnyMethod) {
  const std::string typed = "1\nW\n1\nl\n8\n1000\n3\n1\n5\n19690\n15\n2\n9\n780\n6\n2950\n760\n1\nn\n";
  struct Row {
    std::vector<std::string> args;
    std::string answers;
    std::string message;  // the end of standard output
    bool handOver;
  };
  const Row rows[] = {
      {{"--solver=search"}, typed + "0.6\n65535\ny\n", "The column found is not physical: L(6) = -0.609027\n", false},
      {{"--solver=newton"}, typed + "y\n", "The damped solver does not converge\n", false},
      {{}, typed + "0.6\n65535\ny\n", "Neither the search nor the damped Newton method reaches a solution of the column\n",
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args.empty() ? "the default" : row.args[0]);
    TempDir dir;
    CopyParameterFiles(kEthanolWater, dir);
    const ProcessResult r = RunProcess(RECTIFY_BINARY, row.args, dir.path(), row.answers);
    EXPECT_EQ(r.status, 1);
    const std::string message = Cp866(row.message);
    ASSERT_GE(r.out.size(), message.size());
    EXPECT_EQ(r.out.substr(r.out.size() - message.size()), message);
    EXPECT_EQ(Contains(r.out, "The column found is not physical (L(6) = -0.609027): the damped Newton method takes "
                              "over\n"),
              row.handOver);
    EXPECT_TRUE(Contains(r.err, "flows at zero: L(6)")) << r.err;
    EXPECT_TRUE(Contains(r.err, "rectify: the side draw of stage 6 takes more liquid than reaches its tray: lower "
                                "it, or raise the heating steam\n"))
        << r.err;
    EXPECT_FALSE(Contains(r.err, "--solver")) << "no hint offers a solver: the case is what must change";
    for (const char* name : {"Trayex.txt", "Trayex.csv", "Trayex.summary.csv"}) {
      EXPECT_FALSE(fs::exists(dir.path() / name)) << name;
    }
  }
}

}  // namespace
}  // namespace rectify
