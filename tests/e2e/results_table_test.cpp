// Trayex.csv, the results table beside the report, read back as a script
// would read it: every stage of a shipped example closes its balances to the
// digits the table carries, its summary agrees with its rows, the report
// shows the same column rounded, and the picture drawn from it holds one
// polyline per series in stage order.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/stop.h"
#include "support/test_support.h"
#include "support/xml_check.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::ReadFileBytes;
using testing::RunProcess;
using testing::TempDir;
using testing::WriteFileBytes;

// Balances close to this share of the largest stream of their stage: the
// table carries 10 significant digits of a converged column.
constexpr double kBalanceTolerance = 1e-9;

// --- an RFC 4180 reader of its own, not the tool's ------------------------------

struct Csv {
  std::map<std::string, std::string> keys;  // the "# key = value" lines
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;

  int Index(const std::string& name) const {
    const auto at = std::find(header.begin(), header.end(), name);
    return at == header.end() ? -1 : static_cast<int>(at - header.begin());
  }
  double At(std::size_t row, const std::string& name) const {
    const int k = Index(name);
    if (k < 0) ADD_FAILURE() << "no column " << name;
    return k < 0 ? NAN : Number(rows.at(row).at(static_cast<std::size_t>(k)));
  }
  double Key(const std::string& key) const {
    const auto at = keys.find(key);
    if (at == keys.end()) ADD_FAILURE() << "no key " << key;
    return at == keys.end() ? NAN : Number(at->second);
  }
  static double Number(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0') ADD_FAILURE() << "not a number: \"" << text << "\"";
    return v;
  }
};

// Splits one record into fields; quoted fields may hold commas and quotes.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t k = 0; k < line.size(); ++k) {
    const char c = line[k];
    if (quoted && c == '"' && k + 1 < line.size() && line[k + 1] == '"') {
      fields.back() += '"';
      ++k;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

std::optional<Csv> ReadCsv(const std::string& text, std::string& problem) {
  Csv csv;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos || text.find('\n', start) < end) {
      problem = "a line that does not end with CR LF";
      return std::nullopt;
    }
    const std::string line = text.substr(start, end - start);
    start = end + 2;
    if (line.rfind("# ", 0) == 0) {
      const std::size_t eq = line.find(" = ");
      if (eq == std::string::npos || !csv.header.empty()) {
        problem = "a preamble line out of place: " + line;
        return std::nullopt;
      }
      csv.keys[line.substr(2, eq - 2)] = line.substr(eq + 3);
    } else if (csv.header.empty()) {
      csv.header = Fields(line);
    } else {
      csv.rows.push_back(Fields(line));
      if (csv.rows.back().size() != csv.header.size()) {
        problem = "a row whose field count is not the header's: " + line;
        return std::nullopt;
      }
    }
  }
  return csv;
}

// --- the shipped examples -------------------------------------------------------

struct Example {
  const char* answers;       // under examples/
  const char* name;          // test name
  const char* flowUnit;      // per hour
  const char* fractionUnit;
  std::vector<std::string> components;
  bool liveSteam;
};

void PrintTo(const Example& e, std::ostream* os) { *os << e.answers; }

const Example kExamples[] = {
    // The prompts' example: a side draw on tray 6 besides the distillate.
    {"ethanol-water/wilson-mass.answers", "EthanolWaterWilsonMass", "kg/h", "kg/kg", {"comp.1", "comp.2"}, true},
    {"ethanol-water/uniquac-mass.answers", "EthanolWaterUniquacDeadSteam", "kg/h", "kg/kg", {"comp.1", "comp.2"},
     false},
    {"four-component/wilson-molar.answers", "FourComponentWilsonMolar", "kmol/h", "kmol/kmol",
     {"comp.1", "comp.2", "comp.3", "comp.4"}, true},
};

struct ExampleRun {
  ProcessResult result;
  std::string report;  // Trayex.txt
  std::optional<Csv> csv;
  std::string csvText;
  std::string problem;
};

void CopyParameterFiles(const fs::path& folder, const TempDir& dir) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".dat") fs::copy_file(entry.path(), dir.path() / entry.path().filename());
  }
}

fs::path AnswersOf(const Example& e) { return fs::path(RECTIFY_EXAMPLES_DIR) / e.answers; }

