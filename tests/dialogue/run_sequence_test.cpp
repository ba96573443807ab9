// The steps of the run sequence that talk to the user before and around the
// solve: start-up, method, units, heating, the source of the case, the
// saving question, the titles of the two phases, a stop below the residual
// table and the report destination.

#include "dialogue/run_sequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "casefile/case_file.h"
#include "dialogue/keyboard_entry.h"
#include "dialogue/screen_listener.h"
#include "simulation/column_solve.h"
#include "simulation/physical_column.h"
#include "column/column_case.h"
#include "equilibrium/activity_model_registry.h"
#include "equilibrium/mixture.h"
#include "dialogue/question.h"
#include "dialogue/texts.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/stop.h"
#include "platform/text.h"
#include "properties/builtin_data.h"
#include "properties/property_database.h"
#include "support/test_support.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
using testing::ChangeDirectory;
using testing::ConsoleCapture;
using testing::ErrorCapture;
using testing::InputFeed;
using testing::ReadFileBytes;
using testing::StatusOf;
using testing::TempDir;
using testing::WriteFileBytes;

// Occurrences of a text in another.
int Count(const std::string& text, const std::string& piece) {
  int n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++n;
  return n;
}

class RunSequenceTest : public ::testing::Test {
 protected:
  void TearDown() override { SetInterfaceLanguage(0); }

  // The mixture of database slots under Wilson, named in the language.
  Mixture MixtureOf(int language, std::initializer_list<int> slots) {
    SetInterfaceLanguage(static_cast<std::uint8_t>(language));
    ComponentArray<std::uint8_t> chosen;
    int n = 0;
    for (int slot : slots) chosen[++n] = static_cast<std::uint8_t>(slot);
    return MixtureOfSlots(db, ActivityModel::Wilson, n, chosen);
  }

  const PropertyDatabase db = BuiltinDatabase();
};

// --- start-up -------------------------------------------------------------------

TEST_F(RunSequenceTest, StartUpClearsTheScreenAndAsksForTheLanguage) {
  ConsoleCapture console;
  InputFeed input("1\n");
  const PropertyDatabase started = StartUp();
  const std::string text = console.text();
  const std::string clear = "\x1b[H\x1b[2J";
  const std::string question = "     Language of interface (Язык интерфейса): 1-En; 2-Ru ?";
  ASSERT_EQ(text.rfind(clear + std::string(15, ' ') + "rectify ", 0), 0u);
  const std::size_t lineEnd = text.find('\n');
  ASSERT_NE(lineEnd, std::string::npos);
  const std::string contact = text.substr(clear.size() + 15, lineEnd - clear.size() - 15);
  EXPECT_NE(contact.find("1.0"), std::string::npos) << "the contact line names the version";
  EXPECT_NE(contact[0], ' ');
  for (unsigned char c : contact) EXPECT_LT(c, 0x80) << "the contact line is ASCII";
  EXPECT_EQ(text.substr(lineEnd + 1), question);
  // The built-in data come with it.
  EXPECT_EQ(started.DbComponentNameEn[2], "comp.2");
  EXPECT_EQ(started.DbComponentNameRu[2], "комп.2");
}

// The language is the number as typed, 1 or 2, never its low byte: 3, 257
// or an empty line is refused, from a file at once (both languages: none is
// chosen yet), at a terminal with the choices in both languages.
TEST_F(RunSequenceTest, TheLanguageIsTheNumberAsTyped) {
  struct Row {
    const char* answer;
    int language;
  };
  for (const Row row : {Row{"1", 1}, Row{"2", 2}, Row{"  2  rest", 2}, Row{"+01", 1}}) {
    SCOPED_TRACE(row.answer);
    SetInterfaceLanguage(0);
    ConsoleCapture console;
    InputFeed input(std::string(row.answer) + "\n");
    StartUp();
    EXPECT_EQ(InterfaceLanguage(), row.language);
  }
  for (const char* answer : {"3", "257", "0", "-255", "", "1.0", "1 2", "En"}) {
    SCOPED_TRACE(answer);
    SetInterfaceLanguage(0);
    ConsoleCapture console;
    ErrorCapture error;
    InputFeed input(std::string(answer) + "\n1\n");
    EXPECT_EQ(StatusOf([] { StartUp(); }), kBadAnswer);
    EXPECT_EQ(error.text(), std::string("rectify: answer line 1: language \"") + answer +
                                "\" is not one of 1, 2 / строка ответов 1: язык \"" + answer +
                                "\" не из 1, 2\nrectify: correct that line of the answer file and run it again / "
                                "исправьте эту строку файла ответов и запустите снова\n");
  }
  SetInterfaceLanguage(0);
  ConsoleCapture console;
  InputFeed typed("257\n\n2\n", true);
  StartUp();
  EXPECT_EQ(InterfaceLanguage(), 2);
  const std::string question = "     Language of interface (Язык интерфейса): 1-En; 2-Ru ?";
  const std::string again = "Admissible answers: 1, 2 / Допустимые ответы: 1, 2\n" + question;
  EXPECT_TRUE(console.text().ends_with(question + again + again)) << console.text();
}

