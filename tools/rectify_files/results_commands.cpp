#include "results_commands.h"

#include <filesystem>
#include <iostream>
#include <optional>

#include "platform/stop.h"
#include "profile_plot.h"
#include "results_csv.h"
#include "results_summary.h"
#include "texts.h"
#include "tool_io.h"

namespace rectify::files {
namespace {

// "<file>:<line>: <why>", or "<file>: <why>" for the table as a whole.
void TableError(const std::string& path, const CsvError& error) {
  Error(path + (error.line > 0 ? ":" + std::to_string(error.line) : std::string()) + ": " + error.what());
}

// The table of the file, or nothing after the message.
std::optional<ResultsCsv> LoadTable(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadWholeFile(path, kLargestTextBytes, texts::kTextTooLarge);
  try {
    return ParseResultsCsv(std::string(bytes.begin(), bytes.end()));
  } catch (const CsvError& error) {
    TableError(path, error);
    return std::nullopt;
  }
}

}  // namespace

int PlotCommand(const std::vector<std::string>& args) {
  std::string path, out;
  for (std::size_t k = 0; k < args.size(); ++k) {
    if (args[k] == "-o" && k + 1 < args.size()) {
      out = args[++k];
    } else if (args[k].size() > 1 && args[k][0] == '-') {
      return UsageError(SayBoth(texts::kUnknownOption, {args[k]}), texts::kPlotUsage);
    } else if (path.empty()) {
      path = args[k];
    } else {
      return UsageError(SayBoth(texts::kWrongArguments, {"plot"}), texts::kPlotUsage);
    }
  }
  if (path.empty()) return UsageError(SayBoth(texts::kWrongArguments, {"plot"}), texts::kPlotUsage);
  if (out.empty()) out = std::filesystem::path(path).replace_extension(".svg").string();

  const std::optional<ResultsCsv> table = LoadTable(path);
  if (!table) return kOrderlyStop;
  std::string svg;
  try {
    svg = ProfilePlot(*table, std::filesystem::path(path).filename().string());
  } catch (const CsvError& error) {
    TableError(path, error);
    return kOrderlyStop;
  }
  if (out == "-") {
    Print(svg);
    return kNormalEnd;
  }
  return WriteFileAtomically(out, std::vector<std::uint8_t>(svg.begin(), svg.end()));
}

int SummaryCommand(const std::vector<std::string>& args) {
  if (args.size() != 1 || (args[0].size() > 1 && args[0][0] == '-')) {
    return UsageError(SayBoth(texts::kWrongArguments, {"summary"}), texts::kSummaryUsage);
  }
  const std::optional<ResultsCsv> table = LoadTable(args[0]);
  if (!table) return kOrderlyStop;
  Print(SummaryText(*table, args[0]));
  return kNormalEnd;
}

}  // namespace rectify::files
