// The shipped examples run as a user runs them: every answer file under
// examples/ replayed in a scratch copy of its folder. Each must reach its
// report with status 0, and the report must close the column's overall
// material balance to the precision it prints. Standard output is not a
// terminal here, so the program writes code page 866.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/stop.h"
#include "shipped_examples.h"
#include "support/test_support.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
using testing::Cp866;
using testing::ProcessResult;
using testing::ReadFileBytes;
using testing::RunProcess;
using testing::TempDir;

// --- the answer files --------------------------------------------------------

using testing::AnswerFile;
using testing::CopyParameterFiles;
using testing::LoadsASavedCase;
using testing::Replay;
using testing::SavingPartner;
using testing::ShippedAnswerFiles;

std::vector<std::string> Lines(const std::string& text, const std::string& separator) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
    lines.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  lines.push_back(text.substr(start));
  return lines;
}

using testing::Contains;

int Count(const std::string& text, const std::string& utf8) {
  const std::string piece = Cp866(utf8);
  int n = 0;
  for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + piece.size())) ++n;
  return n;
}

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

const std::string kReportQuestionEn =
    "The program operation is successfully completed. Wish to create the file of the report (y/n) ? ";
const std::string kReportQuestionRu = "Работа программы успешно завершена. Желаете создать файл отчета (y/n) ? ";
const std::string kPressEnterEn = "Press <Enter> to complete";
const std::string kPressEnterRu = "Для завершения нажмите <Enter>";
const std::string kHeadingEn = " Outcomes of calculation of rectification process of a mixture ";
const std::string kHeadingRu = "   Результаты расчета процесса ректификации смеси ";
const std::string kSourceQuestion = "Wish to enter the initial data from the keyboard (1) or from a file (2)? ";
const std::string kTrayPrompt = "Enter a total number of trays of a column but no more ";
const std::string kRangeMessage = "An output for limits of an interval of values of argument";

// --- reading the report --------------------------------------------------------

// The fixed-point numbers of a report line, one after the other, the k-th
// with decimals[k] decimals (0: an integer). Neighbours touch when a number
// fills its field ("4.820-1.175"), so a number ends after its decimals.
std::optional<std::vector<double>> FixedNumbers(const std::string& line, const std::vector<int>& decimals) {
  std::vector<double> values;
  std::size_t at = 0;
  const auto digit = [&](std::size_t k) {
    return k < line.size() && std::isdigit(static_cast<unsigned char>(line[k]));
  };
  for (const int d : decimals) {
    while (at < line.size() && line[at] == ' ') ++at;
    const std::size_t start = at;
    if (at < line.size() && line[at] == '-') ++at;
    if (!digit(at)) return std::nullopt;
    while (digit(at)) ++at;
    if (d > 0) {
      if (at >= line.size() || line[at] != '.') return std::nullopt;
      ++at;
      for (int k = 0; k < d; ++k, ++at) {
        if (!digit(at)) return std::nullopt;
      }
    }
    values.push_back(std::strtod(line.substr(start, at - start).c_str(), nullptr));
  }
  return values;
}

struct Stage {
  double t = 0, liquid = 0, vapour = 0;
  std::vector<double> x, y;
};

struct Stream {
  int stage = 0;
  double flow = 0;
  std::vector<double> percent;  // feeds only
};

struct Report {
  bool english = true;
  bool liveSteam = true;
  bool molar = false;
  int components = 0;
  double steamKgPerHour = 0;
  std::vector<Stream> feeds, draws;
  std::vector<Stage> stages;  // 0 .. T + 1
  double heatLoad = 0;
};

// The part of a line after `key` read as one fixed-point number.
std::optional<double> NumberAfter(const std::string& line, const std::string& key, int decimals) {
  const std::size_t at = line.find(key);
  if (at == std::string::npos) return std::nullopt;
  const auto v = FixedNumbers(line.substr(at + key.size()), {decimals});
  if (!v) return std::nullopt;
  return (*v)[0];
}

