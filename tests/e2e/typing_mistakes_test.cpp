// Typing mistakes and the terminal, end to end. At a terminal (a
// pseudo-terminal) a badly formed number, a value outside its range and an
// empty line are asked again and the run goes on to the report of the
// corrected answers; keys pressed while the solvers run answer nothing; the
// dialogue is wrapped at blanks and the lines drawn in place are cut to the
// width, which follows a resized window. From a pipe the same mistakes stop
// the run at the line they are on.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/short_string.h"
#include "support/terminal_session.h"
#include "support/test_support.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
using testing::Cp866;
using testing::PlainScreen;
using testing::ProcessResult;
using testing::ReadFileBytes;
using testing::RunProcess;
using testing::ScreenLines;
using testing::TempDir;
using testing::TerminalSession;

const fs::path kEthanolWater = fs::path(RECTIFY_EXAMPLES_DIR) / "ethanol-water";

void CopyParameterFiles(const TempDir& dir) {
  for (const auto& entry : fs::directory_iterator(kEthanolWater)) {
    if (entry.path().extension() == ".dat") fs::copy_file(entry.path(), dir.path() / entry.path().filename());
  }
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// The answers of an example answer file, one per line.
std::vector<std::string> ExampleAnswers(const char* file = "wilson-mass.answers") {
  return Lines(ReadFileBytes((kEthanolWater / file).string()));
}

std::string Joined(const std::vector<std::string>& answers, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t k = from; k < to && k < answers.size(); ++k) text += answers[k] + "\n";
  return text;
}

// In wilson-mass.answers: the steam flow, its pressure, the feed's
// percentage, the column pressure; the dialogue ends with the saving
// answer, and the convergence dialogue, the report question and the final
// Enter follow the solvers.
constexpr std::size_t kTrayCount = 4, kSteamFlow = 5, kSteamPressure = 6, kPercentage = 10, kColumnPressure = 16;
constexpr std::size_t kAfterTheSolvers = 19;

// How the questions that follow the solvers end on the screen.
const std::string kConstantQuestion = "(the current value 0.600) ?";
const std::string kBudgetQuestion = "number of iterations 40) ?";
const std::string kReportQuestion = "report (y/n) ?";
const std::string kPressEnter = "Press <Enter> to complete";

std::string ReportOfCleanRun() {
  TempDir dir;
  CopyParameterFiles(dir);
  const ProcessResult run = RunProcess(RECTIFY_BINARY, {}, dir.path(), Joined(ExampleAnswers(), 0, 99));
  EXPECT_EQ(run.status, 0);
  return ReadFileBytes(dir.file("Trayex.txt"));
}

// Answers the questions after the solvers of wilson-mass, each once its
// question has shown; the run's exit status.
int FinishTheExampleRun(TerminalSession& terminal) {
  for (const auto& [question, answer] : {std::pair{kConstantQuestion, "0.6\n"}, std::pair{kBudgetQuestion, "65535\n"},
                                         std::pair{kReportQuestion, "y\n"}, std::pair{kPressEnter, "\n"}}) {
    EXPECT_TRUE(terminal.WaitFor(question)) << question;
    terminal.Type(answer);
  }
  return terminal.Finish();
}

TEST(TypingMistakes, AtATerminalEachIsAskedAgainAndTheRunReachesTheSameReport) {
  std::vector<std::string> answers = ExampleAnswers();
  const std::pair<std::size_t, const char*> mistakes[] = {
      {kColumnPressure, ""},   {kPercentage, "150"}, {kSteamPressure, "15"},
      {kSteamFlow, "6 000"},   {kSteamFlow, "6000,5"}, {kTrayCount, "70"}};
  for (const auto& [index, bad] : mistakes) answers.insert(answers.begin() + static_cast<long>(index), bad);
  TempDir dir;
  CopyParameterFiles(dir);
  TerminalSession terminal(dir.path(), 8, 160);
  // The dialogue typed ahead; the empty line at the constant question too.
  terminal.Type(Joined(answers, 0, kAfterTheSolvers + std::size(mistakes)));
  ASSERT_TRUE(terminal.WaitFor(kConstantQuestion));
  terminal.Type("\n");
  const int status = FinishTheExampleRun(terminal);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadFileBytes(dir.file("Trayex.txt")), ReportOfCleanRun());

  // The terminal turns each line break into CR LF.
  const std::string& screen = terminal.screen();
  const std::string steamFlow = "Set flow of a heating steam, kg/hour (for example 6000.00) ? ";
  const std::string pressure = "Set pressure in a column, mm.of mercury (for example 760) ? ";
  for (const std::string& shown : std::vector<std::string>{
           "Admissible number of trays: 0 .. 69\r\nEnter a total number of trays",
           "badly formed number \"6000,5\": use a point for decimals / неверный формат числа \"6000,5\": дробную "
           "часть отделяйте точкой\r\n" + steamFlow,
           "badly formed number \"6 000\": no spaces inside a number / неверный формат числа \"6 000\": без "
           "пробелов внутри числа\r\n" + steamFlow,
           "Admissible heating-steam pressure: 1 .. 10 kgf/cm2\r\nEnter pressure of a heating steam",
           "The percentages of the feed add up to 150 %\r\nSet density of a component comp.1",
           pressure + pressure,
           // The empty line typed there, echoed, and the prompt's line again.
           "(the current value 0.600) ? \r\nToo slow convergence of the method. We recommend to change value "
           "constants of convergence. Enter new value of convergence constant (the current value 0.600) ? ",
       }) {
    EXPECT_NE(screen.find(shown), std::string::npos) << shown;
  }

  // Eight lines of screen: six of the ten rows, the line that counts the
  // rest and the cursor line; every row cleared to its end; the cursor goes
  // back up over the seven lines drawn.
  EXPECT_NE(screen.find("… 4 more stages\x1b[K\r\n\x1b[7F"), std::string::npos);
  EXPECT_NE(screen.find("\x1b[K\r\n   5"), std::string::npos);
  EXPECT_EQ(screen.find("\r\n   6 "), std::string::npos);
  EXPECT_EQ(screen.find("\x1b[7F   6 "), std::string::npos);
}

