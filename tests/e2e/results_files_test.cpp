// The results files beside the report, read back as a script would read
// them: Trayex.csv has its header on the first line and a row per stage,
// Trayex.summary.csv a row per quantity, with the same names in both
// interface languages. For every shipped answer file, run in English and in
// Russian, every stage closes its component balances to the digits the
// table carries, the summary agrees with the rows, and the report shows the
// same column and the same case to its printed digits. Also when and where
// the files are written, and the picture drawn from them.

#include <gtest/gtest.h>
#include <sys/stat.h>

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
#include "properties/builtin_data.h"
#include "properties/ethanol_water_density.h"
#include "results_reader.h"
#include "shipped_examples.h"
#include "support/test_support.h"
#include "support/xml_check.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
using testing::AnswerFile;
using testing::Csv;
using testing::ReadCsv;
using testing::ReadSummary;
using testing::Summary;
using testing::ProcessResult;
using testing::ReadFileBytes;
using testing::RunProcess;
using testing::TempDir;
using testing::WriteFileBytes;

// Balances close to this share of the largest stream of their stage, the
// summations to this much: the accuracy of a converged column (Newton's
// method stops at a correction of 6e-8, each bubble point at a step of
// 1e-6 in the scaled temperature), which the files carry in full.
constexpr double kBalanceTolerance = 1e-6;

// --- the runs of the shipped answer files -----------------------------------------

struct ExampleRun {
  ProcessResult result;
  std::string report;  // Trayex.txt, or the report on the console; code page 866
  std::optional<Csv> table;
  std::optional<Summary> summary;
  std::string tableText, summaryText;
  std::string problem;
};

// The answers with the interface language of the first line replaced.
std::string InLanguage(const fs::path& answers, char language) {
  std::string text = ReadFileBytes(answers.string());
  text[0] = language;
  return text;
}

// A run in dir with what it leaves there: its report and results files.
ExampleRun RunIn(const TempDir& dir, const std::vector<std::string>& args, const std::string& answers) {
  ExampleRun run;
  run.result = RunProcess(RECTIFY_BINARY, args, dir.path(), answers);
  run.report = fs::is_regular_file(dir.path() / "Trayex.txt") ? ReadFileBytes(dir.file("Trayex.txt")) : run.result.out;
  if (!fs::is_regular_file(dir.path() / "Trayex.csv") || !fs::is_regular_file(dir.path() / "Trayex.summary.csv")) {
    run.problem = "no Trayex.csv or no Trayex.summary.csv";
    return run;
  }
  run.tableText = ReadFileBytes(dir.file("Trayex.csv"));
  run.summaryText = ReadFileBytes(dir.file("Trayex.summary.csv"));
  run.table = ReadCsv(run.tableText, run.problem);
  if (run.table) run.summary = ReadSummary(run.summaryText, run.problem);
  return run;
}

ExampleRun RunInLanguage(const fs::path& answers, char language, const TempDir& dir) {
  testing::CopyParameterFiles(answers.parent_path(), dir);
  if (testing::LoadsASavedCase(answers)) {
    const fs::path partner = testing::SavingPartner(answers);
    RunProcess(RECTIFY_BINARY, testing::ArgumentsOf(partner), dir.path(), InLanguage(partner, language));
  }
  return RunIn(dir, testing::ArgumentsOf(answers), InLanguage(answers, language));
}

struct Example {
  AnswerFile answers;
  char language;  // the first answer: '1' English, '2' Russian
};

void PrintTo(const Example& e, std::ostream* os) { *os << e.answers.path.string() << " in " << e.language; }

std::vector<Example> ExamplesInBothLanguages() {
  std::vector<Example> examples;
  for (const AnswerFile& answers : testing::ShippedAnswerFiles()) {
    for (char language : {'1', '2'}) examples.push_back({answers, language});
  }
  return examples;
}

// One run per example and language, kept for the tests of the same process.
class ResultsFilesOfExample : public ::testing::TestWithParam<Example> {
 protected:
  static void TearDownTestSuite() { Cache().clear(); }
  const ExampleRun& TheRun() {
    const std::string key = GetParam().answers.name + GetParam().language;
    auto at = Cache().find(key);
    if (at == Cache().end()) {
      auto dir = std::make_unique<TempDir>();
      ExampleRun run = RunInLanguage(GetParam().answers.path, GetParam().language, *dir);
      at = Cache().emplace(key, Cached{std::move(dir), std::move(run)}).first;
    }
    return at->second.run;
  }
  const TempDir& TheDir() { return *Cache().at(GetParam().answers.name + GetParam().language).dir; }

