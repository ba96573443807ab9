#pragma once
// The tray equations of the column at steady state: per stage N - 1
// component balances, the total material balance and the heat balance.
// Unknowns of stage j from b = (N + 1) j on: b + i liquid fraction of
// component i (i < N), b + N liquid flow / FlowScale, b + N + 1 vapour flow /
// FlowScale. Residuals at the same positions.

#include "platform/text.h"
#include "solvers/solver_types.h"

namespace rectify {

// Fills f[1..n] with the scaled residuals for unknowns x and leaves the tray
// state of x behind; positions above n are untouched. In the Newton phase it
// draws the residual table in place.
void ColumnResiduals(const Vector& x, Vector& f);

// Lines of the residual table as last drawn: one per stage, or, when the
// stages do not fit the terminal, the rows that fit and one line that counts
// the rest. The cursor goes this many lines down to leave the table.
int ResidualTableLines();

// The same evaluation at a point Newton's method chose itself: false where the
// column cannot be evaluated (a property outside its table, Power of a
// negative base, a bubble point not found) or a residual is not finite; the
// rows of the table that such an evaluation drew are drawn over by the next.
bool TryColumnResiduals(const Vector& x, Vector& f);

// Dead steam heats the cube through its coil: Qd = SteamHeat - CondensateHeat
// ('d' or 'D'); every other heating mode is live steam, Qd = 0.
long double DeadSteamHeat();

// The boil-up that the heating steam produces in the cube, from the
// enthalpies (per kg or kmol) of the cube liquid hL0, of its feed hF0 and of
// its vapour hV0: Qd / (hV0 - hL0) with dead steam, (SteamHeat - SteamFlow *
// hF0) / (hV0 - hL0) with live steam, whose condensate leaves as liquid at
// the cube temperature. A cube without latent heat (hV0 = hL0) stops the run
// with its message. The tray equations and the initial profile share it.
long double CubeBoilUp(long double hL0, long double hF0, long double hV0);

// A column with nothing to scale its flows or its heats by (no boil-up, no
// feed, no heat brought in) stops with the message and the hint of what it
// lacks.
[[noreturn]] void StopWithoutInput(const Text& message);

}  // namespace rectify