// A session typed at a terminal with its mistakes (a method letter that is
// none, a tray count and a convergence constant outside their ranges, a
// badly formed number, an empty line), recorded with --record: the record
// holds the answers the run took, those of the example, and replayed from
// it a run writes the same results files.
TEST(TypingMistakes, ARecordedSessionReplaysToTheSameResults) {
  const std::vector<std::string> clean = ExampleAnswers();
  std::vector<std::string> answers = clean;
  const std::pair<std::size_t, const char*> mistakes[] = {
      {kColumnPressure, ""}, {kSteamFlow, "6 000"}, {kTrayCount, "70"}, {1, "X"}};
  for (const auto& [index, bad] : mistakes) answers.insert(answers.begin() + static_cast<long>(index), bad);
  TempDir dir;
  CopyParameterFiles(dir);
  TerminalSession terminal(dir.path(), 24, 160, {"--record=session.answers"});
  terminal.Type(Joined(answers, 0, kAfterTheSolvers + std::size(mistakes)));
  ASSERT_TRUE(terminal.WaitFor(kConstantQuestion));
  terminal.Type("0\n");  // not positive: asked again
  EXPECT_EQ(FinishTheExampleRun(terminal), 0);

  // Every answer but the final Enter, which answers no question.
  EXPECT_EQ(ReadFileBytes(dir.file("session.answers")), Joined(clean, 0, clean.size() - 1));
  TempDir replay;
  CopyParameterFiles(replay);
  const ProcessResult run =
      RunProcess(RECTIFY_BINARY, {}, replay.path(), ReadFileBytes(dir.file("session.answers")));
  EXPECT_EQ(run.status, 0) << run.err;
  for (const char* file : {"Trayex.csv", "Trayex.summary.csv", "Trayex.txt"}) {
    EXPECT_EQ(ReadFileBytes(replay.file(file)), ReadFileBytes(dir.file(file))) << file;
  }
}

// A run that stops keeps the answers it took until then, and not the one it
// stopped at: from a pipe, a value outside its range (65) and a badly formed
// number (106); the previous record becomes its backup.
TEST(TypingMistakes, TheRecordOfARunThatStopsHoldsWhatItTook) {
  const std::vector<std::string> example = ExampleAnswers();
  TempDir dir;
  CopyParameterFiles(dir);
  testing::WriteFileBytes(dir.file("taken.answers"), "an older record\n");
  const auto with = [&](std::size_t index, const std::string& bad) {
    return Joined(example, 0, index) + bad + "\n" + Joined(example, index, example.size());
  };
  for (const auto& [answers, status] : {std::pair{with(kSteamPressure, "15"), 65}, std::pair{with(kSteamFlow, "6,5"), 106}}) {
    const ProcessResult run = RunProcess(RECTIFY_BINARY, {"--record", "taken.answers"}, dir.path(), answers);
    EXPECT_EQ(run.status, status);
    EXPECT_EQ(ReadFileBytes(dir.file("taken.answers")), Joined(example, 0, status == 65 ? kSteamPressure : kSteamFlow));
  }
  EXPECT_EQ(ReadFileBytes(dir.file("taken.answers.bak")), Joined(example, 0, kSteamPressure));
}

// Runs the program with its standard input a pipe, written and closed.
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

