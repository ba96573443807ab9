#include "results_commands.h"

#include <filesystem>
#include <optional>

#include "platform/stop.h"
#include "profile_plot.h"
#include "results_csv.h"
#include "results_summary.h"
#include "sweep_plot.h"
#include "texts.h"
#include "tool_io.h"

namespace rectify::files {
namespace {

// "<file>:<line>: <why>", or "<file>: <why>" for the file as a whole.
void FileError(const std::string& path, const CsvError& error) {
  Error(path + (error.line > 0 ? ":" + std::to_string(error.line) : std::string()) + ": " + error.what());
}

// The text of a file, parsed; nothing after the message.
template <class Parse>
auto Load(const std::string& path, Parse parse) -> std::optional<decltype(parse(std::string_view()))> {
  // The parser gets a view into this local buffer, so its result must own its strings, as both CSV
  // structures do. Reading stands outside the try: only CsvError from parsing is handled here.
  const std::vector<std::uint8_t> bytes = ReadWholeFile(path, kLargestTextBytes, texts::kTextTooLarge);
  try {
    return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const CsvError& error) {
    FileError(path, error);
    return std::nullopt;
  }
}

// The arguments of a command: the table, its summary, the options.
struct Arguments {
  std::string table, summary, out, language;
  std::vector<std::string> columns;  // plot of a sweep's table: the columns drawn
};

// Reads the arguments of plot (with -o and --lang) or summary; nothing
// after a usage error, whose status is then in `status`.
std::optional<Arguments> ReadArguments(const std::vector<std::string>& args, bool plot, std::string_view usage,
                                       int& status) {
  const auto refuse = [&](const std::string& message) {
    status = UsageError(message, usage);
    return std::nullopt;
  };
  const std::string command = plot ? "plot" : "summary";
  Arguments a;
  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string& arg = args[k];
    const bool valued = k + 1 < args.size();
    if (arg == "--summary" && valued) {
      a.summary = args[++k];
    } else if (plot && arg == "-o" && valued) {
      a.out = args[++k];
    } else if (plot && arg == "--lang" && valued) {
      a.language = args[++k];
      if (a.language != "en" && a.language != "ru") return refuse(SayBoth(texts::kBadLanguage, {a.language}));
    } else if (arg.size() > 1 && arg[0] == '-') {
      return refuse(SayBoth(texts::kUnknownOption, {arg}));
    } else if (a.table.empty()) {
      a.table = arg;
    } else if (plot) {
      a.columns.push_back(arg);
    } else {
      return refuse(SayBoth(texts::kWrongArguments, {command}));
    }
  }
  if (a.table.empty()) return refuse(SayBoth(texts::kWrongArguments, {command}));
  if (a.summary.empty()) a.summary = SummaryPathOf(a.table);
  return a;
}

struct Results {
  ResultsCsv table;
  SummaryCsv summary;
  bool sweep = false;  // the table of a sweep, one row a point
};

// A results table or a sweep's table, by its header.
struct Table {
  ResultsCsv rows;
  bool sweep;
};
Table ParseTable(std::string_view text) {
  const bool sweep = IsSweepTable(text);
  return {sweep ? ParseSweepCsv(text) : ParseResultsCsv(text), sweep};
}

// Both files, read and checked to describe one column (or, for a sweep's
// table where one is read, its case); nothing after the message, whose
// status is then in `status` (columns named for a table that is not a
// sweep's are a usage error).
std::optional<Results> LoadResults(const Arguments& a, bool sweepRead, int& status) {
  status = kOrderlyStop;
  std::optional<Table> table = Load(a.table, sweepRead ? ParseTable : [](std::string_view text) {
    return Table{ParseResultsCsv(text), false};
  });
  if (!table) return std::nullopt;
  if (!table->sweep && !a.columns.empty()) {
    status = UsageError(SayBoth(texts::kPlotColumnsOfSweep, {a.columns.front()}), texts::kPlotUsage);
    return std::nullopt;
  }
  std::optional<SummaryCsv> summary = Load(a.summary, ParseSummaryCsv);
  if (!summary) return std::nullopt;
  const std::string trays = summary->Value("trays");
  if (!table->sweep && trays != std::to_string(table->rows.rows.size() - 2)) {
    FileError(a.summary, CsvError(0, SayBoth(texts::kSummaryStages, {trays, std::to_string(table->rows.rows.size())})));
    return std::nullopt;
  }
  return Results{std::move(table->rows), std::move(*summary), table->sweep};
}

}  // namespace

int PlotCommand(const std::vector<std::string>& args) {
  int status = kNormalEnd;
  std::optional<Arguments> a = ReadArguments(args, true, texts::kPlotUsage, status);
  if (!a) return status;
  if (a->out.empty()) a->out = std::filesystem::path(a->table).replace_extension(".svg").string();
  const std::optional<Results> results = LoadResults(*a, true, status);
  if (!results) return status;
  const int language = a->language.empty() ? results->summary.Language() : a->language == "en" ? 1 : 2;
  std::string svg;
  try {
    svg = results->sweep ? SweepPlot(results->table, results->summary, a->columns, language)
                         : ProfilePlot(results->table, results->summary, language);
  } catch (const CsvError& error) {
    FileError(a->table, error);
    return kOrderlyStop;
  }
  if (a->out == "-") {
    Print(svg);
    return kNormalEnd;
  }
  return WriteFileAtomically(a->out, std::vector<std::uint8_t>(svg.begin(), svg.end()));
}

int SummaryCommand(const std::vector<std::string>& args) {
  int status = kNormalEnd;
  const std::optional<Arguments> a = ReadArguments(args, false, texts::kSummaryUsage, status);
  if (!a) return status;
  const std::optional<Results> results = LoadResults(*a, false, status);
  if (!results) return status;
  Print(SummaryText(results->table, results->summary, a->table + ", " + a->summary));
  return kNormalEnd;
}

}  // namespace rectify::files