 private:
  struct Cached {
    std::unique_ptr<TempDir> dir;
    ExampleRun run;
  };
  static std::map<std::string, Cached>& Cache() {
    static std::map<std::string, Cached> cache;
    return cache;
  }
};

// The columns of a table by what they hold, flows per hour, stage j = 0 .. top.
struct Columns {
  Columns(const Csv& table, const Summary& summary)
      : csv(table), amount(summary.Text("units") == "mass" ? "kg" : "kmol"), top(table.rows.size() - 1),
        steam(summary.Has("steam_component") ? summary.Text("steam_component") : "") {
    for (int i = 1; i <= static_cast<int>(summary.Number("components")); ++i) {
      substances.push_back(summary.Text("component_" + std::to_string(i)));
    }
  }
  double Flow(const std::string& what, std::size_t j) const { return csv.At(j, what + "_" + amount + "_h"); }
  double L(std::size_t j) const { return Flow("L", j); }
  double V(std::size_t j) const { return Flow("V", j); }
  double Feed(std::size_t j) const { return Flow("feed", j); }
  double Steam(std::size_t j) const { return Flow("steam", j); }
  double Draw(std::size_t j) const { return Flow("draw", j); }
  double X(const std::string& s, std::size_t j) const { return csv.At(j, "x_" + s); }
  double Y(const std::string& s, std::size_t j) const { return csv.At(j, "y_" + s); }
  double Z(const std::string& s, std::size_t j) const { return csv.At(j, "z_" + s); }

  const Csv& csv;
  std::string amount;
  std::size_t top;
  std::string steam;  // the substance of the live steam; empty with dead steam
  std::vector<std::string> substances;
};

#define ASSERT_FILES_READ(run)                         \
  ASSERT_EQ((run).result.status, kNormalEnd) << (run).result.err; \
  ASSERT_TRUE((run).table && (run).summary) << (run).problem

TEST_P(ResultsFilesOfExample, NameEveryColumnByQuantityUnitAndSubstance) {
  const ExampleRun& run = TheRun();
  ASSERT_FILES_READ(run);
  const Columns t(*run.table, *run.summary);
  const std::string a = t.amount;
  std::vector<std::string> header = {"stage", "role", "t_C", "L_" + a + "_s", "L_" + a + "_h", "V_" + a + "_s",
                                     "V_" + a + "_h"};
  for (const char* phase : {"x_", "y_"}) {
    for (const std::string& s : t.substances) header.push_back(phase + s);
  }
  header.push_back("feed_" + a + "_h");
  for (const std::string& s : t.substances) header.push_back("z_" + s);
  header.push_back("steam_" + a + "_h");
  header.push_back("draw_" + a + "_h");
  const auto holds = [&](const char* s) { return std::find(t.substances.begin(), t.substances.end(), s) != t.substances.end(); };
  if (holds("ethanol") && holds("water")) header.push_back("strength_pct_vol_20C");
  // The trays as built (the tall example's options) add their rows to the
  // summary and, with a pressure drop, the stages' pressures to the table.
  const auto& order = run.summary->order;
  const bool asBuilt = std::find(order.begin(), order.end(), "pressure_drop_mmHg_per_tray") != order.end();
  if (asBuilt && run.summary->Number("pressure_drop_mmHg_per_tray") > 0) header.push_back("p_mmHg");
  EXPECT_EQ(run.table->header, header);
  for (const std::string& name : header) {
    EXPECT_TRUE(std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }))
        << name;
  }

  const int trays = static_cast<int>(run.summary->Number("trays"));
  ASSERT_EQ(run.table->rows.size(), static_cast<std::size_t>(trays + 2));
  for (int j = 0; j <= trays + 1; ++j) {
    EXPECT_EQ(run.table->rows[j][0], std::to_string(j));
    EXPECT_EQ(run.table->rows[j][1], j == 0 ? "cube" : j == trays + 1 ? "dephlegmator" : "tray");
    // Per second and per hour are the same flow.
    EXPECT_NEAR(t.L(j), 3600 * run.table->At(j, "L_" + a + "_s"), 1e-12 * t.L(j));
  }
  EXPECT_EQ(run.summary->order.front(), "format");
  EXPECT_EQ(run.summary->Text("format"), asBuilt ? "rectify results 4" : "rectify results 3");
  EXPECT_EQ(run.summary->Text("language"), GetParam().language == '1' ? "en" : "ru");
}

