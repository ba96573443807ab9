// The results report: headings in both languages, the framed feed and draw
// table rebuilt from the stage arrays, the stage table, the heat load, the
// code page 866 frame and the CR LF line ends.

#include "dialogue/report.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "column/tray_state.h"
#include "case/case_data.h"
#include "equilibrium/activity_model_registry.h"
#include "platform/interface_language.h"
#include "platform/text.h"
#include "support/test_support.h"
#include "dialogue/two_component_stages.h"

namespace rectify {
namespace {

using testing::Cp866;

// Every test follows the same path: MakeSolvedCase fills the three records by hand, with no solver
// involved, the test changes a few fields, and Report runs WriteReport into a string. Lines, Join
// and TableRows then split or build the text for comparison. Since the tests compare exact
// characters, a change of a single space in a heading or cell fails them.
class ReportTest : public ::testing::Test {
 protected:
  // Two components, two trays, dead steam in mass units: one feed on tray 1
  // and the distillate from stage 3.
  void MakeSolvedCase(int language) {
    // All three records are replaced first because some tests call this several times, and flows
    // or names changed for one round must not reach the next.
    mixture = Mixture{};
    caseData = CaseData{};
    trays = TrayStateRecord{};
    CaseData& c = caseData;
    // The language is not a parameter of WriteReport. It is set through this shared setting, so it
    // has to be chosen before the report is written.
    SetInterfaceLanguage(static_cast<std::uint8_t>(language));
    c.Units = UnitBasis::Mass;
    c.Heating = HeatingAnswerOf('d');
    mixture.Model = BuiltinActivityModel(ActivityModel::Wilson);
    mixture.ComponentCount = 2;
    mixture.ComponentNames[1] = {"ethanol", "этанол"};
    mixture.ComponentNames[2] = {"water", "вода"};
    c.TrayCount = 2;
    // The pressure is kept in pascals: 760 * 133.3 = 101308, which the report turns back into
    // 760.0 mm of mercury.
    c.ColumnPressure = 760 * 133.3L;
    c.SteamFlow = 1.5L;  // kg/s: 5400 kg/hour
    c.SteamPressure = 3;
    c.FeedCount = 1;
    // Two kinds of index meet here. FeedTray and DrawTray are indexed by the position in the typed
    // list, FeedFlow, FeedComposition and DrawFlow by the stage. The feed has 1 for both, but the
    // draw shows the difference: DrawTray[1] = 3 goes with DrawFlow[3]. Stage 3 is TrayCount + 1,
    // the one above the top tray.
    c.FeedTray[1] = 1;
    c.FeedFlow[1] = 5;
    c.FeedComposition[1][1] = 0.15L;
    c.FeedComposition[2][1] = 0.85L;
    c.DrawCount = 1;
    c.DrawTray[1] = 3;
    c.DrawFlow[3] = 0.25L;

    // t, L, V, x1, y1 of each stage.
    testing::SetStages(trays, {{99.5L, 4.0L, 1.2L, 0.01L, 0.1L},
                        {90.25L, 6.5L, 1.2L, 0.05L, 0.2L},
                        {85.0L, 1.75L, 1.2L, 0.3L, 0.45L},
                        {80.0L, 1.0L, 0.0L, 0.6L, 0.7L}});
    trays.DephlegmatorLoad = 1234.5L;
  }

  // Needs a case from MakeSolvedCase. Each call writes to a fresh stream, so two reports of one
  // case can be compared as whole strings.
  std::string Report(ConsoleEncoding encoding = ConsoleEncoding::Utf8) {
    std::ostringstream out;
    WriteReport(mixture, caseData, trays, out, encoding);
    return out.str();
  }

  // These are the inputs of WriteReport. A test may change them between MakeSolvedCase and Report;
  // a later MakeSolvedCase discards such changes.
  Mixture mixture;
  CaseData caseData;
  TrayStateRecord trays;