ExampleRun RunExample(const Example& e, const TempDir& dir) {
  CopyParameterFiles(AnswersOf(e).parent_path(), dir);
  ExampleRun run;
  run.result = RunProcess(RECTIFY_BINARY, {}, dir.path(), ReadFileBytes(AnswersOf(e).string()));
  if (fs::is_regular_file(dir.path() / "Trayex.txt")) run.report = ReadFileBytes(dir.file("Trayex.txt"));
  if (fs::is_regular_file(dir.path() / "Trayex.csv")) {
    run.csvText = ReadFileBytes(dir.file("Trayex.csv"));
    run.csv = ReadCsv(run.csvText, run.problem);
  } else {
    run.problem = "no Trayex.csv";
  }
  return run;
}

// One run of the program per example, kept for the tests of the example
// that run in the same process.
struct CachedRun {
  std::unique_ptr<TempDir> dir;
  ExampleRun run;
};

class ResultsTableOfExample : public ::testing::TestWithParam<Example> {
 protected:
  static void TearDownTestSuite() { Cache().clear(); }
  const CachedRun& Cached() {
    const Example& e = GetParam();
    auto at = Cache().find(e.answers);
    if (at == Cache().end()) {
      auto dir = std::make_unique<TempDir>();
      ExampleRun run = RunExample(e, *dir);
      at = Cache().emplace(e.answers, CachedRun{std::move(dir), std::move(run)}).first;
    }
    return at->second;
  }
  const ExampleRun& TheRun() { return Cached().run; }
  const TempDir& TheDir() { return *Cached().dir; }

 private:
  static std::map<std::string, CachedRun>& Cache() {
    static std::map<std::string, CachedRun> cache;
    return cache;
  }
};

std::string WithUnit(const std::string& name, const std::string& unit) { return name + " [" + unit + "]"; }

// The columns of a table by what they hold, flows per hour in the example's
// unit, stage j = 0 .. top.
struct Columns {
  Columns(const Csv& table, const Example& e)
      : csv(table), u(e.flowUnit), f(e.fractionUnit), top(table.rows.size() - 1),
        steamComponent(table.keys.count("steam component") ? table.keys.at("steam component") : "") {}
  double L(std::size_t j) const { return csv.At(j, WithUnit("L", u)); }
  double V(std::size_t j) const { return csv.At(j, WithUnit("V", u)); }
  double Feed(std::size_t j) const { return csv.At(j, WithUnit("feed", u)); }
  double Steam(std::size_t j) const { return csv.At(j, WithUnit("steam", u)); }
  double Draw(std::size_t j) const { return csv.At(j, WithUnit("draw", u)); }
  double X(const std::string& c, std::size_t j) const { return csv.At(j, WithUnit("x(" + c + ")", f)); }
  double Y(const std::string& c, std::size_t j) const { return csv.At(j, WithUnit("y(" + c + ")", f)); }
  double Z(const std::string& c, std::size_t j) const { return csv.At(j, WithUnit("z(" + c + ")", f)); }

  const Csv& csv;
  std::string u, f;
  std::size_t top;
  std::string steamComponent;  // empty with dead steam
};

TEST_P(ResultsTableOfExample, HasAColumnForEachQuantityWithItsUnitAndARowForEachStage) {
  const Example& e = GetParam();
  const ExampleRun& run = TheRun();
  ASSERT_EQ(run.result.status, kNormalEnd) << run.result.err;
  ASSERT_TRUE(run.csv) << run.problem;
  const Csv& csv = *run.csv;
  const std::string perSecond = std::string(e.flowUnit).substr(0, std::string(e.flowUnit).size() - 1) + "s";
  std::vector<std::string> header = {"stage", "role", "t [°C]", WithUnit("L", perSecond), WithUnit("L", e.flowUnit),
                                     WithUnit("V", perSecond), WithUnit("V", e.flowUnit)};
  for (const char* phase : {"x", "y"}) {
    for (const std::string& c : e.components) header.push_back(WithUnit(std::string(phase) + "(" + c + ")", e.fractionUnit));
  }
  header.push_back(WithUnit("feed", e.flowUnit));
  for (const std::string& c : e.components) header.push_back(WithUnit("z(" + c + ")", e.fractionUnit));
  header.push_back(WithUnit("steam", e.flowUnit));
  header.push_back(WithUnit("draw", e.flowUnit));
  EXPECT_EQ(csv.header, header);

  const int trays = static_cast<int>(csv.Key("trays"));
  ASSERT_EQ(csv.rows.size(), static_cast<std::size_t>(trays + 2));
  for (int j = 0; j <= trays + 1; ++j) {
    EXPECT_EQ(csv.rows[j][0], std::to_string(j));
    EXPECT_EQ(csv.rows[j][1], j == 0 ? "cube" : j == trays + 1 ? "dephlegmator" : "tray");
    // Per second and per hour are the same flow.
    EXPECT_NEAR(csv.At(j, WithUnit("L", e.flowUnit)), 3600 * csv.At(j, WithUnit("L", perSecond)),
                1e-9 * csv.At(j, WithUnit("L", e.flowUnit)));
  }
  EXPECT_EQ(csv.keys.at("heating"), e.liveSteam ? "live steam" : "dead steam");
  EXPECT_EQ(csv.keys.at("units"), std::string(e.flowUnit) == "kg/h" ? "mass" : "molar");
}