// The other language's run of the same answers writes the same names, and
// the same numbers to the last digit or so.
TEST_P(ResultsFilesOfExample, HaveTheSameNamesInTheOtherLanguage) {
  const ExampleRun& run = TheRun();
  ASSERT_FILES_READ(run);
  TempDir dir;
  const ExampleRun other = RunInLanguage(GetParam().answers.path, GetParam().language == '1' ? '2' : '1', dir);
  ASSERT_FILES_READ(other);
  EXPECT_EQ(other.table->header, run.table->header);
  EXPECT_EQ(other.summary->order, run.summary->order);
  EXPECT_EQ(other.tableText, run.tableText);
}

// For every stage j: vapour from below, liquid from above, feed and live
// steam in; its vapour, its liquid and its draw (liquid of the stage) out.
TEST_P(ResultsFilesOfExample, CloseEveryStagesBalancesToTheDigitsTheyCarry) {
  const ExampleRun& run = TheRun();
  ASSERT_FILES_READ(run);
  const Columns t(*run.table, *run.summary);
  for (std::size_t j = 0; j <= t.top; ++j) {
    SCOPED_TRACE("stage " + std::to_string(j));
    const double below = j > 0 ? t.V(j - 1) : 0, above = j < t.top ? t.L(j + 1) : 0;
    const double scale = std::max({below, above, t.V(j), t.L(j), t.Feed(j), t.Steam(j), t.Draw(j)});
    EXPECT_NEAR(below + above + t.Feed(j) + t.Steam(j) - t.V(j) - t.L(j) - t.Draw(j), 0.0, kBalanceTolerance * scale);
    // The model balances components 1 .. N - 1; the last one follows from
    // the total balance and the summation of the fractions: it closes like
    // the others.
    for (const std::string& s : t.substances) {
      SCOPED_TRACE(s);
      const double in = (j > 0 ? t.V(j - 1) * t.Y(s, j - 1) : 0) + (j < t.top ? t.L(j + 1) * t.X(s, j + 1) : 0) +
                        t.Feed(j) * t.Z(s, j) + (s == t.steam ? t.Steam(j) : 0);
      const double out = t.V(j) * t.Y(s, j) + (t.L(j) + t.Draw(j)) * t.X(s, j);
      EXPECT_NEAR(in - out, 0.0, kBalanceTolerance * scale);
    }
    double xSum = 0, ySum = 0;
    for (const std::string& s : t.substances) {
      xSum += t.X(s, j);
      ySum += t.Y(s, j);
    }
    EXPECT_NEAR(xSum, 1.0, kBalanceTolerance);
    EXPECT_NEAR(ySum, 1.0, kBalanceTolerance);
  }
  // The dephlegmator condenses all the vapour: nothing leaves it as vapour,
  // and a zero far below the solution's accuracy is written as 0.
  EXPECT_EQ(run.table->Text(t.top, "V_" + t.amount + "_h"), "0");
}

// What the summary says of the case and the products, worked out again from the rows.
TEST_P(ResultsFilesOfExample, HaveASummaryThatAgreesWithTheRows) {
  const ExampleRun& run = TheRun();
  ASSERT_FILES_READ(run);
  const Summary& s = *run.summary;
  const Columns t(*run.table, s);
  const std::string h = "_" + t.amount + "_h";
  const double distillate = t.Draw(t.top), bottoms = t.L(0);
  const auto near = [](double a, double b) { return std::fabs(a - b) <= kBalanceTolerance * std::max(std::fabs(b), 1e-300); };
  EXPECT_PRED2(near, s.Number("distillate" + h), distillate);
  EXPECT_PRED2(near, s.Number("bottoms" + h), bottoms);
  EXPECT_PRED2(near, s.Number("reflux_ratio"), t.L(t.top) / distillate);
  double sideDraws = 0, feeds = 0;
  for (std::size_t j = 0; j < t.top; ++j) sideDraws += t.Draw(j);
  for (std::size_t j = 0; j <= t.top; ++j) feeds += t.Feed(j);
  EXPECT_NEAR(s.Number("side_draws" + h), sideDraws, kBalanceTolerance * (sideDraws + distillate));
  EXPECT_PRED2(near, s.Number("feed_total" + h), feeds);

  // Every feed and draw of the summary stands on its stage's row.
  for (const char* kind : {"feed", "draw"}) {
    double listed = 0;
    for (int k = 1; k <= static_cast<int>(s.Number(std::string(kind) + "s")); ++k) {
      const std::string name = kind + std::string("_") + std::to_string(k);
      const auto j = static_cast<std::size_t>(s.Number(name + "_stage"));
      EXPECT_EQ(s.Number(name + h), t.Flow(kind, j)) << name;
      listed += s.Number(name + h);
      for (const std::string& c : t.substances) {
        if (std::string(kind) == "feed") {
          EXPECT_EQ(s.Number(name + "_z_" + c), t.Z(c, j)) << name << " " << c;
        }
      }
    }
    EXPECT_PRED2(near, listed, std::string(kind) == "feed" ? feeds : sideDraws + distillate);
  }

  for (const std::string& c : t.substances) {
    SCOPED_TRACE(c);
    EXPECT_EQ(s.Number("distillate_x_" + c), t.X(c, t.top));
    EXPECT_EQ(s.Number("bottoms_x_" + c), t.X(c, 0));
    double in = 0, toSide = 0;
    for (std::size_t j = 0; j <= t.top; ++j) {
      in += t.Feed(j) * t.Z(c, j) + (c == t.steam ? t.Steam(j) : 0);
      if (j < t.top) toSide += t.Draw(j) * t.X(c, j);
    }
    const double toDistillate = s.Number("recovery_distillate_" + c);
    const double toSideDraws = s.Number("recovery_side_draws_" + c);
    const double toBottoms = s.Number("recovery_bottoms_" + c);
    EXPECT_NEAR(toDistillate + toSideDraws + toBottoms, 1.0, kBalanceTolerance);
    EXPECT_NEAR(toDistillate, distillate * t.X(c, t.top) / in, kBalanceTolerance);
    EXPECT_NEAR(toSideDraws, toSide / in, kBalanceTolerance);
    EXPECT_NEAR(toBottoms, bottoms * t.X(c, 0) / in, kBalanceTolerance);
  }
  EXPECT_LT(s.Number("largest_scaled_residual"), 1e-9);
  EXPECT_GT(s.Number("dephlegmator_heat_removed_kW"), 0.0) << "the dephlegmator removes heat";
  EXPECT_GT(s.Number("reboiler_heat_kW"), 0.0);
}

