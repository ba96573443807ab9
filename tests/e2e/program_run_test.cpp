// The built program driven as a user drives it: answers from a file, one per
// line, in a scratch directory holding the parameter file. Standard output is
// not a terminal there, so the program writes code page 866.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/console.h"
#include "equilibrium/activity_model_registry.h"
#include "platform/extended_codec.h"
#include "platform/text.h"
#include "support/printed_numbers.h"
#include "support/test_support.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
using testing::Cp866;
using testing::ProcessResult;
using testing::ReadFileBytes;
using testing::RunProcess;
using testing::TempDir;
using testing::WriteFileBytes;

constexpr std::size_t kParameterRecord = 32;

// A Wilson.dat for two components of the database, by slot: the component
// count, the selection, then per pair (1,1), (1,2), (2,2) the two values
// W(i,j), W(j,i). The ethanol-water values are those of the ChemSep Wilson
// databank (Kooijman and Taylor; ethanol-water line, 382.30 and 955.45
// cal/mol divided by R x 273.15 = 542.80484 cal/mol). The diagonal does not
// enter the model.
std::string WilsonFile(const char* selection, long double w12, long double w21) {
  std::string bytes;
  const auto record = [&](const std::uint8_t* data, std::size_t size) {
    std::string r(kParameterRecord, '\0');
    for (std::size_t k = 0; k < size; ++k) r[k] = static_cast<char>(data[k]);
    bytes += r;
  };
  const std::uint8_t count[1] = {2};
  record(count, 1);
  const std::uint8_t choice[3] = {2, static_cast<std::uint8_t>(selection[0]), static_cast<std::uint8_t>(selection[1])};
  record(choice, 3);
  for (const long double w : {0.0L, 0.0L, w12, w21, 0.0L, 0.0L}) {
    std::uint8_t real[kExtendedBytes];
    EncodeExtended(w, real);
    record(real, kExtendedBytes);
  }
  return bytes;
}

const long double kEthanolWaterW12 = 0.704305L;
const long double kEthanolWaterW21 = 1.760209L;

// The ethanol-water mixture (comp.1, comp.2) of the shipped example when it
// is there and is that mixture; otherwise the one made above.
void PutEthanolWater(const TempDir& dir) {
  const fs::path example = fs::path(RECTIFY_EXAMPLES_DIR) / "ethanol-water" / "Wilson.dat";
  if (fs::is_regular_file(example)) {
    const std::string bytes = ReadFileBytes(example.string());
    if (bytes.size() > kParameterRecord + 2 && bytes[0] == 2 && bytes[kParameterRecord + 1] == '1' &&
        bytes[kParameterRecord + 2] == '2') {
      fs::copy_file(example, dir.path() / "Wilson.dat");
      return;
    }
  }
  WriteFileBytes(dir.file("Wilson.dat"), WilsonFile("12", kEthanolWaterW12, kEthanolWaterW21));
}

ProcessResult RunProgramIn(const TempDir& dir, const std::string& answers, const std::vector<std::string>& args = {}) {
  return RunProcess(RECTIFY_BINARY, args, dir.path(), answers);
}

// getcwd's view of the scratch directory (no symbolic links).
std::string WorkDir(const TempDir& dir) { return fs::canonical(dir.path()).string(); }

using testing::Contains;

int Count(const std::string& text, const std::string& utf8) {
  const std::string piece = Cp866(utf8);
  int n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++n;
  return n;
}

const std::string kMethodQuestion =
    "A method of calculation of a vapour-liquid  equilibrium:  Wilson (W); NRTL (N); UNIQUAC (Q); UNIFAC (F) ? ";
const std::string kMethodRetry = "Enter one of characters W,N,Q or F, taking into account the register, and press Enter ";
const std::string kUnitsQuestion = "Set mass or molar units of dimension for calculation of the ";
const std::string kHeatingQuestion = "The heating of a column is made: by a live steam (L); by a dead steam (d) ? ";
const std::string kTrayPrompt = "Enter a total number of trays of a column but no more ";
const std::string kProfileQuestion = "Select one of representation methods of initial values of components densities";
const std::string kSaveQuestion = "Wish to write down the entered data in a file (y/n) ? ";
const std::string kSourceQuestion = "Wish to enter the initial data from the keyboard (1) or from a file (2)? ";
const std::string kConstantQuestion = "Enter new value of convergence constant (the current value ";
const std::string kReportQuestion =
    "The program operation is successfully completed. Wish to create the file of the report (y/n) ? ";
