#pragma once
// The results table Trayex.csv, beside the report Trayex.txt: one header
// line, then one row per stage from the cube (0) to the dephlegmator
// (T + 1), nothing before the header, so that a CSV reader takes it with its
// defaults. The column names are ASCII and the same in both interface
// languages: the quantity, then its unit with "/" written "_", and a
// component by its substance:
//   stage, role (cube, tray, dephlegmator), t_C,
//   L_kg_s, L_kg_h, V_kg_s, V_kg_h       liquid and vapour leaving the stage,
//   x_<substance> ..., y_<substance> ... their fractions,
//   feed_kg_h, z_<substance> ...          the feed and its fractions,
//   steam_kg_h, draw_kg_h                 live steam in, liquid drawn off,
//   strength_pct_vol_20C                  with ethanol and water in the
//                                         mixture: the liquid's strength by
//                                         volume at 20 degC;
// kmol instead of kg in molar units, where the fractions are by moles.
// A flow below 1e-12 of the column's flow scale and a fraction below 1e-12
// in magnitude are written as 0.

#include <string>
#include <string_view>

#include "dialogue/column_results.h"

namespace rectify {

// "ethanol", "ethyl_acetate": component i by its substance.
std::string ComponentIdentifier(const ColumnResults& results, int i);

// "kg" or "kmol": the amount of the case's units.
std::string_view AmountUnit(const ColumnResults& results);

// A flow (per second) and a fraction as the files write them: 0 when they
// are zero to far below the accuracy of the solution.
long double WrittenFlow(const ColumnResults& results, long double flow);
long double WrittenFraction(long double fraction);

// The text of Trayex.csv.
std::string ResultsTable(const ColumnResults& results);

}  // namespace rectify