// --- method ------------------------------------------------------------------------

TEST_F(RunSequenceTest, WrongMethodLettersGetTheRetryTextButNotTheQuestion) {
  struct Row {
    int language;
    const char* question;
    const char* retry;
  };
  const Row rows[] = {
      {1, "A method of calculation of a vapour-liquid  equilibrium:  Wilson (W); NRTL (N); UNIQUAC (Q); UNIFAC (F) ? ",
       "Enter one of characters W,N,Q or F, taking into account the register, and press Enter "},
      {2, "Метод расчета паро-жидкостного равновесия: Wilson (W); NRTL (N); UNIQUAC (Q); UNIFAC (F) ? ",
       "Введите одну из букв W,N,Q или F с учетом регистра и нажмите Enter "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.language);
    SetInterfaceLanguage(static_cast<std::uint8_t>(row.language));
    ConsoleCapture console;
    // Lower case, another letter and an empty line are all wrong.
    InputFeed input("w\nX\n\nqQ\nQ\n", true);
    EXPECT_EQ(AskMethod(), ActivityModel::Uniquac);
    EXPECT_EQ(console.text(), std::string(row.question) + row.retry + row.retry + row.retry + row.retry);
  }
}

TEST_F(RunSequenceTest, EachMethodCodeNamesItsParameterFile) {
  struct Row {
    const char* answer;
    ActivityModel method;
    const char* name;
  };
  for (const Row row : {Row{"W", ActivityModel::Wilson, "Wilson"}, Row{"N", ActivityModel::Nrtl, "NRTL"},
                        Row{"Q", ActivityModel::Uniquac, "UNIQUAC"}, Row{"Fwhatever", ActivityModel::Unifac, "UNIFAC"}}) {
    SCOPED_TRACE(row.answer);
    SetInterfaceLanguage(1);
    ConsoleCapture console;
    InputFeed input(std::string(row.answer) + "\n");
    const ActivityModel method = AskMethod();
    EXPECT_EQ(method, row.method);
    EXPECT_EQ(MethodNameOf(method), row.name);
    EXPECT_EQ(static_cast<char>(method), row.answer[0]);
    EXPECT_EQ(Count(console.text(), "Enter one of characters"), 0);
  }
}

// The parameter file of the method is read from the current directory, and
// its messages name the file there.
TEST_F(RunSequenceTest, TheParameterFileIsReadFromTheCurrentDirectory) {
  TempDir dir;
  ChangeDirectory cd(dir.path());
  fs::copy_file(fs::path(RECTIFY_EXAMPLES_DIR) / "ethanol-water" / "NRTL.dat", dir.path() / "NRTL.dat");
  SetInterfaceLanguage(1);
  const Mixture mixture = LoadParameterFile(db, ActivityModel::Nrtl);
  EXPECT_EQ(mixture.Model.name, "NRTL");
  EXPECT_EQ(mixture.ComponentCount, 2);
  ConsoleCapture console;
  EXPECT_EQ(StatusOf([&] { LoadParameterFile(db, ActivityModel::Wilson); }), kOrderlyStop);
  EXPECT_EQ(console.text(), "File " + CurrentDirectory() + "/Wilson.dat is not retrieved\n");
}

// --- units and heating ----------------------------------------------------------------

TEST_F(RunSequenceTest, UnitsOtherThanOneOrTwoAreAskedAgain) {
  const std::string question =
      "Set mass or molar units of dimension for calculation of the consumptions and densities: a kg/sec, % of "
      "weights - (1); kmol/sec, % molar - (2). If the components will derivate difficultly divided by distillation "
      "azeotropic mixtures it is recommended to select (2) ? ";
  SetInterfaceLanguage(1);
  {
    ConsoleCapture console;
    // 257 and 258 keep 1 and 2 in their low byte, but are not what was typed.
    InputFeed typed("3\n0\n257\n258\n-1\n2\n", true);
    EXPECT_EQ(AskUnits(), UnitBasis::Molar);
    const std::string again = question + "Admissible units: 1 .. 2\n";
    EXPECT_EQ(console.text(), again + again + again + again + again + question);
  }
  // An answer file stops at the first one, naming its line.
  ConsoleCapture console;
  ErrorCapture error;
  InputFeed file("\n257\n2\n");
  EXPECT_EQ(StatusOf([] { AskUnits(); }), kBadAnswer);
  EXPECT_EQ(error.text(),
            "rectify: answer line 2: units 257 is outside 1 .. 2 / строка ответов 2: единицы 257 вне 1 .. 2\n"
            "rectify: correct that line of the answer file and run it again\n");
}