std::string Trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Reads a report as the program writes it (code page 866, CR LF). Fails the
// calling test through the returned message when the layout is not met.
std::optional<Report> ReadReport(const std::string& bytes, std::string& problem) {
  Report r;
  const std::vector<std::string> lines = Lines(bytes, "\r\n");
  if (lines.size() < 8 || !lines.back().empty()) {
    problem = "the report does not end with CR LF";
    return std::nullopt;
  }
  for (std::size_t k = 0; k + 1 < bytes.size(); ++k) {
    if (bytes[k + 1] == '\n' && bytes[k] != '\r') {
      problem = "a line break without CR";
      return std::nullopt;
    }
  }
  r.english = lines[0].rfind(Cp866(kHeadingEn), 0) == 0;
  if (!r.english && lines[0].rfind(Cp866(kHeadingRu), 0) != 0) {
    problem = "no heading";
    return std::nullopt;
  }
  r.liveSteam = Contains(bytes, r.english ? " live heating steam " : " острого греющего пара ");
  if (!r.liveSteam && !Contains(bytes, r.english ? " dead heating steam " : " глухого греющего пара ")) {
    problem = "the heading names no heating";
    return std::nullopt;
  }
  r.molar = Contains(bytes, r.english ? " kmol/s" : "кмоль/с");
  const auto steam = NumberAfter(lines[2], Cp866(r.english ? "heating steam " : "греющего пара "), 1);
  if (!steam) {
    problem = "no steam flow in the heading";
    return std::nullopt;
  }
  r.steamKgPerHour = *steam;

  // The stage table: its heading names x1, y1 .. xN, yN.
  std::size_t head = 0;
  while (head < lines.size() && lines[head].rfind("  N   t     L     V", 0) != 0) ++head;
  if (head == lines.size()) {
    problem = "no stage table";
    return std::nullopt;
  }
  for (std::size_t at = lines[head].find("     x"); at != std::string::npos; at = lines[head].find("     x", at + 1)) {
    ++r.components;
  }
  std::vector<int> decimals = {2, 3, 3};
  for (int i = 0; i < r.components; ++i) {
    decimals.push_back(4);
    decimals.push_back(4);
  }
  std::size_t k = head + 1;
  for (; k < lines.size(); ++k) {
    // The stage number has a field of three characters, which a temperature
    // of 100.00 touches ("  0100.00").
    const auto stage = FixedNumbers(lines[k].substr(0, 3), {0});
    auto v = lines[k].size() > 3 ? FixedNumbers(lines[k].substr(3), decimals) : std::nullopt;
    if (!stage || !v) break;
    v->insert(v->begin(), (*stage)[0]);
    if (static_cast<std::size_t>((*v)[0]) != r.stages.size()) {
      problem = "stage lines out of order: " + lines[k];
      return std::nullopt;
    }
    Stage s;
    s.t = (*v)[1];
    s.liquid = (*v)[2];
    s.vapour = (*v)[3];
    for (int i = 0; i < r.components; ++i) {
      s.x.push_back((*v)[4 + 2 * i]);
      s.y.push_back((*v)[5 + 2 * i]);
    }
    r.stages.push_back(s);
  }
  const auto load =
      k < lines.size()
          ? NumberAfter(lines[k],
                        Cp866(r.english ? "A heat load on a dephlegmator " : "Тепловая нагрузка на дефлегматор "), 2)
          : std::nullopt;
  if (r.stages.size() < 2 || !load) {
    problem = "the stage table or the heat load line is not as written";
    return std::nullopt;
  }
  r.heatLoad = *load;

  // The feed and draw table: data rows follow the separator line, cells
  // between the vertical frame characters (code page 866 byte B3).
  const std::string bar = "\xB3";
  std::size_t row = 0;
  while (row < head && lines[row].rfind("\xC3", 0) != 0) ++row;
  for (++row; row < head && lines[row].rfind(bar, 0) == 0; ++row) {
    const std::vector<std::string> cells = Lines(lines[row], bar);
    const std::size_t n = static_cast<std::size_t>(r.components);
    if (cells.size() != n + 6) {
      problem = "a feed row with " + std::to_string(cells.size()) + " cells: " + lines[row];
      return std::nullopt;
    }
    if (!Trim(cells[1]).empty()) {
      Stream feed;
      feed.stage = std::atoi(cells[1].c_str());
      feed.flow = std::strtod(cells[2].c_str(), nullptr);
      for (std::size_t i = 0; i < n; ++i) feed.percent.push_back(std::strtod(cells[3 + i].c_str(), nullptr));
      r.feeds.push_back(feed);
    }
    if (!Trim(cells[n + 3]).empty()) {
      r.draws.push_back({std::atoi(cells[n + 3].c_str()), std::strtod(cells[n + 4].c_str(), nullptr), {}});
    }
  }
  if (r.feeds.empty() && r.draws.empty()) {
    problem = "no feed or draw rows";
    return std::nullopt;
  }
  return r;
}

