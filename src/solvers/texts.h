#pragma once
// The messages of the solvers: the inversion's stop. (The Newton solver
// reports its failures, and the global method asks its questions, through
// the run sequence, which knows what the screen shows.)

#include <string_view>

#include "platform/text.h"

namespace rectify::solvers_texts {

// English only, whatever the interface language.
inline constexpr std::string_view kMatrixIsSingular = "matrix is singular\n";

}  // namespace rectify::solvers_texts
