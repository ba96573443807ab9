#pragma once
// The results files of the program read back by the end-to-end tests with
// an RFC 4180 reader of their own, not the tool's: a table (Trayex.csv,
// Trayex.sweep.csv) by its header and rows, a summary by its quantities.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace rectify::testing {

struct Csv {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;

  int Index(const std::string& name) const {
    const auto at = std::find(header.begin(), header.end(), name);
    return at == header.end() ? -1 : static_cast<int>(at - header.begin());
  }
  const std::string& Text(std::size_t row, const std::string& name) const {
    static const std::string none;
    const int k = Index(name);
    if (k < 0) ADD_FAILURE() << "no column " << name;
    return k < 0 ? none : rows.at(row).at(static_cast<std::size_t>(k));
  }
  double At(std::size_t row, const std::string& name) const { return Number(Text(row, name)); }
  static double Number(const std::string& text) {
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0') ADD_FAILURE() << "not a number: \"" << text << "\"";
    return v;
  }
};

// Splits one record into fields; quoted fields may hold commas and quotes.
inline std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (std::size_t k = 0; k < line.size(); ++k) {
    const char c = line[k];
    if (quoted && c == '"' && k + 1 < line.size() && line[k + 1] == '"') {
      fields.back() += '"';
      ++k;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

// The header on the first line, every line ended with CR LF, every row as
// long as the header.
inline std::optional<Csv> ReadCsv(const std::string& text, std::string& problem) {
  Csv csv;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos || text.find('\n', start) < end) {
      problem = "a line that does not end with CR LF";
      return std::nullopt;
    }
    const std::string line = text.substr(start, end - start);
    start = end + 2;
    if (csv.header.empty()) {
      csv.header = Fields(line);
    } else {
      csv.rows.push_back(Fields(line));
      if (csv.rows.back().size() != csv.header.size()) {
        problem = "a row whose field count is not the header's: " + line;
        return std::nullopt;
      }
    }
  }
  if (csv.header.empty()) problem = "no header";
  return csv.header.empty() ? std::nullopt : std::optional<Csv>(csv);
}

// The summary's rows by quantity: value and unit.
struct Summary {
  std::map<std::string, std::pair<std::string, std::string>> rows;
  std::vector<std::string> order;

  const std::string& Text(const std::string& quantity) const {
    static const std::string none = "(none)";
    const auto at = rows.find(quantity);
    if (at == rows.end()) ADD_FAILURE() << "no quantity " << quantity;
    return at == rows.end() ? none : at->second.first;
  }
  double Number(const std::string& quantity) const { return Csv::Number(Text(quantity)); }
  bool Has(const std::string& quantity) const { return rows.count(quantity) != 0; }
};

inline std::optional<Summary> ReadSummary(const std::string& text, std::string& problem) {
  const std::optional<Csv> csv = ReadCsv(text, problem);
  if (!csv) return std::nullopt;
  if (csv->header != std::vector<std::string>{"quantity", "value", "unit"}) {
    problem = "the summary's header is not quantity,value,unit";
    return std::nullopt;
  }
  Summary summary;
  for (const auto& row : csv->rows) {
    if (!summary.rows.emplace(row[0], std::make_pair(row[1], row[2])).second) {
      problem = "quantity " + row[0] + " twice";
      return std::nullopt;
    }
    summary.order.push_back(row[0]);
  }
  return summary;
}

}  // namespace rectify::testing
