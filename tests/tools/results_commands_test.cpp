// rectify-files plot and summary on results files written by hand: the
// summary aligns Cyrillic names, the picture is drawn in the language of the
// run or of --lang and goes where it is told, and a table or a summary that
// is not one (an older layout among them) stops with its file, line and
// reason and writes nothing. Also the XML reader the picture tests rely on.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/stop.h"
#include "support/test_support.h"
#include "support/xml_check.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::ReadFileBytes;
using testing::FilesIn;
using testing::TempDir;
using testing::WriteFileBytes;

ProcessResult Tool(const std::vector<std::string>& args, const fs::path& dir) {
  return testing::RunProcess(RECTIFY_FILES_BINARY, args, dir, "");
}

// A column of one tray in molar units, a Russian run, LF line ends, one
// quoted field: what a spreadsheet may save.
const std::string kSummary =
    "quantity,value,unit\n"
    "format,rectify results 3,\n"
    "language,ru,\n"
    "method,NRTL,\n"
    "units,molar,\n"
    "heating,dead steam,\n"
    "components,2,\n"
    "component_1,ethanol,\n"
    "component_2,water,\n"
    "trays,1,\n"
    "column_pressure_mmHg,760,mm Hg\n"
    "steam_flow_kg_h,6000,kg/h\n"
    "steam_pressure_kgf_cm2,3,kgf/cm2\n"
    "dephlegmator_heat_removed_kW,100.25,kW\n"
    "reflux_ratio,2.5,\n"
    "distillate_x_ethanol,0.8,kmol/kmol\n"
    "distillate_x_water,0.2,kmol/kmol\n"
    "recovery_distillate_ethanol,0.75,\n"
    "recovery_distillate_water,0.0125,\n";
const std::string kHeader =
    "stage,role,t_C,L_kmol_s,L_kmol_h,V_kmol_s,V_kmol_h,x_ethanol,x_water,y_ethanol,y_water,feed_kmol_h,z_ethanol,"
    "z_water,steam_kmol_h,draw_kmol_h\n";
const std::string kRows =
    "0,cube,95,0.1,360,0.05,180,0.1,0.9,0.4,0.6,0,0,0,0,0\n"
    "1,\"tray\",85,0.08,288,0.06,216,0.4,0.6,0.7,0.3,400,0.3,0.7,0,0\n"
    "2,dephlegmator,79,0.05,180,0,0,0.8,0.2,0.85,0.15,0,0,0,0,40\n";

// The pair of files in the folder: table.csv and table.summary.csv beside it.
void WriteResults(const TempDir& dir, const std::string& table, const std::string& summary = kSummary) {
  WriteFileBytes(dir.file("table.csv"), table);
  WriteFileBytes(dir.file("table.summary.csv"), summary);
}

TEST(ResultsSummary, NamesEachValueAndSetsTheComponentsSideBySide) {
  TempDir dir;
  WriteResults(dir, kHeader + kRows);
  const ProcessResult run = Tool({"summary", "table.csv"}, dir.path());
  ASSERT_EQ(run.status, kNormalEnd) << run.err;
  const std::string expected =
      "table.csv, table.summary.csv\n"
      "  language                       ru\n"
      "  method                         NRTL\n"
      "  units                          molar\n"
      "  heating                        dead steam\n"
      "  components                     2\n"
      "  component_1                    ethanol\n"
      "  component_2                    water\n"
      "  trays                          1\n"
      "  column_pressure_mmHg           760        mm Hg\n"
      "  steam_flow_kg_h                6000       kg/h\n"
      "  steam_pressure_kgf_cm2         3          kgf/cm2\n"
      "  dephlegmator_heat_removed_kW   100.25     kW\n"
      "  reflux_ratio                   2.5\n"
      "\n"
      // Aligned by characters: the Cyrillic names take two bytes a letter.
      "                                 комп.1 (этанол)     комп.2 (вода)\n"
      "  distillate_x                               0.8               0.2 kmol/kmol\n"
      "  recovery_distillate                       0.75            0.0125\n";
  EXPECT_EQ(run.out, expected);
  // The summary named where it lies.
  fs::rename(dir.path() / "table.summary.csv", dir.path() / "other.csv");
  const ProcessResult named = Tool({"summary", "--summary", "other.csv", "table.csv"}, dir.path());
  ASSERT_EQ(named.status, kNormalEnd) << named.err;
  EXPECT_EQ(named.out.substr(named.out.find('\n')), expected.substr(expected.find('\n')));
}

