#pragma once
// The column and its streams typed at the keyboard, converted to internal
// units as soon as they are read.

#include <string_view>

namespace rectify {

// Returns the flow scale of the initial profile: the steam and the feeds,
// all that enters the column.
long double EnterCaseFromKeyboard();

// Whether a component name is that of water, slot 2 of the property
// database, under its English or its Russian name.
bool IsWater(std::string_view componentName);

}  // namespace rectify
