// The steps of the run sequence that talk to the user before and around the
// solvers: start-up, method, units, heating, the source of the case, the
// steam heats, the titles of the two phases and the report destination.

#include "dialogue/program_state.h"
#include "dialogue/run_sequence.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "column/stage_enthalpies.h"
#include "column/tray_state.h"
#include "case/case_data.h"
#include "casefile/case_file.h"
#include "equilibrium/equilibrium_data.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/text.h"
#include "properties/builtin_data.h"
#include "properties/property_database.h"
#include "column/column_case.h"
#include "platform/stop.h"
#include "support/test_support.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
using testing::ChangeDirectory;
using testing::ConsoleCapture;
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
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }

  static void ResetAll() {
    ResetProgramState();
  }

  // Components named as the database names them, slot i for component i
  // unless slots are given.
  static void Components(int language, std::initializer_list<int> slots) {
    SetInterfaceLanguage(static_cast<std::uint8_t>(language));
    int i = 0;
    for (int slot : slots) {
      ++i;
      CaseData.ComponentName[i] = language == 1 ? Database.DbComponentNameEn[slot] : Database.DbComponentNameRu[slot];
    }
    CaseData.ComponentCount = static_cast<std::uint8_t>(i);
  }
};

// --- start-up -------------------------------------------------------------------

TEST_F(RunSequenceTest, StartUpClearsTheScreenAndAsksForTheLanguage) {
  ConsoleCapture console;
  InputFeed input("1\n");
  StartUp();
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
  // The built-in data are there once the language is known.
  EXPECT_EQ(Database.DbComponentNameEn[2], "comp.2");
  EXPECT_EQ(Database.DbComponentNameRu[2], "комп.2");
}

TEST_F(RunSequenceTest, LanguageKeepsTheLowByteOfTheAnswer) {
  struct Row {
    const char* answer;
    int language;
  };
  for (const Row row : {Row{"1", 1}, Row{"2", 2}, Row{"  257  rest", 1}, Row{"\n\n-255", 1}, Row{"0", 0}}) {
    SCOPED_TRACE(row.answer);
    ResetAll();
    ConsoleCapture console;
    InputFeed input(std::string(row.answer) + "\n");
    StartUp();
    EXPECT_EQ(InterfaceLanguage(), row.language);
  }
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
    ResetCaseData();
    SetInterfaceLanguage(static_cast<std::uint8_t>(row.language));
    ConsoleCapture console;
    // Lower case, another letter and an empty line are all wrong.
    InputFeed input("w\nX\n\nqQ\nQ\n");
    AskMethod();
    EXPECT_EQ(console.text(), std::string(row.question) + row.retry + row.retry + row.retry + row.retry);
    EXPECT_EQ(CaseData.Method, 'Q');
    EXPECT_EQ(CaseData.MethodName, "UNIQUAC");
  }
}

TEST_F(RunSequenceTest, EachMethodCodeNamesItsParameterFile) {
  struct Row {
    const char* answer;
    char method;
    const char* name;
  };
  for (const Row row : {Row{"W", 'W', "Wilson"}, Row{"N", 'N', "NRTL"}, Row{"Q", 'Q', "UNIQUAC"},
                        Row{"Fwhatever", 'F', "UNIFAC"}}) {
    SCOPED_TRACE(row.answer);
    ResetCaseData();
    SetInterfaceLanguage(1);
    ConsoleCapture console;
    InputFeed input(std::string(row.answer) + "\n");
    AskMethod();
    EXPECT_EQ(CaseData.Method, row.method);
    EXPECT_EQ(CaseData.MethodName, row.name);
    EXPECT_EQ(Count(console.text(), "Enter one of characters"), 0);
  }
}

// --- units and heating ----------------------------------------------------------------