// No choice is guessed: from a file or a pipe the first answer that is none
// of its question's choices (an empty line, a lower-case letter, a
// Cyrillic yes included) stops the run, naming its line, the question, the
// answer and the choices, before a later line could answer the wrong
// question. At a terminal each is asked again.
TEST_F(RunSequenceTest, EachChoiceFromAFileStopsAtItsFirstWrongAnswer) {
  const Mixture water = MixtureOf(1, {1, 2});
  struct Row {
    std::function<void()> ask;
    std::string wrong, valid;
    std::string line;  // of the stop, English half
  };
  const Row rows[] = {
      {[] { AskMethod(); }, "w", "W", "method \"w\" is not one of W, N, Q, F"},
      {[] { AskMethod(); }, "", "N", "method \"\" is not one of W, N, Q, F"},
      {[&water] { AskHeating(water); }, "5", "d", "heating \"5\" is not one of L, l, 1, d, D"},
      {[&water] { AskHeating(water); }, "x", "L", "heating \"x\" is not one of L, l, 1, d, D"},
      {[] { AskYesNo("Save (y/n) ? ", dialogue_texts::kSaveName); }, "д", "y",
       "saving the case \"д\" is not one of y (yes), n, N, Y (no)"},
      {[] { AskYesNo("Report (y/n) ? ", dialogue_texts::kReportName); }, "", "n",
       "report file \"\" is not one of y (yes), n, N, Y (no)"},
      {[] { AskYesNo("Report (y/n) ? ", dialogue_texts::kReportName); }, "2", "N",
       "report file \"2\" is not one of y (yes), n, N, Y (no)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    ConsoleCapture console;
    {
      ErrorCapture error;
      InputFeed file(row.wrong + "\n" + row.valid + "\n");
      EXPECT_EQ(StatusOf(row.ask), kBadAnswer);
      EXPECT_EQ(error.text().substr(0, error.text().find(" / ")), "rectify: answer line 1: " + row.line);
      EXPECT_TRUE(error.text().ends_with("\nrectify: correct that line of the answer file and run it again\n"));
    }
    InputFeed typed(row.wrong + "\n" + row.wrong + "\n" + row.valid + "\n", true);
    EXPECT_EQ(StatusOf(row.ask), -1);
  }
}

// y is yes; n, N and Y are no, as the program has always read Y; an answer
// is its line's first character.
TEST_F(RunSequenceTest, TheYesOrNoQuestionsTakeYAndNButNothingElse) {
  struct Row {
    const char* answer;
    bool yes;
  };
  for (const Row row : {Row{"y", true}, Row{"yes", true}, Row{"n", false}, Row{"N", false}, Row{"Y", false}}) {
    SCOPED_TRACE(row.answer);
    ConsoleCapture console;
    InputFeed input(std::string(row.answer) + "\n");
    EXPECT_EQ(AskYesNo("Save (y/n) ? ", dialogue_texts::kSaveName), row.yes);
    EXPECT_EQ(console.text(), "Save (y/n) ? ");
  }
  SetInterfaceLanguage(1);
  ConsoleCapture console;
  InputFeed typed("да\n\ny\n", true);
  EXPECT_TRUE(AskYesNo("Save (y/n) ? ", dialogue_texts::kSaveName));
  const std::string again = "Admissible answers: y (yes), n, N, Y (no)\nSave (y/n) ? ";
  EXPECT_EQ(console.text(), "Save (y/n) ? " + again + again);
}

TEST_F(RunSequenceTest, UnitsSetTheUnitTextsOfThePrompts) {
  struct Row {
    int language;
    const char* answer;
    const char* flow;
    const char* fraction;
  };
  const Row rows[] = {
      {1, "1", ", mass flow, kg/hour;", ", % mass;"},
      {2, "1", ", массовый, кг/час;", ", % масс;"},
      {1, "2", ", molar flow, kmol/hour;", ", % molar;"},
      {2, "2", ", мольный, кмоль/час;", ", % мольный;"},
  };
  const std::string russianQuestion =
      "Задайте массовые или мольные единицы размерности для расчета расходов и концентраций: кг/с, % масс -(1); "
      "кмоль/с, % мольн -(2). Если компоненты образуют трудно разделяемые перегонкой азеотропные смеси "
      "рекомендуется выбрать (2) ? ";
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.flow));
    SetInterfaceLanguage(static_cast<std::uint8_t>(row.language));
    ConsoleCapture console;
    InputFeed input(std::string(row.answer) + "\n");
    const UnitBasis units = AskUnits();
    EXPECT_EQ(units, row.answer[0] == '1' ? UnitBasis::Mass : UnitBasis::Molar);
    EXPECT_EQ(FlowUnitText(units), row.flow);
    EXPECT_EQ(FractionUnitText(units), row.fraction);
    if (row.language == 2) {
      EXPECT_EQ(console.text(), russianQuestion);
    }
  }
}

TEST_F(RunSequenceTest, ACaseWithoutWaterIsHeatedByDeadSteamUnasked) {
  const Mixture mixture = MixtureOf(1, {1, 3, 4});
  ConsoleCapture console;
  InputFeed input("L\n");
  const HeatingAnswer heating = AskHeating(mixture);
  EXPECT_EQ(console.text(), "");
  EXPECT_EQ(heating.typed, 'd');
  EXPECT_EQ(heating.steam, SteamHeating::Dead);
}

