#pragma once
// A text of the program in its two interface languages, held as UTF-8.

#include <initializer_list>
#include <string>
#include <string_view>

#include "dialogue/case_data.h"

namespace rectify {

struct Text {
  std::string_view en;
  std::string_view ru;
};

// Language 1 is English, every other value Russian.
inline std::string_view Pick(const Text& text, int language) { return language == 1 ? text.en : text.ru; }
inline std::string_view Pick(const Text& text) { return Pick(text, CaseData.Language); }

// The pattern with the values put in place of its "{}", in order; a "{}"
// without a value stays as it is.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values = {});

// The text in the interface language, filled.
inline std::string Say(const Text& text, std::initializer_list<std::string_view> values = {}) {
  return Fill(Pick(text), values);
}

// The text in both languages, "English / Russian", filled: for the lines on
// standard error, which may come before the language is chosen, and for the
// data-file tool, which has no language question.
std::string SayBoth(const Text& text, std::initializer_list<std::string_view> values = {});

}  // namespace rectify