TEST_F(RunSequenceTest, UnitsOtherThanOneOrTwoAreAskedAgain) {
  const std::string question =
      "Set mass or molar units of dimension for calculation of the consumptions and densities: a kg/sec, % of "
      "weights - (1); kmol/sec, % molar - (2). If the components will derivate difficultly divided by distillation "
      "azeotropic mixtures it is recommended to select (2) ? ";
  SetInterfaceLanguage(1);
  ConsoleCapture console;
  // 257 and 258 keep 1 and 2 in their low byte, but are not what was typed.
  InputFeed input("3\n0\n257\n258\n-1\n2\n");
  AskUnits();
  EXPECT_EQ(console.text(), question + question + question + question + question + question);
  EXPECT_EQ(CaseData.Units, 2);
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
    ResetCaseData();
    SetInterfaceLanguage(static_cast<std::uint8_t>(row.language));
    ConsoleCapture console;
    InputFeed input(std::string(row.answer) + "\n");
    AskUnits();
    EXPECT_EQ(CaseData.Units, row.answer[0] - '0');
    EXPECT_EQ(CaseData.FlowUnitText, row.flow);
    EXPECT_EQ(CaseData.FractionUnitText, row.fraction);
    if (row.language == 2) {
      EXPECT_EQ(console.text(), russianQuestion);
    }
  }
}

TEST_F(RunSequenceTest, ACaseWithoutWaterIsHeatedByDeadSteamUnasked) {
  LoadBuiltinData();
  Components(1, {1, 3, 4});
  ConsoleCapture console;
  InputFeed input("L\n");
  AskHeating();
  EXPECT_EQ(console.text(), "");
  EXPECT_EQ(CaseData.HeatingMode, 'd');
}

TEST_F(RunSequenceTest, AWaterCaseIsAskedUntilTheAnswerIsAHeatingCode) {
  LoadBuiltinData();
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
    ResetCaseData();
    Components(row.language, {1, 2});
    ConsoleCapture console;
    InputFeed input("x\n\n2\nLive\n");
    AskHeating();
    const std::string q = row.question;
    EXPECT_EQ(console.text(), q + q + q + q);
    EXPECT_EQ(CaseData.HeatingMode, 'L');
  }
}

TEST_F(RunSequenceTest, EveryHeatingCodeIsTakenAsTyped) {
  LoadBuiltinData();
  for (const char code : {'L', 'l', '1', 'd', 'D'}) {
    SCOPED_TRACE(code);
    ResetCaseData();
    Components(1, {2, 3});  // water first
    ConsoleCapture console;
    InputFeed input(std::string(1, code) + "\n");
    AskHeating();
    EXPECT_EQ(Count(console.text(), "The heating of a column"), 1);
    EXPECT_EQ(CaseData.HeatingMode, code);
  }
}

// --- source of the case ------------------------------------------------------------

