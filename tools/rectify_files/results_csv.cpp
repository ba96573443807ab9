#include "results_csv.h"

#include <cmath>
#include <cstdlib>

#include "texts.h"

namespace rectify::files {
namespace {

constexpr std::string_view kKeySeparator = " = ";

// The records of the text, each with its fields and the line it starts on.
// A quoted field may hold commas, doubled quotes and line breaks.
struct Record {
  std::vector<std::string> fields;
  int line = 0;
  bool comment = false;  // a line that starts with '#'
  std::string raw;       // the whole line, for a comment
};

class RecordReader {
 public:
  explicit RecordReader(std::string_view text) : text_(text) {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;  // a byte order mark of a spreadsheet
  }

  bool Next(Record& record) {
    if (at_ >= text_.size()) return false;
    record = Record{};
    record.line = line_;
    if (text_[at_] == '#') {
      record.comment = true;
      record.raw = RestOfLine();
      return true;
    }
    std::string field;
    bool quoted = false;
    for (;;) {
      if (at_ >= text_.size()) {
        if (quoted) throw CsvError(record.line, SayBoth(texts::kCsvOpenQuote));
        break;
      }
      const char c = text_[at_++];
      if (quoted) {
        if (c == '"' && at_ < text_.size() && text_[at_] == '"') {
          field += '"';
          ++at_;
        } else if (c == '"') {
          quoted = false;
        } else {
          if (c == '\n') ++line_;
          field += c;
        }
      } else if (c == '"') {
        quoted = true;
      } else if (c == ',') {
        record.fields.push_back(std::move(field));
        field.clear();
      } else if (c == '\n') {
        ++line_;
        break;
      } else if (c != '\r' || (at_ < text_.size() && text_[at_] != '\n')) {
        field += c;
      }
    }
    record.fields.push_back(std::move(field));
    return true;
  }

 private:
  std::string RestOfLine() {
    const std::size_t end = text_.find('\n', at_);
    std::string line(text_.substr(at_, end == std::string_view::npos ? std::string_view::npos : end - at_));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    at_ = end == std::string_view::npos ? text_.size() : end + 1;
    ++line_;
    return line;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
};

// "# key = value": the key and the value without the marks around them.
void AddSummaryLine(ResultsCsv& table, const Record& record) {
  std::string_view rest(record.raw);
  rest.remove_prefix(1);
  if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  const std::size_t eq = rest.find(kKeySeparator);
  if (eq == std::string_view::npos) return;  // a plain comment
  table.summary.emplace_back(std::string(rest.substr(0, eq)), std::string(rest.substr(eq + kKeySeparator.size())));
}

bool IsEmptyRecord(const Record& record) { return record.fields.size() == 1 && record.fields[0].empty(); }

}  // namespace

std::string ResultsCsv::Value(std::string_view key) const {
  for (const auto& [k, v] : summary) {
    if (k == key) return v;
  }
  return {};
}

int ResultsCsv::Column(std::string_view prefix) const {
  for (std::size_t k = 0; k < header.size(); ++k) {
    if (std::string_view(header[k]).substr(0, prefix.size()) == prefix) return static_cast<int>(k);
  }
  return -1;
}

std::vector<std::string> ResultsCsv::Components() const {
  std::vector<std::string> names;
  for (const std::string& field : header) {
    if (field.rfind("x(", 0) != 0) continue;
    const std::size_t close = field.rfind(')');
    if (close != std::string::npos && close > 2) names.push_back(field.substr(2, close - 2));
  }
  return names;
}

ResultsCsv ParseResultsCsv(std::string_view text) {
  ResultsCsv table;
  RecordReader reader(text);
  Record record;
  bool haveHeader = false;
  while (reader.Next(record)) {
    if (record.comment) {
      if (!haveHeader) AddSummaryLine(table, record);
      continue;
    }
    if (IsEmptyRecord(record)) continue;
    if (!haveHeader) {
      table.header = std::move(record.fields);
      haveHeader = true;
      if (table.header.empty() || table.header[0] != "stage") throw CsvError(record.line, SayBoth(texts::kCsvNoStageColumn));
      continue;
    }
    if (record.fields.size() != table.header.size()) {
      throw CsvError(record.line, SayBoth(texts::kCsvFieldCount, {std::to_string(record.fields.size()),
                                                              std::to_string(table.header.size())}));
    }
    const std::string expected = std::to_string(table.rows.size());
    if (record.fields[0] != expected) {
      throw CsvError(record.line, SayBoth(texts::kCsvStageOrder, {record.fields[0], expected}));
    }
    table.rows.push_back(std::move(record.fields));
    table.rowLines.push_back(record.line);
  }
  if (!haveHeader) throw CsvError(0, SayBoth(texts::kCsvNoHeader));
  if (table.rows.size() < 2) throw CsvError(0, SayBoth(texts::kCsvTooFewStages));
  return table;
}

double NumberAt(const ResultsCsv& table, std::size_t row, int column) {
  const std::string& field = table.rows.at(row).at(static_cast<std::size_t>(column));
  char* end = nullptr;
  const double v = std::strtod(field.c_str(), &end);
  if (field.empty() || *end != '\0' || !std::isfinite(v)) {
    throw CsvError(table.rowLines.at(row), SayBoth(texts::kCsvNotANumber, {field, table.header[static_cast<std::size_t>(column)]}));
  }
  return v;
}

}  // namespace rectify::files