TEST(ResultsPlot, GoesBesideTheTableOrWhereMinusOSays) {
  TempDir dir;
  // A byte order mark and CR LF, as a spreadsheet saves the file.
  std::string table = "\xEF\xBB\xBF" + kHeader + kRows;
  for (std::size_t at = table.find('\n'); at != std::string::npos; at = table.find('\n', at + 2)) table.insert(at, "\r");
  WriteResults(dir, table);

  ProcessResult run = Tool({"plot", "table.csv"}, dir.path());
  ASSERT_EQ(run.status, kNormalEnd) << run.err;
  const std::string svg = ReadFileBytes(dir.file("table.svg"));
  std::string problem;
  const auto root = testing::ParseXml(svg, problem);
  ASSERT_TRUE(root) << problem;
  EXPECT_EQ(root->All("polyline").size(), 5u) << "t, and x and y of two components";
  // In the language of the run.
  EXPECT_NE(svg.find("NRTL: комп.1 (этанол) – комп.2 (вода), тарелок 1, 760 мм рт. ст."), std::string::npos);
  EXPECT_NE(svg.find("← питание 400 кмоль/ч"), std::string::npos);
  EXPECT_NE(svg.find("→ дистиллят 40 кмоль/ч"), std::string::npos);
  EXPECT_NE(svg.find("→ кубовый остаток 360 кмоль/ч"), std::string::npos);
  EXPECT_NE(svg.find("x комп.2 (вода), жидкость"), std::string::npos);

  run = Tool({"plot", "table.csv", "-o", "-"}, dir.path());
  ASSERT_EQ(run.status, kNormalEnd) << run.err;
  EXPECT_EQ(run.out, svg);

  run = Tool({"plot", "-o", "other.svg", "table.csv"}, dir.path());
  ASSERT_EQ(run.status, kNormalEnd) << run.err;
  EXPECT_EQ(ReadFileBytes(dir.file("other.svg")), svg);
}

// --lang draws the picture in the other language, and every word in it.
TEST(ResultsPlot, TheLanguageOfTheRunOrOfLang) {
  TempDir dir;
  WriteResults(dir, kHeader + kRows);
  const ProcessResult run = Tool({"plot", "table.csv", "--lang", "en", "-o", "-"}, dir.path());
  ASSERT_EQ(run.status, kNormalEnd) << run.err;
  EXPECT_NE(run.out.find("NRTL: comp.1 (ethanol) – comp.2 (water), 1 trays, 760 mm Hg"), std::string::npos);
  EXPECT_NE(run.out.find("molar units, dead steam 6000 kg/h at 3 kgf/cm2; reflux ratio 2.5; the dephlegmator removes "
                         "100.25 kW"),
            std::string::npos);
  EXPECT_NE(run.out.find("← feed 400 kmol/h"), std::string::npos);
  EXPECT_NE(run.out.find("fraction [kmol/kmol]: x liquid, y vapour"), std::string::npos);
  for (const char* russian : {"а", "е", "о", "у"}) EXPECT_EQ(run.out.find(russian), std::string::npos) << russian;
}

// A summary value that is not a finite number (the reflux ratio of a column
// without distillate) shows in the titles as what it is; the picture holds
// no "nan" anywhere.
TEST(ResultsPlot, TheTitlesShowValuesThatAreNotFinite) {
  TempDir dir;
  std::string summary = kSummary;
  summary.replace(summary.find("2.5"), 3, "inf");
  summary.replace(summary.find("100.25"), 6, "nan");
  WriteResults(dir, kHeader + kRows, summary);
  const ProcessResult run = Tool({"plot", "table.csv", "--lang", "en", "-o", "-"}, dir.path());
  ASSERT_EQ(run.status, kNormalEnd) << run.err;
  EXPECT_NE(run.out.find("reflux ratio ∞; the dephlegmator removes n/a kW"), std::string::npos);
  EXPECT_EQ(run.out.find("nan"), std::string::npos);
}

