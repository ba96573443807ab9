#pragma once
// Reading the results table Trayex.csv that rectify writes beside its
// report: the "# key = value" lines before the header, the header and the
// rows of the stages, as RFC 4180 fields (quoted fields, doubled quotes, CR
// LF or LF line ends).

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rectify::files {

struct ResultsCsv {
  std::vector<std::pair<std::string, std::string>> summary;  // the "# key = value" lines, in order
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;  // one per stage, 0 .. T + 1
  std::vector<int> rowLines;                   // the line of each row in the file

  // The value of a summary key; empty when the file has none.
  std::string Value(std::string_view key) const;
  // The index of the header field that starts with prefix; -1 when none does.
  int Column(std::string_view prefix) const;
  // The component names, from the header's "x(<name>) [...]" fields.
  std::vector<std::string> Components() const;
};

// A table that cannot be read: the line (0 for the file as a whole) and why.
struct CsvError : std::runtime_error {
  CsvError(int line, const std::string& what) : std::runtime_error(what), line(line) {}
  int line;
};

// Reads the text of a results table. The rows must have as many fields as
// the header, and its first field "stage" must count 0, 1, 2 .. from the
// first row on.
ResultsCsv ParseResultsCsv(std::string_view text);

// A field of a row read as a number (strtod); a field that is not one whole
// finite number throws CsvError with the row's line.
double NumberAt(const ResultsCsv& table, std::size_t row, int column);

}  // namespace rectify::files