TEST_F(RunSequenceTest, CaseFileNameFollowsMethodUnitsAndHeating) {
  struct Row {
    char method;
    std::uint8_t units;
    char heating;
    const char* name;
  };
  const Row rows[] = {
      {'W', 1, 'd', "/work/dir/WMrd.dat"},  // no water: always rd
      {'W', 1, 'L', "/work/dir/WMrL.dat"},
      {'N', 2, 'l', "/work/dir/NLrl.dat"},  // molar units: L
      {'Q', 2, 'D', "/work/dir/QLrD.dat"},
      {'F', 1, '1', "/work/dir/FMr1.dat"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(CaseFileNameOf("/work/dir", row.method, row.units, row.heating), row.name);
  }
}

TEST_F(RunSequenceTest, WithoutACaseFileTheCaseIsTyped) {
  TempDir dir;
  ChangeDirectory cd(dir.path());
  SetInterfaceLanguage(1);
  CaseData.Method = 'W';
  CaseData.Units = 1;
  CaseData.HeatingMode = 'd';
  // A directory of the case file's name counts as no file.
  fs::create_directory(dir.path() / "WMrd.dat");
  ConsoleCapture console;
  InputFeed input("2\n");
  ChooseCaseSource();
  EXPECT_EQ(console.text(), "");
  EXPECT_EQ(CaseData.InputSource, '1');
  EXPECT_EQ(CaseData.CaseStored, '0');
  EXPECT_EQ(CaseData.WorkDir, CurrentDirectory());
  EXPECT_EQ(CaseData.CaseFileName, CurrentDirectory() + "/WMrd.dat");
}

TEST_F(RunSequenceTest, WithACaseFileOnlyOneSelectsTheKeyboard) {
  struct Row {
    const char* answer;
    char source;
  };
  TempDir dir;
  ChangeDirectory cd(dir.path());
  WriteFileBytes(dir.file("NLrl.dat"), std::string(16, '\0'));
  for (const Row row : {Row{"1", '1'}, Row{"2", '2'}, Row{"y", 'y'}, Row{"", '\0'}, Row{"12", '1'}}) {
    SCOPED_TRACE(row.answer);
    ResetCaseData();
    SetInterfaceLanguage(2);
    CaseData.Method = 'N';
    CaseData.Units = 2;
    CaseData.HeatingMode = 'l';
    ConsoleCapture console;
    InputFeed input(std::string(row.answer) + "\n");
    ChooseCaseSource();
    EXPECT_EQ(console.text(), "Желаете ввести исходные данные с клавиатуры (1) или из файла (2) ? ");
    EXPECT_EQ(CaseData.InputSource, row.source);
    EXPECT_EQ(CaseData.CaseStored, '0');
    EXPECT_EQ(CaseData.CaseFileName, CurrentDirectory() + "/NLrl.dat");
  }
}

// --- steam heats ------------------------------------------------------------------------

TEST_F(RunSequenceTest, SteamHeatsComeFromTheSteamTables) {
  LoadBuiltinData();
  const int k = 7;  // a tabulated pressure: the table values themselves
  const long double p = Database.SteamTablePressure[k];
  const long double steam = Database.SteamTableEnthalpy[k];
  const long double condensate = Database.CondensateTableEnthalpy[k];
  struct Row {
    char heating;
    bool condensate;
  };
  for (const Row row : {Row{'d', true}, Row{'D', true}, Row{'l', false}, Row{'L', false}, Row{'1', false}}) {
    SCOPED_TRACE(row.heating);
    ResetCaseData();
    SetInterfaceLanguage(1);
    CaseData.HeatingMode = row.heating;
    CaseData.SteamFlow = 2.5L;
    CaseData.SteamPressure = p;
    ComputeSteamHeat();
    EXPECT_EQ(CaseData.SteamEnthalpy, steam);
    EXPECT_EQ(CaseData.SteamHeat, 2.5L * steam);
    EXPECT_EQ(CaseData.CondensateHeat, row.condensate ? 2.5L * condensate : 0);
  }
}

TEST_F(RunSequenceTest, SteamHeatBetweenTablePointsIsInterpolated) {
  LoadBuiltinData();
  // Halfway between two points of the table.
  const int k = 3;
  const long double p0 = Database.SteamTablePressure[k], p1 = Database.SteamTablePressure[k + 1];
  const long double h0 = Database.SteamTableEnthalpy[k], h1 = Database.SteamTableEnthalpy[k + 1];
  SetInterfaceLanguage(1);
  CaseData.HeatingMode = 'l';
  CaseData.SteamFlow = 1;
  CaseData.SteamPressure = (p0 + p1) / 2;
  ComputeSteamHeat();
  EXPECT_NEAR(static_cast<double>(CaseData.SteamEnthalpy), static_cast<double>((h0 + h1) / 2), 1e-9);
}

TEST_F(RunSequenceTest, ASteamPressureOutsideTheTableStopsTheRun) {
  LoadBuiltinData();
  SetInterfaceLanguage(1);
  CaseData.HeatingMode = 'd';
  CaseData.SteamFlow = 1;
  CaseData.SteamPressure = Database.SteamTablePressure[kSteamPoints] + 1;
  ConsoleCapture console;
  EXPECT_EQ(StatusOf([] { ComputeSteamHeat(); }), kOrderlyStop);
  EXPECT_NE(console.text(), "");
}

TEST_F(RunSequenceTest, MolarUnitsPutTheEnthalpyTablesPerKilomole) {
  LoadBuiltinData();
  const long double steam = Database.SteamTableEnthalpy[7];
  const long double liquid = Database.DbLiquidEnthalpy[1][5];
  CaseData.Units = 1;
  UseMolarBasis();
  EXPECT_EQ(Database.SteamTableEnthalpy[7], steam);
  CaseData.Units = 2;
  UseMolarBasis();
  EXPECT_EQ(Database.SteamTableEnthalpy[7], steam * Database.DbMolarMass[2]);
  EXPECT_EQ(Database.DbLiquidEnthalpy[1][5], liquid * Database.DbMolarMass[1]);
}

// --- the saving question of a typed case ------------------------------------------------

class SavingQuestionTest : public RunSequenceTest {
 protected:
  // A typed Wilson case of comp.1 and water (slots 1, 2) in mass units with
  // dead steam, two trays, one feed, the distillate; ready for its profile.
  // An earlier case file of the same name is in the directory.
  void SetUp() override { MakeCase(); }
  void MakeCase() {
    ResetAll();
    ResetEquilibrium();
    LoadBuiltinData();
    CaseRecord& c = CaseData;
    Components(1, {1, 2});
    c.Method = 'W';
    c.Units = 1;
    c.HeatingMode = 'd';
    for (int i = 1; i <= 2; ++i) {
      c.MolarMass[i] = Database.DbMolarMass[i];
      c.AntoineA[i] = Database.DbAntoineA[i];
      c.AntoineB[i] = Database.DbAntoineB[i];
      c.AntoineC[i] = Database.DbAntoineC[i];
    }
    Parameters.WilsonEnergy[1][2] = 0.7043L;  // the ethanol-water pair of the examples
    Parameters.WilsonEnergy[2][1] = 1.7602L;
    c.TrayCount = 2;
    c.ColumnPressure = 760 * 133.3L;
    c.SteamFlow = 6000.0L / 3600;
    c.SteamPressure = 3;
    c.SteamHeat = c.SteamFlow * 2725.5L;
    c.CondensateHeat = c.SteamFlow * 561.4L;
    c.FeedCount = 1;
    c.FeedTray[1] = 2;
    c.FeedFlow[2] = 19690.0L / 3600;
    c.FeedComposition[1][2] = 0.15L;
    c.FeedComposition[2][2] = 0.85L;
    c.TotalFeed = c.FeedFlow[2];
    c.DrawCount = 1;
    c.DrawTray[1] = 3;
    c.DrawFlow[3] = 780.0L / 3600;
    TrayState.FlowScale = c.SteamFlow + c.TotalFeed;
    c.InputSource = '1';
    c.CaseStored = '0';
    c.CaseFileName = dir_.file("WMrd.dat");
    WriteFileBytes(c.CaseFileName, "earlier case");
  }
  void TearDown() override {
    ResetEquilibrium();
    RunSequenceTest::TearDown();
  }
  TempDir dir_;
};

TEST_F(SavingQuestionTest, OnlyALowerCaseYSavesTheTypedCaseAfterItsBackup) {
  struct Row {
    int language;
    const char* answer;
    bool saved;
  };
  const Row rows[] = {{1, "y", true}, {2, "y", true}, {1, "Y", false}, {2, "n", false}, {1, "", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.language) + " \"" + row.answer + "\"");
    MakeCase();
    SetInterfaceLanguage(static_cast<std::uint8_t>(row.language));
    ConsoleCapture console;
    InputFeed input(std::string("1\n") + row.answer + "\n");
    ASSERT_EQ(StatusOf([] { PrepareTypedCase(TrayState.FlowScale); }), -1) << console.text();
    const std::string question = row.language == 1 ? "Wish to write down the entered data in a file (y/n) ? "
                                                   : "Желаете записать введенные данные в файл (y/n) ? ";
    const std::string text = console.text();
    ASSERT_GE(text.size(), question.size());
    EXPECT_EQ(text.substr(text.size() - question.size()), question) << "right after the profile question";
    EXPECT_EQ(CaseData.ProfileChoice, '1');

    const std::string file = ReadFileBytes(CaseData.CaseFileName);
    if (row.saved) {
      EXPECT_EQ(ReadFileBytes(dir_.file("WMrd.bak")), "earlier case");
      ASSERT_EQ(file.size(), CaseFileRecords(2, 2) * kCaseRecordBytes);
      // The file says it holds a stored case, read from a file.
      EXPECT_EQ(file[0], '2');
      EXPECT_EQ(file[kCaseRecordBytes], '1');
      EXPECT_EQ(CaseData.InputSource, '2');
      EXPECT_EQ(CaseData.CaseStored, '1');
    } else {
      EXPECT_EQ(file, "earlier case");
      EXPECT_FALSE(fs::exists(dir_.path() / "WMrd.bak"));
      EXPECT_EQ(CaseData.InputSource, '1');
      EXPECT_EQ(CaseData.CaseStored, '0');
    }
    fs::remove(dir_.path() / "WMrd.bak");
  }
}