  // The lines of a report, each without its CR LF; every line must end so.
  static std::vector<std::string> Lines(const std::string& report) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < report.size()) {
      const std::size_t end = report.find("\r\n", start);
      if (end == std::string::npos) {
        // ADD_FAILURE records the error and lets the function go on, because the fatal ASSERT
        // macros cannot be used in a function that returns a value. The unfinished tail is not
        // added to the result.
        ADD_FAILURE() << "text after the last CR LF: " << report.substr(start);
        break;
      }
      lines.push_back(report.substr(start, end - start));
      // Skips both the CR and the LF. Two pairs in a row therefore give an empty line instead of
      // being merged.
      start = end + 2;
    }
    return lines;
  }

  // The reverse of Lines: the expected text is written without line ends, and each line, the last
  // included, gets its CR LF here.
  static std::string Join(const std::vector<std::string>& lines) {
    std::string s;
    for (const std::string& line : lines) s += line + "\r\n";
    return s;
  }

  // The data rows of the feed and draw table: between the separator and the
  // bottom line.
  static std::vector<std::string> TableRows(const std::vector<std::string>& lines) {
    // The frame characters are compared as UTF-8, so the lines must come from a UTF-8 report; in
    // code page 866 no separator would be recognised and the result would be empty.
    std::vector<std::string> rows;
    bool inside = false;
    for (const std::string& line : lines) {
      // rfind with position 0 tests only the start of the line. The separator switches collecting
      // on without being collected itself, so the two heading lines above it stay out.
      if (line.rfind("├", 0) == 0) {
        inside = true;
      } else if (line.rfind("└", 0) == 0) {
        break;
      } else if (inside) {
        rows.push_back(line);
      }
    }
    return rows;
  }
};

TEST_F(ReportTest, EnglishReportOfASolvedCase) {
  MakeSolvedCase(1);
  // The numbers follow from the fixture: the feed fraction 0.15 is shown as 15.000 per cent, the
  // steam flow 1.5 kg/s as 1.5 * 3600 = 5400.0 kg/hour. The second component of each stage is the
  // remainder of the first, so x1 = 0.0100 on stage 0 stands beside x2 = 0.9900.
  const std::string expected = Join({
      " Outcomes of calculation of rectification process of a mixture -ethanol-water",
      "Calculation of equilibrium on a method Wilson; number of trays 2; pressure in",
      "a column 760.0 mm.of mercury; flow of a dead heating steam 5400.0 kg/hour, withpressure 3.0 kgf/sm2.",
      "The denotations: N-number of a plate; L,V- mass flows of liquid and vapour phases,  kg/sec; "
      "t-boiling temperature of a mix, deg.C; X and Y- mass shares of components in liquid and vapour phases. ",
      " Conformity of indexes: 1-ethanol; 2-water; ",
      "┌───────┬───────┬───────┬───────┬───────┬───────┐",
      "│ Feed  │Consum.│ ethanol│ water│ Catch │Consum.│",
      "│ tray  │ kg/sec│% mass.│% mass.│ tray  │ kg/sec│",
      "├───────┼───────┼───────┼───────┼───────┼───────┤",
      "│   1   │ 5.000 │15.000 │85.000 │   3   │ 0.250 │",
      "└───────┴───────┴───────┴───────┴───────┴───────┘",
      "  N   t     L     V     x1     y1     x2     y2",
      "  0 99.50 4.000 1.200 0.0100 0.1000 0.9900 0.9000",
      "  1 90.25 6.500 1.200 0.0500 0.2000 0.9500 0.8000",
      "  2 85.00 1.750 1.200 0.3000 0.4500 0.7000 0.5500",
      "  3 80.00 1.000 0.000 0.6000 0.7000 0.4000 0.3000",
      "A heat load on a dephlegmator -1234.50 kwt",
  });
  EXPECT_EQ(Report(), expected);
  // The report prints the steam in kg/hour and leaves the case as it was:
  // a second report is the same.
  EXPECT_EQ(caseData.SteamFlow, 1.5L);
  EXPECT_EQ(Report(), expected);
}

