#pragma once
// The objective of the global search: the mean square of the scaled tray
// residuals, with the dephlegmator load and the progress line.

#include "solvers/solver_types.h"

namespace rectify {

long double MeanSquareResidual(const Vector& x);

}  // namespace rectify
