#pragma once
// Whether a solved column is physical: no flow below zero and no fraction
// outside 0 .. 1, within the solvers' tolerance (a flow counts as negative
// below -1e-6 times the column's flow scale, a fraction as outside below
// -1e-6 or above 1 + 1e-6). A column that is not physical is no solution.

#include <string>

#include "column/tray_state.h"

namespace rectify {

// The items "L(j) = v", "V(j) = v", "x<i>(j) = v", "y<i>(j) = v" of the tray
// state of n components and stages 0 .. trayCount + 1 whose flow is
// negative or whose fraction lies outside 0 .. 1, stage by stage, joined by
// "; "; empty for a physical column.
std::string UnphysicalColumnItems(const TrayStateRecord& trays, int n, int trayCount);

}  // namespace rectify
