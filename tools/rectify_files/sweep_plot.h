#pragma once
// The picture of a sweep from its table Trayex.sweep.csv: the chosen
// columns against the swept value, a panel for each quantity (the fractions
// of one product together, the recoveries into one product together, every
// other column alone), each with its own axis of values and the swept
// value's axis below it. A point that did not solve (or whose value is not
// a number, as an infinite reflux ratio) is a gap in every line and a cross
// on the axis. The summary of the case swept makes the title; every text is
// in one language.

#include <string>
#include <vector>

#include "results_csv.h"

namespace rectify::files {

// The columns drawn when none are chosen: the distillate's fractions.
std::vector<std::string> DefaultSweepColumns(const ResultsCsv& table);

// The SVG document, in the language (1 English, otherwise Russian). Each run
// of points without a gap is one polyline of class "series" whose <title>
// is its column; each point not solved a group of class "failed". Throws
// CsvError for a column the table does not have, a value that is not a
// number, or one beyond 1e12 in magnitude.
std::string SweepPlot(const ResultsCsv& table, const SummaryCsv& summary, const std::vector<std::string>& columns,
                      int language);

}  // namespace rectify::files
