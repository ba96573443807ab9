// The options of rectify: in any order, each at most once, --help and
// --version alone, anything else a usage error that names what is wrong.

#include "dialogue/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rectify {
namespace {

using Action = CommandLine::Action;

TEST(CommandLineOptions, AreReadInAnyOrderAndRefusedWithTheReason) {
  struct Row {
    std::vector<std::string_view> arguments;
    Action action;
    SolverChoice solver;
    std::string error;  // the English half of the usage error
  };
  const Row rows[] = {
      {{}, Action::Run, SolverChoice::Search, ""},
      {{"--solver=newton"}, Action::Run, SolverChoice::DampedNewton, ""},
      {{"--solver=search"}, Action::Run, SolverChoice::Search, ""},
      {{"--help"}, Action::Help, SolverChoice::Search, ""},
      {{"--version"}, Action::Version, SolverChoice::Search, ""},
      {{"--solver=newton", "--solver=search"}, Action::UsageError, {}, "option --solver is given more than once"},
      {{"--solver=fast"}, Action::UsageError, {}, "unknown value \"fast\" of option --solver"},
      {{"--solver=Newton"}, Action::UsageError, {}, "unknown value \"Newton\" of option --solver"},
      {{"--solver"}, Action::UsageError, {}, "unknown option \"--solver\""},
      {{"--solver", "newton"}, Action::UsageError, {}, "unknown option \"--solver\""},
      {{"--version", "x"}, Action::UsageError, {}, "unknown option \"x\""},
      {{"--help", "--help"}, Action::UsageError, {}, "option --help is given more than once"},
      {{"--help", "--solver=newton"}, Action::UsageError, {}, "option --help takes no other option"},
      {{"--solver=newton", "--version"}, Action::UsageError, {}, "option --version takes no other option"},
  };
  for (const Row& row : rows) {
    std::string joined;
    for (const auto a : row.arguments) joined += std::string(a) + " ";
    SCOPED_TRACE(joined);
    const CommandLine line = ParseCommandLine(row.arguments);
    EXPECT_EQ(line.action, row.action);
    if (row.action == Action::UsageError) {
      EXPECT_EQ(line.error.substr(0, line.error.find(" / ")), row.error);
      EXPECT_NE(line.error.find(" / "), std::string::npos) << "both languages";
    } else {
      EXPECT_EQ(line.options.solver, row.solver);
    }
  }
}

TEST(CommandLineOptions, TheUsageLineAndTheHelpNameEveryOption) {
  for (const char* option : {"--solver=search|newton", "--help", "--version"}) {
    EXPECT_NE(UsageLine().find(option), std::string::npos) << option;
  }
  const std::string help = HelpText("/opt/doc");
  for (const char* part : {"--solver=search", "--solver=newton", "convergence dialogue", "/opt/doc/README.md"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace rectify
