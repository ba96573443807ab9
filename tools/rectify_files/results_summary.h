#pragma once
// The summary of a results table as aligned text for the terminal: the case
// and the scalar results one per line with their units, then the quantities
// given for every component side by side, one column per component named
// with its substance in the language of the run.

#include <string>
#include <string_view>
#include <vector>

#include "results_csv.h"

namespace rectify::files {

// UTF-8 text; `name` (the files) heads it. Values appear as the summary
// holds them, with all their digits.
std::string SummaryText(const ResultsCsv& table, const SummaryCsv& summary, std::string_view name);

// "comp.1 (ethanol)" of the substance "ethanol", in the language, for each
// substance; the identifier itself for one the database does not have.
std::vector<std::string> ComponentLabels(const std::vector<std::string>& substances, int language);

}  // namespace rectify::files
