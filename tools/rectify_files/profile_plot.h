#pragma once
// The picture of a solved column from its results table: two panels that
// share the stage axis, stage 0 (the cube) at the bottom as the column
// stands. The left panel shows the temperature, the right one the liquid (x,
// solid) and vapour (y, dashed) fractions of every component. Feeds, the live
// steam, the draws and the bottoms are marked on their stages; the method and
// the case make the title.

#include <string>
#include <string_view>

#include "results_csv.h"

namespace rectify::files {

// The SVG document. Each series is one polyline of class "series" whose
// points run from stage 0 upwards; its <title> names it ("t", "x(comp.1)",
// "y(comp.1)", ...). `name` stands in the title when the table does not
// name its method. Throws CsvError for a table without its columns.
std::string ProfilePlot(const ResultsCsv& table, std::string_view name);

}  // namespace rectify::files