// From a pipe a mistake stops the run at its line, before any later answer
// could be taken for the wrong question: a badly formed number with 106, a
// value outside its range with 65 and its line, question, value and range,
// a stream of wrong method letters ("yes 5 | rectify") at the first, a
// stream of empty lines where a number is asked at the twentieth, and a line
// far longer than any answer at once, with 106.
TEST(TypingMistakes, FromAPipeEachStopsTheRunAtItsLine) {
  const std::vector<std::string> example = ExampleAnswers();
  std::string yes = "1\n";
  for (int k = 0; k < 30; ++k) yes += "5\n";
  const std::string empty = Joined(example, 0, kTrayCount) + std::string(30, '\n');
  const std::string longLine = std::string(5000, '1') + "\n" + Joined(example, 1, example.size());
  struct Row {
    std::string answers;
    int status;
    std::string error;  // its first line
    std::string lastPrompt;
  };
  const auto with = [&](std::size_t index, const std::string& bad) {
    return Joined(example, 0, index) + bad + "\n" + Joined(example, index, example.size());
  };
  const auto instead = [&](std::size_t index, const std::string& bad) {
    return Joined(example, 0, index) + bad + "\n" + Joined(example, index + 1, example.size());
  };
  const Row rows[] = {
      {with(kSteamFlow, "6000,5"), 106, "rectify: badly formed number \"6000,5\" / неверный формат числа \"6000,5\"",
       "Set flow of a heating steam, kg/hour (for example 6000.00) ? "},
      {with(kSteamFlow, "6 000"), 106, "rectify: badly formed number \"6 000\" / неверный формат числа \"6 000\"",
       "Set flow of a heating steam, kg/hour (for example 6000.00) ? "},
      // The case of the report: 15 in line 7 of wilson-mass.answers.
      {with(kSteamPressure, "15"), 65,
       "rectify: answer line 7: heating-steam pressure 15 kgf/cm2 is outside 1 .. 10 / строка ответов 7: давление "
       "греющего пара 15 кГс/см2 вне 1 .. 10",
       "Enter pressure of a heating steam, kgf/sm2 (for example 3) ? "},
      // A well-formed number beyond what its type holds is out of range.
      {with(kTrayCount, "9223372036854775808"), 65,
       "rectify: answer line 5: number of trays 9223372036854775808 is outside 0 .. 69 / строка ответов 5: число "
       "тарелок 9223372036854775808 вне 0 .. 69",
       "(for example 8) ? "},
      // The convergence constant of wilson-mass, line 20.
      {instead(kAfterTheSolvers, "1e4000"), 65,
       "rectify: answer line 20: convergence constant 1e+4000 must be above 0 and at most 1000 / строка ответов 20: "
       "константа сходимости 1e+4000: допустимо больше 0 и не больше 1000",
       "(the current value 0.600) ? "},
      {with(kColumnPressure, "0"), 65,
       "rectify: answer line 17: column pressure 0 mm Hg is outside 12.23 .. 11688.96 / строка ответов 17: давление "
       "в колонне 0 мм рт. ст. вне 12.23 .. 11688.96",
       "Set pressure in a column, mm.of mercury (for example 760) ? "},
      {yes, 65,
       "rectify: answer line 2: method \"5\" is not one of W, N, Q, F / строка ответов 2: метод \"5\" не из W, N, Q, F",
       "Wilson (W); NRTL (N); UNIQUAC (Q); UNIFAC (F) ? "},
      {empty, 65,
       "rectify: answer line 24: 20 empty lines in a row where number of trays is asked / строка ответов 24: 20 "
       "пустых строк подряд там, где спрашивается число тарелок",
       "(for example 8) ? "},
      {longLine, 106,
       "rectify: answer line 1 is longer than 4096 bytes: \"" + std::string(40, '1') +
           "...\" / строка ответов 1 длиннее 4096 байт: \"" + std::string(40, '1') + "...\"",
       "1-En; 2-Ru ?"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.error);
    TempDir dir;
    CopyParameterFiles(dir);
    const ProcessResult run = RunFromPipe(dir, row.answers);
    EXPECT_EQ(run.status, row.status);
    // Standard error is a file: code page 866.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), Cp866(row.error));
    EXPECT_EQ(Lines(run.err).size(), 2u) << "the line and its hint";
    EXPECT_TRUE(run.out.ends_with(Cp866(row.lastPrompt)));
    EXPECT_FALSE(fs::exists(dir.path() / "Trayex.txt"));
  }
}

// An answer file saved by an editor that puts a byte order mark before it
// and ends its lines with CR LF runs as the plain one does.
TEST(TypingMistakes, AByteOrderMarkAndWindowsLineEndsChangeNothing) {
  std::string marked = "\xEF\xBB\xBF";
  for (const std::string& answer : ExampleAnswers()) marked += answer + "\r\n";
  TempDir dir;
  CopyParameterFiles(dir);
  const ProcessResult run = RunProcess(RECTIFY_BINARY, {}, dir.path(), marked);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFileBytes(dir.file("Trayex.txt")), ReportOfCleanRun());
}

