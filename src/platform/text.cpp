#include "platform/text.h"

#include <cstdio>

namespace rectify {

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(pattern.size());
  auto value = values.begin();
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    if (pattern[k] == '{' && k + 1 < pattern.size() && pattern[k + 1] == '}' && value != values.end()) {
      out += *value++;
      ++k;
    } else {
      out += pattern[k];
    }
  }
  return out;
}

std::string SayBoth(const Text& text, std::initializer_list<std::string_view> values) {
  return JoinLanguages(Fill(text.en, values), Fill(text.ru, values));
}

std::string JoinLanguages(std::string_view en, std::string_view ru) {
  std::string both(en);
  both += " / ";
  both += ru;
  return both;
}

std::string ShortNumber(long double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.6Lg", value);
  return buffer;
}

}  // namespace rectify
