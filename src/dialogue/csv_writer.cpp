/*
 * Turns values into CSV text: numbers pass through TableNumber and then, like other text, through
 * Field, which quotes where needed and sets the commas.
 */
#include "dialogue/csv_writer.h"

#include <charconv>
#include <cmath>
#include <ostream>

namespace rectify {

std::string TableNumber(long double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  // A zero is written 0, never -0: a steam flow typed "-0" is no flow.
  const double nearest = static_cast<double>(v) + 0.0;
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, nearest);
  if (error != std::errc{}) return "nan";
  return std::string(buffer, end);
}

// For example, 5" pipe becomes "5"" pipe", while plain text comes back unchanged.
std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char ch : text) {
    if (ch == '"') quoted += '"';
    quoted += ch;
  }
  return quoted + "\"";
}

void CsvWriter::Field(std::string_view text) {
  if (!first_) out_ << ',';
  out_ << CsvField(text);
  first_ = false;
}

void CsvWriter::EndRow() {
  out_ << "\r\n";
  // Without this the next row would begin with a comma.
  first_ = true;
}

}  // namespace rectify
