// Typing mistakes, end to end: at a terminal (a pseudo-terminal) a badly
// formed number is asked again and the run goes on; from a pipe it still
// stops with status 106; values outside their ranges are asked again and the
// run reaches the same report as with the corrected answers. The terminal
// run also shows the residual rows cleared to their end and the table cut to
// the height of the screen.

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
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

const fs::path kEthanolWater = fs::path(RECTIFY_EXAMPLES_DIR) / "ethanol-water";

void CopyParameterFiles(const TempDir& dir) {
  for (const auto& entry : fs::directory_iterator(kEthanolWater)) {
    if (entry.path().extension() == ".dat") fs::copy_file(entry.path(), dir.path() / entry.path().filename());
  }
}

// The answers of the prompts' example (Wilson, mass units, live steam, 8
// trays, report to Trayex.txt) with `extra` inserted before answer `index`.
std::string ExampleAnswers(int index = -1, const std::string& extra = "") {
  const std::string answers = ReadFileBytes((kEthanolWater / "wilson-mass.answers").string());
  if (index < 0) return answers;
  std::size_t start = 0;
  for (int k = 0; k < index; ++k) start = answers.find('\n', start) + 1;
  return answers.substr(0, start) + extra + answers.substr(start);
}
constexpr int kSteamFlowAnswer = 5;  // the answer "6000"

struct TerminalRun {
  int status = -1;
  std::string screen;  // everything the terminal received, echo included
};

// Runs the program on a pseudo-terminal of `rows` lines with the answers
// typed ahead, reading the screen until the program ends (at most a minute).
TerminalRun RunAtTerminal(const TempDir& dir, const std::string& answers, unsigned short rows) {
  winsize size{};
  size.ws_row = rows;
  size.ws_col = 160;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, &size);
  if (pid == 0) {
    if (chdir(dir.path().c_str()) == 0) execl(RECTIFY_BINARY, "rectify", static_cast<char*>(nullptr));
    _exit(127);
  }
  TerminalRun run;
  if (pid < 0) return run;
  if (write(master, answers.data(), answers.size()) != static_cast<ssize_t>(answers.size())) ADD_FAILURE();
  char buffer[4096];
  for (;;) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, 60000) <= 0) {
      ADD_FAILURE() << "no end of the run after a minute";
      kill(pid, SIGKILL);
      break;
    }
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) break;  // EIO once the program has closed the terminal
    run.screen.append(buffer, static_cast<std::size_t>(n));
  }
  close(master);
  int raw = 0;
  waitpid(pid, &raw, 0);
  if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
  return run;
}

// Runs the program with its standard input a pipe.
ProcessResult RunFromPipe(const TempDir& dir, const std::string& answers) {
  int in[2];
  ProcessResult result;
  if (pipe(in) != 0) return result;
  const std::string out = dir.file("stdout"), err = dir.file("stderr");
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    close(in[0]);
    close(in[1]);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(o, STDOUT_FILENO);
    dup2(e, STDERR_FILENO);
    if (chdir(dir.path().c_str()) == 0) execl(RECTIFY_BINARY, "rectify", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(in[0]);
  if (write(in[1], answers.data(), answers.size()) != static_cast<ssize_t>(answers.size())) ADD_FAILURE();
  close(in[1]);
  int raw = 0;
  waitpid(pid, &raw, 0);
  if (WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
  result.out = ReadFileBytes(out);
  result.err = ReadFileBytes(err);
  return result;
}

std::string ReportOfCleanRun() {
  TempDir dir;
  CopyParameterFiles(dir);
  const ProcessResult run = RunProcess(RECTIFY_BINARY, {}, dir.path(), ExampleAnswers());
  EXPECT_EQ(run.status, 0);
  return ReadFileBytes(dir.file("Trayex.txt"));
}

TEST(TypingMistakes, ABadlyFormedNumberAtATerminalIsAskedAgainAndTheRunGoesOn) {
  TempDir dir;
  CopyParameterFiles(dir);
  // Typed ahead, with the Enter that ends the run after the report.
  const TerminalRun run = RunAtTerminal(dir, ExampleAnswers(kSteamFlowAnswer, "6000,5\n") + "\n", 8);
  EXPECT_EQ(run.status, 0);
  const std::string prompt = "Set flow of a heating steam, kg/hour (for example 6000.00) ? ";
  // The terminal turns each line break into CR LF.
  EXPECT_NE(run.screen.find("badly formed number \"6000,5\": use a point for decimals / неверный формат числа "
                            "\"6000,5\": дробную часть отделяйте точкой\r\n" +
                            prompt),
            std::string::npos)
      << run.screen.substr(0, 2000);
  EXPECT_EQ(ReadFileBytes(dir.file("Trayex.txt")), ReportOfCleanRun());

  // Eight lines of screen: six of the ten rows, the line that counts the
  // rest and the cursor line; every row cleared to its end; the cursor goes
  // back up over the seven lines drawn.
  EXPECT_NE(run.screen.find("… 4 more stages\x1b[K\r\n\x1b[7F"), std::string::npos);
  EXPECT_NE(run.screen.find("\x1b[K\r\n   5"), std::string::npos);
  EXPECT_EQ(run.screen.find("\r\n   6 "), std::string::npos);
  EXPECT_EQ(run.screen.find("\x1b[7F   6 "), std::string::npos);
}

TEST(TypingMistakes, ABadlyFormedNumberFromAPipeStillStopsWith106) {
  TempDir dir;
  CopyParameterFiles(dir);
  const ProcessResult run = RunFromPipe(dir, ExampleAnswers(kSteamFlowAnswer, "6000,5\n"));
  EXPECT_EQ(run.status, 106);
  EXPECT_EQ(run.err, "rectify: badly formed number \"6000,5\" / неверный формат числа \"6000,5\"\n");
  EXPECT_TRUE(run.out.ends_with(Cp866("Set flow of a heating steam, kg/hour (for example 6000.00) ? ")));
  EXPECT_FALSE(fs::exists(dir.path() / "Trayex.txt"));
}

// Impossible values, each followed by the answer it should have been: the
// prompts come again and the run reaches the report of the clean answers.
TEST(TypingMistakes, ValuesOutsideTheirRangesAreAskedAgainAndTheReportIsTheSame) {
  // Answers 5 .. 16 of the example: steam 6000, 3 kgf/cm2, one feed on tray
  // 5 of 19690 kg/h with 15 %, draws of 780 from stage 9 and 2950 from tray
  // 6, 760 mm Hg.
  std::string answers = ExampleAnswers();
  const struct {
    int index;
    const char* bad;
  } mistakes[] = {{16, "0\n"}, {16, "20000\n"}, {15, "-2950\n"}, {10, "150\n"}, {9, "-5\n"}, {6, "12\n"}, {5, "-1\n"}};
  for (const auto& m : mistakes) {  // from the last answer back, so the indices hold
    std::size_t start = 0;
    for (int k = 0; k < m.index; ++k) start = answers.find('\n', start) + 1;
    answers.insert(start, m.bad);
  }
  TempDir dir;
  CopyParameterFiles(dir);
  const ProcessResult run = RunProcess(RECTIFY_BINARY, {}, dir.path(), answers);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadFileBytes(dir.file("Trayex.txt")), ReportOfCleanRun());
  const std::string pressurePrompt = Cp866("Set pressure in a column, mm.of mercury (for example 760) ? ");
  EXPECT_NE(run.out.find(pressurePrompt + pressurePrompt + pressurePrompt), std::string::npos);
}

}  // namespace
}  // namespace rectify
