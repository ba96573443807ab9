#include "results_csv.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/input.h"
#include "platform/text.h"
#include "texts.h"

namespace rectify::files {
namespace {

// The records of the text, each with its fields and the line it starts on.
// A quoted field may hold commas, doubled quotes and line breaks.
struct Record {
  std::vector<std::string> fields;
  int line = 0;
};

// A field of the table or the summary holds text a terminal and an SVG can
// take as it is: well-formed UTF-8 without control characters. rectify
// writes no other; a file made elsewhere that holds a terminal's escape
// sequence, a NUL or a byte that is not UTF-8 is refused, its line named.
void CheckText(const std::string& field, int line) {
  for (std::size_t at = 0; at < field.size();) {
    const std::size_t length = PrintableCharacterLength(std::string_view(field).substr(at));
    if (length > 0) {
      at += length;
      continue;
    }
    const auto byte = static_cast<unsigned char>(field[at]);
    const auto next = at + 1 < field.size() ? static_cast<unsigned char>(field[at + 1]) : 0;
    const bool c1 = byte == 0xC2 && next >= 0x80 && next < 0xA0;
    const bool control = byte < 0x20 || byte == 0x7F || c1;
    char code[8];
    std::snprintf(code, sizeof code, "%02X", c1 ? next : byte);
    const Text& why = control ? texts::kCsvControlCharacter : texts::kCsvNotUtf8;
    throw CsvError(line, SayBoth(why, {code, ShownAnswer(field)}));
  }
}

class RecordReader {
 public:
  explicit RecordReader(std::string_view text) : text_(text) {
    // Left in place, the mark would become part of the first header field and spoil its
    // comparison.
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;  // a byte order mark of a spreadsheet
  }

  // Whether the next record starts with '#', as the first layout's lines did.
  bool AtComment() const { return at_ < text_.size() && text_[at_] == '#'; }

  bool Next(Record& record) {
    if (at_ >= text_.size()) return false;
    record = Record{};
    record.line = line_;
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
    for (const std::string& text : record.fields) CheckText(text, record.line);
    return true;
  }