// The picture of a table drawn again keeps the one before as table.svg.bak,
// not as table.bak (the name the report's backup has beside its table).
TEST(ResultsPlot, APictureDrawnAgainKeepsTheOldOneUnderItsOwnBackupName) {
  TempDir dir;
  WriteResults(dir, kHeader + kRows);
  WriteFileBytes(dir.file("table.bak"), "the report's backup");
  ASSERT_EQ(Tool({"plot", "table.csv"}, dir.path()).status, kNormalEnd);
  const std::string first = ReadFileBytes(dir.file("table.svg"));
  WriteFileBytes(dir.file("table.csv"), kHeader + kRows.substr(0, kRows.rfind("79,")) + "78" +
                                            kRows.substr(kRows.rfind("79,") + 2));
  ASSERT_EQ(Tool({"plot", "table.csv"}, dir.path()).status, kNormalEnd);
  EXPECT_NE(ReadFileBytes(dir.file("table.svg")), first);
  EXPECT_EQ(ReadFileBytes(dir.file("table.svg.bak")), first);
  EXPECT_EQ(ReadFileBytes(dir.file("table.bak")), "the report's backup");
}

// A picture sent to a device, a pipe or a link is written there: a link to
// /dev/null stays a link and /dev/null a device, a pipe gets the picture and
// stays a pipe, standard output through a link gets it too, and so does a
// built parameter file. Nothing is renamed over them and no backup is made.
TEST(ResultsPlot, ADeviceAPipeOrALinkIsWrittenInPlace) {
  TempDir dir;
  WriteResults(dir, kHeader + kRows);
  ASSERT_EQ(Tool({"plot", "table.csv", "-o", "-"}, dir.path()).status, kNormalEnd);
  const std::string svg = Tool({"plot", "table.csv", "-o", "-"}, dir.path()).out;

  fs::create_symlink("/dev/null", dir.path() / "null.svg");
  EXPECT_EQ(Tool({"plot", "table.csv", "-o", "null.svg"}, dir.path()).status, kNormalEnd);
  EXPECT_TRUE(fs::is_symlink(dir.path() / "null.svg"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));

  ASSERT_EQ(::mkfifo(dir.file("pipe.svg").c_str(), 0600), 0);
  WriteFileBytes(dir.file("source.txt"), "method Wilson\ncomponents 1 2\nW 1 2 = 0.5 0.25\n");
  fs::create_symlink("/proc/self/fd/1", dir.path() / "stdout.svg");
  const std::string tool = "\"" + std::string(RECTIFY_FILES_BINARY) + "\"";
  const ProcessResult run = testing::RunProcess(
      "/bin/sh",
      {"-c", "timeout 10 cat pipe.svg > got.svg & " + tool + " plot table.csv -o pipe.svg && wait && " + tool +
                 " plot table.csv -o stdout.svg | cat > stdout-got.svg && " + tool +
                 " build --force source.txt stdout.svg | cat > built.dat"},
      dir.path(), "");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFileBytes(dir.file("got.svg")), svg);
  EXPECT_EQ(ReadFileBytes(dir.file("stdout-got.svg")), svg);
  EXPECT_EQ(ReadFileBytes(dir.file("built.dat")).size(), 8u * 32u) << "the Wilson file of one pair";
  EXPECT_TRUE(fs::is_fifo(dir.path() / "pipe.svg"));
  EXPECT_TRUE(fs::is_symlink(dir.path() / "stdout.svg"));
  EXPECT_EQ(FilesIn(dir.path()),
            (std::set<std::string>{"table.csv", "table.summary.csv", "source.txt", "null.svg", "pipe.svg", "stdout.svg", "got.svg",
                                   "stdout-got.svg", "built.dat"}));
}

struct BadTable {
  const char* name;
  std::string table, summary;
  std::string message;  // after "rectify-files: "
};

void PrintTo(const BadTable& b, std::ostream* os) { *os << b.name; }

// The table with another row in place of that of the stage; the rows start
// on line 2 of the file.
std::string WithRow(std::size_t stage, const std::string& row) {
  std::string rows = kRows;
  std::size_t start = 0;
  for (std::size_t k = 0; k < stage; ++k) start = rows.find('\n', start) + 1;
  return kHeader + rows.replace(start, rows.find('\n', start) - start, row);
}

// The summary with one row replaced.
std::string SummaryWith(const std::string& row, const std::string& replacement) {
  std::string summary = kSummary;
  return summary.replace(summary.find(row), row.size(), replacement);
}