// For every stage j: vapour from below, liquid from above, feed and live
// steam in; its vapour, its liquid and its draw (liquid of the stage) out.
// Over the whole column the internal streams cancel, so the recoveries of
// every component, the last one included, sum to 1 (next test).
TEST_P(ResultsTableOfExample, EveryStageClosesItsBalancesToTheDigitsTheTableCarries) {
  const Example& e = GetParam();
  const ExampleRun& run = TheRun();
  ASSERT_TRUE(run.csv) << run.problem;
  const Columns t(*run.csv, e);
  EXPECT_EQ(t.steamComponent.empty(), !e.liveSteam);
  for (std::size_t j = 0; j <= t.top; ++j) {
    SCOPED_TRACE("stage " + std::to_string(j));
    const double below = j > 0 ? t.V(j - 1) : 0, above = j < t.top ? t.L(j + 1) : 0;
    const double scale = std::max({below, above, t.V(j), t.L(j), t.Feed(j), t.Steam(j), t.Draw(j)});
    EXPECT_NEAR(below + above + t.Feed(j) + t.Steam(j) - t.V(j) - t.L(j) - t.Draw(j), 0.0, kBalanceTolerance * scale);
    // The model balances components 1 .. N - 1; the last one follows from
    // the total balance and the summation of the fractions, the vapour's
    // included, since every bubble point is left at its root: it closes
    // like the others.
    for (std::size_t i = 0; i < e.components.size(); ++i) {
      const std::string& c = e.components[i];
      SCOPED_TRACE(c);
      const double in = (j > 0 ? t.V(j - 1) * t.Y(c, j - 1) : 0) + (j < t.top ? t.L(j + 1) * t.X(c, j + 1) : 0) +
                        t.Feed(j) * t.Z(c, j) + (c == t.steamComponent ? t.Steam(j) : 0);
      const double out = t.V(j) * t.Y(c, j) + (t.L(j) + t.Draw(j)) * t.X(c, j);
      EXPECT_NEAR(in - out, 0.0, kBalanceTolerance * scale);
    }
    double xSum = 0, ySum = 0;
    for (const std::string& c : e.components) {
      xSum += t.X(c, j);
      ySum += t.Y(c, j);
    }
    EXPECT_NEAR(xSum, 1.0, kBalanceTolerance);
    EXPECT_NEAR(ySum, 1.0, kBalanceTolerance);
  }
  // The dephlegmator condenses all the vapour: nothing leaves it as vapour.
  EXPECT_NEAR(t.V(t.top), 0.0, kBalanceTolerance * t.L(t.top));
}

