// rectify-files plot and summary on results tables written by hand: the
// summary aligns Cyrillic names, the picture goes where it is told, and a
// table that is not one stops with its file, line and reason and writes
// nothing. Also the XML reader the picture tests rely on.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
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

// A column of one tray in molar units, Russian component names, LF line
// ends, one quoted field: what a spreadsheet may save.
const std::string kPreamble =
    "# format = rectify results table 1\n"
    "# components = этанол; вода\n"
    "# method = NRTL\n"
    "# units = molar\n"
    "# heating = dead steam\n"
    "# trays = 1\n"
    "# column pressure [mm Hg] = 760\n"
    "# steam flow [kg/h] = 6000\n"
    "# steam pressure [kgf/cm2] = 3\n"
    "# reflux ratio = 2.5\n"
    "# dephlegmator load [kW] = 100.25\n"
    "# distillate x(этанол) [kmol/kmol] = 0.8\n"
    "# distillate x(вода) [kmol/kmol] = 0.2\n"
    "# recovery in distillate(этанол) = 0.75\n"
    "# recovery in distillate(вода) = 0.0125\n";
const std::string kHeader =
    "stage,role,t [°C],L [kmol/s],L [kmol/h],V [kmol/s],V [kmol/h],x(этанол) [kmol/kmol],x(вода) [kmol/kmol],"
    "y(этанол) [kmol/kmol],y(вода) [kmol/kmol],feed [kmol/h],z(этанол) [kmol/kmol],z(вода) [kmol/kmol],"
    "steam [kmol/h],draw [kmol/h]\n";
const std::string kRows =
    "0,cube,95,0.1,360,0.05,180,0.1,0.9,0.4,0.6,0,0,0,0,0\n"
    "1,\"tray\",85,0.08,288,0.06,216,0.4,0.6,0.7,0.3,400,0.3,0.7,0,0\n"
    "2,dephlegmator,79,0.05,180,0,0,0.8,0.2,0.85,0.15,0,0,0,0,40\n";

TEST(ResultsSummary, NamesEachValueAndSetsTheComponentsSideBySide) {
  TempDir dir;
  WriteFileBytes(dir.file("table.csv"), kPreamble + kHeader + kRows);
  const ProcessResult run = Tool({"summary", "table.csv"}, dir.path());
  ASSERT_EQ(run.status, kNormalEnd) << run.err;
  const std::string expected =
      "table.csv\n"
      "  format                     rectify results table 1\n"
      "  components                 этанол; вода\n"
      "  method                     NRTL\n"
      "  units                      molar\n"
      "  heating                    dead steam\n"
      "  trays                      1\n"
      "  column pressure [mm Hg]    760\n"
      "  steam flow [kg/h]          6000\n"
      "  steam pressure [kgf/cm2]   3\n"
      "  reflux ratio               2.5\n"
      "  dephlegmator load [kW]     100.25\n"
      "\n"
      // Aligned by characters: the Cyrillic names take two bytes a letter.
      "                             этанол     вода\n"
      "  distillate x [kmol/kmol]      0.8      0.2\n"
      "  recovery in distillate       0.75   0.0125\n";
  EXPECT_EQ(run.out, expected);
}

TEST(ResultsPlot, GoesBesideTheTableOrWhereMinusOSays) {
  TempDir dir;
  // A byte order mark and CR LF, as a spreadsheet saves the file.
  std::string table = "\xEF\xBB\xBF" + kPreamble + kHeader + kRows;
  for (std::size_t at = table.find('\n'); at != std::string::npos; at = table.find('\n', at + 2)) table.insert(at, "\r");
  WriteFileBytes(dir.file("table.csv"), table);

  ProcessResult run = Tool({"plot", "table.csv"}, dir.path());
  ASSERT_EQ(run.status, kNormalEnd) << run.err;
  const std::string svg = ReadFileBytes(dir.file("table.svg"));
  std::string problem;
  const auto root = testing::ParseXml(svg, problem);
  ASSERT_TRUE(root) << problem;
  EXPECT_EQ(root->All("polyline").size(), 5u) << "t, and x and y of two components";
  EXPECT_NE(svg.find("NRTL: этанол – вода, 1 trays, 760 mm Hg"), std::string::npos);
  EXPECT_NE(svg.find("← feed 400 kmol/h"), std::string::npos);
  EXPECT_NE(svg.find("→ distillate 40 kmol/h"), std::string::npos);
  EXPECT_NE(svg.find("→ bottoms 360 kmol/h"), std::string::npos);

  run = Tool({"plot", "table.csv", "-o", "-"}, dir.path());
  ASSERT_EQ(run.status, kNormalEnd) << run.err;
  EXPECT_EQ(run.out, svg);

  run = Tool({"plot", "-o", "other.svg", "table.csv"}, dir.path());
  ASSERT_EQ(run.status, kNormalEnd) << run.err;
  EXPECT_EQ(ReadFileBytes(dir.file("other.svg")), svg);
}

