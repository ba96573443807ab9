#pragma once
// The answer files shipped under examples/ and how to replay one of them in a
// scratch directory, as a user would: the example folder's parameter files
// beside the program, the answers on its standard input.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace rectify::testing {

struct AnswerFile {
  std::filesystem::path path;
  std::string name;  // folder and stem, as a test name: ethanol_water_wilson_mass
};

inline void PrintTo(const AnswerFile& a, std::ostream* os) { *os << a.path.string(); }

inline std::vector<AnswerFile> ShippedAnswerFiles() {
  namespace fs = std::filesystem;
  std::vector<AnswerFile> files;
  const fs::path root(RECTIFY_EXAMPLES_DIR);
  if (!fs::is_directory(root)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".answers") continue;
    std::string name = entry.path().parent_path().filename().string() + "_" + entry.path().stem().string();
    for (char& c : name) {
      if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    files.push_back({entry.path(), name});
  }
  std::sort(files.begin(), files.end(), [](const AnswerFile& a, const AnswerFile& b) { return a.name < b.name; });
  return files;
}

// A case loaded from its case file needs the run that saved it: an answer
// file named "<x>-load.answers" is replayed after "<x>-save.answers" in the
// same directory.
inline bool LoadsASavedCase(const std::filesystem::path& answers) {
  const std::string stem = answers.stem().string();
  return stem.size() > 5 && stem.compare(stem.size() - 5, 5, "-load") == 0;
}

inline std::filesystem::path SavingPartner(const std::filesystem::path& answers) {
  const std::string stem = answers.stem().string();
  return answers.parent_path() / (stem.substr(0, stem.size() - 5) + "-save.answers");
}

// The parameter files of the example folder, copied into the scratch directory.
inline void CopyParameterFiles(const std::filesystem::path& folder, const TempDir& dir) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".dat") {
      std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
    }
  }
}

// The command-line arguments an answer file is run with: the words of the
// file <stem>.args beside it (e.g. --solver=newton), none without one.
inline std::vector<std::string> ArgumentsOf(const std::filesystem::path& answers) {
  std::filesystem::path args = answers;
  args.replace_extension(".args");
  std::vector<std::string> words;
  if (!std::filesystem::is_regular_file(args)) return words;
  std::istringstream in(ReadFileBytes(args.string()));
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

inline ProcessResult Replay(const std::filesystem::path& answers, const TempDir& dir) {
  return RunProcess(RECTIFY_BINARY, ArgumentsOf(answers), dir.path(), ReadFileBytes(answers.string()));
}

}  // namespace rectify::testing
