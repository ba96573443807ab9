// The conventions of a command-line tool: --help and --version, a usage
// line for an unknown option, the installed layout, and the example script
// the README gives.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::RunProcess;
using testing::TempDir;

TEST(CommandLine, HelpAndVersionAnswerWithoutTheDialogue) {
  TempDir dir;
  const ProcessResult help = RunProcess(RECTIFY_BINARY, {"--help"}, dir.path(), "");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  for (const char* part : {"usage: rectify", "Wilson.dat", "Trayex.txt", "WMrd.dat", ".bak", "exit status", "106",
                           "README.md"}) {
    EXPECT_NE(help.out.find(part), std::string::npos) << part;
  }
  EXPECT_EQ(help.out.find("Language of interface"), std::string::npos);

  const ProcessResult version = RunProcess(RECTIFY_BINARY, {"--version"}, dir.path(), "");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "rectify " RECTIFY_VERSION "\n");
  const ProcessResult toolVersion = RunProcess(RECTIFY_FILES_BINARY, {"--version"}, dir.path(), "");
  EXPECT_EQ(toolVersion.status, 0);
  EXPECT_EQ(toolVersion.out, "rectify-files " RECTIFY_VERSION "\n");
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(CommandLine, AnUnknownOptionGivesTheUsageLineAndStatus64) {
  TempDir dir;
  struct Row {
    std::vector<std::string> args;
    const char* named;
  };
  for (const Row& row : {Row{{"--bogus"}, "--bogus"}, Row{{"-h"}, "-h"}, Row{{"case.txt"}, "case.txt"},
                         Row{{"--version", "x"}, "x"}}) {
    SCOPED_TRACE(row.named);
    const ProcessResult r = RunProcess(RECTIFY_BINARY, row.args, dir.path(), "1\n");
    EXPECT_EQ(r.status, 64);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string("rectify: unknown option \"") + row.named + "\" / неизвестный параметр \"" +
                         row.named + "\"\nusage: rectify [--solver=search|newton] | --help | --version\n");
  }
}

TEST(CommandLine, InstallPutsTheProgramsTheReadmeAndTheExamplesUnderThePrefix) {
  TempDir prefix;
  const ProcessResult r = RunProcess(RECTIFY_CMAKE_COMMAND, {"--install", RECTIFY_BUILD_DIR, "--prefix", prefix.path()},
                                     prefix.path(), "");
  ASSERT_EQ(r.status, 0) << r.err;
  const fs::path p = prefix.path();
  for (const fs::path& file : {p / "bin/rectify", p / "bin/rectify-files", p / "share/doc/rectify/README.md",
                               p / "share/rectify/examples/README.md",
                               p / "share/rectify/examples/ethanol-water/wilson-mass.answers",
                               p / "share/rectify/examples/four-component/UNIFAC.dat"}) {
    EXPECT_TRUE(fs::is_regular_file(file)) << file;
  }
  const ProcessResult version = RunProcess((p / "bin/rectify").string(), {"--version"}, p, "");
  EXPECT_EQ(version.out, "rectify " RECTIFY_VERSION "\n");
}

// tools/run-example as the README gives it, from the top folder and from
// another one, with a path relative to the top: it replays the answers in a
// scratch folder and removes it, unless --keep.
TEST(CommandLine, RunExampleWorksFromAnyFolderAndCleansUp) {
  const std::string script = std::string(RECTIFY_SOURCE_DIR) + "/tools/run-example";
  struct Row {
    const char* name;
    fs::path from;
    bool keep;
  };
  TempDir elsewhere;
  for (const Row& row : {Row{"from the top folder", RECTIFY_SOURCE_DIR, false},
                         Row{"from another folder", elsewhere.path(), false},
                         Row{"kept", elsewhere.path(), true}}) {
    SCOPED_TRACE(row.name);
    TempDir scratchParent;
    std::vector<std::string> args{"TMPDIR=" + scratchParent.path().string(), "bash", script, "--build",
                                  RECTIFY_BUILD_DIR, "examples/ethanol-water/wilson-mass.answers"};
    if (row.keep) args.insert(args.begin() + 3, "--keep");
    const ProcessResult r = RunProcess("/usr/bin/env", args, row.from, "");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("----- Trayex.txt -----"), std::string::npos);
    EXPECT_NE(r.out.find("A heat load on a dephlegmator"), std::string::npos);
    if (!row.keep) {
      EXPECT_TRUE(fs::is_empty(scratchParent.path()));
      continue;
    }
    const std::string kept = "scratch folder kept: ";
    const std::size_t at = r.out.find(kept);
    ASSERT_NE(at, std::string::npos);
    const fs::path folder = r.out.substr(at + kept.size(), r.out.find('\n', at) - at - kept.size());
    EXPECT_EQ(folder.parent_path(), scratchParent.path());
    EXPECT_TRUE(fs::is_regular_file(folder / "Trayex.txt"));
  }
}

}  // namespace
}  // namespace rectify
