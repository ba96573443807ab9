#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>

namespace rectify {
namespace {

// The one placeholder formatter of the program and its tool: "{}" takes the
// values in order; a "{}" without a value, and every other brace, stay.
TEST(Text, FillPutsTheValuesInPlaceOfTheirMarksInOrder) {
  struct Row {
    const char* pattern;
    std::initializer_list<std::string_view> values;
    const char* expected;
  };
  const Row rows[] = {
      {"Datafile {} is not complete", {"/w/NRTL.dat"}, "Datafile /w/NRTL.dat is not complete"},
      {"{} of {}", {"1", "2"}, "1 of 2"},
      {"{}{}", {"a"}, "a{}"},
      {"no marks", {"unused"}, "no marks"},
      {"{ } and {", {"x"}, "{ } and {"},
      {"", {}, ""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(Fill(row.pattern, row.values), row.expected) << row.pattern;
  }
}

TEST(Text, SayPicksTheLanguageAndSayBothJoinsThem) {
  const Text text{"value {}", "значение {}"};
  EXPECT_EQ(SayBoth(text, {"7"}), "value 7 / значение 7");
  EXPECT_EQ(Fill(Pick(text, 1), {"7"}), "value 7");
  EXPECT_EQ(Fill(Pick(text, 2), {"7"}), "значение 7");
}

}  // namespace
}  // namespace rectify
