// The results table of rectify-files: the reader of Trayex.csv, the picture
// and the summary. A table the picture takes gives a picture whose every
// coordinate is a finite number.

#include <cstddef>
#include <cstdint>
#include <regex>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "profile_plot.h"
#include "results_csv.h"
#include "results_summary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rectify::files;
  static const std::regex notFinite(R"(="[^"]*(nan|inf)[^"]*")");
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ResultsCsv table;
  try {
    table = ParseResultsCsv(text);
  } catch (const CsvError&) {
    return 0;
  }
  SummaryText(table, "fuzz.csv");
  try {
    const std::string svg = ProfilePlot(table, "fuzz.csv");
    // Attributes hold the coordinates (and the program's own names and colours).
    if (std::regex_search(svg, notFinite)) __builtin_trap();
  } catch (const CsvError&) {
  }
  return 0;
}
