/*
 * Compares two outputs in two ways, each stopping at the first mismatch. Free text is cut into
 * pieces matched by position, and its numbers get a tolerance taken from their printed decimals.
 * CSV text is split into lines and fields, and its numbers get a relative tolerance chosen by the
 * caller.
 */
#include "support/printed_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace rectify::testing {
namespace {

// A text cut into numbers (blanks before a number belong to its field, so a
// sign that takes a blank's place does not shift the pieces) and the text
// between them.
struct Piece {
  bool number = false;
  std::string text;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<Piece> Pieces(const std::string& s) {
  std::vector<Piece> pieces;
  std::size_t k = 0;
  while (k < s.size()) {
    std::size_t start = k, digits = k;
    while (digits < s.size() && s[digits] == ' ') ++digits;
    if (digits < s.size() && s[digits] == '-') ++digits;
    // Without a digit here k has not moved, so the blanks or minus just scanned fall through to
    // the text, one character per pass.
    if (digits < s.size() && IsDigit(s[digits])) {
      k = digits;
      while (k < s.size() && IsDigit(s[k])) ++k;
      // A point needs a digit after it to join the number: in "took 12." the full stop stays text
      // and 12 has no decimals.
      if (k + 1 < s.size() && s[k] == '.' && IsDigit(s[k + 1])) {
        ++k;
        while (k < s.size() && IsDigit(s[k])) ++k;
      }
      pieces.push_back({true, s.substr(start, k - start)});
      continue;
    }
    if (pieces.empty() || pieces.back().number) pieces.push_back({false, ""});
    pieces.back().text += s[k++];
  }
  return pieces;
}

int Decimals(const std::string& number) {
  const std::size_t point = number.find('.');
  return point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
}

}  // namespace

std::string PrintedDisagreement(const std::string& expected, const std::string& actual) {
  const std::vector<Piece> e = Pieces(expected), a = Pieces(actual);
  for (std::size_t k = 0; k < e.size() && k < a.size(); ++k) {
    // Decimals must match first, so "1.20" and "1.2" differ. "1.23" and "1.24" agree, one unit
    // being 0.01; the factor just above 1 absorbs binary rounding in the subtraction.
    const bool same = e[k].number == a[k].number &&
                      (e[k].number ? Decimals(e[k].text) == Decimals(a[k].text) &&
                                         std::fabs(std::strtod(e[k].text.c_str(), nullptr) -
                                                   std::strtod(a[k].text.c_str(), nullptr)) <=
                                             std::pow(10.0, -Decimals(e[k].text)) * 1.000001
                                   : e[k].text == a[k].text);
    if (!same) {
      std::ostringstream where;
      where << "piece " << k << ": expected \"" << e[k].text << "\", got \"" << a[k].text << "\"";
      return where.str();
    }
  }
  // The loop ends with the shorter list, so surplus pieces show up only in this count.
  if (e.size() != a.size()) return "expected " + std::to_string(e.size()) + " pieces, got " + std::to_string(a.size());
  return {};
}

namespace {

std::vector<std::vector<std::string>> CsvFields(const std::string& text) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Starting with one field makes an empty line one empty field and "a,,b" three. Quotes have no
    // special meaning.
    std::vector<std::string> fields(1);
    for (const char c : line) {
      if (c == ',') {
        fields.emplace_back();
      } else {
        fields.back() += c;
      }
    }
    lines.push_back(fields);
  }
  return lines;
}

bool NumberOf(const std::string& field, double& value) {
  char* end = nullptr;
  value = std::strtod(field.c_str(), &end);
  // The whole field must parse, so "12 kg" is no number; an empty field would otherwise pass as 0.
  return !field.empty() && *end == '\0';
}

}  // namespace

std::string TableDisagreement(const std::string& expected, const std::string& actual, double relative) {
  constexpr double kWrittenZero = 1e-12;
  const auto a = CsvFields(expected), b = CsvFields(actual);
  if (a.size() != b.size()) return std::to_string(a.size()) + " lines against " + std::to_string(b.size());
  for (std::size_t line = 0; line < a.size(); ++line) {
    const std::string where = "line " + std::to_string(line + 1) + ": ";
    if (a[line].size() != b[line].size()) return where + "another number of fields";
    for (std::size_t k = 0; k < a[line].size(); ++k) {
      const std::string& x = a[line][k];
      const std::string& y = b[line][k];
      double u = 0, v = 0;
      // Identical fields pass before any parsing, which lets headers and empty fields through.
      if (x == y) continue;
      if (!NumberOf(x, u) || !NumberOf(y, v)) return where + "\"" + x + "\" against \"" + y + "\"";
      const double scale = std::max(std::fabs(u), std::fabs(v));
      // With relative 0.01, 200 against 201 passes, since 1 <= 2.01. The zero test needs both
      // magnitudes below the limit.
      if (scale < kWrittenZero || std::fabs(u - v) <= relative * scale) continue;
      return where + x + " against " + y;
    }
  }
  return {};
}

}  // namespace rectify::testing
