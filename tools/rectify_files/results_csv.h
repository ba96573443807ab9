#pragma once
// Reading the results files that rectify writes beside its report: the
// table Trayex.csv (a header, then one row per stage), its summary
// Trayex.summary.csv (quantity, value, unit) and the table of a sweep
// Trayex.sweep.csv (a header, then one row per point), as RFC 4180 records
// (quoted fields, doubled quotes, CR LF or LF line ends, a byte order mark).

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace rectify::files {

// The layouts this tool reads, as the format row of the summary names them
// (those rectify writes: the e2e tests plot the files of every example):
// 4 of a column with its trays as built, 3 of the others.
inline constexpr std::string_view kReadFormat = "rectify results 4";
inline constexpr std::string_view kReadEarlierFormat = "rectify results 3";

// The most stages a column of rectify has: 69 trays, the cube and the
// dephlegmator. A table of more is no run's, and is refused before it is
// read further (a picture of 79 000 stages took 126 MB).
inline constexpr std::size_t kMostStages = 71;
// The most points a sweep of rectify has (a sweep's table, Trayex.sweep.csv).
inline constexpr std::size_t kMostPoints = 1000;

struct ResultsCsv {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;  // one per stage, 0 .. T + 1 (per point of a sweep, 1 .. COUNT)
  std::vector<int> rowLines;                   // the line of each row in the file

  // The index of the column of this name; -1 when there is none.
  int Column(std::string_view name) const;
  // The substances of the components, in order, from the "x_<substance>" columns.
  std::vector<std::string> Substances() const;
  // "kg" or "kmol", from the "feed_<amount>_h" column; empty without one.
  std::string Amount() const;
};

struct SummaryCsv {
  struct Row {
    std::string quantity, value, unit;
    int line = 0;
  };
  std::vector<Row> rows;  // after the format row, in order

  // The value of a quantity; empty when the summary has none.
  std::string Value(std::string_view quantity) const;
  // The interface language of the run: 1 English, 2 Russian.
  int Language() const;
};

// A file that cannot be read: the line (0 for the file as a whole) and why.
struct CsvError : std::runtime_error {
  CsvError(int line, const std::string& what) : std::runtime_error(what), line(line) {}
  int line;
};

// Reads the text of a results table. Its first field must be "stage", the
// rows must have as many fields as the header and count the stages 0, 1,
// 2 .. from the first row on, at most kMostStages of them. In either file
// every field must be well-formed UTF-8 without a control character. A table of the first layout ("# key = value"
// lines before the header) is refused with the layout that is read.
ResultsCsv ParseResultsCsv(std::string_view text);

// Reads the text of a sweep's table: its first field "point", the rows
// counting the points 1, 2 .. with as many fields as the header, at most
// kMostPoints of them, the columns swept, value, unit and solved among them.
ResultsCsv ParseSweepCsv(std::string_view text);
// Whether the text is a sweep's table: its header starts with "point".
bool IsSweepTable(std::string_view text);

// Reads the text of a summary: the header "quantity,value,unit", the row
// of the format that is read, then rows of three fields.
SummaryCsv ParseSummaryCsv(std::string_view text);

// A field of a row read as a number (strtod); a field that is not one whole
// finite number throws CsvError with the row's line.
double NumberAt(const ResultsCsv& table, std::size_t row, int column);

// "Trayex.summary.csv" beside "Trayex.csv" and "Trayex.sweep.csv": the
// table's name with ".summary.csv" in place of ".sweep.csv" or ".csv"
// (added to a name without either).
std::string SummaryPathOf(const std::string& tablePath);

}  // namespace rectify::files