TEST_F(ReportTest, RussianReportOfASolvedCase) {
  MakeSolvedCase(2);
  const std::string expected = Join({
      "   Результаты расчета процесса ректификации смеси -этанол-вода",
      "Расчет равновесия по методу Wilson; число тарелок 2 давление в колонне ",
      " 760.0 мм.рт.ст.; расход глухого греющего пара 5400.0 кг/час с давлением 3.0 кГс/см2.",
      "Обозначения: N-номер тарелки; L,V- массовые расходы жидкой и паровой",
      " фаз,  кг/сек; t-температура кипения смеси, град.С; ",
      "X и Y- массовые доли компонентов в жидкой и паровой фазах.",
      "Соответствие индексов: 1-этанол; 2-вода; ",
      "┌───────┬───────┬───────┬───────┬───────┬───────┐",
      "│Тарелка│ Расход│ этанол│ вода│Тарелка│ Расход│",
      "│питания│ кг/сек│% масс.│% масс.│отбора │ кг/сек│",
      "├───────┼───────┼───────┼───────┼───────┼───────┤",
      "│   1   │ 5.000 │15.000 │85.000 │   3   │ 0.250 │",
      "└───────┴───────┴───────┴───────┴───────┴───────┘",
      "  N   t     L     V     x1     y1     x2     y2",
      "  0 99.50 4.000 1.200 0.0100 0.1000 0.9900 0.9000",
      "  1 90.25 6.500 1.200 0.0500 0.2000 0.9500 0.8000",
      "  2 85.00 1.750 1.200 0.3000 0.4500 0.7000 0.5500",
      "  3 80.00 1.000 0.000 0.6000 0.7000 0.4000 0.3000",
      "Тепловая нагрузка на дефлегматор -1234.50 кВт",
  });
  EXPECT_EQ(Report(), expected);
}

TEST_F(ReportTest, FileEncodingIsCodePage866WithItsFrameBytes) {
  MakeSolvedCase(2);
  const std::string utf8 = Report(ConsoleEncoding::Utf8);
  MakeSolvedCase(2);  // the report converts the steam flow: start again
  const std::string cp866 = Report(ConsoleEncoding::Cp866);
  // Compares the whole text through the conversion helper. The checks below spell out single
  // bytes, so the frame and one heading word are also tested without relying on that helper.
  EXPECT_EQ(cp866, Cp866(utf8));

  const std::vector<std::string> lines = Lines(cp866);
  ASSERT_GE(lines.size(), 13u);
  // Takes int values and casts each one, since codes such as 0xC4 do not fit a signed char and
  // would be rejected as narrowing in a braced list of char.
  const auto bytes = [](std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
  };
  const std::string rule(7, static_cast<char>(0xC4));  // ─
  // Six cells of seven characters: two for the feed's tray and flow, two for the components, two
  // for the draw. That makes five joins between the two corners, 6 * 7 + 7 = 49 bytes.
  const auto frame = [&](int left, int join, int right) {
    std::string s = bytes({left}) + rule;
    for (int k = 0; k < 5; ++k) s += bytes({join}) + rule;
    return s + bytes({right});
  };
  EXPECT_EQ(lines[7], frame(0xDA, 0xC2, 0xBF));   // ┌ ┬ ┐
  EXPECT_EQ(lines[10], frame(0xC3, 0xC5, 0xB4));  // ├ ┼ ┤
  EXPECT_EQ(lines[12], frame(0xC0, 0xC1, 0xD9));  // └ ┴ ┘
  const std::string bar = bytes({0xB3});          // │
  EXPECT_EQ(lines[11], bar + "   1   " + bar + " 5.000 " + bar + "15.000 " + bar + "85.000 " + bar + "   3   " +
                           bar + " 0.250 " + bar);
  // "Тарелка" in code page 866.
  EXPECT_EQ(lines[8].substr(1, 7), bytes({0x92, 0xA0, 0xE0, 0xA5, 0xAB, 0xAA, 0xA0}));
}

