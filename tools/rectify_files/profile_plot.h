#pragma once
// The picture of a solved column from its results table: two panels that
// share the stage axis, stage 0 (the cube) at the bottom as the column
// stands. The left panel shows the temperature, the right one the liquid (x,
// solid) and vapour (y, dashed) fractions of every component, named with its
// substance. Feeds, the live steam, the draws and the bottoms are marked on
// their stages; the summary's method and case make the title. Every text is
// in one language.

#include <string>
#include <string_view>

#include "results_csv.h"

namespace rectify::files {

// The SVG document, in the language (1 English, otherwise Russian). Each
// series is one polyline of class "series" whose points run from stage 0
// upwards; its <title> is the table's column ("t_C", "x_ethanol",
// "y_ethanol", ...). Throws CsvError for a table without its columns.
std::string ProfilePlot(const ResultsCsv& table, const SummaryCsv& summary, int language);

}  // namespace rectify::files