const std::string kReportHeading = " Outcomes of calculation of rectification process of a mixture -comp.1-comp.2\r\n";
const std::string kPressEnter = "Press <Enter> to complete";
// Standard error is a file here: code page 866, like standard output.
const std::string kEndOfInputError = Cp866(
    "rectify: end of input while an answer is awaited / конец ввода при ожидании ответа\n"
    "rectify: an answer file needs one line for every question, the convergence dialogue's included / в файле "
    "ответов нужна строка на каждый вопрос, включая вопросы диалога сходимости\n");

// English, Wilson, mass units, live steam, then the example case of the
// prompts: 8 trays, the feed of 19690 kg/hour with 15 % of comp.1 on tray 5,
// the distillate of 780 kg/hour and a side draw of 2950 kg/hour from tray 6.
const std::string kTypedCase = "1\nW\n1\nl\n8\n6000\n3\n1\n5\n19690\n15\n2\n9\n780\n6\n2950\n760\n";
const std::string kLoadedCase = "1\nW\n1\nl\n2\n";
const char* kCaseFile = "WMrl.dat";

// The answers to the convergence dialogue, should the global search be slow:
// with a case file first "2" (change the constant), then the same constant
// and a budget large enough for the rest of the search.
std::string ConvergenceAnswers(bool caseStored) { return std::string(caseStored ? "2\n" : "") + "0.6\n65535\n"; }

struct TypedRun {
  std::unique_ptr<TempDir> dir;
  ProcessResult result;
  bool dialogue = false;  // whether the convergence dialogue came up
};

// A typed case with profile option 1 and the given answers to the saving and
// the report question. Whether the global search holds its dialogue depends
// on the solvers, so the run is made with the answers to it and, if it did
// not come up, made again without them in a fresh directory.
TypedRun RunTypedCase(const std::string& save, const std::string& report) {
  TypedRun run;
  for (const bool dialogue : {true, false}) {
    run.dir = std::make_unique<TempDir>();
    PutEthanolWater(*run.dir);
    std::string answers = kTypedCase + "1\n" + save + "\n";
    if (dialogue) answers += ConvergenceAnswers(save == "y");
    answers += report + "\n\n";
    run.result = RunProgramIn(*run.dir, answers);
    run.dialogue = dialogue;
    if (!dialogue || Contains(run.result.out, kConstantQuestion)) break;
  }
  return run;
}

TEST(ProgramRunTest, StartUpScreenThenEndOfInput) {
  TempDir dir;
  const ProcessResult r = RunProgramIn(dir, "");
  EXPECT_EQ(r.status, kEndOfInput);
  const std::string clear = "\x1b[H\x1b[2J" + std::string(15, ' ') + "rectify";
  ASSERT_EQ(r.out.rfind(clear, 0), 0u);
  const std::size_t lineEnd = r.out.find('\n');
  ASSERT_NE(lineEnd, std::string::npos);
  EXPECT_EQ(r.out.substr(lineEnd + 1), Cp866("     Language of interface (Язык интерфейса): 1-En; 2-Ru ?"));
  EXPECT_EQ(r.err, kEndOfInputError);
}

