#pragma once
// The fields of the results files: RFC 4180 records, UTF-8, CR LF line
// ends, and numbers with the digits that give back the double nearest to
// each value.

#include <iosfwd>
#include <string>
#include <string_view>

namespace rectify {

// A number as the results files write it: the shortest text that reads back
// as the double nearest to v, "0" for a zero of either sign, and "inf",
// "-inf" or "nan" for a value that is not finite.
std::string TableNumber(long double v);

// One RFC 4180 field: quoted (with inner quotes doubled) when it holds a
// comma, a quote, a CR or an LF.
std::string CsvField(std::string_view text);

// Writes records field by field, each ended with CR LF.
class CsvWriter {
 public:
  explicit CsvWriter(std::ostream& out) : out_(out) {}
  void Field(std::string_view text);
  void Number(long double v) { Field(TableNumber(v)); }
  void EndRow();

 private:
  std::ostream& out_;
  bool first_ = true;
};

}  // namespace rectify
