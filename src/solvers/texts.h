#pragma once
// The messages of the solvers: the inversion's stop. (The Newton solver
// reports its failures, and the global method asks its questions, through
// the run sequence, which knows what the screen shows.)

#include <string_view>

#include "platform/text.h"

namespace rectify::solvers_texts {

// English only, whatever the interface language.
inline constexpr std::string_view kMatrixIsSingular = "matrix is singular\n";
// Its hint on standard error, in the interface language.
inline constexpr Text kSingularHint{
    "the equations do not fix every unknown at this point; try the other initial profile, --solver=newton or "
    "fewer trays",
    "уравнения не определяют все неизвестные в этой точке; попробуйте другое начальное приближение, "
    "--solver=newton или меньше тарелок"};

}  // namespace rectify::solvers_texts
