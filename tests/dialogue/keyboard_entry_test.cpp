// The keyboard entry of a case: the prompts as the user sees them, the
// answers re-asked when they would not fit the column, and the conversion of
// every answer to internal units.

#include "dialogue/keyboard_entry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>

#include "case/case_data.h"
#include "equilibrium/activity_model_registry.h"
#include "platform/console.h"
#include "platform/interface_language.h"
#include "platform/text.h"
#include "equilibrium/mixture.h"
#include "properties/builtin_data.h"
#include "properties/property_database.h"
#include "support/test_support.h"

namespace rectify {
namespace {

using testing::ConsoleCapture;
using testing::InputFeed;

// The example case of the prompts: 8 trays, one feed on tray 4, the
// distillate and one side draw.
const std::string kExampleAnswers = "8\n6000\n3\n1\n4\n19690\n15\n2\n9\n780\n7\n2950\n760\n";

// The answers of the example case with `bad` inserted before answer number
// `index` (counted from 0).
std::size_t AnswerStart(int index) {
  std::size_t start = 0;
  for (int k = 0; k < index; ++k) start = kExampleAnswers.find('\n', start) + 1;
  return start;
}
std::string WithAnswerBefore(int index, const std::string& bad) {
  const std::size_t start = AnswerStart(index);
  return kExampleAnswers.substr(0, start) + bad + "\n" + kExampleAnswers.substr(start);
}

// The transcript with the first `prompt` shown twice and the line that
// refuses the answer between them, as when its answer is asked again at a
// terminal; empty when the transcript has no such prompt.
std::string WithPromptTwice(const std::string& transcript, const std::string& prompt, const std::string& line) {
  const std::size_t at = transcript.find(prompt);
  if (at == std::string::npos) return {};
  return transcript.substr(0, at) + prompt + line + "\n" + transcript.substr(at);
}

class KeyboardEntryTest : public ::testing::Test {
 protected:
  // A case of components comp.1 .. comp.N (slot i is case component i, so
  // component 2 is water, unless the slots are given), as the run sequence
  // leaves it before the entry.
  void Prepare(int language, int n, int units, char heating, std::initializer_list<int> slots = {}) {
    SetInterfaceLanguage(static_cast<std::uint8_t>(language));
    ComponentArray<std::uint8_t> chosen;
    for (int i = 1; i <= n; ++i) chosen[i] = static_cast<std::uint8_t>(i);
    int i = 0;
    for (int slot : slots) chosen[++i] = static_cast<std::uint8_t>(slot);
    mixture = MixtureOfSlots(db, ActivityModel::Wilson, n, chosen);
    caseData = CaseData{};
    caseData.Units = units == 1 ? UnitBasis::Mass : UnitBasis::Molar;
    caseData.Heating = HeatingAnswerOf(heating);
  }

  // The console transcript of a keyboard entry with these answers, typed at
  // a terminal or replayed from a file.
  std::string Transcript(const std::string& answers, bool terminal = false) {
    ConsoleCapture console;
    InputFeed input(answers, terminal);
    EnterCaseFromKeyboard(caseData, db, mixture);
    return console.text();
  }
  int StatusOfEntry() {
    return testing::StatusOf([&] { EnterCaseFromKeyboard(caseData, db, mixture); });
  }

  // The example case of a two-component mass case typed at a terminal with
  // `bad` before answer `index`: its transcript is that of the example
  // (`plain`) with `prompt` shown twice and the refusal `line` between.
  void ExpectAskedAgain(const std::string& plain, int index, const char* bad, const std::string& prompt,
                        const std::string& line) {
    const std::string expected = WithPromptTwice(plain, prompt, line);
    ASSERT_FALSE(expected.empty());
    Prepare(1, 2, 1, 'l');
    EXPECT_EQ(Transcript(WithAnswerBefore(index, bad), true), expected);
  }

