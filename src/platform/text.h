#pragma once
// A text of the program in its two interface languages, held as UTF-8, and
// what every layer may do with it: pick the language it is shown in, fill
// its placeholders, join both languages. The language of the run itself is
// the dialogue's (interface_language.h).

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rectify {

struct Text {
  std::string_view en;
  std::string_view ru;
};

// The text in the language (1 English, every other value Russian).
inline std::string_view Pick(const Text& text, int language) { return language == 1 ? text.en : text.ru; }

// The length of the well-formed UTF-8 character at the start of the text
// when it is no control character (C0, DEL or C1: a terminal takes those
// for commands, XML refuses most); 0 for anything else and for no text.
std::size_t PrintableCharacterLength(std::string_view utf8);

// The pattern with the values put in place of its "{}", in order; a "{}"
// without a value stays as it is.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values = {});

// The text in both languages, "English / Russian", filled: for the lines on
// standard error, which may come before the language is chosen, and for the
// data-file tool, which has no language question.
std::string SayBoth(const Text& text, std::initializer_list<std::string_view> values = {});
// The two halves of such a line, each filled already.
std::string JoinLanguages(std::string_view en, std::string_view ru);

// A number in a message, to six significant digits (%.6Lg): enough to see
// how far a value is off.
std::string ShortNumber(long double value);

}  // namespace rectify