// A table of that many stages, each row like the tray of kRows.
std::string TableOfStages(int stages) {
  std::string table = kHeader;
  for (int j = 0; j < stages; ++j) {
    const char* role = j == 0 ? "cube" : j == stages - 1 ? "dephlegmator" : "tray";
    table += std::to_string(j) + "," + role + ",85,0.08,288,0.06,216,0.4,0.6,0.7,0.3,0,0,0,0,0\n";
  }
  return table;
}

const std::string kTable = kHeader + kRows;
const BadTable kBadTables[] = {
    {"NoHeader", "", kSummary, "table.csv: no header row: this is not a results table of rectify"},
    {"NotAResultsTable", "a,b\n1,2\n", kSummary, "table.csv:1: the header row does not start with \"stage\""},
    // The layout before this one: the summary as "# key = value" lines before the header.
    {"FirstLayout", "# format = rectify results table 1\n# trays = 1\nstage,role\n0,cube\n1,tray\n", kSummary,
     "table.csv:1: a table of the first layout (\"# key = value\" lines before the header); this tool reads "
     "\"rectify results 4\": the table with its header on line 1 and the summary beside it in "
     "Trayex.summary.csv; run the case again to write them"},
    {"ShortRow", kHeader + "0,cube,95\n", kSummary, "table.csv:2: 3 fields where the header has 16"},
    {"StagesOutOfOrder", kHeader + kRows.substr(kRows.find('\n') + 1), kSummary,
     "table.csv:2: stage \"1\" where stage 0 comes next"},
    {"OpenQuote", kHeader + "0,\"cube,95\n", kSummary, "table.csv:2: a quoted field is not closed"},
    {"OneStage", kHeader + kRows.substr(0, kRows.find('\n') + 1), kSummary, "table.csv: fewer than two stages"},
    {"NotANumber", WithRow(0, "0,cube,hot,0.1,360,0.05,180,0.1,0.9,0.4,0.6,0,0,0,0,0"), kSummary,
     "table.csv:2: \"hot\" in column \"t_C\" is not a number"},
    {"NoDrawColumn", "stage,role,t_C,L_kg_h,x_a,y_a,feed_kg_h,steam_kg_h\n0,cube,1,1,1,1,0,0\n1,tray,1,1,1,1,0,0\n",
     SummaryWith("trays,1,", "trays,0,"), "table.csv: no column \"draw_kg_h\" in the header"},
    // Values no column has: the picture would have no finite coordinates.
    {"HugeTemperature", WithRow(0, "0,cube,1e308,0.1,360,0.05,180,0.1,0.9,0.4,0.6,0,0,0,0,0"), kSummary,
     "table.csv:2: 1e308 in column \"t_C\" lies outside -100 .. 1000"},
    {"HugeNegativeTemperature", WithRow(1, "1,tray,-1e308,0.08,288,0.06,216,0.4,0.6,0.7,0.3,400,0.3,0.7,0,0"),
     kSummary, "table.csv:3: -1e308 in column \"t_C\" lies outside -100 .. 1000"},
    {"InfiniteTemperature", WithRow(0, "0,cube,inf,0.1,360,0.05,180,0.1,0.9,0.4,0.6,0,0,0,0,0"), kSummary,
     "table.csv:2: \"inf\" in column \"t_C\" is not a number"},
    {"FractionOutside", WithRow(0, "0,cube,95,0.1,360,0.05,180,0.1,0.9,2.5,0.6,0,0,0,0,0"), kSummary,
     "table.csv:2: 2.5 in column \"y_ethanol\" lies outside -1 .. 2"},
    {"FlowBeyond", WithRow(1, "1,tray,85,0.08,288,0.06,216,0.4,0.6,0.7,0.3,4e9,0.3,0.7,0,0"), kSummary,
     "table.csv:3: 4e9 in column \"feed_kmol_h\" lies outside -1e+09 .. 1e+09"},
    // More stages than a column has: refused before the rest is read.
    {"TooManyStages", TableOfStages(72), SummaryWith("trays,1,", "trays,70,"),
     "table.csv:73: more than 71 stages, more than a column of rectify has"},
    // Text a terminal or an SVG cannot take: refused with its line.
    {"ControlCharacterInAName", kHeader.substr(0, 54) + "\x01" + kHeader.substr(54) + kRows, kSummary,
     "table.csv:1: a control character (0x01) in \"x_e?thanol\""},
    {"NotUtf8InAName", kHeader.substr(0, 54) + "\xFF" + kHeader.substr(54) + kRows, kSummary,
     "table.csv:1: a byte 0xFF that is not UTF-8 in \"x_e?thanol\""},
    {"EscapeSequencesInTheSummary", kTable, SummaryWith("method,NRTL,", "method,\x1b]0;owned\x07\x1b[2JNRTL,"),
     "table.summary.csv:4: a control character (0x1B) in \"?]0;owned??[2JNRTL\""},
    {"C1ControlInTheSummary", kTable, SummaryWith("method,NRTL,", "method,NR\xC2\x9BTL,"),
     "table.summary.csv:4: a control character (0x9B) in \"NR??TL\""},
    {"LineBreakInAQuotedField", kTable, SummaryWith("method,NRTL,", "method,\"NR\nTL\","),
     "table.summary.csv:4: a control character (0x0A) in \"NR?TL\""},
    // The summary beside it.
    {"SummaryNotASummary", kTable, "a,b,c\n",
     "table.summary.csv:1: the header row is not \"quantity,value,unit\": this is not the summary of a results table"},
    // The layout before the strength by volume of the spirit's products.
    {"SummaryOfAnotherFormat", kTable, SummaryWith("rectify results 3", "rectify results 2"),
     "table.summary.csv:2: the format row holds \"rectify results 2\" where \"format,rectify results 4,\" or \"format,rectify results 3,\" is read"},
    {"SummaryShortRow", kTable, kSummary + "reflux_ratio\n", "table.summary.csv:20: 1 fields where the header has 3"},
    {"SummaryOfAnotherColumn", kTable, SummaryWith("trays,1,", "trays,8,"),
     "table.summary.csv: the summary has 8 trays, the table 3 stages"},
};