// The heating steam that enters the column as a stream, in the report's
// flow unit: live steam is a vapour feed of the cube, dead steam heats it
// through a coil and brings no mass. The report gives the steam in kg/hour
// in both unit systems; 18.015 kg/kmol is the program's molar mass of water.
double SteamStream(const Report& r) {
  if (!r.liveSteam) return 0;
  return r.molar ? r.steamKgPerHour / 18.015 / 3600 : r.steamKgPerHour / 3600;
}

// Half a unit of the last printed digit of a flow (3 decimals) and of the
// steam flow (1 decimal, kg/hour).
constexpr double kFlowRounding = 0.0005;
constexpr double kSteamRounding = 0.05 / 3600;

// Column balance: feeds + live steam = bottoms L(0) + draws + the vapour
// leaving the dephlegmator V(T + 1). Returns in - out and the bound that the
// rounding of the printed numbers allows.
struct Balance {
  double difference = 0;
  double bound = 0;
};

Balance OverallBalance(const Report& r) {
  double in = SteamStream(r), out = r.stages.front().liquid + r.stages.back().vapour;
  int rounded = 2;
  for (const Stream& f : r.feeds) in += f.flow, ++rounded;
  for (const Stream& d : r.draws) out += d.flow, ++rounded;
  return {in - out, rounded * kFlowRounding + kSteamRounding + 1e-12};
}

// Balance of component i (0-based): feeds by their percentages, water in
// the live steam, out with the bottoms, the draws (liquid of their stage)
// and the dephlegmator vapour. A product a b of printed numbers is off by
// at most |a| e(b) + |b| e(a).
Balance ComponentBalance(const Report& r, int i, bool isWater) {
  constexpr double kFraction = 0.00005, kPercent = 0.0005;
  double in = isWater ? SteamStream(r) : 0, out = 0, bound = isWater && r.liveSteam ? kSteamRounding : 0;
  for (const Stream& f : r.feeds) {
    in += f.flow * f.percent[i] / 100;
    bound += kFlowRounding * f.percent[i] / 100 + f.flow * kPercent / 100;
  }
  const auto product = [&](double flow, double fraction) {
    out += flow * fraction;
    bound += kFlowRounding * std::fabs(fraction) + std::fabs(flow) * kFraction;
  };
  product(r.stages.front().liquid, r.stages.front().x[i]);
  product(r.stages.back().vapour, r.stages.back().y[i]);
  for (const Stream& d : r.draws) product(d.flow, r.stages.at(d.stage).x[i]);
  return {in - out, bound + 1e-12};
}

// --- every shipped answer file -----------------------------------------------

class ShippedExample : public ::testing::TestWithParam<AnswerFile> {};