  const PropertyDatabase db = BuiltinDatabase();
  Mixture mixture;
  CaseData caseData;
};


TEST_F(KeyboardEntryTest, EnglishPromptsOfATwoComponentMassCase) {
  Prepare(1, 2, 1, 'l');
  const std::string expected =
      "Enter a total number of trays of a column but no more 69 (for example 8) ? " +
      RightAligned("Total number of trays of rectification column is ", 64) + "8\n" +
      RightAligned("Efficiency of trays of rectification column is adopted for 1", 70) + "\n" +
      "Set flow of a heating steam, kg/hour (for example 6000.00) ? "
      "Enter pressure of a heating steam, kgf/sm2 (for example 3) ? "
      "Set a total number of insertion points of a feed (for example 1) ? "
      "Indicate number of a feed tray 1 (for example 5), considering a cube of a column by a tray with number 0 "
      " Set flow of a feed, supplied on a tray with number 4, mass flow, kg/hour; (for example 19690.00) ? "
      "Set density of a component comp.1 in a feed, supplied on a tray with number 4, % mass; (for example 15.00) ? "
      "Set a total number of tapping points of fractions (including target product but excepting a tapping "
      "point of vat residue), for example 2 ? "
      "Indicate number of a catch tray 1 (for example 9), considering a dephlegmator by a tray with number 9 ? "
      "Set consumption of sampling from a tray number 9, mass flow, kg/hour; (for example 780.00) ? "
      "Indicate number of a catch tray 2 (for example 6), "
      "Set consumption of sampling from a tray number 7, mass flow, kg/hour; (for example 2950.00) ? "
      "Set pressure in a column, mm.of mercury (for example 760) ? ";
  EXPECT_EQ(Transcript(kExampleAnswers), expected);
}

TEST_F(KeyboardEntryTest, EnglishPromptsOfAFourComponentMolarCase) {
  // Three percentages per feed with their molar examples; the third draw's
  // example stage is 5.
  Prepare(1, 4, 2, 'd');
  const std::string expected =
      "Enter a total number of trays of a column but no more 69 (for example 8) ? " +
      RightAligned("Total number of trays of rectification column is ", 64) + "14\n" +
      RightAligned("Efficiency of trays of rectification column is adopted for 1", 70) + "\n" +
      "Set flow of a heating steam, kg/hour (for example 6000.00) ? "
      "Enter pressure of a heating steam, kgf/sm2 (for example 3) ? "
      "Set a total number of insertion points of a feed (for example 1) ? "
      "Indicate number of a feed tray 1 (for example 8), considering a cube of a column by a tray with number 0 "
      " Set flow of a feed, supplied on a tray with number 7, molar flow, kmol/hour; (for example 959.00) ? "
      "Set density of a component comp.1 in a feed, supplied on a tray with number 7, % molar; (for example  6.70) ? "
      "Set density of a component comp.2 in a feed, supplied on a tray with number 7, % molar; (for example 92.00) ? "
      "Set density of a component comp.3 in a feed, supplied on a tray with number 7, % molar; (for example  1.00) ? "
      "Set a total number of tapping points of fractions (including target product but excepting a tapping "
      "point of vat residue), for example 2 ? "
      "Indicate number of a catch tray 1 (for example 15), considering a dephlegmator by a tray with number 15 ? "
      "Set consumption of sampling from a tray number 15, molar flow, kmol/hour; (for example   9.00) ? "
      "Indicate number of a catch tray 2 (for example 12), "
      "Set consumption of sampling from a tray number 12, molar flow, kmol/hour; (for example  65.00) ? "
      "Indicate number of a catch tray 3 (for example 5), "
      "Set consumption of sampling from a tray number 5, molar flow, kmol/hour; (for example   2.00) ? "
      "Set pressure in a column, mm.of mercury (for example 760) ? ";
  EXPECT_EQ(Transcript("14\n100\n2\n1\n7\n500\n10\n60\n20\n3\n15\n5\n12\n40\n5\n1\n760\n"), expected);
}

TEST_F(KeyboardEntryTest, RussianPromptsOfATwoComponentMassCase) {
  Prepare(2, 2, 1, 'L');
  const std::string expected =
      "Введите общее число тарелок колонны но не более 69 (например 8) ? " +
      RightAligned("Общее число тарелок ректификационной колонны ", 62) + "8\n" +
      RightAligned("К.П.Д тарелки ректификационной колонны принят за 1", 65) + "\n" +
      "Задайте расход греющего пара, кг/час (например 6000.00) ? "
      "Введите давление греющего пара, кГс/см2 (например 3) ? "
      "Задайте общее число точек ввода питания (например 1) ? "
      "Укажите номер тарелки питания 1 (например 5), считая куб колонны тарелкой с номером 0 "
      "Задайте расход питания, подаваемого на тарелку с номером 4, массовый, кг/час; (например 19690.00) ? "
      "Задайте концентрацию компонента комп.1 в питании, подаваемом на тарелку с номером 4, % масс; "
      "(например 15.00) ? "
      "Задайте общее число точек отбора фракций (в т.ч. целевого продукта но исключая точку отбора кубовой "
      "жидкости), например 2 ? "
      "Укажите номер тарелки отбора 1 (например 9), считая дефлегматор тарелкой с номером 9 ? "
      "Задайте расход отбора с тарелки номер 9, массовый, кг/час; (например 780.00) ? "
      "Укажите номер тарелки отбора 2 (например 6), "
      "Задайте расход отбора с тарелки номер 7, массовый, кг/час; (например 2950.00) ? "
      "Задайте давление в колонне, мм.рт.ст. (например 760) ? ";
  EXPECT_EQ(Transcript(kExampleAnswers), expected);
}

TEST_F(KeyboardEntryTest, RussianPromptsOfAFourComponentMolarCaseWithTwoFeeds) {
  // The cube note only with the first feed, the dephlegmator note only with
  // the first draw.
  Prepare(2, 4, 2, 'd');
  const std::string fractions3 =
      "Задайте концентрацию компонента комп.1 в питании, подаваемом на тарелку с номером 3, % мольный; "
      "(например  6.70) ? "
      "Задайте концентрацию компонента комп.2 в питании, подаваемом на тарелку с номером 3, % мольный; "
      "(например 92.00) ? "
      "Задайте концентрацию компонента комп.3 в питании, подаваемом на тарелку с номером 3, % мольный; "
      "(например  1.00) ? ";
  const std::string fractions0 =
      "Задайте концентрацию компонента комп.1 в питании, подаваемом на тарелку с номером 0, % мольный; "
      "(например  6.70) ? "
      "Задайте концентрацию компонента комп.2 в питании, подаваемом на тарелку с номером 0, % мольный; "
      "(например 92.00) ? "
      "Задайте концентрацию компонента комп.3 в питании, подаваемом на тарелку с номером 0, % мольный; "
      "(например  1.00) ? ";
  const std::string expected =
      "Введите общее число тарелок колонны но не более 69 (например 8) ? " +
      RightAligned("Общее число тарелок ректификационной колонны ", 62) + "5\n" +
      RightAligned("К.П.Д тарелки ректификационной колонны принят за 1", 65) + "\n" +
      "Задайте расход греющего пара, кг/час (например 6000.00) ? "
      "Введите давление греющего пара, кГс/см2 (например 3) ? "
      "Задайте общее число точек ввода питания (например 1) ? "
      "Укажите номер тарелки питания 1 (например 3), считая куб колонны тарелкой с номером 0 "
      "Задайте расход питания, подаваемого на тарелку с номером 3, мольный, кмоль/час; (например 959.00) ? " +
      fractions3 +
      "Укажите номер тарелки питания 2 (например 3), "
      "Задайте расход питания, подаваемого на тарелку с номером 0, мольный, кмоль/час; (например 959.00) ? " +
      fractions0 +
      "Задайте общее число точек отбора фракций (в т.ч. целевого продукта но исключая точку отбора кубовой "
      "жидкости), например 2 ? "
      "Укажите номер тарелки отбора 1 (например 6), считая дефлегматор тарелкой с номером 6 ? "
      "Задайте расход отбора с тарелки номер 6, мольный, кмоль/час; (например   9.00) ? "
      "Укажите номер тарелки отбора 2 (например 3), "
      "Задайте расход отбора с тарелки номер 3, мольный, кмоль/час; (например  65.00) ? "
      "Укажите номер тарелки отбора 3 (например 5), "
      "Задайте расход отбора с тарелки номер 1, мольный, кмоль/час; (например   2.00) ? "
      "Задайте давление в колонне, мм.рт.ст. (например 760) ? ";
  EXPECT_EQ(Transcript("5\n5000\n4\n2\n3\n900\n10\n80\n5\n0\n100\n25\n25\n25\n3\n6\n9\n3\n60\n1\n2\n750\n"),
            expected);
}

TEST_F(KeyboardEntryTest, TrayLimitFollowsTheComponentCount) {
  // 69 trays for every mixture: the stages 0 .. 70 of the per-stage arrays.
  struct Row {
    int n;
    const char* limit;
  };
  for (const Row row : {Row{1, "69"}, Row{2, "69"}, Row{3, "69"}, Row{4, "69"}}) {
    SCOPED_TRACE(row.n);
    Prepare(1, row.n, 1, 'd');
    const std::string prefix = std::string("Enter a total number of trays of a column but no more ") + row.limit +
                               " (for example 8) ? ";
    EXPECT_EQ(Transcript("0\n0\n3\n0\n0\n760\n").rfind(prefix, 0), 0u);
    EXPECT_EQ(LargestTrayCount(row.n), std::stoi(row.limit));
  }
}

TEST_F(KeyboardEntryTest, SecondDrawExampleIsASignedStage) {
  // T - 2 for a column without trays is -2.
  Prepare(1, 2, 1, 'd');
  const std::string text = Transcript("0\n0\n3\n0\n2\n1\n10\n0\n20\n760\n");
  EXPECT_NE(text.find("Indicate number of a catch tray 2 (for example -2), "), std::string::npos);
  EXPECT_NE(text.find("considering a dephlegmator by a tray with number 1 ? "), std::string::npos);
}

// At a terminal an answer that would not fit the column is asked again: one
// line that gives the range, then the same prompt once more. Each row
// inserts the bad answer in front of the good one at one prompt of the
// example case.
TEST_F(KeyboardEntryTest, OutOfRangeAnswersAreAskedAgainWithTheirRange) {
  struct Row {
    const char* what;
    int answerIndex;  // position of the good answer in kExampleAnswers
    const char* bad;
    const char* prompt;
    const char* line;
  };
  const char* trays = "Enter a total number of trays of a column but no more 69 (for example 8) ? ";
  const char* feeds = "Set a total number of insertion points of a feed (for example 1) ? ";
  const char* feedStage =
      "Indicate number of a feed tray 1 (for example 5), considering a cube of a column by a tray with number 0 ";
  const Row rows[] = {
      {"tray count above the limit", 0, "70", trays, "Admissible number of trays: 0 .. 69"},
      {"negative tray count", 0, "-1", trays, "Admissible number of trays: 0 .. 69"},
      // 280 keeps 24, an admissible count, in its low byte: the test is on the
      // number as typed.
      {"tray count cut to a byte", 0, "280", trays, "Admissible number of trays: 0 .. 69"},
      {"eleven feeds", 3, "11", feeds, "Admissible number of feeds: 0 .. 10"},
      {"feed count cut to a byte", 3, "257", feeds, "Admissible number of feeds: 0 .. 10"},
      {"feed above the dephlegmator", 4, "10", feedStage, "Admissible feed stage: 0 .. 9"},
      {"feed below the cube", 4, "-1", feedStage, "Admissible feed stage: 0 .. 9"},
      {"feed stage cut to a byte", 4, "260", feedStage, "Admissible feed stage: 0 .. 9"},
      {"eleven draws", 7, "11",
       "Set a total number of tapping points of fractions (including target product but excepting a tapping "
       "point of vat residue), for example 2 ? ",
       "Admissible number of side draws: 0 .. 10"},
      {"draw above the dephlegmator", 8, "10",
       "Indicate number of a catch tray 1 (for example 9), considering a dephlegmator by a tray with number 9 ? ",
       "Admissible draw stage: 0 .. 9"},
      {"second draw below the cube", 10, "-3", "Indicate number of a catch tray 2 (for example 6), ",
       "Admissible draw stage: 0 .. 9"},
  };
  Prepare(1, 2, 1, 'l');
  const std::string plain = Transcript(kExampleAnswers);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ExpectAskedAgain(plain, row.answerIndex, row.bad, row.prompt, row.line);
    EXPECT_EQ(caseData.TrayCount, 8);
    EXPECT_EQ(caseData.FeedTray[1], 4);
    EXPECT_EQ(caseData.DrawTray[2], 7);
  }
}

// At a terminal a value outside its physical range is asked again after the
// line with its range and unit (or the reason), and nothing of it reaches
// the case: cut the answers right after it and the entry stops at the
// second prompt with the field still empty; give the good answer and the
// case is that of the example.
TEST_F(KeyboardEntryTest, ValuesOutsideTheirRangesAreAskedAgainAndNeverStored) {
  struct Row {
    const char* what;
    int answerIndex;
    const char* bad;
    const char* prompt;
    const char* line;
    std::function<bool()> untouched;
  };
  const char* steamFlow = "Set flow of a heating steam, kg/hour (for example 6000.00) ? ";
  const char* steamPressure = "Enter pressure of a heating steam, kgf/sm2 (for example 3) ? ";
  const char* feedFlow = " Set flow of a feed, supplied on a tray with number 4, mass flow, kg/hour; (for example 19690.00) ? ";
  const char* percentage =
      "Set density of a component comp.1 in a feed, supplied on a tray with number 4, % mass; (for example 15.00) ? ";
  const char* drawFlow = "Set consumption of sampling from a tray number 9, mass flow, kg/hour; (for example 780.00) ? ";
  const char* pressure = "Set pressure in a column, mm.of mercury (for example 760) ? ";
  const char* steamFlowRange = "Admissible heating-steam flow: 0 .. 10000000 kg/hour";
  const char* steamPressureRange = "Admissible heating-steam pressure: 1 .. 10 kgf/cm2";
  const char* feedFlowRange = "Admissible feed flow: 0 .. 10000000 kg/hour";
  // comp.1 and comp.2 boil inside their tables from 12.23 to 11688.96 mm Hg.
  const char* pressureRange = "Admissible column pressure: 12.23 .. 11688.96 mm Hg";
  auto noSteamFlow = [this] { return caseData.SteamFlow == 0; };
  auto noSteamPressure = [this] { return caseData.SteamPressure == 0; };
  auto noFeed = [this] { return caseData.FeedFlow[4] == 0 && caseData.TotalFeed == 0; };
  auto noPercentage = [this] { return caseData.FeedComposition[1][4] == 0 && caseData.FeedComposition[2][4] == 0; };
  auto noDraw = [this] { return caseData.DrawFlow[9] == 0; };
  auto noPressure = [this] { return caseData.ColumnPressure == 0; };
  const Row rows[] = {
      {"negative steam flow", 1, "-1", steamFlow, steamFlowRange, noSteamFlow},
      {"steam flow beyond 10^7 kg/hour", 1, "1.0000001e7", steamFlow, steamFlowRange, noSteamFlow},
      {"absurd steam flow", 1, "1e4932", steamFlow, steamFlowRange, noSteamFlow},
      {"steam pressure above the steam table", 2, "12", steamPressure, steamPressureRange, noSteamPressure},
      {"steam pressure below the steam table", 2, "0.99", steamPressure, steamPressureRange, noSteamPressure},
      {"negative feed", 5, "-5", feedFlow, feedFlowRange, noFeed},
      {"feed beyond 10^7 kg/hour", 5, "2e7", feedFlow, feedFlowRange, noFeed},
      {"negative percentage", 6, "-5", percentage, "Admissible feed percentage: 0 .. 100 %", noPercentage},
      {"percentage above 100", 6, "150", percentage, "The percentages of the feed add up to 150 %", noPercentage},
      {"negative draw", 9, "-780", drawFlow, "Admissible draw flow: 0 .. 10000000 kg/hour", noDraw},
      {"zero column pressure", 12, "0", pressure, pressureRange, noPressure},
      {"negative column pressure", 12, "-760", pressure, pressureRange, noPressure},
      {"column pressure below the tables", 12, "12", pressure, pressureRange, noPressure},
      {"column pressure above the tables", 12, "11700", pressure, pressureRange, noPressure},
  };
  Prepare(1, 2, 1, 'l');
  const std::string plain = Transcript(kExampleAnswers);
  const CaseData example = caseData;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    ExpectAskedAgain(plain, row.answerIndex, row.bad, row.prompt, row.line);
    EXPECT_EQ(caseData.SteamFlow, example.SteamFlow);
    EXPECT_EQ(caseData.SteamPressure, example.SteamPressure);
    EXPECT_EQ(caseData.FeedFlow, example.FeedFlow);
    EXPECT_EQ(caseData.TotalFeed, example.TotalFeed);
    EXPECT_EQ(caseData.FeedComposition, example.FeedComposition);
    EXPECT_EQ(caseData.DrawFlow, example.DrawFlow);
    EXPECT_EQ(caseData.ColumnPressure, example.ColumnPressure);

    // The answers end after the bad one: the entry waits at the same prompt.
    Prepare(1, 2, 1, 'l');
    const std::string cut =
        WithAnswerBefore(row.answerIndex, row.bad).substr(0, AnswerStart(row.answerIndex) + std::strlen(row.bad) + 1);
    ConsoleCapture console;
    InputFeed input(cut, true);
    EXPECT_EQ(StatusOfEntry(), kEndOfInput);
    EXPECT_TRUE(console.text().ends_with(std::string(row.prompt) + row.line + "\n" + row.prompt));
    EXPECT_TRUE(row.untouched());
  }
}