// The strength by volume of every product is that of its stage's liquid in
// the table, each side draw by its number among the draws. Of an
// ethanol–water column it is the alcoholometric formula at the liquid's mass
// fraction of ethanol (a molar fraction converted with the molar masses of
// the property tables); the other components of a four-component column
// per litre of absolute alcohol follow from the same volumes.
TEST_P(ResultsFilesOfExample, StateTheStrengthByVolumeOfEveryProduct) {
  const ExampleRun& run = TheRun();
  ASSERT_FILES_READ(run);
  const Summary& s = *run.summary;
  const Columns t(*run.table, s);
  const auto strength = [&](std::size_t j) { return run.table->Text(j, "strength_pct_vol_20C"); };
  EXPECT_EQ(s.Text("distillate_strength_pct_vol_20C"), strength(t.top));
  EXPECT_EQ(s.Text("bottoms_strength_pct_vol_20C"), strength(0));
  for (int k = 1; k <= static_cast<int>(s.Number("draws")); ++k) {
    const std::string name = "draw_" + std::to_string(k);
    const auto j = static_cast<std::size_t>(s.Number(name + "_stage"));
    EXPECT_EQ(s.Has(name + "_strength_pct_vol_20C"), j != t.top) << name;
    if (j != t.top) {
      EXPECT_EQ(s.Text(name + "_strength_pct_vol_20C"), strength(j)) << name;
    }
  }
  const PropertyDatabase db = BuiltinDatabase();
  const bool molar = t.amount == "kmol";
  if (t.substances.size() == 2) {
    const double x = t.X("ethanol", t.top);
    const long double e = x * (molar ? db.DbMolarMass[1] : 1), w = (1 - x) * (molar ? db.DbMolarMass[2] : 1);
    EXPECT_NEAR(s.Number("distillate_strength_pct_vol_20C"), static_cast<double>(EthanolWaterStrength(e / (e + w))),
                0.01);
    EXPECT_FALSE(s.Has("distillate_mg_per_l_aa_water"));
    return;
  }
  // Methanol per litre of absolute alcohol: its mass over the ethanol's
  // volume at 20 degC.
  for (std::size_t j : {t.top, std::size_t{0}}) {
    const std::string product = j == 0 ? "bottoms" : "distillate";
    const std::string value = s.Text(product + "_mg_per_l_aa_methanol");
    if (Csv::Number(strength(j)) < 0.1) {
      EXPECT_EQ(value, "") << product;
      continue;
    }
    const double ratio = t.X("methanol", j) / t.X("ethanol", j) * (molar ? db.DbMolarMass[3] / db.DbMolarMass[1] : 1);
    EXPECT_NEAR(Csv::Number(value), 1e3 * ratio * EthanolWaterDensity(1, 20), 1e-9 * Csv::Number(value)) << product;
  }
}

// A number as the report prints it, without the blanks before it.
std::string Printed(double v, int width, int decimals) {
  const std::string text = FormatReal(v, width, decimals);
  return text.substr(text.find_first_not_of(' '));
}

