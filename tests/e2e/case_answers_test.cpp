// A case as text: rectify-files answers prints the answers that type a
// saved case, each number the one the user typed, and replayed in a folder
// without the case file they solve the column the loaded case solves.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shipped_examples.h"
#include "support/printed_numbers.h"
#include "support/test_support.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
using testing::CopyParameterFiles;
using testing::ProcessResult;
using testing::ReadFileBytes;
using testing::RunProcess;
using testing::TempDir;

const fs::path kExamples(RECTIFY_EXAMPLES_DIR);

// The solved columns of two runs agree to this share of each value.
constexpr double kSameColumn = 1e-9;

ProcessResult Answers(const TempDir& dir, const std::vector<std::string>& args) {
  return RunProcess(RECTIFY_FILES_BINARY, args, dir.path(), "");
}

// The answers of a newton run, ending with the saving question answered n
// and the report question y, with the saving question answered y instead.
std::string Saving(const std::string& answers) {
  const std::string tail = "\nn\ny\n";
  EXPECT_TRUE(answers.ends_with(tail)) << answers;
  return answers.substr(0, answers.size() - tail.size()) + "\ny\ny\n";
}

// The answers that load the case file of the first four answers (the
// language, the method, the units and the heating): the source question
// answered 2; a loaded case is neither asked for its profile nor saved.
std::string Loading(const std::string& typed) {
  std::string head;
  std::size_t at = 0;
  for (int k = 0; k < 4; ++k) {
    const std::size_t end = typed.find('\n', at);
    head += typed.substr(at, end - at + 1);
    at = end + 1;
  }
  return head + "2\ny\n";
}

struct TypedCase {
  const char* folder;
  const char* caseFile;  // the name the run saves the case under
  std::string answers;   // with --solver=newton; the profile question answered 1, not saved
};

// Mass and molar units, live steam by each of its letters and dead steam,
// two, three and four components' percentages, side draws, two feeds, a
// feed into the cube, and numbers that are not round in any unit; a case
// heated by dead steam with its feed on a tray, whose restarts, loaded, take
// the profile of that feed (the file keeps no list of the fed stages).
const TypedCase kCases[] = {
    {"ethanol-water", "WMrl.dat", ReadFileBytes((kExamples / "ethanol-water" / "wilson-mass-newton.answers").string())},
    {"ethanol-water", "WMrd.dat", "1\nW\n1\nd\n8\n6000\n3\n1\n5\n19690\n15\n2\n9\n780\n6\n2950\n760\n1\nn\ny\n"},
    {"ethanol-water", "QMrd.dat", "1\nQ\n1\nd\n6\n6000\n3\n2\n0\n500\n10\n4\n19690\n30\n1\n7\n4000\n760\n1\nn\ny\n"},
    {"ethanol-water", "NLr1.dat",
     "1\nN\n2\n1\n7\n5432.1\n2.5\n2\n3\n500.5\n12.345\n6\n100\n0.1\n2\n8\n55.5\n3\n10\n745.5\n1\nn\ny\n"},
    {"four-component", "WLrl.dat", "1\nW\n2\nl\n6\n6000\n3\n1\n4\n400\n30\n40\n15\n1\n7\n120\n760\n1\nn\ny\n"},
    {"four-component", "WMrL.dat",
     "1\nW\n1\nL\n8\n6000\n3\n1\n5\n19690\n15\n81\n2\n2\n9\n780\n6\n2950\n760\n1\nn\ny\n"},
};

// The answers without the empty line of the final Enter an example ends with.
std::string WithoutFinalEnter(std::string answers) {
  if (answers.ends_with("\n\n")) answers.pop_back();
  return answers;
}

// Each case typed and saved, then printed by rectify-files: the printed
// answers are the typed ones, and replayed in a folder without the case file
// they reach the column that loading the file reaches.
TEST(CaseAnswers, TypeTheSavedCaseAgainAndReachItsColumn) {
  for (const TypedCase& c : kCases) {
    SCOPED_TRACE(c.caseFile);
    const std::string typed = WithoutFinalEnter(c.answers);
    TempDir saved;
    CopyParameterFiles(kExamples / c.folder, saved);
    ASSERT_EQ(RunProcess(RECTIFY_BINARY, {"--solver=newton"}, saved.path(), Saving(typed)).status, 0);
    ASSERT_TRUE(fs::is_regular_file(saved.path() / c.caseFile));

    const ProcessResult printed = Answers(saved, {"answers", c.caseFile});
    ASSERT_EQ(printed.status, 0) << printed.err;
    EXPECT_EQ(printed.out, typed);
    EXPECT_EQ(printed.err, "");

    TempDir fresh;
    CopyParameterFiles(kExamples / c.folder, fresh);
    const ProcessResult replay = RunProcess(RECTIFY_BINARY, {"--solver=newton"}, fresh.path(), printed.out);
    ASSERT_EQ(replay.status, 0) << replay.err;
    const ProcessResult loaded = RunProcess(RECTIFY_BINARY, {"--solver=newton"}, saved.path(), Loading(typed));
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_EQ(testing::TableDisagreement(ReadFileBytes(saved.file("Trayex.csv")), ReadFileBytes(fresh.file("Trayex.csv")),
                                         kSameColumn),
              "");
  }
}