// What the summary says of the products, worked out again from the rows.
TEST_P(ResultsTableOfExample, TheSummaryAgreesWithTheRowsAndRecoveriesSumToOne) {
  const Example& e = GetParam();
  const ExampleRun& run = TheRun();
  ASSERT_TRUE(run.csv) << run.problem;
  const Csv& csv = *run.csv;
  const Columns t(csv, e);
  const std::string u = e.flowUnit, f = e.fractionUnit;
  const double distillate = t.Draw(t.top), bottoms = t.L(0);
  const auto near = [](double a, double b) { return std::fabs(a - b) <= kBalanceTolerance * std::max(std::fabs(b), 1e-300); };
  EXPECT_PRED2(near, csv.Key(WithUnit("distillate", u)), distillate);
  EXPECT_PRED2(near, csv.Key(WithUnit("bottoms", u)), bottoms);
  EXPECT_PRED2(near, csv.Key("reflux ratio"), t.L(t.top) / distillate);
  double sideDraws = 0, feeds = 0;
  for (std::size_t j = 0; j < t.top; ++j) sideDraws += t.Draw(j);
  for (std::size_t j = 0; j <= t.top; ++j) feeds += t.Feed(j);
  EXPECT_NEAR(csv.Key(WithUnit("side draws", u)), sideDraws, kBalanceTolerance * (sideDraws + distillate));
  EXPECT_PRED2(near, csv.Key(WithUnit("feed", u)), feeds);

  for (const std::string& c : e.components) {
    SCOPED_TRACE(c);
    EXPECT_PRED2(near, csv.Key(WithUnit("distillate x(" + c + ")", f)), t.X(c, t.top));
    EXPECT_PRED2(near, csv.Key(WithUnit("bottoms x(" + c + ")", f)), t.X(c, 0));
    double in = 0, toSide = 0;
    for (std::size_t j = 0; j <= t.top; ++j) {
      in += t.Feed(j) * t.Z(c, j) + (c == t.steamComponent ? t.Steam(j) : 0);
      if (j < t.top) toSide += t.Draw(j) * t.X(c, j);
    }
    const double toDistillate = csv.Key("recovery in distillate(" + c + ")");
    const double toSideDraws = csv.Key("recovery in side draws(" + c + ")");
    const double toBottoms = csv.Key("recovery in bottoms(" + c + ")");
    EXPECT_NEAR(toDistillate + toSideDraws + toBottoms, 1.0, kBalanceTolerance);
    EXPECT_NEAR(toDistillate, distillate * t.X(c, t.top) / in, kBalanceTolerance);
    EXPECT_NEAR(toSideDraws, toSide / in, kBalanceTolerance);
    EXPECT_NEAR(toBottoms, bottoms * t.X(c, 0) / in, kBalanceTolerance);
  }
  EXPECT_LT(csv.Key("largest scaled residual"), 1e-9);
  EXPECT_GT(csv.Key("dephlegmator load [kW]"), 0.0) << "the dephlegmator removes heat";
  EXPECT_GT(csv.Key("reboiler heat [kW]"), 0.0);
  EXPECT_EQ(csv.Key("steam flow [kg/h]"), 6000.0);
  EXPECT_EQ(csv.Key("column pressure [mm Hg]"), 760.0);
  EXPECT_EQ(csv.Key("steam pressure [kgf/cm2]"), 3.0);
}

// The report's stage lines are the table's values in the report's fields,
// and its heat load is the table's load with the report's sign.
TEST_P(ResultsTableOfExample, TheReportShowsTheSameColumnRounded) {
  const Example& e = GetParam();
  const ExampleRun& run = TheRun();
  ASSERT_TRUE(run.csv) << run.problem;
  const Csv& csv = *run.csv;
  const std::string perSecond = std::string(e.flowUnit).substr(0, std::string(e.flowUnit).size() - 1) + "s";
  for (std::size_t j = 0; j < csv.rows.size(); ++j) {
    std::string line = FormatInteger(static_cast<long long>(j), 3) + FormatReal(csv.At(j, "t [°C]"), 6, 2) +
                       FormatReal(csv.At(j, WithUnit("L", perSecond)), 6, 3) +
                       FormatReal(csv.At(j, WithUnit("V", perSecond)), 6, 3);
    for (const std::string& c : e.components) {
      line += FormatReal(csv.At(j, WithUnit("x(" + c + ")", e.fractionUnit)), 7, 4);
      line += FormatReal(csv.At(j, WithUnit("y(" + c + ")", e.fractionUnit)), 7, 4);
    }
    EXPECT_NE(run.report.find("\r\n" + line + "\r\n"), std::string::npos) << line;
  }
  const std::string load = "A heat load on a dephlegmator " + FormatReal(-csv.Key("dephlegmator load [kW]"), 8, 2);
  EXPECT_NE(run.report.find(load), std::string::npos) << load;
}