// At a terminal, with the choices each time.
TEST_F(RunSequenceTest, AWaterCaseIsAskedUntilTheAnswerIsAHeatingCode) {
  struct Row {
    int language;
    const char* question;
  };
  const Row rows[] = {
      {1, "The heating of a column is made: by a live steam (L); by a dead steam (d) ? "},
      {2, "Обогрев колонны производится: острым паром (L); глухим паром (d) ? "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.language);
    const Mixture mixture = MixtureOf(row.language, {1, 2});
    ConsoleCapture console;
    InputFeed input("x\n\n2\nLive\n", true);
    const HeatingAnswer heating = AskHeating(mixture);
    const std::string q = row.question;
    const std::string again =
        std::string(row.language == 1 ? "Admissible answers: " : "Допустимые ответы: ") + "L, l, 1, d, D\n" + q;
    EXPECT_EQ(console.text(), q + again + again + again);
    EXPECT_EQ(heating.typed, 'L');
    EXPECT_EQ(heating.steam, SteamHeating::Live);
  }
}

TEST_F(RunSequenceTest, EveryHeatingCodeIsTakenAsTyped) {
  for (const char code : {'L', 'l', '1', 'd', 'D'}) {
    SCOPED_TRACE(code);
    const Mixture mixture = MixtureOf(1, {2, 3});  // water first
    ConsoleCapture console;
    InputFeed input(std::string(1, code) + "\n");
    const HeatingAnswer heating = AskHeating(mixture);
    EXPECT_EQ(Count(console.text(), "The heating of a column"), 1);
    EXPECT_EQ(heating.typed, code);
    EXPECT_EQ(heating.steam, code == 'd' || code == 'D' ? SteamHeating::Dead : SteamHeating::Live);
  }
}

// --- source of the case ------------------------------------------------------------