// An Enter pressed while the column is being solved must not answer the
// question after the solvers: not the convergence dialogue's (keep the
// approximation, 1), not the report question (y). Answers typed ahead
// within the dialogue itself are kept.
TEST(TypingMistakes, KeysPressedWhileTheSolversRunAnswerNothing) {
  const std::vector<std::string> answers = ExampleAnswers("wilson-mass-save.answers");
  TempDir dir;
  CopyParameterFiles(dir);
  TerminalSession terminal(dir.path(), 24, 160);
  terminal.Type(Joined(answers, 0, kAfterTheSolvers) + "\n");  // and a stray Enter
  ASSERT_TRUE(terminal.WaitFor("or to change value of a convergence constant (2) ?"));
  terminal.Type("1\n\n");  // the answer, and another stray Enter
  ASSERT_TRUE(terminal.WaitFor(kReportQuestion));
  terminal.Type("y\n");
  ASSERT_TRUE(terminal.WaitFor(kPressEnter));
  terminal.Type("\n");
  EXPECT_EQ(terminal.Finish(), 0);
  EXPECT_EQ(PlainScreen(terminal.screen()).find("Enter new value of convergence constant"), std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(dir.path() / "Trayex.txt"));
}

// The whole example answered at terminals of the sizes a user may have,
// each answer typed when its question shows: the report is that of the
// answer file, and no line of the program reaches past the width (the
// lines drawn in place stop one short of it), so nothing wraps in the
// middle of a word and no redraw scrolls. Long texts break at their blanks.
TEST(TypingMistakes, ANarrowTerminalGetsNoLineWiderThanItself) {
  const std::vector<std::string> answers = ExampleAnswers();
  // How each question ends; the answers of wilson-mass.answers go after them.
  const std::vector<std::string> questions = {
      "1-En; 2-Ru ?", "UNIFAC (F) ?", "select (2) ?", "dead steam (d) ?", "(for example 8) ?", "6000.00) ?",
      "(for example 3) ?", "(for example 1) ?", "tray with number 0", "19690.00) ?", "15.00) ?",
      "for example 2 ?", "tray with number 9 ?", "780.00) ?", "(for example 6),", "2950.00) ?",
      "(for example 760) ?", "in a feed flow ?", "in a file (y/n) ?", kConstantQuestion, kBudgetQuestion,
      kReportQuestion, kPressEnter};
  ASSERT_EQ(questions.size(), answers.size());
  const std::string report = ReportOfCleanRun();
  for (const auto& [rows, columns] : {std::pair{24, 80}, std::pair{12, 40}, std::pair{10, 20}}) {
    SCOPED_TRACE(columns);
    TempDir dir;
    CopyParameterFiles(dir);
    TerminalSession terminal(dir.path(), static_cast<unsigned short>(rows), static_cast<unsigned short>(columns));
    for (std::size_t k = 0; k < questions.size(); ++k) {
      ASSERT_TRUE(terminal.WaitFor(questions[k])) << questions[k];
      terminal.Type(answers[k] + "\n");
    }
    EXPECT_EQ(terminal.Finish(), 0);
    EXPECT_EQ(ReadFileBytes(dir.file("Trayex.txt")), report);

    for (const std::string& line : ScreenLines(terminal.ProgramOutput())) {
      EXPECT_LE(Utf8Length(line), static_cast<std::size_t>(columns)) << line;
      if (line.find("number of iteration") != std::string::npos || line.starts_with("   0 ")) {
        EXPECT_LT(Utf8Length(line), static_cast<std::size_t>(columns)) << line;
      }
    }
    const std::string plain = PlainScreen(terminal.screen());
    EXPECT_NE(plain.find("Set mass or molar units of dimension for calculation of the consumptions and densities"),
              std::string::npos);
  }
}

// The width is asked again when the window changes; and standard error,
// the terminal too, says in UTF-8, wrapped to the same width, what to try
// when a parameter file is missing.
TEST(TypingMistakes, TheLayoutFollowsAResizedWindow) {
  TempDir dir;
  TerminalSession terminal(dir.path(), 24, 80);
  ASSERT_TRUE(terminal.WaitFor("1-En; 2-Ru ?"));
  terminal.Resize(24, 25);
  terminal.Type("2\nN\n");
  EXPECT_EQ(terminal.Finish(), 1);
  const std::string& screen = terminal.screen();
  EXPECT_NE(screen.find("Метод расчета\r\nпаро-жидкостного\r\nравновесия:"), std::string::npos) << screen;
  // Wrapped at blanks like the dialogue.
  EXPECT_NE(screen.find("rectify: NRTL.dat ищется\r\nв текущем каталоге"), std::string::npos) << screen;
}

}  // namespace
}  // namespace rectify
