#pragma once
// The interface language of the run: chosen once, at the first question of
// the dialogue, and read by the console and the dialogue wherever they show
// a text. The computation below the dialogue never reads it: what it has to
// say (an error, a name) it keeps in both languages, and whoever shows it
// passes the language (Pick(text, language) of text.h).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace rectify {

// 1 is English, every other value Russian (0, Russian, until it is chosen).
std::uint8_t InterfaceLanguage();
void SetInterfaceLanguage(std::uint8_t language);

// The text in the interface language.
inline std::string_view Pick(const Text& text) { return Pick(text, InterfaceLanguage()); }

// The text in the interface language, filled.
inline std::string Say(const Text& text, std::initializer_list<std::string_view> values = {}) {
  return Fill(Pick(text), values);
}

}  // namespace rectify