TEST(ShippedExamples, ThereIsAtLeastOneAnswerFilePerFolderAndMethod) {
  const std::vector<AnswerFile> files = ShippedAnswerFiles();
  for (const char* folder : {"ethanol-water", "four-component"}) {
    for (const char* method : {"wilson-", "nrtl-", "uniquac-", "unifac-"}) {
      const bool found = std::any_of(files.begin(), files.end(), [&](const AnswerFile& a) {
        return a.path.parent_path().filename() == folder && a.path.stem().string().rfind(method, 0) == 0;
      });
      EXPECT_TRUE(found) << folder << "/" << method << "*.answers";
    }
  }
}

TEST_P(ShippedExample, RunsToItsReportAndTheReportClosesTheMaterialBalance) {
  const fs::path answers = GetParam().path;
  const std::string text = ReadFileBytes(answers.string());
  // One answer per line (a CR before the LF is dropped, as the program does);
  // the last two are the report question and the final Enter.
  std::vector<std::string> lines = Lines(text, "\n");
  for (std::string& line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
  }
  ASSERT_GE(lines.size(), 3u);
  ASSERT_TRUE(lines.back().empty()) << "the file ends with a line break";
  ASSERT_TRUE(lines[lines.size() - 2].empty()) << "the last answer is the final Enter (an empty line)";
  const bool reportToFile = lines[lines.size() - 3].rfind('y', 0) == 0;

  TempDir dir;
  CopyParameterFiles(answers.parent_path(), dir);
  if (LoadsASavedCase(answers)) {
    ASSERT_TRUE(fs::is_regular_file(SavingPartner(answers))) << SavingPartner(answers);
    const ProcessResult saving = Replay(SavingPartner(answers), dir);
    ASSERT_EQ(saving.status, kNormalEnd) << saving.err;
    fs::remove(dir.path() / "Trayex.txt");
  }

  const ProcessResult run = Replay(answers, dir);
  ASSERT_EQ(run.status, kNormalEnd) << run.err << "\n... "
                                    << run.out.substr(run.out.size() > 400 ? run.out.size() - 400 : 0);
  // Nothing on standard error: every shipped example solves to a physical
  // column, so not even the warning about negative flows comes up.
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(Count(run.out, kReportQuestionEn) + Count(run.out, kReportQuestionRu), 1);
  EXPECT_TRUE(EndsWith(run.out, Cp866(kPressEnterEn)) || EndsWith(run.out, Cp866(kPressEnterRu)));
  if (LoadsASavedCase(answers)) {
    EXPECT_TRUE(Contains(run.out, kSourceQuestion)) << "the case file of the saving run was found";
    EXPECT_FALSE(Contains(run.out, kTrayPrompt)) << "and the case was not typed";
  }

  std::string report;
  const fs::path reportFile = dir.path() / "Trayex.txt";
  if (reportToFile) {
    ASSERT_TRUE(fs::is_regular_file(reportFile)) << "the answers ask for Trayex.txt";
    report = ReadFileBytes(reportFile.string());
  } else {
    EXPECT_FALSE(fs::exists(reportFile));
    const std::size_t en = run.out.find(Cp866(kHeadingEn)), ru = run.out.find(Cp866(kHeadingRu));
    const std::size_t at = en != std::string::npos ? en : ru;
    ASSERT_NE(at, std::string::npos) << "the report on the console";
    const std::size_t end = std::min(run.out.find(Cp866(kPressEnterEn), at), run.out.find(Cp866(kPressEnterRu), at));
    report = run.out.substr(at, end - at);
  }

  std::string problem;
  const std::optional<Report> r = ReadReport(report, problem);
  ASSERT_TRUE(r) << problem << "\n" << report;
  ASSERT_GE(r->components, 1);
  const Balance b = OverallBalance(*r);
  EXPECT_LE(std::fabs(b.difference), b.bound) << "feeds + steam - (bottoms + draws + V(T+1)) = " << b.difference;
}