TEST_F(ReportTest, EveryLineEndsWithCrLf) {
  for (const int language : {1, 2}) {
    MakeSolvedCase(language);
    const std::string report = Report(ConsoleEncoding::Cp866);
    // Guards the next line: with fewer than two bytes, size() - 2 would wrap round to a huge
    // unsigned offset.
    ASSERT_GE(report.size(), 2u);
    EXPECT_EQ(report.substr(report.size() - 2), "\r\n");
    // Looks from both sides, since a LF without its CR and a CR without its LF are separate
    // errors, and Lines would leave a lone one inside a line unnoticed.
    for (std::size_t p = 0; p < report.size(); ++p) {
      if (report[p] == '\n') {
        EXPECT_TRUE(p > 0 && report[p - 1] == '\r') << "bare LF at byte " << p;
      }
      if (report[p] == '\r') {
        EXPECT_TRUE(p + 1 < report.size() && report[p + 1] == '\n') << "bare CR at byte " << p;
      }
    }
  }
}

TEST_F(ReportTest, FeedRowsInStageOrderWithoutZeroFeedsAndWithBlankDrawCells) {
  MakeSolvedCase(1);
  CaseData& c = caseData;
  // With six trays the distillate stage moves from 3 to 7. The fixture's draw on stage 3 would now
  // count as a side draw, so its flow is set to zero below.
  c.TrayCount = 6;
  // Typed in the order 5, 0, 2 and a feed of flow 0 on tray 4; the old lists
  // do not matter, the report rebuilds them from the stage arrays.
  c.FeedCount = 4;
  c.FeedTray[1] = 5;
  c.FeedTray[2] = 0;
  c.FeedTray[3] = 2;
  c.FeedTray[4] = 4;
  // Removes the fixture's own feed on tray 1, which would otherwise appear as a row between stages
  // 0 and 2.
  c.FeedFlow[1] = 0;
  c.FeedComposition[1][1] = 0;
  c.FeedComposition[2][1] = 0;
  c.FeedFlow[5] = 2.5L;
  c.FeedComposition[1][5] = 0.5L;
  c.FeedComposition[2][5] = 0.5L;
  c.FeedFlow[0] = 0.125L;
  c.FeedComposition[1][0] = 0;
  c.FeedComposition[2][0] = 1;
  c.FeedFlow[2] = 1;
  c.FeedComposition[1][2] = 0.25L;
  c.FeedComposition[2][2] = 0.75L;
  c.FeedFlow[4] = 0;
  c.FeedFlow[6] = 1e-08L;  // not above the listing threshold
  c.DrawCount = 1;
  c.DrawTray[1] = 7;
  c.DrawFlow[3] = 0;
  c.DrawFlow[7] = 0.5L;

  // Feeds and draws are listed independently from the top of the table, so the single draw of
  // stage 7 shares a row with the feed of stage 0. A share of 100.000 is one character wider than
  // 15.000 and pushes the rest of its row to the right.
  const std::vector<std::string> rows = TableRows(Lines(Report()));
  const std::vector<std::string> expected = {
      "│   0   │ 0.125 │ 0.000 │100.000 │   7   │ 0.500 │",
      "│   2   │ 1.000 │25.000 │75.000 │       │       │",
      "│   5   │ 2.500 │50.000 │50.000 │       │       │",
  };
  EXPECT_EQ(rows, expected);
  // The lists of the case stay as they were typed.
  EXPECT_EQ(c.FeedCount, 4);
  EXPECT_EQ(c.FeedTray[1], 5);
  EXPECT_EQ(c.FeedTray[4], 4);
}