// No choice of an answer file is guessed: each answer that is not one of
// its question's choices stops the run with 65 at its line, before a later
// line can answer the wrong question. The misreads of old: a language of 3
// or 257 (their low byte chose one), a lower-case method letter, a heating
// answer left empty, a Cyrillic "д" for yes, the tray count answering
// "keyboard (1) or file (2)" in a folder that holds a saved case, a "y" for
// the convergence dialogue's 1 or 2.
TEST(ProgramRunTest, EachChoiceFromAFileStopsAtItsLineWhenItIsNoneOfItsChoices) {
  const std::string afterTheCase = "1\nn\n0.6\n65535\ny\n\n";
  const auto typed = [](std::size_t line, const std::string& answer) {
    std::string answers = kTypedCase;
    std::size_t at = 0;
    for (std::size_t k = 1; k < line; ++k) at = answers.find('\n', at) + 1;
    return answers.replace(at, answers.find('\n', at) - at, answer);
  };
  struct Row {
    std::string answers;
    bool savedCase;  // a saved case in the folder
    std::string line;  // the stop's first line, English half
  };
  const Row rows[] = {
      {typed(1, "3") + afterTheCase, false, "answer line 1: language \"3\" is not one of 1, 2"},
      {typed(1, "257") + afterTheCase, false, "answer line 1: language \"257\" is not one of 1, 2"},
      {typed(2, "w") + afterTheCase, false, "answer line 2: method \"w\" is not one of W, N, Q, F"},
      {typed(4, "") + afterTheCase, false, "answer line 4: heating \"\" is not one of L, l, 1, d, D"},
      {kTypedCase + "1\nд\n0.6\n65535\ny\n\n", false,
       "answer line 19: saving the case \"д\" is not one of y (yes), n, N, Y (no)"},
      {kTypedCase + "1\nn\n0.6\n65535\nд\n\n", false,
       "answer line 22: report file \"д\" is not one of y (yes), n, N, Y (no)"},
      {kTypedCase + "1\ny\ny\n0.6\n65535\ny\n\n", false, "answer line 20: keep or change \"y\" is not one of 1, 2"},
      {kTypedCase + afterTheCase, true, "answer line 5: keyboard or file \"8\" is not one of 1, 2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    TempDir dir;
    PutEthanolWater(dir);
    if (row.savedCase) WriteFileBytes(dir.file(kCaseFile), "a case saved by an earlier run");
    const ProcessResult r = RunProgramIn(dir, row.answers);
    EXPECT_EQ(r.status, 65);
    const std::string first = r.err.substr(0, r.err.find('\n'));
    EXPECT_EQ(first.substr(0, first.find(" / ")), Cp866("rectify: " + row.line));
    EXPECT_FALSE(fs::exists(dir.path() / "Trayex.txt"));
    if (row.savedCase) {
      EXPECT_TRUE(Contains(r.err, "rectify: the folder holds a saved case, " + WorkDir(dir) + "/" + kCaseFile +
                                      ", so this question is asked here; an answer file that types its case needs the "
                                      "answer 1 on this line\n"));
    }
  }
}

TEST(ProgramRunTest, AMissingParameterFileStopsBeforeTheUnitsQuestion) {
  struct Row {
    const char* answers;
    std::string before;
    std::string after;
    std::string hint;  // where it was looked for, how it is made: the folder and the method come between
  };
  const Row rows[] = {
      {"1\nW\n1\nl\n", "File ", " is not retrieved\n",
       "rectify: Wilson.dat is looked for in the current directory, {}; \"rectify-files build Wilson.txt "
       "Wilson.dat\" makes it from its text source\n"},
      {"2\nN\n1\nl\n", "Файл ", " не найден\n",
       "rectify: NRTL.dat ищется в текущем каталоге {}; его строит из текстового описания \"rectify-files build "
       "NRTL.txt NRTL.dat\"\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.answers);
    TempDir dir;
    PutEthanolWater(dir);  // the Wilson file is there, the NRTL file is not
    if (row.answers[2] == 'W') fs::remove(dir.path() / "Wilson.dat");
    const ProcessResult r = RunProgramIn(dir, row.answers);
    EXPECT_EQ(r.status, 1);
    const std::string name = row.answers[2] == 'W' ? "/Wilson.dat" : "/NRTL.dat";
    const std::string message = Cp866(row.before + WorkDir(dir) + name + row.after);
    ASSERT_GE(r.out.size(), message.size());
    EXPECT_EQ(r.out.substr(r.out.size() - message.size()), message);
    EXPECT_FALSE(Contains(r.out, kUnitsQuestion));
    EXPECT_FALSE(Contains(r.out, "Задайте массовые"));
    EXPECT_EQ(r.err, Cp866(Fill(row.hint, {WorkDir(dir)})));
  }
}

// A thousands separator, comma or blank, never makes 6000 or 6 of the
// steam flow: the answer file stops there.
TEST(ProgramRunTest, ABadlyFormedNumberStopsWith106) {
  for (const std::string number : {"6,000", "6 000"}) {
    SCOPED_TRACE(number);
    TempDir dir;
    PutEthanolWater(dir);
    const ProcessResult r = RunProgramIn(dir, "1\nW\n1\nl\n8\n" + number + "\n3\n");
    EXPECT_EQ(r.status, 106);
    EXPECT_EQ(r.err, Cp866("rectify: badly formed number \"" + number + "\" / неверный формат числа \"" + number +
                           "\"\nrectify: write numbers with a point for decimals and no blanks inside: 6000, 0.6, "
                           "1e-7 / числа пишутся с точкой в дробной части и без пробелов: 6000, 0.6, 1e-7\n"));
  }
}

TEST(ProgramRunTest, WithoutWaterOrCaseFileTheUnitsLeadStraightToTheTrayPrompt) {
  TempDir dir;
  WriteFileBytes(dir.file("Wilson.dat"), WilsonFile("13", 0.1L, 0.2L));  // comp.1, comp.3
  const ProcessResult r = RunProgramIn(dir, "1\nW\n1\n");
  EXPECT_EQ(r.status, kEndOfInput);
  EXPECT_FALSE(Contains(r.out, kHeatingQuestion));
  EXPECT_TRUE(Contains(r.out, "(2) ? " + kTrayPrompt + "69 (for example 8) ? "));
}

TEST(ProgramRunTest, ATypedCaseRunsToItsReportFile) {
  const TypedRun run = RunTypedCase("n", "y");
  const ProcessResult& r = run.result;
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Count(r.out, kProfileQuestion), 1);
  EXPECT_EQ(Count(r.out, kSaveQuestion), 1);
  EXPECT_FALSE(Contains(r.out, kSourceQuestion));
  EXPECT_TRUE(Contains(r.out, "Search for a solution by a locally converging method"));
  // The residual table of 10 stages is redrawn from its first line; the
  // cursor goes below it before the report question.
  EXPECT_TRUE(Contains(r.out, "\x1b[10F\x1b[10E" + kReportQuestion));
  EXPECT_FALSE(Contains(r.out, "locally converging method does not converge"));
  // Standard error holds at most the one warning about an unphysical column.
  if (!r.err.empty()) {
    EXPECT_EQ(r.err.rfind("rectify: warning: the solved column has negative flows or fractions outside 0..1: ", 0), 0u);
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1);
  }
  // The report went to the file, not to the console.
  EXPECT_FALSE(Contains(r.out, kReportHeading));
  const std::string end =
      Cp866("File of the report <Trayex.txt> is located in the directory " + WorkDir(*run.dir) + "\n" + kPressEnter);
  ASSERT_GE(r.out.size(), end.size());
  EXPECT_EQ(r.out.substr(r.out.size() - end.size()), end);
  EXPECT_FALSE(fs::exists(run.dir->path() / kCaseFile)) << "not saved";

  const std::string report = ReadFileBytes(run.dir->file("Trayex.txt"));
  EXPECT_EQ(report.rfind(Cp866(kReportHeading), 0), 0u);
  // One line per stage 0 .. T + 1 and the heat load of the dephlegmator.
  EXPECT_TRUE(Contains(report, "  N   t     L     V     x1     y1     x2     y2\r\n"));
  EXPECT_TRUE(Contains(report, "\r\n  9 "));
  EXPECT_FALSE(Contains(report, "\r\n 10 "));
  EXPECT_TRUE(Contains(report, "A heat load on a dephlegmator "));
  EXPECT_EQ(report.substr(report.size() - 6), " kwt\r\n");
}