// The picture of the table: well-formed, self-contained XML with one
// polyline per series whose points run from stage 0 at the bottom upwards.
TEST_P(ResultsTableOfExample, ThePlotHasOnePolylinePerSeriesInStageOrder) {
  const Example& e = GetParam();
  const ExampleRun& run = TheRun();
  ASSERT_TRUE(run.csv) << run.problem;
  const Csv& csv = *run.csv;
  const ProcessResult plot = RunProcess(RECTIFY_FILES_BINARY, {"plot", "Trayex.csv", "-o", "profile.svg"},
                                        TheDir().path(), "");
  ASSERT_EQ(plot.status, kNormalEnd) << plot.err;
  const std::string svg = ReadFileBytes(TheDir().file("profile.svg"));
  std::string problem;
  const auto root = testing::ParseXml(svg, problem);
  ASSERT_TRUE(root) << problem;
  EXPECT_EQ(root->name, "svg");
  EXPECT_EQ(root->attributes.at("xmlns"), "http://www.w3.org/2000/svg");
  EXPECT_TRUE(root->All("script").empty());
  EXPECT_EQ(svg.find("href"), std::string::npos) << "nothing outside the file";

  std::vector<std::string> series = {"t"};
  for (const std::string& c : e.components) series.push_back("x(" + c + ")");
  for (const std::string& c : e.components) series.push_back("y(" + c + ")");
  std::set<std::string> drawn;
  const std::size_t stages = csv.rows.size();
  for (const testing::XmlElement* line : root->All("polyline")) {
    if (line->attributes.count("class") == 0 || line->attributes.at("class") != "series") continue;
    ASSERT_NE(line->Child("title"), nullptr);
    const std::string name = line->Child("title")->text;
    EXPECT_TRUE(drawn.insert(name).second) << name << " twice";
    std::vector<std::pair<double, double>> points;
    std::istringstream in(line->attributes.at("points"));
    for (std::string p; in >> p;) {
      const std::size_t comma = p.find(',');
      ASSERT_NE(comma, std::string::npos) << p;
      points.emplace_back(std::stod(p.substr(0, comma)), std::stod(p.substr(comma + 1)));
    }
    ASSERT_EQ(points.size(), stages) << name;
    // The value of the series on each stage, in the table's unit.
    const std::string column = name == "t" ? "t [°C]" : WithUnit(name, e.fractionUnit);
    for (std::size_t j = 1; j < stages; ++j) {
      EXPECT_LT(points[j].second, points[j - 1].second) << name << ": stage " << j << " above stage " << j - 1;
      // Left to right as the values grow: the points follow the rows.
      const double dv = csv.At(j, column) - csv.At(j - 1, column);
      if (std::fabs(dv) > 1e-3) {
        EXPECT_EQ(points[j].first > points[j - 1].first, dv > 0) << name << " " << j;
      }
    }
  }
  EXPECT_EQ(drawn, std::set<std::string>(series.begin(), series.end()));
  const std::string title = root->Child("title") ? root->Child("title")->text : "";
  EXPECT_NE(title.find(csv.keys.at("method")), std::string::npos) << title;
  EXPECT_NE(title.find(csv.keys.at("trays") + " trays"), std::string::npos) << title;
}

INSTANTIATE_TEST_SUITE_P(Examples, ResultsTableOfExample, ::testing::ValuesIn(kExamples),
                         [](const ::testing::TestParamInfo<Example>& info) { return std::string(info.param.name); });

// --- when and where the table is written -----------------------------------------

const fs::path kEthanolWater = fs::path(RECTIFY_EXAMPLES_DIR) / "ethanol-water";

// The answers of the prompts' example with another answer to the report question.
std::string PromptsExampleReportingTo(char answer) {
  std::string answers = ReadFileBytes((kEthanolWater / "wilson-mass.answers").string());
  const std::size_t at = answers.rfind("\ny\n");
  answers[at + 1] = answer;
  return answers;
}

TEST(ResultsTable, IsWrittenOnlyWithTheReportFile) {
  TempDir dir;
  CopyParameterFiles(kEthanolWater, dir);
  const ProcessResult run = RunProcess(RECTIFY_BINARY, {}, dir.path(), PromptsExampleReportingTo('n'));
  ASSERT_EQ(run.status, kNormalEnd) << run.err;
  EXPECT_FALSE(fs::exists(dir.path() / "Trayex.txt"));
  EXPECT_FALSE(fs::exists(dir.path() / "Trayex.csv"));
}

// The table's backup does not take the report's: Trayex.txt becomes
// Trayex.bak, Trayex.csv becomes Trayex.csv.bak.
TEST(ResultsTable, KeepsThePreviousTableAsItsOwnBackup) {
  TempDir dir;
  CopyParameterFiles(kEthanolWater, dir);
  WriteFileBytes(dir.file("Trayex.txt"), "the previous report");
  WriteFileBytes(dir.file("Trayex.csv"), "the previous table");
  const ProcessResult run = RunProcess(RECTIFY_BINARY, {}, dir.path(), PromptsExampleReportingTo('y'));
  ASSERT_EQ(run.status, kNormalEnd) << run.err;
  EXPECT_EQ(ReadFileBytes(dir.file("Trayex.bak")), "the previous report");
  EXPECT_EQ(ReadFileBytes(dir.file("Trayex.csv.bak")), "the previous table");
  EXPECT_EQ(ReadFileBytes(dir.file("Trayex.csv")).rfind("# format = rectify results table 1\r\n", 0), 0u);
  // The message names only the report, as it always has.
  EXPECT_EQ(run.out.find("Trayex.csv"), std::string::npos);
}

}  // namespace
}  // namespace rectify