INSTANTIATE_TEST_SUITE_P(AnswerFiles, ShippedExample, ::testing::ValuesIn(ShippedAnswerFiles()),
                         [](const ::testing::TestParamInfo<AnswerFile>& info) { return info.param.name; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ShippedExample);

// --- the ethanol-water example of the prompts ------------------------------------

const fs::path kEthanolWater = fs::path(RECTIFY_EXAMPLES_DIR) / "ethanol-water";

// The case the prompts show as their examples: English, Wilson, mass units,
// live steam, 8 trays, steam 6000 kg/hour at 3 kgf/cm2, one feed of
// 19690 kg/hour with 15 % of comp.1 (ethanol) on tray 5, the distillate of
// 780 kg/hour from stage 9 and a side draw of 2950 kg/hour from tray 6,
// 760 mm Hg. Then the profile option.
const std::string kPromptsCase = "1\nW\n1\nl\n8\n6000\n3\n1\n5\n19690\n15\n2\n9\n780\n6\n2950\n760\n";
// After the profile: no case file, the convergence dialogue (new constant,
// then a budget that lets the search finish), the report into Trayex.txt,
// the final Enter.
const std::string kAfterProfile = "n\n0.6\n65535\ny\n\n";

TEST(EthanolWaterWilsonExample, IsThePromptsCaseAndItsReportClosesEveryBalance) {
  const fs::path answers = kEthanolWater / "wilson-mass.answers";
  ASSERT_EQ(ReadFileBytes(answers.string()), kPromptsCase + "1\n" + kAfterProfile)
      << "the default example of tools/run-example is the prompts' case";
  TempDir dir;
  CopyParameterFiles(kEthanolWater, dir);
  const ProcessResult run = Replay(answers, dir);
  ASSERT_EQ(run.status, kNormalEnd) << run.err;
  // The equal-fractions start needs one convergence dialogue, without a case
  // file (so only the constant and the budget are asked).
  EXPECT_EQ(Count(run.out, "Too slow convergence of the method. We recommend to change value"), 1);
  EXPECT_FALSE(Contains(run.out, "Wish to keep the current values of"));

  std::string problem;
  const std::optional<Report> r = ReadReport(ReadFileBytes(dir.file("Trayex.txt")), problem);
  ASSERT_TRUE(r) << problem;
  ASSERT_EQ(r->components, 2);
  ASSERT_EQ(r->stages.size(), 10u);
  EXPECT_TRUE(r->liveSteam);
  EXPECT_FALSE(r->molar);
  EXPECT_DOUBLE_EQ(r->steamKgPerHour, 6000.0);
  ASSERT_EQ(r->feeds.size(), 1u);
  EXPECT_EQ(r->feeds[0].stage, 5);
  EXPECT_DOUBLE_EQ(r->feeds[0].flow, 5.469);  // 19690 / 3600
  ASSERT_EQ(r->draws.size(), 2u);             // ascending stage order
  EXPECT_EQ(r->draws[0].stage, 6);
  EXPECT_DOUBLE_EQ(r->draws[0].flow, 0.819);  // 2950 / 3600
  EXPECT_EQ(r->draws[1].stage, 9);
  EXPECT_DOUBLE_EQ(r->draws[1].flow, 0.217);  // 780 / 3600

  const Balance total = OverallBalance(*r);
  EXPECT_LE(std::fabs(total.difference), total.bound) << total.difference;
  for (int i = 0; i < 2; ++i) {
    const Balance c = ComponentBalance(*r, i, i == 1);  // comp.2 is water
    EXPECT_LE(std::fabs(c.difference), c.bound) << "component " << i + 1 << ": " << c.difference;
  }
  // Every stage is at its bubble point between the two boiling points at
  // 760 mm Hg (ethanol 78.3 C, water 100 C): the fractions sum to 1.
  for (std::size_t j = 0; j < r->stages.size(); ++j) {
    const Stage& s = r->stages[j];
    EXPECT_GT(s.t, 78.0) << j;
    EXPECT_LT(s.t, 100.0) << j;
    EXPECT_NEAR(s.x[0] + s.x[1], 1.0, 0.0001) << j;
    EXPECT_NEAR(s.y[0] + s.y[1], 1.0, 0.0001) << j;
  }

  // The dephlegmator condenses all the vapour it receives: nothing leaves
  // the column as vapour, so no warning comes up. The cube is at 98.53 C and
  // the load -3636.98 kW (98.54 C and -3636.70 kW while each bubble point was
  // left at the last probe of its refinement instead of its root).
  EXPECT_EQ(std::fabs(r->stages.back().vapour), 0.0);
  EXPECT_EQ(run.err, "");
  EXPECT_DOUBLE_EQ(r->stages.front().t, 98.53);
  EXPECT_DOUBLE_EQ(r->heatLoad, -3636.98);
}

// Two reports of one column, to the printed digit (a vapour that prints as
// -0.000 in one and 0.000 in the other is the same zero).
void ExpectTheSameColumn(const std::string& first, const std::string& second) {
  std::string problem;
  const std::optional<Report> a = ReadReport(first, problem);
  ASSERT_TRUE(a) << problem;
  const std::optional<Report> b = ReadReport(second, problem);
  ASSERT_TRUE(b) << problem;
  ASSERT_EQ(a->stages.size(), b->stages.size());
  for (std::size_t j = 0; j < a->stages.size(); ++j) {
    SCOPED_TRACE("stage " + std::to_string(j));
    const Stage &s = a->stages[j], &t = b->stages[j];
    EXPECT_EQ(s.t, t.t);
    EXPECT_EQ(s.liquid, t.liquid);
    EXPECT_EQ(s.vapour, t.vapour);
    EXPECT_EQ(s.x, t.x);
    EXPECT_EQ(s.y, t.y);
  }
  EXPECT_EQ(a->heatLoad, b->heatLoad);
}

// The value v of the first progress line " number of iteration k; mean-square
// discrepancy v" from position `at` on.
std::string ProgressValue(const std::string& out, std::size_t at) {
  const std::string key = "; mean-square discrepancy ";
  const std::size_t v = out.find(key, at);
  if (v == std::string::npos) return {};
  return Trim(out.substr(v + key.size(), 10));
}

// The saving run stores the case, then answers the convergence dialogue
// with "1": the checkpoint writes the point the last line search started
// from into the case file and the run goes on to its report. The loading
// run reads that case and starts its search there; it answers its own
// dialogue with "2" (a new constant, not a checkpoint), so the file stays as
// it was, and shows its report on the console: the same column.
TEST(EthanolWaterWilsonExample, TheCheckpointOfTheSavingRunIsWhereTheLoadingRunStarts) {
  TempDir dir;
  CopyParameterFiles(kEthanolWater, dir);
  const ProcessResult saving = Replay(kEthanolWater / "wilson-mass-save.answers", dir);
  ASSERT_EQ(saving.status, kNormalEnd) << saving.err;
  const std::string dialogue = Cp866("Too slow convergence of a method. Wish to keep the current values of");
  const std::size_t asked = saving.out.find(dialogue);
  ASSERT_NE(asked, std::string::npos);
  EXPECT_EQ(saving.out.find(dialogue, asked + 1), std::string::npos) << "one dialogue";
  EXPECT_FALSE(Contains(saving.out, "Enter new value of convergence constant"));
  const std::size_t lastProgress = saving.out.rfind("; mean-square discrepancy ", asked);
  ASSERT_NE(lastProgress, std::string::npos);
  const std::string atCheckpoint = ProgressValue(saving.out, lastProgress);
  const std::string caseFile = dir.file("WMrl.dat");
  ASSERT_TRUE(fs::is_regular_file(caseFile));
  const std::string saved = ReadFileBytes(caseFile);
  const std::string savedReport = ReadFileBytes(dir.file("Trayex.txt"));

  const ProcessResult loading = Replay(kEthanolWater / "wilson-mass-load.answers", dir);
  ASSERT_EQ(loading.status, kNormalEnd) << loading.err;
  EXPECT_TRUE(Contains(loading.out, kSourceQuestion));
  EXPECT_EQ(Count(loading.out, "Too slow convergence of a method."), 1);
  const std::size_t first = loading.out.find(" number of iteration 0; mean-square discrepancy ");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(ProgressValue(loading.out, first), atCheckpoint);
  EXPECT_TRUE(ReadFileBytes(caseFile) == saved) << "a loaded case is not written back";
  // Its report goes to the console; the saving run's Trayex.txt stays. Both
  // runs solved the same case, so both report the same column.
  const std::size_t heading = loading.out.find(Cp866(kHeadingEn));
  ASSERT_NE(heading, std::string::npos);
  const std::size_t end = loading.out.find(Cp866(kPressEnterEn), heading);
  ExpectTheSameColumn(loading.out.substr(heading, end - heading), savedReport);
  EXPECT_TRUE(ReadFileBytes(dir.file("Trayex.txt")) == savedReport);
  EXPECT_FALSE(fs::exists(dir.path() / "Trayex.bak"));
}

// The answers of a typed case with the other profile option: the answer
// after the column pressure, "1" (equal fractions) or "2" (the feed's).
std::string WithOtherProfile(const std::string& answers) {
  const std::size_t pressure = answers.find("\n760\n");
  if (pressure == std::string::npos) return {};
  const std::size_t profile = pressure + 5;
  std::string other = answers;
  other[profile] = answers[profile] == '1' ? '2' : '1';
  return other;
}

// A case has one column: the equal-fractions start and the feed-composition
// start reach the same report, digit for digit, wherever both converge.
TEST(ShippedExamples, EitherProfileOptionReportsTheSameColumn) {
  const char* const examples[] = {"ethanol-water/nrtl-mass", "ethanol-water/wilson-molar",
                                  "four-component/nrtl-molar"};
  for (const char* example : examples) {
    SCOPED_TRACE(example);
    const fs::path answers = fs::path(RECTIFY_EXAMPLES_DIR) / (std::string(example) + ".answers");
    const std::string shipped = ReadFileBytes(answers.string());
    const std::string other = WithOtherProfile(shipped);
    ASSERT_FALSE(other.empty());
    std::string reports[2];
    for (int k = 0; k < 2; ++k) {
      TempDir dir;
      CopyParameterFiles(answers.parent_path(), dir);
      const ProcessResult run = RunProcess(RECTIFY_BINARY, {}, dir.path(), k == 0 ? shipped : other);
      ASSERT_EQ(run.status, kNormalEnd) << run.err;
      reports[k] = ReadFileBytes(dir.file("Trayex.txt"));
    }
    ExpectTheSameColumn(reports[0], reports[1]);
  }
}

// The feed-composition profile of the prompts' example drives the search to
// trial points whose liquids boil outside the property tables (a cube with
// -0.47 ethanol, searched down to -42 degC). Those points are rejected, not
// fatal: the run reaches the report of the same column as the
// equal-fractions profile.
TEST(EthanolWaterWilsonExample, FeedCompositionProfileRejectsItsUnevaluablePointsAndReportsTheSameColumn) {
  std::string reports[2];
  const char* const profiles[] = {"1\n", "2\n"};
  for (int k = 0; k < 2; ++k) {
    TempDir dir;
    CopyParameterFiles(kEthanolWater, dir);
    const ProcessResult run = RunProcess(RECTIFY_BINARY, {}, dir.path(), kPromptsCase + profiles[k] + kAfterProfile);
    ASSERT_EQ(run.status, kNormalEnd) << run.out.substr(run.out.size() > 200 ? run.out.size() - 200 : 0);
    EXPECT_FALSE(Contains(run.out, kRangeMessage));
    EXPECT_EQ(run.err, "");
    reports[k] = ReadFileBytes(dir.file("Trayex.txt"));
  }
  ExpectTheSameColumn(reports[0], reports[1]);
}

}  // namespace
}  // namespace rectify
