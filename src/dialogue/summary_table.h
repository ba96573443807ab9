#pragma once
// The summary Trayex.summary.csv, beside the results table Trayex.csv: the
// header "quantity,value,unit", then one row per quantity, the format row
// first. The case as typed (language, method, units, heating, components
// by substance, trays, pressures, steam, feeds, draws), then the results
// (the dephlegmator's heat removed, the reboiler heat, the reflux ratio, the
// products, their compositions, the recoveries, with ethanol and water in
// the mixture the strength by volume of each product and its other
// components per litre of absolute alcohol, the largest scaled residual). Quantity names are ASCII identifiers, the same in both
// interface languages, with the unit of a quantity that has one at their
// end as in Trayex.csv ("distillate_kg_h"); a fraction's basis is in its
// unit field ("kg/kg").

#include <string>
#include <string_view>
#include <vector>

#include "dialogue/column_results.h"

namespace rectify {

// The layout of both results files, as the summary's format row names it:
// 4 for a column whose trays are as built (the rows of their efficiency and
// pressures, and with a pressure drop the table's p_mmHg), 3 otherwise.
inline constexpr std::string_view kResultsFormat = "rectify results 3";
inline constexpr std::string_view kResultsFormatAsBuilt = "rectify results 4";

struct SummaryRow {
  std::string quantity;
  std::string value;
  std::string unit;  // empty for a count, a name or a ratio
};

SummaryRow NumberRow(std::string quantity, long double value, std::string unit = {});

// The rows of the case, then those of the results. A further part of the
// summary is rows appended to these.
std::vector<SummaryRow> CaseRows(const ColumnResults& results);
std::vector<SummaryRow> ResultRows(const ColumnResults& results);

// The text of the file: the header, the format row, then the rows.
std::string SummaryTable(const std::vector<SummaryRow>& rows, std::string_view format = kResultsFormat);

}  // namespace rectify
