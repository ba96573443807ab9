/*
 * Measures, fills and joins the program's UTF-8 texts. SayBoth fills the pattern of each language
 * with the same values, then joins the results with English first.
 */
#include "platform/text.h"

#include <cstdio>

namespace rectify {

namespace {

// A byte of UTF-8 that continues a character.
bool Continues(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// Gives the character's length in bytes, or 0 for empty text, a control character, or a malformed
// or cut sequence: E2 82 AC gives 3, E2 82 alone gives 0.
std::size_t PrintableCharacterLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto byte = static_cast<unsigned char>(text[0]);
  if (byte >= 0x20 && byte < 0x7F) return 1;
  std::size_t length = 0;
  // C0 and C1 could only begin overlong forms, so two-byte leads start at C2.
  if (byte >= 0xC2 && byte <= 0xDF) length = 2;
  if (byte >= 0xE0 && byte <= 0xEF) length = 3;
  if (byte >= 0xF0 && byte <= 0xF4) length = 4;
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if (!Continues(static_cast<unsigned char>(text[k]))) return 0;
  }
  // The length is at least 2 here, so this byte exists.
  const auto second = static_cast<unsigned char>(text[1]);
  if (byte == 0xC2 && second < 0xA0) return 0;                                         // C1 controls
  if ((byte == 0xE0 && second < 0xA0) || (byte == 0xF0 && second < 0x90)) return 0;   // overlong forms
  if ((byte == 0xED && second >= 0xA0) || (byte == 0xF4 && second >= 0x90)) return 0;  // surrogates, beyond U+10FFFF
  return length;
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  out.reserve(pattern.size());
  auto value = values.begin();
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    // Once the values run out, a further {} is copied as it stands: "{} of {}" with only "3" gives
    // "3 of {}". Inserted values are not scanned again, and surplus values are ignored.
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
  // Six significant digits, without trailing zeros: 1234567 becomes 1.23457e+06.
  std::snprintf(buffer, sizeof buffer, "%.6Lg", value);
  return buffer;
}

}  // namespace rectify
