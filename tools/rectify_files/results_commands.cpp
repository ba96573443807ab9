/*
 * Carries out the plot and summary commands on a results table and its summary. ReadArguments
 * settles the paths and options, LoadResults parses both files and checks that they belong
 * together, and only then is the picture or the text made. The helpers return an empty optional
 * once a problem has been reported, so the commands just pass on an exit status: the one from
 * UsageError for bad arguments, kOrderlyStop for faulty contents.
 */
#include "results_commands.h"

#include <filesystem>
#include <optional>

#include "platform/stop.h"
#include "profile_plot.h"
#include "results_csv.h"
#include "results_summary.h"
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
  // An empty string means not given. ReadArguments fills in summary; out and language stay empty
  // for PlotCommand to decide.
  std::string table, summary, out, language;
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
    // An option in last place has no value, so it matches none of the valued branches and is
    // refused as unknown.
    const bool valued = k + 1 < args.size();
    if (arg == "--summary" && valued) {
      a.summary = args[++k];
    } else if (plot && arg == "-o" && valued) {
      a.out = args[++k];
    } else if (plot && arg == "--lang" && valued) {
      a.language = args[++k];
      if (a.language != "en" && a.language != "ru") return refuse(SayBoth(texts::kBadLanguage, {a.language}));
    } else if (arg.size() > 1 && arg[0] == '-') {
      // Under summary, -o and --lang end here too. A lone "-" does not, being too short, and
      // counts as a table name.
      return refuse(SayBoth(texts::kUnknownOption, {arg}));
    } else if (a.table.empty()) {
      a.table = arg;
    } else {
      return refuse(SayBoth(texts::kWrongArguments, {command}));
    }
  }
  if (a.table.empty()) return refuse(SayBoth(texts::kWrongArguments, {command}));
  // Derived after the loop, so --summary may stand before or after the table.
  if (a.summary.empty()) a.summary = SummaryPathOf(a.table);
  return a;
}

struct Results {
  ResultsCsv table;
  SummaryCsv summary;
};

// Both files, read and checked to describe one column.
std::optional<Results> LoadResults(const Arguments& a) {
  std::optional<ResultsCsv> table = Load(a.table, ParseResultsCsv);
  if (!table) return std::nullopt;
  std::optional<SummaryCsv> summary = Load(a.summary, ParseSummaryCsv);
  if (!summary) return std::nullopt;
  const std::string trays = summary->Value("trays");
  // The rows include the cube and the dephlegmator, which are not trays: 10 rows must go with "8".
  // ParseResultsCsv guarantees two rows, so the subtraction cannot wrap. An absent trays value is
  // empty and fails as well.
  if (trays != std::to_string(table->rows.size() - 2)) {
    FileError(a.summary, CsvError(0, SayBoth(texts::kSummaryStages, {trays, std::to_string(table->rows.size())})));
    return std::nullopt;
  }
  return Results{std::move(*table), std::move(*summary)};
}

}  // namespace

int PlotCommand(const std::vector<std::string>& args) {
  int status = kNormalEnd;
  std::optional<Arguments> a = ReadArguments(args, true, texts::kPlotUsage, status);
  if (!a) return status;
  // "run/Trayex.csv" becomes "run/Trayex.svg".
  if (a->out.empty()) a->out = std::filesystem::path(a->table).replace_extension(".svg").string();
  const std::optional<Results> results = LoadResults(*a);
  if (!results) return kOrderlyStop;
  // --lang goes before the language of the run; ReadArguments let through only "en" and "ru", so
  // what is not "en" is Russian.
  const int language = a->language.empty() ? results->summary.Language() : a->language == "en" ? 1 : 2;
  std::string svg;
  try {
    // The table can still fail here, on a missing column or a value out of range. The picture is
    // complete before any output, so such a failure leaves an existing file untouched.
    svg = ProfilePlot(results->table, results->summary, language);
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
  const std::optional<Results> results = LoadResults(*a);
  if (!results) return kOrderlyStop;
  Print(SummaryText(results->table, results->summary, a->table + ", " + a->summary));
  return kNormalEnd;
}

}  // namespace rectify::files