// A summary value that is not a finite number (the reflux ratio of a column
// without distillate) shows in the titles as what it is; the picture holds
// no "nan" anywhere.
TEST(ResultsPlot, TheTitlesShowValuesThatAreNotFinite) {
  TempDir dir;
  std::string preamble = kPreamble;
  preamble.replace(preamble.find("2.5"), 3, "inf");
  preamble.replace(preamble.find("100.25"), 6, "nan");
  WriteFileBytes(dir.file("table.csv"), preamble + kHeader + kRows);
  const ProcessResult run = Tool({"plot", "table.csv", "-o", "-"}, dir.path());
  ASSERT_EQ(run.status, kNormalEnd) << run.err;
  EXPECT_NE(run.out.find("reflux ratio ∞; dephlegmator load n/a kW"), std::string::npos);
  EXPECT_EQ(run.out.find("nan"), std::string::npos);
}

// The picture of a table drawn again keeps the one before as table.svg.bak,
// not as table.bak (the name the report's backup has beside its table).
TEST(ResultsPlot, APictureDrawnAgainKeepsTheOldOneUnderItsOwnBackupName) {
  TempDir dir;
  WriteFileBytes(dir.file("table.csv"), kPreamble + kHeader + kRows);
  WriteFileBytes(dir.file("table.bak"), "the report's backup");
  ASSERT_EQ(Tool({"plot", "table.csv"}, dir.path()).status, kNormalEnd);
  const std::string first = ReadFileBytes(dir.file("table.svg"));
  WriteFileBytes(dir.file("table.csv"), kPreamble + kHeader + kRows.substr(0, kRows.rfind("79,")) +
                                            "78" + kRows.substr(kRows.rfind("79,") + 2));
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
  WriteFileBytes(dir.file("table.csv"), kPreamble + kHeader + kRows);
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
            (std::set<std::string>{"table.csv", "source.txt", "null.svg", "pipe.svg", "stdout.svg", "got.svg",
                                   "stdout-got.svg", "built.dat"}));
}

struct BadTable {
  const char* name;
  std::string text;
  std::string message;  // after "rectify-files: table.csv"
};

void PrintTo(const BadTable& b, std::ostream* os) { *os << b.name; }

// The table with another row in place of that of the stage; the rows start
// on line 17 of the file.
std::string WithRow(std::size_t stage, const std::string& row) {
  std::string rows = kRows;
  std::size_t start = 0;
  for (std::size_t k = 0; k < stage; ++k) start = rows.find('\n', start) + 1;
  return kPreamble + kHeader + rows.replace(start, rows.find('\n', start) - start, row);
}