TEST(ProgramRunTest, AnUpperCaseYSavesNothingAndShowsTheReport) {
  const TypedRun run = RunTypedCase("Y", "Y");
  const ProcessResult& r = run.result;
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(fs::exists(run.dir->path() / kCaseFile));
  EXPECT_FALSE(fs::exists(run.dir->path() / "Trayex.txt"));
  EXPECT_TRUE(Contains(r.out, kReportQuestion + kReportHeading));
  EXPECT_FALSE(Contains(r.out, "File of the report"));
  const std::string end = Cp866(" kwt\r\n" + kPressEnter);
  ASSERT_GE(r.out.size(), end.size());
  EXPECT_EQ(r.out.substr(r.out.size() - end.size()), end);
}

TEST(ProgramRunTest, ASavedCaseLoadedAgainReachesTheSameReport) {
  const TypedRun typed = RunTypedCase("y", "y");
  ASSERT_EQ(typed.result.status, 0) << typed.result.err;
  const TempDir& dir = *typed.dir;
  // 10 + (3N + 5)(T + 2) records of 16 bytes for N = 2, T = 8.
  EXPECT_EQ(ReadFileBytes(dir.file(kCaseFile)).size(), 16u * 120u);
  const std::string firstReport = ReadFileBytes(dir.file("Trayex.txt"));
  ASSERT_FALSE(firstReport.empty());

  std::string answers = kLoadedCase;
  if (typed.dialogue) answers += ConvergenceAnswers(true);
  answers += "y\n";
  const ProcessResult r = RunProgramIn(dir, answers);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Count(r.out, kSourceQuestion), 1);
  EXPECT_FALSE(Contains(r.out, kTrayPrompt));
  EXPECT_FALSE(Contains(r.out, kProfileQuestion));
  EXPECT_FALSE(Contains(r.out, kSaveQuestion));
  EXPECT_EQ(Contains(r.out, kConstantQuestion), typed.dialogue);
  EXPECT_EQ(ReadFileBytes(dir.file("Trayex.txt")), firstReport);
  EXPECT_EQ(ReadFileBytes(dir.file("Trayex.bak")), firstReport);
}