TEST_F(RunSequenceTest, CaseFileNameFollowsMethodUnitsAndHeating) {
  constexpr UnitBasis kMass = UnitBasis::Mass, kMolar = UnitBasis::Molar;
  struct Row {
    ActivityModel method;
    UnitBasis units;
    char heating;
    const char* name;
  };
  const Row rows[] = {
      {ActivityModel::Wilson, kMass, 'd', "/work/dir/WMrd.dat"},  // no water: always rd
      {ActivityModel::Wilson, kMass, 'L', "/work/dir/WMrL.dat"},
      {ActivityModel::Nrtl, kMolar, 'l', "/work/dir/NLrl.dat"},  // molar units: L
      {ActivityModel::Uniquac, kMolar, 'D', "/work/dir/QLrD.dat"},
      {ActivityModel::Unifac, kMass, '1', "/work/dir/FMr1.dat"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(CaseFileNameOf("/work/dir", row.method, row.units, row.heating), row.name);
  }
}

TEST_F(RunSequenceTest, WithoutACaseFileTheCaseIsTyped) {
  TempDir dir;
  ChangeDirectory cd(dir.path());
  SetInterfaceLanguage(1);
  CaseData c;
  c.Method = ActivityModel::Wilson;
  c.Units = UnitBasis::Mass;
  c.Heating = HeatingAnswerOf('d');
  c.InputSource = CaseSource::CaseFile;
  c.CaseStored = true;
  // A directory of the case file's name counts as no file.
  fs::create_directory(dir.path() / "WMrd.dat");
  ConsoleCapture console;
  InputFeed input("2\n");
  ChooseCaseSource(c);
  EXPECT_EQ(console.text(), "");
  EXPECT_EQ(c.InputSource, CaseSource::Keyboard);
  EXPECT_FALSE(c.CaseStored);
  EXPECT_EQ(c.WorkDir, CurrentDirectory());
  EXPECT_EQ(c.CaseFileName, CurrentDirectory() + "/WMrd.dat");
}

// With a case file in the folder, 1 selects the keyboard and 2 the file;
// from a file any other answer stops the run, and the hint says why the
// question is asked: an answer file written for a folder without a saved
// case answers it with its tray count.
TEST_F(RunSequenceTest, WithACaseFileOneSelectsTheKeyboardAndTwoTheFile) {
  struct Row {
    const char* answer;
    CaseSource source;
  };
  constexpr CaseSource kKeyboard = CaseSource::Keyboard, kFile = CaseSource::CaseFile;
  TempDir dir;
  ChangeDirectory cd(dir.path());
  WriteFileBytes(dir.file("NLrl.dat"), std::string(16, '\0'));
  const auto caseOf = [] {
    CaseData c;
    c.Method = ActivityModel::Nrtl;
    c.Units = UnitBasis::Molar;
    c.Heating = HeatingAnswerOf('l');
    return c;
  };
  for (const Row row : {Row{"1", kKeyboard}, Row{"2", kFile}, Row{" 2 ", kFile}}) {
    SCOPED_TRACE(row.answer);
    SetInterfaceLanguage(2);
    CaseData c = caseOf();
    ConsoleCapture console;
    InputFeed input(std::string(row.answer) + "\n");
    ChooseCaseSource(c);
    EXPECT_EQ(console.text(), "Желаете ввести исходные данные с клавиатуры (1) или из файла (2) ? ");
    EXPECT_EQ(c.InputSource, row.source);
    EXPECT_FALSE(c.CaseStored);
    EXPECT_EQ(c.CaseFileName, CurrentDirectory() + "/NLrl.dat");
  }
  for (const char* answer : {"8", "12", "y", ""}) {
    SCOPED_TRACE(answer);
    SetInterfaceLanguage(1);
    CaseData c = caseOf();
    ConsoleCapture console;
    ErrorCapture error;
    InputFeed input(std::string(answer) + "\n1\n");
    EXPECT_EQ(StatusOf([&] { ChooseCaseSource(c); }), kBadAnswer);
    EXPECT_EQ(error.text(), "rectify: answer line 1: keyboard or file \"" + std::string(answer) +
                                "\" is not one of 1, 2 / строка ответов 1: клавиатура или файл \"" + answer +
                                "\" не из 1, 2\nrectify: the folder holds a saved case, " + CurrentDirectory() +
                                "/NLrl.dat, so this question is asked here; an answer file that types its case needs "
                                "the answer 1 on this line\n");
  }
  CaseData c = caseOf();
  ConsoleCapture console;
  InputFeed typed("12\n1\n", true);
  ChooseCaseSource(c);
  EXPECT_EQ(c.InputSource, kKeyboard);
}

// --- the saving question of a typed case ------------------------------------------------

class SavingQuestionTest : public RunSequenceTest {
 protected:
  // A typed Wilson case of comp.1 and water (slots 1, 2) in mass units with
  // dead steam, two trays, one feed, the distillate; ready for its profile.
  // An earlier case file of the same name is in the directory.
  void SetUp() override { MakeCase(); }
  void MakeCase() {
    mixture = MixtureOf(1, {1, 2});
    mixture.Parameters.WilsonEnergy[1][2] = 0.7043L;  // the ethanol-water pair of the examples
    mixture.Parameters.WilsonEnergy[2][1] = 1.7602L;
    caseData = CaseData{};
    CaseData& c = caseData;
    c.Method = ActivityModel::Wilson;
    c.Units = UnitBasis::Mass;
    c.Heating = HeatingAnswerOf('d');
    c.TrayCount = 2;
    c.ColumnPressure = 760 * 133.3L;
    c.SteamFlow = 6000.0L / 3600;
    c.SteamPressure = 3;
    c.FeedCount = 1;
    c.FeedTray[1] = 2;
    c.FeedFlow[2] = 19690.0L / 3600;
    c.FeedComposition[1][2] = 0.15L;
    c.FeedComposition[2][2] = 0.85L;
    c.TotalFeed = c.FeedFlow[2];
    c.DrawCount = 1;
    c.DrawTray[1] = 3;
    c.DrawFlow[3] = 780.0L / 3600;
    c.InputSource = CaseSource::Keyboard;
    c.CaseStored = false;
    c.CaseFileName = dir_.file("WMrd.dat");
    WriteFileBytes(c.CaseFileName, "earlier case");
  }
  int Prepare() {
    const ColumnProblem problem(mixture, caseData, db);
    return StatusOf([&] { typed = PrepareTypedCase(caseData, problem, false); });
  }
  TempDir dir_;
  Mixture mixture;
  CaseData caseData;
  TypedStart typed;
};

TEST_F(SavingQuestionTest, OnlyALowerCaseYSavesTheTypedCaseAfterItsBackup) {
  struct Row {
    int language;
    const char* answer;
    bool saved;
  };
  const Row rows[] = {{1, "y", true}, {2, "y", true}, {1, "Y", false}, {2, "n", false}, {1, "N", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.language) + " \"" + row.answer + "\"");
    MakeCase();
    SetInterfaceLanguage(static_cast<std::uint8_t>(row.language));
    ConsoleCapture console;
    InputFeed input(std::string("1\n") + row.answer + "\n");
    ASSERT_EQ(Prepare(), -1) << console.text();
    const std::string question = row.language == 1 ? "Wish to write down the entered data in a file (y/n) ? "
                                                   : "Желаете записать введенные данные в файл (y/n) ? ";
    const std::string text = console.text();
    ASSERT_GE(text.size(), question.size());
    EXPECT_EQ(text.substr(text.size() - question.size()), question) << "right after the profile question";
    EXPECT_EQ(typed.start.unknowns[1], 0.5L) << "equal fractions: the answer was 1";

    const std::string file = ReadFileBytes(caseData.CaseFileName);
    if (row.saved) {
      EXPECT_EQ(ReadFileBytes(dir_.file("WMrd.bak")), "earlier case");
      ASSERT_EQ(file.size(), CaseFileRecords(2, 2) * kCaseRecordBytes);
      // The file says it holds a stored case, read from a file.
      EXPECT_EQ(file[0], '2');
      EXPECT_EQ(file[kCaseRecordBytes], '1');
      EXPECT_EQ(caseData.InputSource, CaseSource::CaseFile);
      EXPECT_TRUE(caseData.CaseStored);
    } else {
      EXPECT_EQ(file, "earlier case");
      EXPECT_FALSE(fs::exists(dir_.path() / "WMrd.bak"));
      EXPECT_EQ(caseData.InputSource, CaseSource::Keyboard);
      EXPECT_FALSE(caseData.CaseStored);
    }
    fs::remove(dir_.path() / "WMrd.bak");
  }
}

