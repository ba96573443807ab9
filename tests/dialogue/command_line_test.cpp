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
  constexpr ConsoleEncoding kCp866 = ConsoleEncoding::Cp866;
  constexpr ConsoleEncoding kUtf8 = ConsoleEncoding::Utf8;
  struct Row {
    std::vector<std::string_view> arguments;
    Action action;
    SolverChoice solver;
    ConsoleEncoding encoding;
    std::string error;  // the English half of the usage error
  };
  const Row rows[] = {
      {{}, Action::Run, SolverChoice::Search, kCp866, ""},
      {{"--solver=newton"}, Action::Run, SolverChoice::DampedNewton, kCp866, ""},
      {{"--solver=search"}, Action::Run, SolverChoice::Search, kCp866, ""},
      {{"--encoding=utf-8"}, Action::Run, SolverChoice::Search, kUtf8, ""},
      {{"--encoding=cp866", "--solver=newton"}, Action::Run, SolverChoice::DampedNewton, kCp866, ""},
      {{"--solver=newton", "--encoding=utf-8"}, Action::Run, SolverChoice::DampedNewton, kUtf8, ""},
      {{"--help"}, Action::Help, SolverChoice::Search, kCp866, ""},
      {{"--version"}, Action::Version, SolverChoice::Search, kCp866, ""},
      {{"--solver=newton", "--solver=search"}, Action::UsageError, {}, {}, "option --solver is given more than once"},
      {{"--solver=fast"}, Action::UsageError, {}, {}, "unknown value \"fast\" of option --solver"},
      {{"--solver=Newton"}, Action::UsageError, {}, {}, "unknown value \"Newton\" of option --solver"},
      {{"--solver"}, Action::UsageError, {}, {}, "unknown option \"--solver\""},
      {{"--solver", "newton"}, Action::UsageError, {}, {}, "unknown option \"--solver\""},
      {{"--encoding=utf8"}, Action::UsageError, {}, {}, "unknown value \"utf8\" of option --encoding"},
      {{"--encoding=utf-8", "--encoding=cp866"}, Action::UsageError, {}, {},
       "option --encoding is given more than once"},
      {{"--encoding"}, Action::UsageError, {}, {}, "unknown option \"--encoding\""},
      {{"--version", "x"}, Action::UsageError, {}, {}, "unknown option \"x\""},
      {{"--help", "--help"}, Action::UsageError, {}, {}, "option --help is given more than once"},
      {{"--help", "--solver=newton"}, Action::UsageError, {}, {}, "option --help takes no other option"},
      {{"--solver=newton", "--version"}, Action::UsageError, {}, {}, "option --version takes no other option"},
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
      EXPECT_EQ(line.options.redirectedEncoding, row.encoding);
    }
  }
}

TEST(CommandLineOptions, TheUsageLineAndTheHelpNameEveryOption) {
  for (const char* option : {"--solver=search|newton", "--encoding=utf-8|cp866", "--help", "--version"}) {
    EXPECT_NE(UsageLine().find(option), std::string::npos) << option;
  }
  const std::string help = HelpText("/opt/share/doc/rectify/README.md");
  for (const char* part : {"--solver=search", "--solver=newton", "convergence dialogue", "--encoding=cp866",
                           "--encoding=utf-8", "Trayex.txt stays code page 866", " 65 ",
                           "README: /opt/share/doc/rectify/README.md\n"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part;
  }
  // Run from its build folder, the program has no README installed beside it.
  EXPECT_TRUE(HelpText("").ends_with("README: README.md of the source folder\n"));
}

}  // namespace
}  // namespace rectify