// The report with every printed negative zero ("-0.000", the sign of a
// residue far below the printed digits) as the zero the files write.
std::string WithoutNegativeZeros(std::string report) {
  for (std::size_t at = report.find("-0."); at != std::string::npos; at = report.find("-0.", at + 1)) {
    std::size_t end = at + 3;
    while (end < report.size() && report[end] == '0') ++end;
    if (end > at + 3 && (end == report.size() || !std::isdigit(static_cast<unsigned char>(report[end])))) report[at] = ' ';
  }
  return report;
}

// The report's stage lines are the table's values in the report's fields;
// its heading, its table of feeds and draws and its heat load are the
// summary's, the load with the report's sign.
TEST_P(ResultsFilesOfExample, AreTheReportsColumnAndCaseToItsPrintedDigits) {
  const ExampleRun& run = TheRun();
  ASSERT_FILES_READ(run);
  const Summary& s = *run.summary;
  const Columns t(*run.table, s);
  const std::string report = WithoutNegativeZeros(run.report);
  const std::string perSecond = "_" + t.amount + "_s";
  for (std::size_t j = 0; j <= t.top; ++j) {
    std::string line = FormatInteger(static_cast<long long>(j), 3) + FormatReal(run.table->At(j, "t_C"), 6, 2) +
                       FormatReal(run.table->At(j, "L" + perSecond), 6, 3) +
                       FormatReal(run.table->At(j, "V" + perSecond), 6, 3);
    for (const std::string& c : t.substances) line += FormatReal(t.X(c, j), 7, 4) + FormatReal(t.Y(c, j), 7, 4);
    EXPECT_NE(report.find("\r\n" + line + "\r\n"), std::string::npos) << line;
  }
  // The framed table: "│   5   │ 5.469 │15.000 │85.000 │   6   │ 0.819 │" (per second, per cent).
  const std::string bar = testing::Cp866("│");
  const std::string h = "_" + t.amount + "_h";
  for (int k = 1; k <= static_cast<int>(s.Number("feeds")); ++k) {
    const std::string name = "feed_" + std::to_string(k);
    std::string cells = FormatInteger(static_cast<long long>(s.Number(name + "_stage")), 4) + "   " + bar +
                        FormatReal(s.Number(name + h) / 3600, 6, 3) + " " + bar;
    for (const std::string& c : t.substances) cells += FormatReal(100 * s.Number(name + "_z_" + c), 6, 3) + " " + bar;
    EXPECT_NE(report.find(bar + cells), std::string::npos) << name;
  }
  for (int k = 1; k <= static_cast<int>(s.Number("draws")); ++k) {
    const std::string name = "draw_" + std::to_string(k);
    const std::string cells = FormatInteger(static_cast<long long>(s.Number(name + "_stage")), 4) + "   " + bar +
                              FormatReal(s.Number(name + h) / 3600, 6, 3) + " " + bar;
    EXPECT_NE(report.find(cells), std::string::npos) << name;
  }
  for (const std::string& printed :
       {Printed(s.Number("column_pressure_mmHg"), 6, 1), Printed(s.Number("steam_flow_kg_h"), 6, 1),
        Printed(s.Number("steam_pressure_kgf_cm2"), 4, 1), Printed(-s.Number("dephlegmator_heat_removed_kW"), 8, 2)}) {
    EXPECT_NE(report.find(printed), std::string::npos) << printed;
  }
  EXPECT_NE(report.find(s.Text("method")), std::string::npos);
}

// The picture of the files: well-formed, self-contained XML in the run's
// language, with one polyline per column of the table whose points run
// from stage 0 at the bottom upwards.
TEST_P(ResultsFilesOfExample, DrawAPictureWithOnePolylinePerSeriesInStageOrder) {
  const ExampleRun& run = TheRun();
  ASSERT_FILES_READ(run);
  const Csv& csv = *run.table;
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

  const Columns t(csv, *run.summary);
  std::vector<std::string> series = {"t_C"};
  for (const std::string& s : t.substances) series.push_back("x_" + s);
  for (const std::string& s : t.substances) series.push_back("y_" + s);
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
    for (std::size_t j = 1; j < stages; ++j) {
      EXPECT_LT(points[j].second, points[j - 1].second) << name << ": stage " << j << " above stage " << j - 1;
      // Left to right as the values grow: the points follow the rows.
      const double dv = csv.At(j, name) - csv.At(j - 1, name);
      if (std::fabs(dv) > 1e-3) {
        EXPECT_EQ(points[j].first > points[j - 1].first, dv > 0) << name << " " << j;
      }
    }
  }
  EXPECT_EQ(drawn, std::set<std::string>(series.begin(), series.end()));
  const std::string title = root->Child("title") ? root->Child("title")->text : "";
  EXPECT_NE(title.find(run.summary->Text("method") + ": "), std::string::npos) << title;
  const bool english = GetParam().language == '1';
  EXPECT_NE(title.find(english ? "comp.1 (ethanol)" : "комп.1 (этанол)"), std::string::npos) << title;
  EXPECT_NE(svg.find(english ? ">stage<" : ">ступень<"), std::string::npos);
  EXPECT_EQ(svg.find(english ? "ступень" : ">stage<"), std::string::npos) << "one language";

  // Every line of text centred on the picture (its titles) fits inside it,
  // its characters taken at 0.6 em, about the mean advance of a bold
  // sans-serif face: four components with their names make a long title.
  const double width = std::stod(root->attributes.at("width"));
  for (const testing::XmlElement* text : root->All("text")) {
    if (text->attributes.at("text-anchor") != "middle" || std::stod(text->attributes.at("x")) != width / 2) continue;
    std::size_t characters = 0;
    for (const char c : text->text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    EXPECT_LE(0.6 * std::stod(text->attributes.at("font-size")) * static_cast<double>(characters), width)
        << text->text;
  }
}