// A saved case whose boil-up V(0) is put to 1000 times its flow scale (a
// point the case file may hold) leaves a search whose mean square stops
// falling: the search alone ends with its message and a line that says
// where it stood, instead of searching on for 65535 iterations and more;
// by default the damped method takes over after 40 iterations without
// progress past the first convergence dialogue, and solves the column.
TEST(ProgramRunTest, ASearchThatMakesNoProgressStopsOrHandsOver) {
  const TypedRun typed = RunTypedCase("y", "y");
  ASSERT_EQ(typed.result.status, 0) << typed.result.err;
  const TempDir& dir = *typed.dir;
  std::string bytes = ReadFileBytes(dir.file(kCaseFile));
  constexpr std::size_t kBoilUpRecord = 88 + 2 + 2;  // Unknowns[3], V(0) / FlowScale, for N = 2, T = 8
  EncodeExtended(1000, reinterpret_cast<std::uint8_t*>(bytes.data()) + kBoilUpRecord * 16);
  WriteFileBytes(dir.file(kCaseFile), bytes);

  const ProcessResult handed = RunProgramIn(dir, kLoadedCase + ConvergenceAnswers(true) + "y\n");
  EXPECT_EQ(handed.status, 0) << handed.err;
  EXPECT_TRUE(Contains(handed.out, "\nThe search makes no progress: the damped Newton method takes over\n"));
  EXPECT_TRUE(Contains(ReadFileBytes(dir.file("Trayex.summary.csv")), "solved_by,newton after search: no progress,"));
  // The column the damped method reaches alone from the same case file.
  const std::string handedColumn = ReadFileBytes(dir.file("Trayex.csv"));
  WriteFileBytes(dir.file(kCaseFile), bytes);
  const ProcessResult damped = RunProgramIn(dir, kLoadedCase + "y\n", {"--solver=newton"});
  ASSERT_EQ(damped.status, 0) << damped.err;
  EXPECT_EQ(testing::TableDisagreement(ReadFileBytes(dir.file("Trayex.csv")), handedColumn, 1e-9), "");

  WriteFileBytes(dir.file(kCaseFile), bytes);
  const ProcessResult r = RunProgramIn(dir, kLoadedCase + ConvergenceAnswers(true) + "y\n", {"--solver=search"});
  EXPECT_EQ(r.status, 1);
  const std::string message = Cp866("\nThe search makes no progress\n");
  ASSERT_GE(r.out.size(), message.size());
  EXPECT_EQ(r.out.substr(r.out.size() - message.size()), message);
  EXPECT_EQ(r.err.rfind("rectify: the mean-square discrepancy ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(" has not fallen over 200 iterations (iteration "), std::string::npos) << r.err;
  EXPECT_EQ(ReadFileBytes(dir.file(kCaseFile)), bytes);
}

TEST(ProgramRunTest, AnIncompleteCaseFileStopsWithItsName) {
  TempDir dir;
  PutEthanolWater(dir);
  // The header records only, with values a typed case can have.
  std::string header(8 * 16, '\0');
  header[2 * 16] = 1;    // mass units, as the name WMrl.dat says
  header[4 * 16] = 'l';  // live steam
  EncodeExtended(3.0L, reinterpret_cast<std::uint8_t*>(header.data()) + 6 * 16);           // kgf/cm2
  EncodeExtended(760 * 133.3L, reinterpret_cast<std::uint8_t*>(header.data()) + 7 * 16);  // Pa
  WriteFileBytes(dir.file(kCaseFile), header);
  const ProcessResult r = RunProgramIn(dir, kLoadedCase);
  EXPECT_EQ(r.status, 1);
  const std::string path = WorkDir(dir) + "/" + kCaseFile;
  const std::string message = Cp866("Datafile " + path + " is not complete\n");
  ASSERT_GE(r.out.size(), message.size());
  EXPECT_EQ(r.out.substr(r.out.size() - message.size()), message);
  EXPECT_EQ(r.err, "rectify: \"rectify-files dump " + path + "\" shows what the file holds\n");
}

}  // namespace
}  // namespace rectify
