// Every shipped answer file's console text, standard error, exit status,
// report, results files (a sweep's table among them) and saved case file
// compared with the outputs stored under
// tests/e2e/expected/, beside the command-line arguments of the run (from
// the answer file's .args file, if it has one). Texts
// must match exactly, except numbers, which may differ by one unit of their
// last printed digit (a -0.000 and a 0.000 are the same zero). So a change
// that moves the fourth decimal of a temperature, or one more progress line,
// is noticed.
//
// After a change that is meant to change the output, refresh the stored
// outputs with tools/bless and review the difference before committing it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "shipped_examples.h"
#include "support/printed_numbers.h"
#include "support/test_support.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
using testing::AnswerFile;
using testing::ProcessResult;
using testing::ReadFileBytes;
using testing::TempDir;
using testing::WriteFileBytes;

const fs::path kExpected = fs::path(RECTIFY_SOURCE_DIR) / "tests" / "e2e" / "expected";
// The scratch directory of a run, as stored: it changes from run to run.
const std::string kWorkDirMark = "<scratch directory>";

bool Blessing() {
  const char* bless = std::getenv("RECTIFY_BLESS");
  return bless != nullptr && std::string(bless) == "1";
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// The answer files whose console text is stored and compared byte for byte
// (tests/e2e/transcripts.txt, a name a line); the others keep their status,
// standard error, report and saved case, and their results files are
// compared number by number.
bool KeepsItsTranscript(const AnswerFile& answers) {
  std::istringstream names(ReadFileBytes((kExpected.parent_path() / "transcripts.txt").string()));
  for (std::string name; std::getline(names, name);) {
    if (name == answers.name) return true;
  }
  return false;
}

// The results files of answer files without a transcript agree to this
// share of each number.
constexpr double kResultsTolerance = 1e-9;

// The name of a case file: method, units, "r", heating, ".dat" (WMrl.dat).
bool IsCaseFileName(const std::string& name) {
  return name.size() == 8 && name.ends_with(".dat") && name[2] == 'r' && (name[1] == 'M' || name[1] == 'L');
}

// What a run leaves for comparison: its outputs by file name.
std::vector<std::pair<std::string, std::string>> Outputs(const AnswerFile& answers) {
  TempDir dir;
  testing::CopyParameterFiles(answers.path.parent_path(), dir);
  if (testing::LoadsASavedCase(answers.path)) testing::Replay(testing::SavingPartner(answers.path), dir);
  const ProcessResult run = testing::Replay(answers.path, dir);
  const std::string work = dir.path().string();
  std::vector<std::pair<std::string, std::string>> outputs = {
      {"status", std::to_string(run.status) + "\n"},
      {"stderr", ReplaceAll(run.err, work, kWorkDirMark)},
  };
  if (KeepsItsTranscript(answers)) outputs.push_back({"stdout", ReplaceAll(run.out, work, kWorkDirMark)});
  // The arguments the run took, so that the stored outputs say how they came about.
  const std::vector<std::string> arguments = testing::ArgumentsOf(answers.path);
  if (!arguments.empty()) {
    std::string line;
    for (const std::string& word : arguments) line += (line.empty() ? "" : " ") + word;
    outputs.push_back({"args", line + "\n"});
  }
  for (const char* name : {"Trayex.txt", "Trayex.csv", "Trayex.summary.csv", "Trayex.sweep.csv"}) {
    const fs::path file = dir.path() / name;
    if (fs::is_regular_file(file) && !testing::LoadsASavedCase(answers.path)) {
      outputs.push_back({name, ReadFileBytes(file.string())});
    }
  }
  // The case file a run saves (WMrl.dat and the like), its bytes as written.
  if (!testing::LoadsASavedCase(answers.path)) {
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      if (IsCaseFileName(name)) outputs.push_back({name, ReadFileBytes(entry.path().string())});
    }
  }
  return outputs;
}

class BlessedOutput : public ::testing::TestWithParam<AnswerFile> {};

TEST_P(BlessedOutput, MatchesTheStoredOutputs) {
  const fs::path stored = kExpected / GetParam().name;
  const auto outputs = Outputs(GetParam());
  if (Blessing()) {
    fs::remove_all(stored);
    fs::create_directories(stored);
    for (const auto& [name, bytes] : outputs) WriteFileBytes((stored / name).string(), bytes);
    GTEST_SKIP() << "stored the outputs in " << stored;
  }
  ASSERT_TRUE(fs::is_directory(stored)) << "no stored outputs; run tools/bless";
  std::size_t files = 0;
  for (const auto& entry : fs::directory_iterator(stored)) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, outputs.size()) << "the run writes other outputs than the stored ones";
  for (const auto& [name, bytes] : outputs) {
    SCOPED_TRACE(name);
    const fs::path file = stored / name;
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
    if (IsCaseFileName(name)) {
      EXPECT_TRUE(ReadFileBytes(file.string()) == bytes) << "the saved case differs from the stored one";
    } else if (name.ends_with(".csv") && !KeepsItsTranscript(GetParam())) {
      EXPECT_EQ(testing::TableDisagreement(ReadFileBytes(file.string()), bytes, kResultsTolerance), "");
    } else {
      EXPECT_EQ(testing::PrintedDisagreement(ReadFileBytes(file.string()), bytes), "");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AnswerFiles, BlessedOutput, ::testing::ValuesIn(testing::ShippedAnswerFiles()),
                         [](const ::testing::TestParamInfo<AnswerFile>& info) { return info.param.name; });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(BlessedOutput);

// The comparison itself: numbers within one unit of their last digit, the
// rest exact.
TEST(BlessedOutputComparison, AllowsOneUnitOfTheLastDigitAndNothingElse) {
  struct Row {
    const char* expected;
    const char* actual;
    bool agree;
  };
  const Row rows[] = {
      {"  9 78.31 3.390-0.000", "  9 78.31 3.390 0.000", true},
      {"t 98.54", "t 98.55", true},
      {"t 98.54", "t 98.56", false},
      {"t 98.54", "t 98.540", false},
      {"load -3636.70 kwt", "load -3636.70 kwt", true},
      {"load -3636.70 kwt", "load -3636.70 kW", false},
      {"iteration 12;", "iteration 13;", true},
      {"iteration 12;", "iteration 14;", false},
      {"a\r\nb", "a\nb", false},
      {"one line", "one line\nmore", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.expected) + " / " + row.actual);
    EXPECT_EQ(testing::PrintedDisagreement(row.expected, row.actual).empty(), row.agree);
  }
}

}  // namespace
}  // namespace rectify
