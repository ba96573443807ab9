#pragma once
// The tray equations of the column at steady state: per stage N - 1
// component balances, the total material balance and the heat balance.
// Unknowns of stage j from b = (N + 1) j on: b + i liquid fraction of
// component i (i < N), b + N liquid flow / FlowScale, b + N + 1 vapour flow /
// FlowScale. Residuals at the same positions.

#include "solvers/solver_types.h"

namespace rectify {

// Fills f[1..n] with the scaled residuals for unknowns x and leaves the tray
// state of x behind; positions above n are untouched. In the Newton phase it
// draws the residual table in place.
void ColumnResiduals(const Vector& x, Vector& f);

}  // namespace rectify