class BadTableTest : public ::testing::TestWithParam<BadTable> {};

TEST_P(BadTableTest, PlotStopsWithFileLineAndReasonAndWritesNothing) {
  TempDir dir;
  WriteResults(dir, GetParam().table, GetParam().summary);
  const ProcessResult run = Tool({"plot", "table.csv"}, dir.path());
  EXPECT_EQ(run.status, kOrderlyStop);
  EXPECT_EQ(run.err.rfind("rectify-files: " + GetParam().message + " / ", 0), 0u) << run.err;
  EXPECT_FALSE(fs::exists(dir.path() / "table.svg"));
}

INSTANTIATE_TEST_SUITE_P(Tables, BadTableTest, ::testing::ValuesIn(kBadTables),
                         [](const ::testing::TestParamInfo<BadTable>& info) { return std::string(info.param.name); });

// The tallest column there is, 69 trays, is drawn.
TEST(ResultsPlot, TheTallestColumnIsDrawn) {
  TempDir dir;
  WriteResults(dir, TableOfStages(71), SummaryWith("trays,1,", "trays,69,"));
  const ProcessResult run = Tool({"plot", "table.csv"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  std::string problem;
  EXPECT_TRUE(testing::ParseXml(ReadFileBytes(dir.file("table.svg")), problem).has_value()) << problem;
}

// summary refuses what plot refuses: no escape sequence of a file reaches
// the terminal.
TEST(ResultsSummary, RefusesTheControlCharactersOfAFile) {
  TempDir dir;
  WriteResults(dir, kTable, SummaryWith("method,NRTL,", "method,\x1b]0;owned\x07\x1b[2JNRTL,"));
  const ProcessResult run = Tool({"summary", "table.csv"}, dir.path());
  EXPECT_EQ(run.status, kOrderlyStop);
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
  EXPECT_EQ(run.err.rfind("rectify-files: table.summary.csv:4: a control character (0x1B)", 0), 0u) << run.err;
}

TEST(ResultsCommands, UsageErrorsAndMissingFiles) {
  TempDir dir;
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"plot"}, kUsageError},
      {{"plot", "table.csv", "b.csv"}, kUsageError},  // columns of a table that is not a sweep's
      {{"plot", "a.csv", "--wide"}, kUsageError},
      {{"summary"}, kUsageError},
      {{"summary", "a.csv", "b.csv"}, kUsageError},
      {{"summary", "missing.csv"}, kOpenError},
      {{"plot", "missing.csv"}, kOpenError},
      {{"plot", "table.csv", "--lang", "de"}, kUsageError},
      {{"summary", "table.csv", "--lang", "en"}, kUsageError},
      // A table without the summary beside it.
      {{"summary", "table.csv"}, kOpenError},
      {{"plot", "table.csv", "--summary", "missing.csv"}, kOpenError},
  };
  WriteFileBytes(dir.file("table.csv"), kHeader + kRows);
  for (const auto& k : cases) {
    const ProcessResult run = Tool(k.args, dir.path());
    EXPECT_EQ(run.status, k.status) << k.args.back() << ": " << run.err;
    // Every message of the tool names the tool, a file that cannot be opened too.
    EXPECT_EQ(run.err.rfind(k.status == kOpenError ? "rectify-files: cannot open " : "rectify-files: ", 0), 0u)
        << run.err;
    // A usage error ends with the usage line of its command.
    if (k.status == kUsageError) {
      EXPECT_TRUE(run.err.ends_with(
          k.args[0] == "plot"
              ? "usage: rectify-files plot Trayex.csv|Trayex.sweep.csv [COLUMN...] [--summary Trayex.summary.csv] "
                "[--lang en|ru] [-o OUT.svg]\n"
              : "usage: rectify-files summary Trayex.csv [--summary Trayex.summary.csv]\n"))
          << run.err;
    }
  }
  EXPECT_EQ(FilesIn(dir.path()), std::set<std::string>{"table.csv"});
}