TEST_F(ReportTest, DrawsWithoutFeedsAndACaseWithoutDraws) {
  MakeSolvedCase(1);
  CaseData& c = caseData;
  // Two draws and no feed: blank feed cells.
  c.FeedFlow[1] = 0;
  // DrawCount is still 1, yet two rows are expected: the rows come from the non-zero stage flows,
  // not from the typed count.
  c.DrawFlow[1] = 0.75L;
  std::vector<std::string> rows = TableRows(Lines(Report()));
  EXPECT_EQ(rows, (std::vector<std::string>{
                      "│       │       │       │       │   1   │ 0.750 │",
                      "│       │       │       │       │   3   │ 0.250 │",
                  }));

  // No draw at all: the draw columns are blank on every row.
  MakeSolvedCase(1);
  // The reference c is still valid: MakeSolvedCase assigns new contents to caseData but does not
  // replace the object.
  c.DrawFlow[3] = 0;
  rows = TableRows(Lines(Report()));
  EXPECT_EQ(rows, (std::vector<std::string>{"│   1   │ 5.000 │15.000 │85.000 │       │       │"}));

  // Neither feeds nor draws: the table has no data rows.
  MakeSolvedCase(1);
  c.FeedFlow[1] = 0;
  c.DrawFlow[3] = 0;
  EXPECT_TRUE(TableRows(Lines(Report())).empty());
}

TEST_F(ReportTest, StageTableHasALineForEveryStage) {
  // No trays still leaves stages 0 and 1. With 14 trays the stages run to 15, which brings in
  // two-digit numbers.
  for (const int trayCount : {0, 1, 14}) {
    SCOPED_TRACE("T = " + std::to_string(trayCount));
    MakeSolvedCase(1);
    caseData.TrayCount = static_cast<std::uint16_t>(trayCount);
    caseData.DrawFlow[3] = 0;
    caseData.DrawFlow[trayCount + 1] = 0.25L;
    // Temperatures are stored divided by 273.15 K, so this gives stage j exactly 100 - j deg.C:
    // stage 0 holds 1 + 100 / 273.15 and is printed as 100.00.
    for (int j = 0; j <= trayCount + 1; ++j) trays.TrayTemperature[j] = 1 + (100 - j) / 273.15L;
    const std::vector<std::string> lines = Lines(Report());
    // The heading is searched for by its beginning, so the check does not depend on how many rows
    // the feed and draw table has.
    std::size_t heading = 0;
    while (heading < lines.size() && lines[heading].rfind("  N   t", 0) != 0) ++heading;
    ASSERT_LT(heading, lines.size());
    // The stage lines, then the heat load as the last line.
    ASSERT_EQ(lines.size(), heading + 1 + static_cast<std::size_t>(trayCount + 2) + 1);
    for (int j = 0; j <= trayCount + 1; ++j) {
      const std::string& line = lines[heading + 1 + static_cast<std::size_t>(j)];
      // The stage number is right-aligned in three characters and the temperature in the next six,
      // hence the extra blank for numbers below 10 and temperatures below 100.
      EXPECT_EQ(line.substr(0, 3), (j < 10 ? "  " : " ") + std::to_string(j)) << line;
      EXPECT_EQ(line.substr(3, 6), (100 - j < 100 ? " " : "") + std::to_string(100 - j) + ".00") << line;
    }
  }
}

TEST_F(ReportTest, WideNamesAndFourComponentsWidenTheTable) {
  MakeSolvedCase(1);
  CaseData& c = caseData;
  mixture.ComponentCount = 4;
  mixture.ComponentNames[1] = {"comp.1", "комп.1"};
  mixture.ComponentNames[2] = {"comp.2", "комп.2"};
  mixture.ComponentNames[3] = {"methanol", "метанол"};  // longer than the cell
  mixture.ComponentNames[4] = {"c4", "к4"};
  c.FeedComposition[1][1] = 0.1L;
  c.FeedComposition[2][1] = 0.2L;
  c.FeedComposition[3][1] = 0.3L;
  c.FeedComposition[4][1] = 0.4L;
  const std::vector<std::string> lines = Lines(Report());
  EXPECT_EQ(lines[4], " Conformity of indexes: 1-comp.1; 2-comp.2; 3-methanol; 4-c4; ");
  EXPECT_EQ(lines[5], "┌───────┬───────┬───────┬───────┬───────┬───────┬───────┬───────┐");
  // Each name is put after one blank and neither cut nor padded, so only this heading line changes
  // width: " methanol" takes nine characters and " c4" three, while the frame and the data cells
  // keep seven.
  EXPECT_EQ(lines[6], "│ Feed  │Consum.│ comp.1│ comp.2│ methanol│ c4│ Catch │Consum.│");
  EXPECT_EQ(lines[9], "│   1   │ 5.000 │10.000 │20.000 │30.000 │40.000 │   3   │ 0.250 │");
  EXPECT_EQ(lines[11], "  N   t     L     V     x1     y1     x2     y2     x3     y3     x4     y4");
}