// The shipped example that saves a case: wilson-mass-save keeps the search's
// approximation in WMrl.dat, from which wilson-mass-load goes on. The
// printed answers replay to the column of the loaded case by both methods;
// the default search asks its convergence dialogue, which a replay answers
// as the example does (0.6 and 65535, after the saving answer).
TEST(CaseAnswers, ReplayTheShippedSavedCaseToTheColumnOfItsLoad) {
  const fs::path folder = kExamples / "ethanol-water";
  TempDir saved;
  CopyParameterFiles(folder, saved);
  const auto replayIn = [](const TempDir& dir, const fs::path& answers) {
    return RunProcess(RECTIFY_BINARY, testing::ArgumentsOf(answers), dir.path(), ReadFileBytes(answers.string()));
  };
  ASSERT_EQ(replayIn(saved, folder / "wilson-mass-save.answers").status, 0);
  const ProcessResult printed = Answers(saved, {"answers", "WMrl.dat", "--lang", "ru"});
  ASSERT_EQ(printed.status, 0) << printed.err;
  ASSERT_EQ(printed.out.substr(0, 2), "2\n") << "the language answer of --lang ru";
  const std::string answers = printed.out;
  const std::string withDialogue = answers.substr(0, answers.size() - 2) + "0.6\n65535\ny\n";

  struct Method {
    std::vector<std::string> args;
    std::string loading;  // the answers that load WMrl.dat
    std::string typing;
  };
  const Method methods[] = {
      {{}, ReadFileBytes((folder / "wilson-mass-load.answers").string()), withDialogue},
      {{"--solver=newton"}, "1\nW\n1\nl\n2\ny\n", answers},
  };
  for (const Method& m : methods) {
    SCOPED_TRACE(m.args.empty() ? "search" : "newton");
    const ProcessResult loaded = RunProcess(RECTIFY_BINARY, m.args, saved.path(), m.loading);
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    TempDir fresh;
    CopyParameterFiles(folder, fresh);
    const ProcessResult typed = RunProcess(RECTIFY_BINARY, m.args, fresh.path(), m.typing);
    ASSERT_EQ(typed.status, 0) << typed.err;
    EXPECT_FALSE(fs::exists(fresh.path() / "WMrl.dat")) << "not saved";
    EXPECT_EQ(testing::TableDisagreement(ReadFileBytes(saved.file("Trayex.csv")), ReadFileBytes(fresh.file("Trayex.csv")),
                                         kSameColumn),
              "");
  }
}

// A name that does not say the method, a case file without its parameter
// file beside it, and one that does not fit the mixture of that parameter
// file (the wrong command lines are with the tool's other usage errors).
TEST(CaseAnswers, RefuseWhatTheyCannotRead) {
  TempDir dir;
  CopyParameterFiles(kExamples / "ethanol-water", dir);
  ASSERT_EQ(RunProcess(RECTIFY_BINARY, {"--solver=newton"}, dir.path(), Saving(WithoutFinalEnter(kCases[0].answers)))
                .status,
            0);
  fs::copy_file(dir.path() / "WMrl.dat", dir.path() / "case.dat");
  for (const char* folder : {"alone", "four"}) {
    fs::create_directory(dir.path() / folder);
    fs::copy_file(dir.path() / "WMrl.dat", dir.path() / folder / "WMrl.dat");
  }
  // The two-component case beside the four-component Wilson file.
  fs::copy_file(kExamples / "four-component" / "Wilson.dat", dir.path() / "four" / "Wilson.dat");
  struct Row {
    std::vector<std::string> args;
    int status;
    std::string error;  // the start of standard error
  };
  const Row rows[] = {
      {{"answers", "case.dat"}, 1, "rectify-files: case.dat is not named as rectify names a case file"},
      {{"answers", "alone/WMrl.dat"}, 1, "rectify-files: File alone/Wilson.dat is not retrieved"},
      {{"answers", "four/WMrl.dat"}, 1, "rectify-files: Datafile four/WMrl.dat is not "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args.back());
    const ProcessResult run = Answers(dir, row.args);
    EXPECT_EQ(run.status, row.status);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(row.error, 0), 0u) << run.err;
  }
}

}  // namespace
}  // namespace rectify
