#pragma once
// The column and its streams typed at the keyboard, converted to internal
// units as soon as they are read.

namespace rectify {

void EnterCaseFromKeyboard();

}  // namespace rectify
