// The conventions of a command-line tool: --help and --version, a usage
// line for an unknown option, the installed layout with the manual pages in
// step with --help, the encoding option, and the example script the README
// gives.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>

#include "support/test_support.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
using testing::Cp866;
using testing::ProcessResult;
using testing::ReadFileBytes;
using testing::RunProcess;
using testing::TempDir;

TEST(CommandLine, HelpAndVersionAnswerWithoutTheDialogue) {
  TempDir dir;
  const ProcessResult help = RunProcess(RECTIFY_BINARY, {"--help"}, dir.path(), "");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  for (const char* part : {"usage: rectify", "Wilson.dat", "Trayex.txt", "Trayex.csv", "Trayex.summary.csv",
                           "WMrd.dat", ".bak", "exit status", "106", "README.md"}) {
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
    // Standard error is a file: code page 866, as standard output would be.
    EXPECT_EQ(r.err, Cp866(std::string("rectify: unknown option \"") + row.named + "\" / неизвестный параметр \"" +
                           row.named + "\"\n" +
                           "usage: rectify [--solver=auto|search|newton] [--encoding=utf-8|cp866] [--target NAME=VALUE]... "
                           "[--record FILE] [--efficiency=E|FROM-TO:E,...] [--pressure-drop=D] [--sweep NAME=FROM:TO:COUNT] "
                           "| --help | --version\n"));
  }
}

// The refusal of a command line that asks for UTF-8, before or after the
// fault, is written in UTF-8: the log the option exists for stays readable.
TEST(CommandLine, ARefusedCommandLineIsWrittenInTheEncodingItAsks) {
  TempDir dir;
  const std::string unknown = "rectify: unknown option \"--bogus\" / неизвестный параметр \"--bogus\"\n";
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--encoding=utf-8", "--bogus"},
                                               std::vector<std::string>{"--bogus", "--encoding=utf-8"}}) {
    const ProcessResult r = RunProcess(RECTIFY_BINARY, args, dir.path(), "");
    EXPECT_EQ(r.status, 64);
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), unknown);
  }
  const ProcessResult bad =
      RunProcess(RECTIFY_BINARY, {"--encoding=utf-8", "--solver=newton", "--target", "reflux-ratio=x"}, dir.path(), "");
  EXPECT_EQ(bad.status, 64);
  EXPECT_NE(bad.err.find("число: ИМЯ=ЗНАЧЕНИЕ"), std::string::npos) << bad.err;
  const ProcessResult plain = RunProcess(RECTIFY_BINARY, {"--bogus"}, dir.path(), "");
  EXPECT_EQ(plain.err.substr(0, plain.err.find('\n') + 1), Cp866(unknown));
}

// The installed --help names the README where it was installed, whatever
// the prefix; run from the build folder it says where the README is.
TEST(CommandLine, InstallPutsTheProgramsTheirManualPagesTheDocumentsAndTheExamplesUnderThePrefix) {
  TempDir prefix;
  const ProcessResult r = RunProcess(RECTIFY_CMAKE_COMMAND, {"--install", RECTIFY_BUILD_DIR, "--prefix", prefix.path()},
                                     prefix.path(), "");
  ASSERT_EQ(r.status, 0) << r.err;
  const fs::path p = fs::canonical(prefix.path());
  for (const fs::path& file : {p / "bin/rectify", p / "bin/rectify-files", p / "share/doc/rectify/README.md",
                               p / "share/doc/rectify/docs/user-guide.md", p / "share/doc/rectify/docs/files.md",
                               p / "share/man/man1/rectify.1", p / "share/man/man1/rectify-files.1",
                               p / "share/rectify/examples/README.md",
                               p / "share/rectify/examples/ethanol-water/wilson-mass.answers",
                               p / "share/rectify/examples/four-component/UNIFAC.dat"}) {
    EXPECT_TRUE(fs::is_regular_file(file)) << file;
  }
  const ProcessResult version = RunProcess((p / "bin/rectify").string(), {"--version"}, p, "");
  EXPECT_EQ(version.out, "rectify " RECTIFY_VERSION "\n");
  const ProcessResult help = RunProcess((p / "bin/rectify").string(), {"--help"}, p, "");
  EXPECT_TRUE(help.out.ends_with("README: " + (p / "share/doc/rectify/README.md").string() + "\n")) << help.out;
  const ProcessResult built = RunProcess(RECTIFY_BINARY, {"--help"}, p, "");
  EXPECT_TRUE(built.out.ends_with("README: README.md of the source folder\n")) << built.out;
}

