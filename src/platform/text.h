#pragma once
// A text of the program in its two interface languages, held as UTF-8.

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

}  // namespace rectify