TEST_F(ReportTest, UnitsAndHeatingWords) {
  struct Row {
    int language;
    std::uint8_t units;
    char heating;
    const char* heatingWord;
    const char* unitsWord;
    const char* flowUnit;
    const char* fractionUnit;
  };
  const Row rows[] = {
      {1, 1, 'd', " dead ", " mass ", " kg/sec", "% mass."},
      {1, 1, 'D', " dead ", " mass ", " kg/sec", "% mass."},
      {1, 2, 'L', " live ", " molar ", " kmol/s", "% molar"},
      {1, 2, 'l', " live ", " molar ", " kmol/s", "% molar"},
      {1, 2, '1', " live ", " molar ", " kmol/s", "% molar"},
      {2, 1, 'D', " глухого ", " массовые ", " кг/сек", "% масс."},
      {2, 2, 'L', " острого ", " мольные ", "кмоль/с", "%мольн."},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.language) + " " + std::to_string(row.units) + " " + row.heating);
    MakeSolvedCase(row.language);
    caseData.Units = row.units == 1 ? UnitBasis::Mass : UnitBasis::Molar;
    caseData.Heating = HeatingAnswerOf(row.heating);
    // Both flows describe the same 5400 kg/hour. In molar units it is kept in kmol/s, so the
    // report must multiply by water's 18.015 kg/kmol as well as by 3600.
    caseData.SteamFlow = row.units == 1 ? 1.5L : 5400.0L / 18.015L / 3600;
    const std::string report = Report();
    EXPECT_NE(report.find(std::string(row.heatingWord) + (row.language == 1 ? "heating steam 5400.0 kg/hour"
                                                                            : "греющего пара 5400.0 кг/час")),
              std::string::npos)
        << report;
    // The units word occurs twice in the legend, for the flows and for the shares. Each place is
    // searched with its own prefix, so that one correct word cannot hide a wrong one.
    EXPECT_NE(report.find(std::string("L,V-") + row.unitsWord), std::string::npos);
    EXPECT_NE(report.find(std::string("Y-") + row.unitsWord), std::string::npos);
    const std::string underHeading = std::string("│") + (row.language == 1 ? " tray  " : "питания") + "│" +
                                     row.flowUnit + "│" + row.fractionUnit + "│" + row.fractionUnit + "│";
    EXPECT_NE(report.find(underHeading), std::string::npos) << report;
    EXPECT_EQ(caseData.SteamFlow, row.units == 1 ? 1.5L : 5400.0L / 18.015L / 3600);  // unchanged
  }
}

TEST_F(ReportTest, HeatLoadIsTheNegativeOfTheDephlegmatorLoad) {
  struct Row {
    long double load;
    const char* shown;
  };
  // The sign is reversed and the number right-aligned in eight characters: -87.126 becomes 87.13
  // after three blanks. The last load needs ten characters and is printed in full, not cut.
  for (const Row& row : {Row{1234.5L, "-1234.50"}, Row{-87.126L, "   87.13"}, Row{123456.789L, "-123456.79"}}) {
    MakeSolvedCase(1);
    trays.DephlegmatorLoad = row.load;
    const std::vector<std::string> lines = Lines(Report());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), std::string("A heat load on a dephlegmator ") + row.shown + " kwt");
  }
}

}  // namespace
}  // namespace rectify
