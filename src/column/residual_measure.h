#pragma once
// The objective of the global search: the mean square of the scaled tray
// residuals, with the dephlegmator load and the progress line.

#include <optional>

#include "solvers/solver_types.h"

namespace rectify {

long double MeanSquareResidual(const Vector& x);

// The same evaluation at a point the global search chose itself: none where
// the column cannot be evaluated (a property outside its table, Power of a
// negative base, a bubble point not found) or its measure is not finite.
// Nothing is printed for such a point.
std::optional<long double> TryMeanSquareResidual(const Vector& x);

}  // namespace rectify
