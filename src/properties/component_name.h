#pragma once
// The database name of a component in the two interface languages ("comp.1",
// "комп.1"): the mixture keeps both, and whoever shows one picks the
// language.

#include <string_view>

#include "platform/short_string.h"

namespace rectify {

struct ComponentName {
  ComponentName() = default;
  ComponentName(std::string_view english, std::string_view russian) : en(english), ru(russian) {}

  ShortString<20> en;
  ShortString<20> ru;
  // 1 English, every other value Russian.
  std::string_view In(int language) const { return language == 1 ? en.view() : ru.view(); }
  friend bool operator==(const ComponentName&, const ComponentName&) = default;
};

}  // namespace rectify