TEST_F(SavingQuestionTest, ALoadedCaseGetsNeitherTheProfileNorTheSavingQuestion) {
  CaseData.InputSource = '2';
  CaseData.CaseStored = '1';
  CaseData.Unknowns[1] = 0.25L;
  ConsoleCapture console;
  InputFeed input("1\ny\n");
  PrepareTypedCase(TrayState.FlowScale);
  EXPECT_EQ(console.text(), "");
  EXPECT_EQ(CaseData.Unknowns[1], 0.25L);
  EXPECT_EQ(ReadFileBytes(CaseData.CaseFileName), "earlier case");
  EXPECT_FALSE(fs::exists(dir_.path() / "WMrd.bak"));
}

// --- titles of the two phases ----------------------------------------------------------

TEST_F(RunSequenceTest, GlobalPhaseTitlesAndSolverSettings) {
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
    ResetCaseData();
    SetInterfaceLanguage(static_cast<std::uint8_t>(row.language));
    TrayState.ProgressCounter = 13;
    ConsoleCapture console;
    PrepareSolvers();
    EXPECT_EQ(console.text(), row.expected);
    EXPECT_EQ(CaseData.TrayEfficiency, 1);
    EXPECT_EQ(TrayState.ProgressCounter, 0);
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
    ResetCaseData();
    SetInterfaceLanguage(static_cast<std::uint8_t>(row.language));
    CaseData.ComponentCount = static_cast<std::uint8_t>(row.n);
    ConsoleCapture console;
    ShowNewtonTitles();
    EXPECT_EQ(console.text(), row.expected);
  }
}

