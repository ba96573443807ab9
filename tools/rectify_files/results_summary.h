#pragma once
// The summary of a results table as aligned text for the terminal: the case
// and the scalar results one per line, then the results of each component
// side by side, one column per component.

#include <string>
#include <string_view>

#include "results_csv.h"

namespace rectify::files {

// UTF-8 text; `name` (the file) heads it. Values appear as the table holds
// them, with all their digits.
std::string SummaryText(const ResultsCsv& table, std::string_view name);

}  // namespace rectify::files