// The search of a typed case starts with the constant 0.6 and the target of
// its units, method and tray count, which its case file keeps with the
// profile; the file holds the cube's vapour feed as the column is solved.
TEST_F(SavingQuestionTest, TheTypedCaseKeepsTheInitialSettingsOfItsSearch) {
  ConsoleCapture console;
  InputFeed input("2\ny\n");
  ASSERT_EQ(Prepare(), -1) << console.text();
  EXPECT_EQ(typed.checkpoint.ConvergenceConstant, 0.6L);
  EXPECT_EQ(typed.checkpoint.GlobalTolerance, 6e-06L);
  EXPECT_EQ(typed.checkpoint.Unknowns, typed.start.unknowns);
  EXPECT_FALSE(typed.start.otherProfile.has_value());

  const Mixture& m = mixture;
  CaseData loaded;
  loaded.CaseFileName = caseData.CaseFileName;
  const CaseCheckpoint stored = ReadCaseFile(loaded, db, m);
  EXPECT_EQ(stored.ConvergenceConstant, 0.6L);
  EXPECT_EQ(stored.GlobalTolerance, 6e-06L);
  EXPECT_EQ(stored.Unknowns, typed.start.unknowns);
  EXPECT_EQ(loaded.VapourFeed[0], 0);  // dead steam
}

// --- titles of the two phases ----------------------------------------------------------

