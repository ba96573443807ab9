#pragma once
// The starting vector of unknowns of a typed case and its solver settings.

namespace rectify {

void BuildInitialProfile();

}  // namespace rectify