INSTANTIATE_TEST_SUITE_P(AnswerFiles, ResultsFilesOfExample, ::testing::ValuesIn(ExamplesInBothLanguages()),
                         [](const ::testing::TestParamInfo<Example>& info) {
                           return info.param.answers.name + (info.param.language == '1' ? "_en" : "_ru");
                         });

// --- columns that strip a component to traces --------------------------------------

// The column of wilson-molar-stripping-newton (molar units, live steam of
// 920.6 kg/hour at 1.737 kgf/cm2, 34.43 kmol/h with 30 mol % ethanol, a
// distillate of 12.91 kmol/h from the dephlegmator, which takes nearly all of
// the ethanol) with its method, trays and feed tray.
std::string StrippingColumn(char method, int trays, int feedTray) {
  const std::string t = std::to_string(trays), f = std::to_string(feedTray), top = std::to_string(trays + 1);
  return "1\n" + std::string(1, method) + "\n2\nl\n" + t + "\n920.6\n1.737\n1\n" + f + "\n34.43\n30\n1\n" + top +
         "\n12.91\n760\n1\nn\ny\n\n";
}

// The stripping section takes the bottoms' ethanol down by a factor of about
// eight per stage, to 1e-5 .. 1e-10 as the feed goes higher. Trayex.csv
// carries those traces with their digits (only a fraction below 1e-12 is
// written as 0), every stage closes its ethanol balance to 1e-9 of its own
// ethanol streams (not only of the column's flows, as every example does
// above), and every fraction is above zero.
TEST(ResultsFilesOfAStrippingColumn, CarryTheTracesAndCloseTheirBalances) {
  struct Case {
    char method;
    int trays, feedTray;
    double bottomsAtLeast, bottomsAtMost;  // the ethanol of the cube's liquid
  };
  const Case cases[] = {
      {'W', 16, 4, 1e-6, 1e-5},   // the example
      {'N', 20, 4, 1e-6, 1e-4},   // the front carried across by the watchdog
      {'Q', 24, 4, 1e-6, 1e-4},   // twelve stages of pinch above the feed
      {'N', 13, 7, 1e-7, 1e-6},
      {'W', 24, 8, 1e-11, 1e-8},  // the deepest traces of the sweep's set
      {'F', 24, 8, 1e-11, 1e-8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.method) + " T=" + std::to_string(c.trays) + " F=" + std::to_string(c.feedTray));
    TempDir dir;
    testing::CopyParameterFiles(fs::path(RECTIFY_EXAMPLES_DIR) / "ethanol-water", dir);
    const ExampleRun run = RunIn(dir, {"--solver=newton"}, StrippingColumn(c.method, c.trays, c.feedTray));
    ASSERT_EQ(run.result.status, kNormalEnd) << run.result.err;
    EXPECT_EQ(run.result.err, "") << "a physical column";
    ASSERT_TRUE(run.table && run.summary) << run.problem;
    const Columns t(*run.table, *run.summary);
    EXPECT_GE(t.X("ethanol", 0), c.bottomsAtLeast);
    EXPECT_LE(t.X("ethanol", 0), c.bottomsAtMost);
    EXPECT_EQ(run.summary->Text("bottoms_x_ethanol"), run.table->Text(0, "x_ethanol"));
    for (std::size_t j = 0; j <= t.top; ++j) {
      SCOPED_TRACE("stage " + std::to_string(j));
      const double below = j > 0 ? t.V(j - 1) * t.Y("ethanol", j - 1) : 0;
      const double above = j < t.top ? t.L(j + 1) * t.X("ethanol", j + 1) : 0;
      const double feed = t.Feed(j) * t.Z("ethanol", j);
      const double vapour = t.V(j) * t.Y("ethanol", j), liquid = (t.L(j) + t.Draw(j)) * t.X("ethanol", j);
      const double scale = std::max({below, above, feed, vapour, liquid});
      EXPECT_NEAR(below + above + feed - vapour - liquid, 0.0, 1e-9 * scale);
      for (const std::string& s : t.substances) {
        EXPECT_GT(t.X(s, j), 0) << s;
        EXPECT_GT(t.Y(s, j), 0) << s;
      }
    }
  }
}

