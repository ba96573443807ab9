#pragma once
// The starting vector of unknowns of a case: the live steam of the cube, the
// liquid fractions of every stage, vapour flows from the boil-up of the cube
// and the material balances of the trays, liquid flows from the top down; and
// the level at which the global search of a typed case stops.

#include "case/case_data.h"
#include "column/column_model.h"
#include "solvers/solver_types.h"

namespace rectify {

// Starting step of the global search for a typed case.
inline constexpr long double kInitialConvergenceConstant = 0.6L;

// The stage of the largest feed of the case; of equal feeds the earlier one
// typed. With no feed at all, FeedTray[1] is still 0: the cube.
int LargestFeedStage(const CaseData& c);

// The unknowns of one profile of the model's column: every stage's liquid of
// equal fractions, or of the composition of the feed on feedStage (the
// largest feed). flowScale divides the flows (the steam and the feeds, all
// that enters the column); it stays the tray state's FlowScale until the
// first evaluation of the column recomputes it. The tray state is left as
// the profile's stages had it.
Vector InitialProfileUnknowns(ColumnModel& model, bool equalFractions, int feedStage, long double flowScale);

// The residual level at which the global search of a typed case stops, by
// units and tray count (below 10, or 10 and more), from the row of the
// model's entry.
long double InitialGlobalTolerance(UnitBasis units, const ActivityModelEntry& model, int trayCount);

}  // namespace rectify