// --- a failure of the Newton method -------------------------------------------------

// A column whose flow unknowns are not numbers gives a correction that is not
// finite. The cursor goes below the residual table before the message, and
// nothing of the report follows.
TEST_F(RunSequenceTest, ANewtonFailureStopsBelowTheResidualTable) {
  struct Row {
    int language;
    std::string message;
  };
  const Row rows[] = {
      {1, "The correction of the locally converging method is not a finite number\n"},
      {2, "Поправка локально сходящегося метода не является конечным числом\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.language);
    column_testing::SetUpColumn({column_testing::kWater}, 1, 'd');
    SetInterfaceLanguage(static_cast<std::uint8_t>(row.language));
    CaseData.SteamHeat = 1000;
    CaseData.CondensateHeat = 100;
    for (int j = 0; j <= 2; ++j) {
      CaseData.Unknowns[2 * j + 1] = __builtin_nanl("");
      CaseData.Unknowns[2 * j + 2] = 0.1L;
    }
    ConsoleCapture console;
    EXPECT_EQ(StatusOf(RunNewtonPhase), kOrderlyStop);
    const std::string tail = "\x1b[3F\x1b[3E" + row.message;  // up over the 3 rows, then below them
    ASSERT_GE(console.text().size(), tail.size());
    EXPECT_EQ(console.text().substr(console.text().size() - tail.size()), tail);
    EXPECT_EQ(console.text().find("successfully completed"), std::string::npos);
  }
}

// --- the check of the solved column ------------------------------------------------------

TEST_F(RunSequenceTest, UnphysicalFlowsAndFractionsAreNamed) {
  CaseData.ComponentCount = 2;
  CaseData.TrayCount = 1;
  for (int j = 0; j <= 2; ++j) {
    TrayState.LiquidFlow[j] = 1;
    TrayState.VapourFlow[j] = 1;
    for (int i = 1; i <= 2; ++i) TrayState.LiquidFraction[i][j] = TrayState.VapourFraction[i][j] = 0.5L;
  }
  // Zero flows and the ends of 0 .. 1 are physical.
  TrayState.VapourFlow[2] = 0;
  TrayState.LiquidFraction[1][0] = 0;
  TrayState.LiquidFraction[2][0] = 1;
  EXPECT_EQ(UnphysicalColumnItems(), "");

  TrayState.VapourFlow[2] = -0.0123L;
  TrayState.LiquidFlow[0] = -2;
  TrayState.LiquidFraction[2][1] = 1.25L;
  TrayState.VapourFraction[1][2] = -0.5L;
  // Stages above T + 1 are not part of the column.
  TrayState.LiquidFlow[3] = -7;
  EXPECT_EQ(UnphysicalColumnItems(), "L(0) = -2; x2(1) = 1.25; V(2) = -0.0123; y1(2) = -0.5");

  TrayState.VapourFlow[2] = 0;
  TrayState.LiquidFlow[0] = 1;
  TrayState.LiquidFraction[2][1] = 0.5L;
  TrayState.VapourFraction[1][2] = 0.5L;
  TrayState.VapourFraction[2][1] = __builtin_nanl("");
  EXPECT_EQ(UnphysicalColumnItems(), "y2(1) = nan");
}

// --- the report destination and the end ----------------------------------------------------

class ReportStepTest : public RunSequenceTest {
 protected:
  void SetUp() override {
    RunSequenceTest::SetUp();
    LoadBuiltinData();
    Components(1, {1, 2});
    CaseData.Units = 1;
    CaseData.HeatingMode = 'd';
    CaseData.MethodName = "Wilson";
    CaseData.WorkDir = CurrentDirectory();
  }
  TempDir dir_;
  ChangeDirectory cd_{dir_.path()};
};

TEST_F(ReportStepTest, OnlyALowerCaseYWritesTheReportFile) {
  const std::string question =
      "The program operation is successfully completed. Wish to create the file of the report (y/n) ? ";
  for (const char* answer : {"Y", "n", ""}) {
    SCOPED_TRACE(answer);
    ConsoleCapture console;
    InputFeed input(std::string(answer) + "\n");
    EXPECT_FALSE(WriteResults());
    const std::string text = console.text();
    ASSERT_EQ(text.rfind(question, 0), 0u);
    // The report follows on the console, with its CR LF line ends.
    EXPECT_EQ(text.find(" Outcomes of calculation of rectification process of a mixture -comp.1-comp.2\r\n"),
              question.size());
    EXPECT_FALSE(fs::exists(dir_.path() / "Trayex.txt"));
  }
}

TEST_F(ReportStepTest, TheReportFileIsCodePage866AndKeepsItsPredecessor) {
  SetInterfaceLanguage(2);
  Components(2, {1, 2});
  WriteFileBytes(dir_.file("Trayex.txt"), "old report");
  ConsoleCapture console;
  InputFeed input("y\n");
  EXPECT_TRUE(WriteResults());
  EXPECT_EQ(console.text(), "Работа программы успешно завершена. Желаете создать файл отчета (y/n) ? ");
  EXPECT_EQ(ReadFileBytes(dir_.file("Trayex.bak")), "old report");
  const std::string report = ReadFileBytes(dir_.file("Trayex.txt"));
  EXPECT_EQ(report.rfind(EncodeCp866("   Результаты расчета процесса ректификации смеси -комп.1-комп.2\r\n"), 0), 0u);
}

TEST_F(ReportStepTest, AReportFileThatCannotBeCreatedStops) {
  fs::create_directory(dir_.path() / "Trayex.txt");
  ConsoleCapture console;
  InputFeed input("y\n");
  EXPECT_EQ(StatusOf([] { WriteResults(); }), kOpenError);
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
    EXPECT_EQ(StatusOf([&] { FinishRun(row.file); }), -1);
    EXPECT_EQ(console.text(), row.expected);
  }
}

