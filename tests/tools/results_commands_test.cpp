// rectify-files plot and summary on results tables written by hand: the
// summary aligns Cyrillic names, the picture goes where it is told, and a
// table that is not one stops with its file, line and reason and writes
// nothing. Also the XML reader the picture tests rely on.

#include <gtest/gtest.h>

#include <filesystem>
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

struct BadTable {
  const char* name;
  std::string text;
  std::string message;  // after "rectify-files: table.csv"
};

void PrintTo(const BadTable& b, std::ostream* os) { *os << b.name; }

// The rows start on line 16 of kPreamble + kHeader.
const BadTable kBadTables[] = {
    {"NoHeader", kPreamble, ": no header row: this is not a results table of rectify"},
    {"NotAResultsTable", "a,b\n1,2\n", ":1: the header row does not start with \"stage\""},
    {"ShortRow", kPreamble + kHeader + "0,cube,95\n", ":17: 3 fields where the header has 16"},
    {"StagesOutOfOrder", kPreamble + kHeader + kRows.substr(kRows.find('\n') + 1),
     ":17: stage \"1\" where stage 0 comes next"},
    {"OpenQuote", kPreamble + kHeader + "0,\"cube,95\n", ":17: a quoted field is not closed"},
    {"OneStage", kPreamble + kHeader + kRows.substr(0, kRows.find('\n') + 1), ": fewer than two stages"},
    {"NotANumber", kPreamble + kHeader + "0,cube,hot,0.1,360,0.05,180,0.1,0.9,0.4,0.6,0,0,0,0,0\n" +
                       kRows.substr(kRows.find('\n') + 1),
     ":17: \"hot\" in column \"t [°C]\" is not a number"},
    {"NoDrawColumn", "stage,role,t [°C],x(a) [kg/kg],y(a) [kg/kg],feed [kg/h],steam [kg/h],L [kg/h]\n"
                     "0,cube,1,1,1,0,0,1\n1,tray,1,1,1,0,0,1\n",
     ": no column \"draw [\" in the header"},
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