TEST_F(RunSequenceTest, GlobalPhaseTitles) {
  struct Row {
    int language;
    std::string expected;
  };
  const Row rows[] = {
      {1, RightAligned("Search of initial approximation by globally converging method.", 72) +
              RightAligned("Please wait!", 60) + "\n"},
      {2, RightAligned("Поиск начального приближения глобально сходящимся методом.", 70) +
              RightAligned("Пожалуйста подождите!", 60) + "\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.language);
    SetInterfaceLanguage(static_cast<std::uint8_t>(row.language));
    ConsoleCapture console;
    PrepareSolvers();
    SetDrawingInPlace(false);
    EXPECT_EQ(console.text(), row.expected);
  }
}

TEST_F(RunSequenceTest, NewtonPhaseTitlesAndResidualTableHeader) {
  struct Row {
    int language;
    int n;
    std::string expected;
  };
  const std::string en = "\n" + RightAligned("Search for a solution by a locally converging method", 65) +
                         RightAligned("Values of discrepancies on trays of a column", 76) + "\n";
  const std::string ru = "\n" + RightAligned("Поиск решения локально сходящимся методом", 60) +
                         RightAligned("Значения невязок на тарелках колонны", 78) + "\n";
  const Row rows[] = {
      {1, 2, en + "   N     F1        F2        F3   \n"},
      {2, 4, ru + "   N     F1        F2        F3        F4        F5   \n"},
      {1, 1, en + "   N     F1        F2   \n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.n);
    SetInterfaceLanguage(static_cast<std::uint8_t>(row.language));
    ConsoleCapture console;
    ShowNewtonTitles(row.n);
    EXPECT_EQ(console.text(), row.expected);
  }
}

// --- a failure of the Newton method -------------------------------------------------

// A column whose flow unknowns are not numbers gives a correction that is not
// finite. The cursor goes below the residual table before the message, its
// hint follows on standard error, and nothing of the report follows.
TEST_F(RunSequenceTest, ANewtonFailureStopsBelowTheResidualTable) {
  struct Row {
    int language;
    std::string message;
    std::string hint;
  };
  const Row rows[] = {
      {1, "The correction of the locally converging method is not a finite number\n",
       "rectify: try the other initial profile, molar units, a smaller convergence constant or --solver=newton\n"},
      {2, "Поправка локально сходящегося метода не является конечным числом\n",
       "rectify: попробуйте другое начальное приближение, мольные единицы, меньшую константу сходимости или "
       "--solver=newton\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.language);
    const Mixture mixture = column_testing::ColumnMixture(db, {column_testing::kWater});
    CaseData c;
    c.Heating = HeatingAnswerOf('d');
    c.TrayCount = 1;
    c.ColumnPressure = column_testing::kAtmosphere;
    c.SteamFlow = 0.5L;
    c.SteamPressure = 3;
    SetInterfaceLanguage(static_cast<std::uint8_t>(row.language));
    Vector x;
    for (int j = 0; j <= 2; ++j) {
      x[2 * j + 1] = __builtin_nanl("");
      x[2 * j + 2] = 0.1L;
    }
    // Newton's method of the search, drawn by the screen.
    const ColumnProblem problem(mixture, c, db);
    const SolveOptions options{.method = SolveMethod::Search};
    SolveResult result;
    ScreenListener screen(c, 1, options.method);
    ColumnSolve solve(problem, options, screen, result.summary);
    ConsoleCapture console;
    ErrorCapture error;
    Vector f;
    EXPECT_EQ(solve.NewtonPhase(x, f).termination, SolverTermination::NonFiniteCorrection);
    result.summary.termination = SolveTermination::NonFiniteStep;
    EXPECT_EQ(StatusOf([&] { StopUnsolved(result, options, 1); }), kOrderlyStop);
    EXPECT_EQ(error.text(), row.hint);
    const std::string tail = "\x1b[3F\x1b[3E" + row.message;  // up over the 3 rows, then below them
    ASSERT_GE(console.text().size(), tail.size());
    EXPECT_EQ(console.text().substr(console.text().size() - tail.size()), tail);
    EXPECT_EQ(console.text().find("successfully completed"), std::string::npos);
  }
}

// --- the check of the solved column ------------------------------------------------------

TEST_F(RunSequenceTest, UnphysicalFlowsAndFractionsAreNamed) {
  TrayStateRecord trays;
  for (int j = 0; j <= 2; ++j) {
    trays.LiquidFlow[j] = 1;
    trays.VapourFlow[j] = 1;
    for (int i = 1; i <= 2; ++i) trays.LiquidFraction[i][j] = trays.VapourFraction[i][j] = 0.5L;
  }
  // Zero flows and the ends of 0 .. 1 are physical.
  trays.VapourFlow[2] = 0;
  trays.LiquidFraction[1][0] = 0;
  trays.LiquidFraction[2][0] = 1;
  EXPECT_EQ(UnphysicalColumnItems(trays, 2, 1), "");

  trays.VapourFlow[2] = -0.0123L;
  trays.LiquidFlow[0] = -2;
  trays.LiquidFraction[2][1] = 1.25L;
  trays.VapourFraction[1][2] = -0.5L;
  // Stages above T + 1 are not part of the column.
  trays.LiquidFlow[3] = -7;
  EXPECT_EQ(UnphysicalColumnItems(trays, 2, 1), "L(0) = -2; x2(1) = 1.25; V(2) = -0.0123; y1(2) = -0.5");

  trays.VapourFlow[2] = 0;
  trays.LiquidFlow[0] = 1;
  trays.LiquidFraction[2][1] = 0.5L;
  trays.VapourFraction[1][2] = 0.5L;
  trays.VapourFraction[2][1] = __builtin_nanl("");
  EXPECT_EQ(UnphysicalColumnItems(trays, 2, 1), "y2(1) = nan");
}

// --- the report destination and the end ----------------------------------------------------

class ReportStepTest : public RunSequenceTest {
 protected:
  void SetUp() override {
    mixture = MixtureOf(1, {1, 2});
    caseData.Units = UnitBasis::Mass;
    caseData.Heating = HeatingAnswerOf('d');
    caseData.WorkDir = CurrentDirectory();
  }
  bool Write() {
    ColumnSolution solution;
    solution.caseData = caseData;
    solution.inputs.Units = caseData.Units;
    solution.inputs.Heating = caseData.Heating.steam;
    solution.trays = trays;
    solution.residuals = residuals;
    return WriteResults(mixture, solution);
  }

  TempDir dir_;
  ChangeDirectory cd_{dir_.path()};
  Mixture mixture;
  CaseData caseData;
  TrayStateRecord trays;
  Vector residuals;
};

TEST_F(ReportStepTest, OnlyALowerCaseYWritesTheReportFile) {
  const std::string question =
      "The program operation is successfully completed. Wish to create the file of the report (y/n) ? ";
  for (const char* answer : {"Y", "n", "N"}) {
    SCOPED_TRACE(answer);
    ConsoleCapture console;
    InputFeed input(std::string(answer) + "\n");
    EXPECT_FALSE(Write());
    const std::string text = console.text();
    ASSERT_EQ(text.rfind(question, 0), 0u);
    // The report follows on the console, with its CR LF line ends.
    EXPECT_EQ(text.find(" Outcomes of calculation of rectification process of a mixture -comp.1-comp.2\r\n"),
              question.size());
    EXPECT_FALSE(fs::exists(dir_.path() / "Trayex.txt"));
  }
}

TEST_F(ReportStepTest, TheReportFileIsCodePage866AndKeepsItsPredecessor) {
  mixture = MixtureOf(2, {1, 2});
  WriteFileBytes(dir_.file("Trayex.txt"), "old report");
  ConsoleCapture console;
  InputFeed input("y\n");
  EXPECT_TRUE(Write());
  EXPECT_EQ(console.text(), "Работа программы успешно завершена. Желаете создать файл отчета (y/n) ? ");
  EXPECT_EQ(ReadFileBytes(dir_.file("Trayex.bak")), "old report");
  const std::string report = ReadFileBytes(dir_.file("Trayex.txt"));
  EXPECT_EQ(report.rfind(EncodeCp866("   Результаты расчета процесса ректификации смеси -комп.1-комп.2\r\n"), 0), 0u);
}

TEST_F(ReportStepTest, AReportFileThatCannotBeCreatedStops) {
  fs::create_directory(dir_.path() / "Trayex.txt");
  ConsoleCapture console;
  InputFeed input("y\n");
  EXPECT_EQ(StatusOf([&] { Write(); }), kOpenError);
}

TEST_F(ReportStepTest, TheEndNamesTheReportDirectoryOnlyForAFile) {
  struct Row {
    int language;
    bool file;
    std::string expected;
  };
  const std::string workDir = CurrentDirectory();
  const Row rows[] = {
      {1, true, "File of the report <Trayex.txt> is located in the directory " + workDir + "\nPress <Enter> to complete"},
      {1, false, "Press <Enter> to complete"},
      {2, true, "Файл отчета <Trayex.txt> помещен в каталог " + workDir + "\nДля завершения нажмите <Enter>"},
      {2, false, "Для завершения нажмите <Enter>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    SetInterfaceLanguage(static_cast<std::uint8_t>(row.language));
    ConsoleCapture console;
    // End of input at the final Enter is the normal end.
    InputFeed input("");
    EXPECT_EQ(StatusOf([&] { FinishRun(workDir, row.file); }), -1);
    EXPECT_EQ(console.text(), row.expected);
  }
}

// --- a whole run --------------------------------------------------------------------

// The prompts' example, solved in-process: the dephlegmator condenses all
// the vapour it receives, and the load the report prints is the one that
// closes the heat balance of the reported column (heat brought in by the
// steam and the feed, less what the bottom product and the draws carry out).
TEST_F(RunSequenceTest, ThePromptsExampleClosesTheTopAndReportsTheLoadOfItsHeatBalance) {
  TempDir dir;
  fs::copy_file(fs::path(RECTIFY_EXAMPLES_DIR) / "ethanol-water" / "Wilson.dat", dir.path() / "Wilson.dat");
  ChangeDirectory cd(dir.path());
  InputFeed input("1\nW\n1\nl\n8\n6000\n3\n1\n5\n19690\n15\n2\n9\n780\n6\n2950\n760\n1\nn\n0.6\n65535\nn\n");
  ConsoleCapture console;
  ProgramRun run;
  ASSERT_EQ(StatusOf([&] { run.Run(); }), -1) << console.text().substr(console.text().size() - 300);

  // A model of the run's column, evaluated at its solution.
  const ColumnInputs& c = run.problem()->inputs();
  ColumnModel model(*run.mixture(), c);
  model.Trays() = run.result()->solution.trays;
  const TrayStateRecord& trays = model.Trays();
  const int top = c.TrayCount + 1;
  EXPECT_LE(fabsl(trays.VapourFlow[top]), 1e-6L) << static_cast<double>(trays.VapourFlow[top]);
  long double balance = 0;
  for (int j = 0; j <= top; ++j) {
    long double hL = 0, hF = 0, hV = 0;
    model.StageEnthalpies(j, hL, hF, hV);
    balance += c.FeedFlow[j] * hF + c.VapourFeedHeat[j] - c.DrawFlow[j] * hL;
    if (j == 0) balance -= trays.LiquidFlow[0] * hL;
  }
  EXPECT_LE(fabsl(trays.DephlegmatorLoad - balance), 1e-9L * fabsl(balance))
      << static_cast<double>(trays.DephlegmatorLoad) << " against " << static_cast<double>(balance);
  EXPECT_NE(console.text().find("A heat load on a dephlegmator -3636.98 kwt"), std::string::npos);
}

// Every stage of the shipped four-component examples sits at its bubble
// point: the equilibrium vapour of the cube and of every tray (the trays
// are ideal once the solvers run) sums to 1, so the last component's balance
// closes like the others. The report goes to the console here. (Not to the
// last digits: where a probe of the refinement crosses a node of a linearly
// interpolated vapour-pressure table, the slope of its last step is off by a
// little, and the root by up to a few 1e-9 in theta.)
TEST_F(RunSequenceTest, EveryStageOfTheFourComponentExamplesSitsAtItsBubblePoint) {
  const fs::path folder = fs::path(RECTIFY_EXAMPLES_DIR) / "four-component";
  for (const char* name : {"wilson-molar", "nrtl-molar", "uniquac-molar", "unifac-molar"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() == ".dat") fs::copy_file(entry.path(), dir.path() / entry.path().filename());
    }
    ChangeDirectory cd(dir.path());
    std::string answers = ReadFileBytes((folder / (std::string(name) + ".answers")).string());
    answers.replace(answers.rfind("\ny\n"), 3, "\nn\n");
    InputFeed input(answers);
    ConsoleCapture console;
    ProgramRun run;
    ASSERT_EQ(StatusOf([&] { run.Run(); }), -1) << console.text().substr(console.text().size() - 300);
    const TrayStateRecord& trays = run.result()->solution.trays;
    for (int j = 0; j <= run.caseData().TrayCount; ++j) {
      long double sum = 0;
      for (int i = 1; i <= run.mixture()->ComponentCount; ++i) sum += trays.VapourFraction[i][j];
      EXPECT_LT(fabsl(sum - 1), 1e-7L) << "stage " << j << ": " << static_cast<double>(sum - 1);
    }
  }
}

}  // namespace
}  // namespace rectify