// --encoding=utf-8: standard output and standard error in UTF-8 although
// they go to files, so that a log is readable; the report stays code page
// 866 whatever is chosen.
TEST(CommandLine, TheEncodingOptionChoosesTheEncodingOfRedirectedOutput) {
  const fs::path example = fs::path(RECTIFY_EXAMPLES_DIR) / "ethanol-water";
  std::string russian = ReadFileBytes((example / "wilson-mass.answers").string());
  russian[0] = '2';
  for (const bool utf8 : {true, false}) {
    SCOPED_TRACE(utf8 ? "utf-8" : "cp866");
    const auto encoded = [&](const std::string& text) { return utf8 ? text : Cp866(text); };
    const std::vector<std::string> args =
        utf8 ? std::vector<std::string>{"--encoding=utf-8"} : std::vector<std::string>{"--encoding=cp866"};
    TempDir dir;
    fs::copy_file(example / "Wilson.dat", dir.path() / "Wilson.dat");
    const ProcessResult run = RunProcess(RECTIFY_BINARY, args, dir.path(), russian);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find(encoded("Задайте расход греющего пара")), std::string::npos);
    EXPECT_NE(ReadFileBytes(dir.file("Trayex.txt")).find(Cp866("Результаты расчета")), std::string::npos);

    const ProcessResult stop = RunProcess(RECTIFY_BINARY, args, dir.path(), "2\nW\n1\nl\n8\n6 000\n");
    EXPECT_EQ(stop.status, 106);
    EXPECT_EQ(stop.err.rfind(encoded("rectify: badly formed number \"6 000\" / неверный формат числа"), 0), 0u);
  }
}

// What a text names: its options (--solver=newton, -o) and, in the part
// that `statuses` opens up to `end`, its exit statuses.
struct Named {
  std::set<std::string> options;
  std::set<std::string> statuses;
};

Named NamedIn(const std::string& text, const std::string& statuses, const std::string& end) {
  Named named;
  static const std::regex option(R"((?:^|[\s\[|(])(--?[a-z][a-z0-9-]*(?:=[a-z0-9-]+)?))");
  for (std::sregex_iterator m(text.begin(), text.end(), option), last; m != last; ++m) named.options.insert((*m)[1]);
  const std::size_t from = text.find(statuses);
  if (from == std::string::npos) return named;
  const std::string part = text.substr(from, text.find(end, from) - from);
  static const std::regex number(R"(\b\d+\b)");
  for (std::sregex_iterator m(part.begin(), part.end(), number), last; m != last; ++m) named.statuses.insert(m->str());
  return named;
}

// The text of a manual page with its font changes and escaped hyphens
// undone.
std::string PlainManualPage(std::string page) {
  page = std::regex_replace(page, std::regex(R"(\\f[BIRP])"), "");
  page = std::regex_replace(page, std::regex(R"(\\-)"), "-");
  return std::regex_replace(page, std::regex(R"(\\\(en)"), "-");
}

// The manual pages are written by hand: each names every option and every
// exit status its program's --help names, and no other.
TEST(CommandLine, TheManualPagesSayWhatHelpSays) {
  struct Row {
    const char* program;
    const char* page;
  };
  TempDir dir;
  for (const Row& row : {Row{RECTIFY_BINARY, "rectify.1"}, Row{RECTIFY_FILES_BINARY, "rectify-files.1"}}) {
    SCOPED_TRACE(row.page);
    const ProcessResult help = RunProcess(row.program, {"--help"}, dir.path(), "");
    ASSERT_EQ(help.status, 0);
    const Named byHelp = NamedIn(help.out, "exit status:", "\n\n");
    const std::string page = PlainManualPage(ReadFileBytes(std::string(RECTIFY_SOURCE_DIR) + "/man/" + row.page));
    const Named byPage = NamedIn(page, ".SH EXIT STATUS", "\n.SH");
    EXPECT_FALSE(byHelp.options.empty());
    EXPECT_EQ(byPage.options, byHelp.options);
    EXPECT_FALSE(byHelp.statuses.empty());
    EXPECT_EQ(byPage.statuses, byHelp.statuses);
  }
}

// tools/run-example as the README gives it, from the top folder and from
// another one, with a path relative to the top: it replays the answers in a
// scratch folder and removes it, unless --keep or --interactive, after which
// the case and the report the program wrote are still there.
TEST(CommandLine, RunExampleWorksFromAnyFolderAndCleansUp) {
  const std::string script = std::string(RECTIFY_SOURCE_DIR) + "/tools/run-example";
  struct Row {
    const char* name;
    fs::path from;
    std::vector<std::string> options;
    bool keep;
  };
  TempDir elsewhere;
  const std::string answers = "examples/ethanol-water/wilson-mass.answers";
  for (const Row& row : {Row{"from the top folder", RECTIFY_SOURCE_DIR, {answers}, false},
                         Row{"from another folder", elsewhere.path(), {answers}, false},
                         Row{"kept", elsewhere.path(), {"--keep", answers}, true},
                         Row{"interactive", elsewhere.path(), {"--interactive", "examples/ethanol-water"}, true}}) {
    SCOPED_TRACE(row.name);
    TempDir scratchParent;
    std::vector<std::string> args{"TMPDIR=" + scratchParent.path().string(), "bash", script, "--build",
                                  RECTIFY_BUILD_DIR};
    args.insert(args.end(), row.options.begin(), row.options.end());
    // The interactive run is answered from a file here.
    const std::string typed =
        row.options[0] == "--interactive" ? ReadFileBytes(std::string(RECTIFY_SOURCE_DIR) + "/" + answers) : "";
    const ProcessResult r = RunProcess("/usr/bin/env", args, row.from, typed);
    EXPECT_EQ(r.status, 0) << r.err;
    if (typed.empty()) {
      EXPECT_NE(r.out.find("----- Trayex.txt -----"), std::string::npos);
      EXPECT_NE(r.out.find("A heat load on a dephlegmator"), std::string::npos);
    }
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