// --- the table of a sweep ------------------------------------------------------

// Five steam flows of the column of kSummary, the third not solved, the
// fifth's reflux ratio infinite.
const std::string kSweep =
    "point,swept,value,unit,solved,steam_flow_kg_h,reflux_ratio,distillate_x_ethanol,distillate_x_water,iterations\r\n"
    "1,steam-flow,1000,kg/h,yes,1000,1.5,0.7,0.3,4\r\n"
    "2,steam-flow,1500,kg/h,yes,1500,2,0.75,0.25,3\r\n"
    "3,steam-flow,2000,kg/h,no,,,,,40\r\n"
    "4,steam-flow,2500,kg/h,yes,2500,3,0.8,0.2,5\r\n"
    "5,steam-flow,3000,kg/h,yes,3000,inf,0.82,0.18,3\r\n";

// The polylines of a picture by their titles, each with its count of points.
std::vector<std::pair<std::string, std::size_t>> Lines(const testing::XmlElement& svg) {
  std::vector<std::pair<std::string, std::size_t>> lines;
  for (const testing::XmlElement* line : svg.All("polyline")) {
    const std::string& points = line->attributes.at("points");
    lines.emplace_back(line->Child("title")->text, 1 + std::count(points.begin(), points.end(), ' '));
  }
  return lines;
}

// The distillate's fractions by default, on one panel, the columns named
// otherwise, each quantity on a panel of its own; a point not solved, or
// whose value is not a number, is a gap in every line and a cross on the
// swept axis of every panel; the words in the language of the run.
TEST(SweepPlot, DrawsTheChosenColumnsAgainstTheSweptValueWithGaps) {
  TempDir dir;
  WriteFileBytes(dir.file("table.sweep.csv"), kSweep);
  WriteFileBytes(dir.file("table.summary.csv"), kSummary);
  ProcessResult run = Tool({"plot", "table.sweep.csv"}, dir.path());
  ASSERT_EQ(run.status, kNormalEnd) << run.err;
  std::string svg = ReadFileBytes(dir.file("table.sweep.svg"));
  std::string problem;
  std::optional<testing::XmlElement> root = testing::ParseXml(svg, problem);
  ASSERT_TRUE(root) << problem;
  using Drawn = std::vector<std::pair<std::string, std::size_t>>;
  EXPECT_EQ(Lines(*root), (Drawn{{"distillate_x_ethanol", 2}, {"distillate_x_ethanol", 2},
                                 {"distillate_x_water", 2}, {"distillate_x_water", 2}}));
  EXPECT_EQ(root->All("circle").size(), 8u);
  EXPECT_NE(svg.find("NRTL: комп.1 (этанол) – комп.2 (вода), тарелок 1, 760 мм рт. ст."), std::string::npos);
  EXPECT_NE(svg.find("расчет по steam-flow от 1000 до 3000 kg/h: точек 5, решено 4"), std::string::npos);
  EXPECT_NE(svg.find("steam-flow [kg/h]"), std::string::npos);

  run = Tool({"plot", "table.sweep.csv", "reflux_ratio", "iterations", "--lang", "en", "-o", "-"}, dir.path());
  ASSERT_EQ(run.status, kNormalEnd) << run.err;
  root = testing::ParseXml(run.out, problem);
  ASSERT_TRUE(root) << problem;
  EXPECT_EQ(Lines(*root), (Drawn{{"reflux_ratio", 2}, {"iterations", 5}}));
  std::size_t crosses = 0;
  for (const testing::XmlElement* group : root->All("g")) crosses += group->attributes.at("class") == "failed";
  EXPECT_EQ(crosses, 2u) << "the third point on both panels";
  EXPECT_NE(run.out.find("sweep of steam-flow from 1000 to 3000 kg/h: 5 points, 4 solved"), std::string::npos);
}