// --- a whole run --------------------------------------------------------------------

// The prompts' example, solved in-process: the dephlegmator condenses all
// the vapour it receives, and the load the report prints is the one that
// closes the heat balance of the reported column (heat brought in by the
// steam and the feed, less what the bottom product and the draws carry out).
TEST_F(RunSequenceTest, ThePromptsExampleClosesTheTopAndReportsTheLoadOfItsHeatBalance) {
  ResetEquilibrium();
  TempDir dir;
  fs::copy_file(fs::path(RECTIFY_EXAMPLES_DIR) / "ethanol-water" / "Wilson.dat", dir.path() / "Wilson.dat");
  ChangeDirectory cd(dir.path());
  InputFeed input("1\nW\n1\nl\n8\n6000\n3\n1\n5\n19690\n15\n2\n9\n780\n6\n2950\n760\n1\nn\n0.6\n65535\nn\n");
  ConsoleCapture console;
  ASSERT_EQ(StatusOf([] { RunProgram(); }), -1) << console.text().substr(console.text().size() - 300);

  const int top = CaseData.TrayCount + 1;
  EXPECT_LE(fabsl(TrayState.VapourFlow[top]), 1e-6L) << static_cast<double>(TrayState.VapourFlow[top]);
  long double balance = 0;
  for (int j = 0; j <= top; ++j) {
    long double hL = 0, hF = 0, hV = 0;
    StageEnthalpies(static_cast<std::uint16_t>(j), hL, hF, hV);
    balance += CaseData.FeedFlow[j] * hF + CaseData.VapourFeedHeat[j] - CaseData.DrawFlow[j] * hL;
    if (j == 0) balance -= TrayState.LiquidFlow[0] * hL;
  }
  EXPECT_LE(fabsl(TrayState.DephlegmatorLoad - balance), 1e-9L * fabsl(balance))
      << static_cast<double>(TrayState.DephlegmatorLoad) << " against " << static_cast<double>(balance);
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
    ResetAll();
    TempDir dir;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() == ".dat") fs::copy_file(entry.path(), dir.path() / entry.path().filename());
    }
    ChangeDirectory cd(dir.path());
    std::string answers = ReadFileBytes((folder / (std::string(name) + ".answers")).string());
    answers.replace(answers.rfind("\ny\n"), 3, "\nn\n");
    InputFeed input(answers);
    ConsoleCapture console;
    ASSERT_EQ(StatusOf([] { RunProgram(); }), -1) << console.text().substr(console.text().size() - 300);
    for (int j = 0; j <= CaseData.TrayCount; ++j) {
      long double sum = 0;
      for (int i = 1; i <= CaseData.ComponentCount; ++i) sum += TrayState.VapourFraction[i][j];
      EXPECT_LT(fabsl(sum - 1), 1e-7L) << "stage " << j << ": " << static_cast<double>(sum - 1);
    }
  }
}

// The damped solver's attempts: every start plainly first (the case's own,
// then the other profiles), then every start again with the hybrid step.
TEST(DampedAttemptOrder, TriesEveryStartPlainlyBeforeAnyWithTheHybridStep) {
  const std::vector<DampedAttempt> order = DampedAttemptOrder(3);
  ASSERT_EQ(order.size(), 6u);
  const int starts[] = {0, 1, 2, 0, 1, 2};
  for (std::size_t k = 0; k < order.size(); ++k) {
    EXPECT_EQ(order[k].start, starts[k]) << k;
    EXPECT_EQ(order[k].hybrid, k >= 3) << k;
  }
}

}  // namespace
}  // namespace rectify
