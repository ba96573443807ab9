// tools/check-layers on small trees of its own: a tree whose includes point
// down passes, and each way of breaking the layers is refused with the line
// that says where: a folder below the dialogue that would print, read or
// know the language of the run, the solve of a column above the column and
// below the dialogue, the data-file tool with the language, and files of
// one folder that include each other.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/test_support.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;

// The files of a tree: path under the root, and the headers each includes.
using Tree = std::map<std::string, std::vector<std::string>>;

struct Case {
  const char* name;
  Tree tree;
  std::string output;  // every line the check prints; empty when it passes
};

// Includes that point down, none of the console below the dialogue, and a
// chain of headers inside a folder that does not close.
const Tree kSound = {
    {"src/platform/console.h", {"platform/text.h"}},
    {"src/platform/interface_language.cpp", {"platform/interface_language.h"}},
    {"src/column/a.h", {"platform/text.h", "column/b.h"}},
    {"src/column/b.cpp", {"column/b.h", "column/c.h", "equilibrium/mixture.h"}},
    {"src/simulation/solve.cpp", {"column/a.h", "simulation/solve.h"}},
    {"src/dialogue/run.cpp", {"platform/console.h", "platform/input.h", "platform/interface_language.h",
                              "simulation/solve.h"}},
    {"tools/rectify_files/main.cpp", {"platform/console.h", "casefile/case_file.h"}},
};

Tree With(Tree tree, const Tree& more) {
  for (const auto& [path, headers] : more) tree[path] = headers;
  return tree;
}

void Write(const fs::path& root, const Tree& tree) {
  for (const auto& [path, headers] : tree) {
    std::string text;
    for (const std::string& header : headers) text += "#include \"" + header + "\"\n";
    fs::create_directories((root / path).parent_path());
    testing::WriteFileBytes((root / path).string(), text);
  }
}

TEST(CheckLayers, RefusesWhatBreaksTheLayers) {
  const Case cases[] = {
      {"sound", kSound, ""},
      {"the computation reads the language",
       With(kSound, {{"src/column/b.cpp", {"column/b.h", "platform/interface_language.h"}}}),
       "src/column/b.cpp:2: src/column includes platform/interface_language.h: it neither prints nor reads, nor "
       "knows the language of the run\n"},
      {"the case file prints",
       With(kSound, {{"src/casefile/case_file.cpp", {"equilibrium/mixture.h", "platform/console.h"}}}),
       "src/casefile/case_file.cpp:2: src/casefile includes platform/console.h: it neither prints nor reads, nor "
       "knows the language of the run\n"},
      {"the solve reads an answer",
       With(kSound, {{"src/simulation/solve.h", {"platform/input.h"}}}),
       "src/simulation/solve.h:1: src/simulation includes platform/input.h: it neither prints nor reads, nor knows "
       "the language of the run\n"},
      {"the column includes the solve, the solve the dialogue",
       With(kSound, {{"src/column/c.h", {"simulation/solve.h"}}, {"src/simulation/solve.h", {"dialogue/run.h"}}}),
       "src/column/c.h:1: src/column includes src/simulation, which is not below it\n"
       "src/simulation/solve.h:1: src/simulation includes src/dialogue, which is not below it\n"},
      {"the tool reads the language",
       With(kSound, {{"tools/rectify_files/main.cpp", {"platform/interface_language.h"}}}),
       "tools/rectify_files/main.cpp:1: tools/rectify_files includes platform/interface_language.h: it has no "
       "language of a run\n"},
      {"two files include each other's headers",
       With(kSound, {{"src/dialogue/run.cpp", {"dialogue/targets.h"}}, {"src/dialogue/targets.cpp", {"dialogue/run.h"}}}),
       "src/dialogue: an include cycle between run, targets\n"},
      {"a header includes the header of a file that includes it",
       With(kSound, {{"src/column/c.h", {"column/a.h"}}}), "src/column: an include cycle between a, b, c\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir root;
    Write(root.path(), c.tree);
    const testing::ProcessResult result =
        testing::RunProcess(std::string(RECTIFY_SOURCE_DIR) + "/tools/check-layers", {root.path().string()},
                            root.path(), "");
    EXPECT_EQ(result.out, c.output);
    EXPECT_EQ(result.status, c.output.empty() ? 0 : 1) << result.err;
  }
}

}  // namespace
}  // namespace rectify
