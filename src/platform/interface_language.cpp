/*
 * Keeps the run's language in one function-local static, zero until set, shared by getter and
 * setter.
 */
#include "platform/interface_language.h"

namespace rectify {

namespace {

std::uint8_t& Language() {
  static std::uint8_t language = 0;
  return language;
}

}  // namespace

std::uint8_t InterfaceLanguage() { return Language(); }

void SetInterfaceLanguage(std::uint8_t language) { Language() = language; }

}  // namespace rectify