// From an answer file the same values stop the entry at once with status 65
// and a line that names the answer's line, the question, the value and the
// range in both languages, then what to do; nothing of the value is stored.
// (A re-ask would take the next line for this question and shift every
// later answer.)
TEST_F(KeyboardEntryTest, FromAFileAValueOutsideItsRangeStopsWithItsLine) {
  struct Row {
    int answerIndex;
    const char* bad;
    const char* line;
    std::function<bool(const CaseData&)> untouched;
  };
  const Row rows[] = {
      {2, "15",
       "answer line 3: heating-steam pressure 15 kgf/cm2 is outside 1 .. 10 / строка ответов 3: давление греющего "
       "пара 15 кГс/см2 вне 1 .. 10",
       [](const CaseData& c) { return c.SteamPressure == 0; }},
      {0, "70",
       "answer line 1: number of trays 70 is outside 0 .. 69 / строка ответов 1: число тарелок 70 вне 0 .. 69",
       [](const CaseData& c) { return c.TrayCount == 0; }},
      {4, "12",
       "answer line 5: feed stage 12 is outside 0 .. 9 / строка ответов 5: тарелка питания 12 вне 0 .. 9",
       [](const CaseData& c) { return c.FeedTray[1] == 0; }},
      {6, "150",
       "answer line 7: feed percentage 150 % is outside 0 .. 100 / строка ответов 7: концентрация в питании 150 % "
       "вне 0 .. 100",
       [](const CaseData& c) { return c.FeedComposition[1][4] == 0; }},
      {12, "0",
       "answer line 13: column pressure 0 mm Hg is outside 12.23 .. 11688.96 / строка ответов 13: давление в "
       "колонне 0 мм рт. ст. вне 12.23 .. 11688.96",
       [](const CaseData& c) { return c.ColumnPressure == 0; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    Prepare(1, 2, 1, 'l');
    ConsoleCapture console;
    testing::ErrorCapture error;
    InputFeed input(WithAnswerBefore(row.answerIndex, row.bad));
    EXPECT_EQ(StatusOfEntry(), kBadAnswer);
    EXPECT_EQ(error.text(), std::string("rectify: ") + row.line +
                                "\nrectify: correct that line of the answer file and run it again\n");
    EXPECT_TRUE(row.untouched(caseData));
  }
}

TEST_F(KeyboardEntryTest, ValuesAtTheEndsOfTheirRangesAreTaken) {
  Prepare(1, 2, 1, 'd');
  Transcript("8\n10000000\n10\n1\n4\n10000000\n100\n1\n9\n0\n11688.96\n");
  EXPECT_EQ(caseData.SteamFlow, 1e7L / 3600);
  EXPECT_EQ(caseData.SteamPressure, 10);
  EXPECT_EQ(caseData.FeedFlow[4], 1e7L / 3600);
  EXPECT_EQ(caseData.FeedComposition[1][4], 1);
  EXPECT_EQ(caseData.FeedComposition[2][4], 0);
  EXPECT_EQ(caseData.DrawFlow[9], 0);
  EXPECT_EQ(caseData.ColumnPressure, 11688.96L * 133.3L);
}

// The percentages of one feed may not sum above 100: at a terminal the one
// that would pass it is asked again with the sum it gives; the last
// component makes up the rest.
TEST_F(KeyboardEntryTest, PercentagesSummingAbove100AreAskedAgain) {
  Prepare(1, 4, 2, 'd');
  const std::string third =
      "Set density of a component comp.3 in a feed, supplied on a tray with number 4, % molar; (for example  1.00) ? ";
  const std::string text = Transcript("8\n6000\n3\n1\n4\n959\n50\n40\n20\n10\n0\n760\n", true);
  EXPECT_NE(text.find(third + "The percentages of the feed add up to 110 %\n" + third), std::string::npos);
  EXPECT_EQ(caseData.FeedComposition[3][4], 10.0L / 100);
  EXPECT_EQ(caseData.FeedComposition[4][4], 0);
  // Decimals that add up to 100 in the user's arithmetic are taken.
  Transcript("8\n6000\n3\n1\n4\n959\n33.3\n33.3\n33.4\n0\n760\n");
  EXPECT_EQ(caseData.FeedComposition[3][4], 33.4L / 100);
  EXPECT_GE(caseData.FeedComposition[4][4], 0);
}

TEST_F(KeyboardEntryTest, TypedValuesAreStoredInInternalUnits) {
  Prepare(1, 2, 1, 'l');
  Transcript(kExampleAnswers);
  const CaseData& c = caseData;
  EXPECT_EQ(c.TrayCount, 8);
  EXPECT_EQ(c.SteamFlow, 6000.0L / 3600);  // kg/s
  EXPECT_EQ(c.SteamPressure, 3.0L);        // kgf/cm2 as typed
  EXPECT_EQ(c.FeedCount, 1);
  EXPECT_EQ(c.FeedTray[1], 4);
  EXPECT_EQ(c.FeedFlow[4], 19690.0L / 3600);
  EXPECT_EQ(c.TotalFeed, 19690.0L / 3600);
  EXPECT_EQ(c.FeedComposition[1][4], 15.0L / 100);
  EXPECT_EQ(c.FeedComposition[2][4], (100 - 15.0L) / 100);  // the last component makes up 100 %
  EXPECT_EQ(c.DrawCount, 2);
  EXPECT_EQ(c.DrawTray[1], 9);
  EXPECT_EQ(c.DrawTray[2], 7);
  EXPECT_EQ(c.DrawFlow[9], 780.0L / 3600);
  EXPECT_EQ(c.DrawFlow[7], 2950.0L / 3600);
  EXPECT_EQ(c.ColumnPressure, 760 * 133.3L);  // Pa
  // The cube's vapour feed comes later, with the column problem of the case.
  EXPECT_EQ(c.VapourFeed[0], 0);
  EXPECT_EQ(c.VapourFeedComposition[2][0], 0);
}

TEST_F(KeyboardEntryTest, MolarUnitsConvertTheSteamToKilomolesOfWater) {
  Prepare(2, 2, 2, 'd');
  Transcript("8\n6000\n3\n1\n4\n959\n6.7\n1\n9\n9\n760\n");
  EXPECT_EQ(caseData.SteamFlow, 6000.0L / 18.015L / 3600);  // kmol/s
  EXPECT_EQ(caseData.FeedFlow[4], 959.0L / 3600);
  EXPECT_EQ(caseData.FeedComposition[1][4], 6.7L / 100);
  EXPECT_EQ(caseData.FeedComposition[2][4], (100 - 6.7L) / 100);
  EXPECT_EQ(caseData.DrawFlow[9], 9.0L / 3600);
  // Dead steam blows nothing into the cube.
  EXPECT_EQ(caseData.VapourFeedComposition[1][0], 0);
  EXPECT_EQ(caseData.VapourFeedComposition[2][0], 0);
}

TEST_F(KeyboardEntryTest, ASingleComponentIsTheWholeFeed) {
  Prepare(1, 1, 1, 'd');
  const std::string text = Transcript("3\n1000\n3\n1\n2\n3600\n1\n4\n100\n760\n");
  EXPECT_EQ(text.find("Set density of a component"), std::string::npos);
  EXPECT_EQ(caseData.FeedComposition[1][2], 1);
  EXPECT_EQ(caseData.FeedFlow[2], 1);
}

TEST_F(KeyboardEntryTest, TwoFeedsOnOneStageKeepTheLaterAndCountBoth) {
  Prepare(1, 2, 1, 'd');
  Transcript("8\n6000\n3\n2\n4\n1000\n15\n4\n2000\n30\n1\n9\n780\n760\n");
  EXPECT_EQ(caseData.FeedTray[1], 4);
  EXPECT_EQ(caseData.FeedTray[2], 4);
  EXPECT_EQ(caseData.FeedFlow[4], 2000.0L / 3600);
  EXPECT_EQ(caseData.FeedComposition[1][4], 30.0L / 100);
  EXPECT_EQ(caseData.FeedComposition[2][4], 70.0L / 100);
  EXPECT_EQ(caseData.TotalFeed, 1000.0L / 3600 + 2000.0L / 3600);
}

TEST_F(KeyboardEntryTest, EarlierStreamsAreClearedBeforeTheEntry) {
  Prepare(1, 2, 1, 'l');
  CaseData& c = caseData;
  for (int j = 0; j <= kMaxStage; ++j) {
    c.FeedFlow[j] = c.VapourFeed[j] = c.VapourFeedHeat[j] = c.DrawFlow[j] = c.VapourDraw[j] = 5;
    for (int i = 1; i <= kMaxComponents; ++i) c.FeedComposition[i][j] = c.VapourFeedComposition[i][j] = 5;
  }
  c.TotalFeed = 5;
  Transcript(kExampleAnswers);
  for (int j = 0; j <= kMaxStage; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(c.FeedFlow[j], j == 4 ? 19690.0L / 3600 : 0);
    EXPECT_EQ(c.DrawFlow[j], j == 9 ? 780.0L / 3600 : j == 7 ? 2950.0L / 3600 : 0);
    EXPECT_EQ(c.VapourFeed[j], 0);
    EXPECT_EQ(c.VapourFeedHeat[j], 0);
    EXPECT_EQ(c.VapourDraw[j], 0);
    for (int i = 1; i <= kMaxComponents; ++i) {
      if (j != 4) {
        EXPECT_EQ(c.FeedComposition[i][j], 0);
      }
      if (j != 0 || i > 2) {
        EXPECT_EQ(c.VapourFeedComposition[i][j], 0);
      }
    }
  }
  EXPECT_EQ(c.TotalFeed, 19690.0L / 3600);
}

TEST_F(KeyboardEntryTest, ABadNumberStopsTheEntry) {
  Prepare(1, 2, 1, 'd');
  ConsoleCapture console;
  InputFeed input("8\nsix thousand\n");
  EXPECT_EQ(StatusOfEntry(), kBadNumber);
}

}  // namespace
}  // namespace rectify