TEST(SweepPlot, ATableThatIsNotASweepsStopsWithFileLineAndReason) {
  const struct {
    std::vector<std::string> columns;
    std::string table;
    std::string message;  // after "rectify-files: "
  } rows[] = {
      {{"reboiler_heat_kW"}, kSweep, "table.sweep.csv: no column \"reboiler_heat_kW\" in the header"},
      {{}, "point,swept,value,unit,solved\r\n2,steam-flow,1,kg/h,yes\r\n",
       "table.sweep.csv:2: point \"2\" where point 1 comes next"},
      {{}, "point,swept,value,unit,solved\r\n", "table.sweep.csv: no points"},
      {{}, "point,value,unit,solved\r\n1,1,kg/h,yes\r\n", "table.sweep.csv: no column \"swept\" in the header"},
      {{"steam_flow_kg_h"}, "point,swept,value,unit,solved,steam_flow_kg_h\r\n1,steam-flow,much,kg/h,yes,1\r\n",
       "table.sweep.csv:2: \"much\" in column \"value\" is not a number"},
      {{"steam_flow_kg_h"}, "point,swept,value,unit,solved,steam_flow_kg_h\r\n1,steam-flow,1,kg/h,yes,1e300\r\n",
       "table.sweep.csv:2: 1e300 in column \"steam_flow_kg_h\" lies outside -1e+12 .. 1e+12"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    TempDir dir;
    WriteFileBytes(dir.file("table.sweep.csv"), row.table);
    WriteFileBytes(dir.file("table.summary.csv"), kSummary);
    std::vector<std::string> args{"plot", "table.sweep.csv"};
    args.insert(args.end(), row.columns.begin(), row.columns.end());
    const ProcessResult run = Tool(args, dir.path());
    EXPECT_EQ(run.status, kOrderlyStop);
    EXPECT_EQ(run.err.rfind("rectify-files: " + row.message + " / ", 0), 0u) << run.err;
    EXPECT_FALSE(fs::exists(dir.path() / "table.sweep.svg"));
  }
}

// --- the XML reader of the tests ----------------------------------------------

TEST(XmlCheck, ReadsElementsAttributesTextAndReferences) {
  std::string problem;
  const auto root = testing::ParseXml(
      "<?xml version=\"1.0\"?>\n<!-- c -->\n<a x=\"1 &amp; 2\" y='&#x41;'><b/>t&lt;u<c>v</c></a>\n", problem);
  ASSERT_TRUE(root) << problem;
  EXPECT_EQ(root->name, "a");
  EXPECT_EQ(root->attributes.at("x"), "1 & 2");
  EXPECT_EQ(root->attributes.at("y"), "A");
  EXPECT_EQ(root->text, "t<u");
  ASSERT_EQ(root->children.size(), 2u);
  EXPECT_EQ(root->Child("c")->text, "v");
}

TEST(XmlCheck, RejectsDocumentsThatAreNotWellFormed) {
  const char* const bad[] = {
      "",                         "<a>",           "<a></b>",          "<a><b></a></b>",   "<a x=1/>",
      "<a x=\"1\" x=\"2\"/>",     "<a x=\"<\"/>",  "<a>&nbsp;</a>",    "<a>&amp</a>",      "<a/><b/>",
      "<a/>text",                 "<a x=\"1\"y=\"2\"/>", "<a><!-- -- --></a>", "<1a/>",  "<a>]]></a>",
  };
  for (const char* doc : bad) {
    std::string problem;
    EXPECT_FALSE(testing::ParseXml(doc, problem)) << doc;
  }
}

}  // namespace
}  // namespace rectify
