// The results files of rectify-files: the readers of Trayex.csv, of a
// sweep's Trayex.sweep.csv and of the summary Trayex.summary.csv, the
// pictures in both languages (a sweep's of every column it holds) and the
// summary text. The input is the table, a NUL byte, then the summary. A
// pair the picture takes gives a picture whose every coordinate is a
// finite number and whose text is plain UTF-8 (no control character an XML
// reader refuses), and a summary text as plain.

#include <cstddef>
#include <cstdint>
#include <regex>
#include <string>
#include <string_view>
#include <vector>
#include <algorithm>

#include "fuzz_support.h"
#include "profile_plot.h"
#include "results_csv.h"
#include "results_summary.h"
#include "sweep_plot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rectify::files;
  static const std::regex notFinite(R"(="[^"]*(nan|inf)[^"]*")");
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view tableText = input.substr(0, split);
  const std::string_view summaryText = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  const bool sweep = IsSweepTable(tableText);
  ResultsCsv table;
  SummaryCsv summary;
  try {
    table = sweep ? ParseSweepCsv(tableText) : ParseResultsCsv(tableText);
    summary = ParseSummaryCsv(summaryText);
  } catch (const CsvError&) {
    return 0;
  }
  if (!sweep && !rectify::fuzz::IsPlainText(SummaryText(table, summary, "fuzz.csv"))) __builtin_trap();
  const std::vector<std::string> columns(table.header.begin() + std::min<std::size_t>(5, table.header.size()),
                                         table.header.end());
  for (int language : {1, 2}) {
    try {
      const std::string svg = sweep ? SweepPlot(table, summary, columns, language) : ProfilePlot(table, summary, language);
      // Attributes hold the coordinates (and the program's own names and colours).
      if (std::regex_search(svg, notFinite) || !rectify::fuzz::IsPlainText(svg)) __builtin_trap();
    } catch (const CsvError&) {
    }
  }
  return 0;
}
