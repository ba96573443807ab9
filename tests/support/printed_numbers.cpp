/*
 * Cuts each text into a list of number and text pieces, then walks the two lists side by side and
 * reports the first pair that differs. Numbers are compared by value and count of decimals, text
 * byte for byte. The lengths of the lists are compared only after the shared part agrees, so a
 * differing piece is reported in preference to a missing one.
 */
#include "support/printed_numbers.h"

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
    // Looks ahead without moving k: blanks and a minus sign are taken only when a digit follows,
    // otherwise one character goes to the text piece and the scan resumes after it.
    std::size_t start = k, digits = k;
    while (digits < s.size() && s[digits] == ' ') ++digits;
    if (digits < s.size() && s[digits] == '-') ++digits;
    if (digits < s.size() && IsDigit(s[digits])) {
      k = digits;
      while (k < s.size() && IsDigit(s[k])) ++k;
      // A point belongs to the number only with a digit after it, so "12." gives the number "12"
      // and the text ".".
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
    // 0.12 and 0.13 agree, 0.12 and 0.120 do not. The factor 1.000001 is there because the binary
    // difference of two such values can come out just above 0.01.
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
  if (e.size() != a.size()) return "expected " + std::to_string(e.size()) + " pieces, got " + std::to_string(a.size());
  return {};
}

}  // namespace rectify::testing