const BadTable kBadTables[] = {
    {"NoHeader", kPreamble, ": no header row: this is not a results table of rectify"},
    {"NotAResultsTable", "a,b\n1,2\n", ":1: the header row does not start with \"stage\""},
    {"ShortRow", kPreamble + kHeader + "0,cube,95\n", ":17: 3 fields where the header has 16"},
    {"StagesOutOfOrder", kPreamble + kHeader + kRows.substr(kRows.find('\n') + 1),
     ":17: stage \"1\" where stage 0 comes next"},
    {"OpenQuote", kPreamble + kHeader + "0,\"cube,95\n", ":17: a quoted field is not closed"},
    {"OneStage", kPreamble + kHeader + kRows.substr(0, kRows.find('\n') + 1), ": fewer than two stages"},
    {"NotANumber", WithRow(0, "0,cube,hot,0.1,360,0.05,180,0.1,0.9,0.4,0.6,0,0,0,0,0"),
     ":17: \"hot\" in column \"t [°C]\" is not a number"},
    {"NoDrawColumn", "stage,role,t [°C],x(a) [kg/kg],y(a) [kg/kg],feed [kg/h],steam [kg/h],L [kg/h]\n"
                     "0,cube,1,1,1,0,0,1\n1,tray,1,1,1,0,0,1\n",
     ": no column \"draw [\" in the header"},
    // Values no column has: the picture would have no finite coordinates.
    {"HugeTemperature", WithRow(0, "0,cube,1e308,0.1,360,0.05,180,0.1,0.9,0.4,0.6,0,0,0,0,0"),
     ":17: 1e308 in column \"t [°C]\" lies outside -100 .. 1000"},
    {"HugeNegativeTemperature", WithRow(1, "1,tray,-1e308,0.08,288,0.06,216,0.4,0.6,0.7,0.3,400,0.3,0.7,0,0"),
     ":18: -1e308 in column \"t [°C]\" lies outside -100 .. 1000"},
    {"InfiniteTemperature", WithRow(0, "0,cube,inf,0.1,360,0.05,180,0.1,0.9,0.4,0.6,0,0,0,0,0"),
     ":17: \"inf\" in column \"t [°C]\" is not a number"},
    {"FractionOutside", WithRow(0, "0,cube,95,0.1,360,0.05,180,0.1,0.9,2.5,0.6,0,0,0,0,0"),
     ":17: 2.5 in column \"y(этанол) [kmol/kmol]\" lies outside -1 .. 2"},
    {"FlowBeyond", WithRow(1, "1,tray,85,0.08,288,0.06,216,0.4,0.6,0.7,0.3,4e9,0.3,0.7,0,0"),
     ":18: 4e9 in column \"feed [kmol/h]\" lies outside -1e+09 .. 1e+09"},
};

class BadTableTest : public ::testing::TestWithParam<BadTable> {};

TEST_P(BadTableTest, PlotStopsWithFileLineAndReasonAndWritesNothing) {
  TempDir dir;
  WriteFileBytes(dir.file("table.csv"), GetParam().text);
  const ProcessResult run = Tool({"plot", "table.csv"}, dir.path());
  EXPECT_EQ(run.status, kOrderlyStop);
  EXPECT_EQ(run.err.rfind("rectify-files: table.csv" + GetParam().message + " / ", 0), 0u) << run.err;
  EXPECT_FALSE(fs::exists(dir.path() / "table.svg"));
}

INSTANTIATE_TEST_SUITE_P(Tables, BadTableTest, ::testing::ValuesIn(kBadTables),
                         [](const ::testing::TestParamInfo<BadTable>& info) { return std::string(info.param.name); });

TEST(ResultsCommands, UsageErrorsAndMissingFiles) {
  TempDir dir;
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"plot"}, kUsageError},
      {{"plot", "a.csv", "b.csv"}, kUsageError},
      {{"plot", "a.csv", "--wide"}, kUsageError},
      {{"summary"}, kUsageError},
      {{"summary", "a.csv", "b.csv"}, kUsageError},
      {{"summary", "missing.csv"}, kOpenError},
      {{"plot", "missing.csv"}, kOpenError},
  };
  for (const auto& k : cases) {
    const ProcessResult run = Tool(k.args, dir.path());
    EXPECT_EQ(run.status, k.status) << k.args.back() << ": " << run.err;
    // Every message of the tool names the tool, a file that cannot be opened too.
    EXPECT_EQ(run.err.rfind(k.status == kOpenError ? "rectify-files: cannot open " : "rectify-files: ", 0), 0u)
        << run.err;
    // A usage error ends with the usage line of its command.
    if (k.status == kUsageError) {
      EXPECT_TRUE(run.err.ends_with(k.args[0] == "plot" ? "usage: rectify-files plot Trayex.csv [-o OUT.svg]\n"
                                                        : "usage: rectify-files summary Trayex.csv\n"))
          << run.err;
    }
  }
  EXPECT_TRUE(fs::is_empty(dir.path()));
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
