#pragma once
// The objective of the global search: the mean square of the scaled tray
// residuals, with the progress line.

#include <optional>

#include "solvers/solver_types.h"

namespace rectify {

// Every 20th evaluation shows the progress line: the search's own iteration
// count and current value, as `progress` gives them.
long double MeanSquareResidual(const Vector& x, const SearchProgress& progress);

// One evaluation of the column more for the progress line, made by a solver
// that does not go through the mean square (the damped Newton method): every
// 20th shows the line with the solver's iteration count and current value.
void CountEvaluationForProgress(const SearchProgress& progress);

// The same evaluation at a point the global search chose itself: none where
// the column cannot be evaluated (a property outside its table, Power of a
// negative base, a bubble point not found) or its measure is not finite.
// Nothing is printed for such a point.
std::optional<long double> TryMeanSquareResidual(const Vector& x, const SearchProgress& progress);

}  // namespace rectify