// The tall four-component columns of the sweep's set tall (molar units,
// live steam of 6000 kg/hour at 3 kgf/cm2, 400 kmol/h of 30/40/15 mol % on
// tray 4T/7, the rest ethyl acetate, a side draw of 20 kmol/h on tray 6T/7,
// a distillate of 100 kmol/h) with their method, trays and options.
std::string TallColumn(char method, int trays) {
  const std::string t = std::to_string(trays), top = std::to_string(trays + 1);
  const std::string feed = std::to_string((trays * 4 + 3) / 7), side = std::to_string((trays * 6 + 3) / 7);
  return "1\n" + std::string(1, method) + "\n2\nl\n" + t + "\n6000\n3\n1\n" + feed + "\n400\n30\n40\n15\n2\n" + top +
         "\n100\n" + side + "\n20\n760\n1\nn\ny\n\n";
}

// Their stripping sections take the ethyl acetate, the last of the four
// components and so the fraction the unknowns do not hold, down to traces
// (about 1e-11 in the cube of 69 equilibrium trays under NRTL); the damped
// method used to stall on them at a mean square of about 4e-11. The report
// is physical: every fraction at or above zero, every stage closing each
// component's balance and the total to 1e-9 of its largest stream, the
// fractions of each phase summing to one.
TEST(ResultsFilesOfATallColumn, StripTheEsterToTracesAndCloseTheirBalances) {
  struct Case {
    char method;
    int trays;
    std::vector<std::string> options;
    double bottomsAtMost;  // the ethyl acetate of the cube's liquid
  };
  const Case cases[] = {
      {'N', 69, {}, 1e-9},
      {'F', 50, {"--pressure-drop=5"}, 1e-9},
      {'N', 69, {"--efficiency=0.6", "--pressure-drop=5"}, 1e-5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, c.method) + " T=" + std::to_string(c.trays) + " " + std::to_string(c.options.size()));
    TempDir dir;
    testing::CopyParameterFiles(fs::path(RECTIFY_EXAMPLES_DIR) / "four-component", dir);
    std::vector<std::string> args{"--solver=newton"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ExampleRun run = RunIn(dir, args, TallColumn(c.method, c.trays));
    ASSERT_EQ(run.result.status, kNormalEnd) << run.result.err;
    EXPECT_EQ(run.result.err, "") << "a physical column";
    ASSERT_TRUE(run.table && run.summary) << run.problem;
    const Columns t(*run.table, *run.summary);
    EXPECT_LE(t.X("ethyl_acetate", 0), c.bottomsAtMost);
    for (std::size_t j = 0; j <= t.top; ++j) {
      SCOPED_TRACE("stage " + std::to_string(j));
      const double below = j > 0 ? t.V(j - 1) : 0, above = j < t.top ? t.L(j + 1) : 0;
      const double scale = std::max({below, above, t.V(j), t.L(j), t.Feed(j), t.Steam(j), t.Draw(j)});
      EXPECT_NEAR(below + above + t.Feed(j) + t.Steam(j) - t.V(j) - t.L(j) - t.Draw(j), 0.0, 1e-9 * scale);
      double xSum = 0, ySum = 0;
      for (const std::string& s : t.substances) {
        SCOPED_TRACE(s);
        const double in = (j > 0 ? t.V(j - 1) * t.Y(s, j - 1) : 0) + (j < t.top ? t.L(j + 1) * t.X(s, j + 1) : 0) +
                          t.Feed(j) * t.Z(s, j) + (s == t.steam ? t.Steam(j) : 0);
        const double out = t.V(j) * t.Y(s, j) + (t.L(j) + t.Draw(j)) * t.X(s, j);
        EXPECT_NEAR(in - out, 0.0, 1e-9 * scale);
        EXPECT_GE(t.X(s, j), 0);
        EXPECT_GE(t.Y(s, j), 0);
        xSum += t.X(s, j);
        ySum += t.Y(s, j);
      }
      EXPECT_NEAR(xSum, 1.0, 1e-9);
      EXPECT_NEAR(ySum, 1.0, 1e-9);
    }
  }
}