  // The next record that is not empty; false at the end of the text.
  bool NextFilled(Record& record) {
    while (Next(record)) {
      if (record.fields.size() != 1 || !record.fields[0].empty()) return true;
    }
    return false;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
};

void CheckFieldCount(const Record& record, std::size_t expected) {
  if (record.fields.size() != expected) {
    throw CsvError(record.line, SayBoth(texts::kCsvFieldCount, {std::to_string(record.fields.size()),
                                                                std::to_string(expected)}));
  }
}

}  // namespace

// Exact match, the first one if a name occurs twice, -1 if none.
int ResultsCsv::Column(std::string_view name) const {
  for (std::size_t k = 0; k < header.size(); ++k) {
    if (header[k] == name) return static_cast<int>(k);
  }
  return -1;
}

std::vector<std::string> ResultsCsv::Substances() const {
  std::vector<std::string> names;
  for (const std::string& field : header) {
    if (field.size() > 2 && field.rfind("x_", 0) == 0) names.push_back(field.substr(2));
  }
  return names;
}

std::string ResultsCsv::Amount() const {
  for (const std::string& field : header) {
    // "feed_kg_h" has 9 characters, so 9 - 7 = 2 are taken from position 5: "kg". Requiring more
    // than 7 keeps the length from wrapping and the amount from being empty.
    if (field.size() > 7 && field.rfind("feed_", 0) == 0 && field.ends_with("_h")) return field.substr(5, field.size() - 7);
  }
  return {};
}

// The first row wins among duplicates; an absent quantity looks the same as an empty value.
std::string SummaryCsv::Value(std::string_view quantity) const {
  for (const Row& row : rows) {
    if (row.quantity == quantity) return row.value;
  }
  return {};
}

int SummaryCsv::Language() const { return Value("language") == "ru" ? 2 : 1; }

namespace {

// A table whose first column counts its rows from `first` on, its header
// naming that column `counted`; the texts of its refusals.
struct Counted {
  std::string_view counted;
  int first;
  std::size_t most;        // rows
  const Text& notCounted;  // the header does not start with the column
  const Text& order;       // a row out of order
  const Text& tooMany;     // more rows than `most`
};

ResultsCsv ParseCounted(std::string_view text, const Counted& layout) {
  ResultsCsv table;
  RecordReader reader(text);
  if (reader.AtComment()) throw CsvError(1, SayBoth(texts::kCsvFirstLayout, {kReadFormat}));
  Record record;
  if (!reader.NextFilled(record)) throw CsvError(0, SayBoth(texts::kCsvNoHeader));
  table.header = std::move(record.fields);
  if (table.header[0] != layout.counted) throw CsvError(record.line, SayBoth(layout.notCounted));
  while (reader.NextFilled(record)) {
    if (table.rows.size() == layout.most) {
      throw CsvError(record.line, SayBoth(layout.tooMany, {std::to_string(layout.most)}));
    }
    CheckFieldCount(record, table.header.size());
    const std::string expected = std::to_string(static_cast<int>(table.rows.size()) + layout.first);
    if (record.fields[0] != expected) {
      throw CsvError(record.line, SayBoth(layout.order, {record.fields[0], expected}));
    }
    table.rows.push_back(std::move(record.fields));
    table.rowLines.push_back(record.line);
  }
  return table;
}

}  // namespace

ResultsCsv ParseResultsCsv(std::string_view text) {
  ResultsCsv table = ParseCounted(text, {"stage", 0, kMostStages, texts::kCsvNoStageColumn, texts::kCsvStageOrder,
                                                      texts::kCsvTooManyStages});
  if (table.rows.size() < 2) throw CsvError(0, SayBoth(texts::kCsvTooFewStages));
  return table;
}

ResultsCsv ParseSweepCsv(std::string_view text) {
  ResultsCsv table = ParseCounted(text, {"point", 1, kMostPoints, texts::kCsvNoPointColumn, texts::kCsvPointOrder,
                                                      texts::kCsvTooManyPoints});
  if (table.rows.empty()) throw CsvError(0, SayBoth(texts::kCsvNoPoints));
  for (const char* name : {"swept", "value", "unit", "solved"}) {
    if (table.Column(name) < 0) throw CsvError(0, SayBoth(texts::kCsvNoColumn, {name}));
  }
  return table;
}

bool IsSweepTable(std::string_view text) {
  RecordReader reader(text);
  Record record;
  return !reader.AtComment() && reader.NextFilled(record) && record.fields[0] == "point";
}

SummaryCsv ParseSummaryCsv(std::string_view text) {
  SummaryCsv summary;
  RecordReader reader(text);
  Record record;
  if (!reader.NextFilled(record) || record.fields != std::vector<std::string>{"quantity", "value", "unit"}) {
    throw CsvError(record.line, SayBoth(texts::kSummaryNoHeader));
  }
  if (!reader.NextFilled(record) || record.fields.size() != 3 || record.fields[0] != "format" ||
      (record.fields[1] != kReadFormat && record.fields[1] != kReadEarlierFormat)) {
    const std::string format = record.fields.size() > 1 ? record.fields[1] : std::string();
    throw CsvError(record.line, SayBoth(texts::kSummaryFormat, {format, kReadFormat, kReadEarlierFormat}));
  }
  while (reader.NextFilled(record)) {
    CheckFieldCount(record, 3);
    summary.rows.push_back({record.fields[0], record.fields[1], record.fields[2], record.line});
  }
  return summary;
}

double NumberAt(const ResultsCsv& table, std::size_t row, int column) {
  const std::string& field = table.rows.at(row).at(static_cast<std::size_t>(column));
  char* end = nullptr;
  const double v = std::strtod(field.c_str(), &end);
  // The whole field must be a number: "1.5x" is refused, and so are "nan" and "inf", which strtod
  // itself accepts.
  if (field.empty() || *end != '\0' || !std::isfinite(v)) {
    throw CsvError(table.rowLines.at(row), SayBoth(texts::kCsvNotANumber, {field, table.header[static_cast<std::size_t>(column)]}));
  }
  return v;
}

std::string SummaryPathOf(const std::string& tablePath) {
  for (const std::string_view end : {std::string_view(".sweep.csv"), std::string_view(".csv")}) {
    const bool named = tablePath.ends_with(end) && tablePath.size() > end.size() &&
                       tablePath[tablePath.size() - end.size() - 1] != '/';
    if (named) return tablePath.substr(0, tablePath.size() - end.size()) + ".summary.csv";
  }
  return tablePath + ".summary.csv";
}

}  // namespace rectify::files