// --- when and where the files are written ------------------------------------------

const fs::path kEthanolWater = fs::path(RECTIFY_EXAMPLES_DIR) / "ethanol-water";

// The answers of the prompts' example with another answer to the report question.
std::string PromptsExampleReportingTo(char answer) {
  std::string answers = ReadFileBytes((kEthanolWater / "wilson-mass.answers").string());
  const std::size_t at = answers.rfind("\ny\n");
  answers[at + 1] = answer;
  return answers;
}

ProcessResult RunPromptsExample(const TempDir& dir, char reportAnswer) {
  return RunProcess(RECTIFY_BINARY, {}, dir.path(), PromptsExampleReportingTo(reportAnswer));
}

// A report on the screen writes the same results files as one in Trayex.txt.
TEST(ResultsFiles, AreWrittenWhenTheReportGoesToTheScreenToo) {
  TempDir toFile, toScreen;
  testing::CopyParameterFiles(kEthanolWater, toFile);
  testing::CopyParameterFiles(kEthanolWater, toScreen);
  ASSERT_EQ(RunPromptsExample(toFile, 'y').status, kNormalEnd);
  const ProcessResult run = RunPromptsExample(toScreen, 'n');
  ASSERT_EQ(run.status, kNormalEnd) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_FALSE(fs::exists(toScreen.path() / "Trayex.txt"));
  for (const char* name : {"Trayex.csv", "Trayex.summary.csv"}) {
    EXPECT_EQ(ReadFileBytes(toScreen.file(name)), ReadFileBytes(toFile.file(name))) << name;
  }
}

// Where a results file cannot be written (a folder that cannot be written,
// a directory in its place), a report on the screen still ends the run
// normally, with the console it always had and one warning line that names
// the file; a report for Trayex.txt stops as it always has.
TEST(ResultsFiles, ThatCannotBeWrittenBesideAReportOnTheScreenAreOneWarning) {
  TempDir reference;
  testing::CopyParameterFiles(kEthanolWater, reference);
  const ProcessResult writable = RunPromptsExample(reference, 'n');
  const struct {
    const char* name;
    bool readOnlyFolder;  // otherwise a directory takes the name of Trayex.summary.csv
    std::string file, reason;
  } cases[] = {
      {"read-only folder", true, "Trayex.csv", "Permission denied"},
      {"directory in the way", false, "Trayex.summary.csv", "Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.readOnlyFolder && ::geteuid() == 0) continue;  // the superuser writes into it all the same
    TempDir dir;
    testing::CopyParameterFiles(kEthanolWater, dir);
    if (!c.readOnlyFolder) fs::create_directory(dir.path() / c.file);
    if (c.readOnlyFolder) {
      ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    }
    const ProcessResult run = RunPromptsExample(dir, 'n');
    const ProcessResult toFile = RunPromptsExample(dir, 'y');
    ::chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(run.status, kNormalEnd);
    EXPECT_EQ(run.out, writable.out);
    EXPECT_EQ(run.err, EncodeCp866("rectify: warning: the results files are not written: cannot create " +
                                   dir.file(c.file) + ": " + c.reason + "\n"));
    EXPECT_NE(toFile.status, kNormalEnd);
  }
}

// Each file's backup does not take the report's: Trayex.txt becomes
// Trayex.bak, the others get ".bak" after their whole name.
TEST(ResultsFiles, KeepThePreviousFilesAsTheirOwnBackups) {
  TempDir dir;
  testing::CopyParameterFiles(kEthanolWater, dir);
  WriteFileBytes(dir.file("Trayex.txt"), "the previous report");
  WriteFileBytes(dir.file("Trayex.csv"), "the previous table");
  WriteFileBytes(dir.file("Trayex.summary.csv"), "the previous summary");
  const ProcessResult run = RunPromptsExample(dir, 'y');
  ASSERT_EQ(run.status, kNormalEnd) << run.err;
  EXPECT_EQ(ReadFileBytes(dir.file("Trayex.bak")), "the previous report");
  EXPECT_EQ(ReadFileBytes(dir.file("Trayex.csv.bak")), "the previous table");
  EXPECT_EQ(ReadFileBytes(dir.file("Trayex.summary.csv.bak")), "the previous summary");
  EXPECT_EQ(ReadFileBytes(dir.file("Trayex.csv")).rfind("stage,role,", 0), 0u);
  // The message names only the report, as it always has.
  EXPECT_EQ(run.out.find("Trayex.csv"), std::string::npos);
}

}  // namespace
}  // namespace rectify
