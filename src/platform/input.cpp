// Console answers, one per line: characters, integers and reals.

#include "platform/input.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <istream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/stop.h"
#include "platform/text.h"
#include "platform/texts.h"

namespace rectify {

namespace {

struct InputState {
  std::istream* source;
  bool interactive;
};

InputState& Input() {
  static InputState state{&std::cin, ::isatty(STDIN_FILENO) != 0};
  return state;
}

// The next line without its line end (and without a trailing CR); nothing
// when the input has ended. The console is flushed first so that the prompt
// is visible before the answer is read.
std::optional<std::string> NextLine() {
  Flush();
  std::istream& in = *Input().source;
  std::string line;
  if (!std::getline(in, line)) return std::nullopt;
  NoteAnswerLine();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::string AwaitLine() {
  std::optional<std::string> line = NextLine();
  if (!line) StopWithError(SayBoth(platform_texts::kEndOfInput), kEndOfInput);
  return *line;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first token of the next line that has one: leading blanks and empty
// lines are skipped, the token ends at the first blank, the rest of its line
// is discarded.
std::string NextToken() {
  for (;;) {
    const std::string line = AwaitLine();
    std::size_t begin = 0;
    while (begin < line.size() && IsBlank(line[begin])) ++begin;
    if (begin == line.size()) continue;
    std::size_t end = begin;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    return line.substr(begin, end - begin);
  }
}

[[noreturn]] void BadNumber(const std::string& token) {
  StopWithError(SayBoth(platform_texts::kBadlyFormedNumber, {token}), kBadNumber);
}

// At a terminal a badly formed number is typed again: one line in both
// languages (the language may not be chosen yet), then the same prompt. A
// comma is the likely slip, so it gets its hint; it is never read as a point.
void AskAgain(const std::string& token, const std::string& prompt) {
  if (!Input().interactive) BadNumber(token);
  const bool comma = token.find(',') != std::string::npos;
  WriteLine(SayBoth(comma ? platform_texts::kBadlyFormedDecimal : platform_texts::kBadlyFormedNumber, {token}));
  Write(prompt);
}

// The integer of a token, or nothing when it is not one.
std::optional<long long> IntegerOf(const std::string& token) {
  std::size_t i = 0;
  bool negative = false;
  if (token[i] == '+' || token[i] == '-') negative = token[i++] == '-';
  if (i == token.size()) return std::nullopt;
  // Accumulated as a negative number, which reaches the most negative value.
  constexpr long long kMin = std::numeric_limits<long long>::min();
  long long value = 0;
  for (; i < token.size(); ++i) {
    if (!IsDigit(token[i])) return std::nullopt;
    const int digit = token[i] - '0';
    if (value < (kMin + digit) / 10) return std::nullopt;
    value = value * 10 - digit;
  }
  if (!negative) {
    if (value == kMin) return std::nullopt;
    value = -value;
  }
  return value;
}

// Length of the run of digits starting at position i.
std::size_t DigitRun(std::string_view s, std::size_t i) {
  std::size_t n = 0;
  while (i + n < s.size() && IsDigit(s[i + n])) ++n;
  return n;
}

// The real of a token, or nothing when it is not one or overflows.
std::optional<long double> RealOf(const std::string& token) {
  if (!IsRealToken(token)) return std::nullopt;
  char* end = nullptr;
  const long double value = std::strtold(token.c_str(), &end);
  if (end != token.c_str() + token.size() || std::isinf(value) || std::isnan(value)) return std::nullopt;
  return value;
}

}  // namespace

bool IsRealToken(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  const std::size_t whole = DigitRun(s, i);
  i += whole;
  std::size_t fraction = 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    fraction = DigitRun(s, i);
    i += fraction;
  }
  if (whole == 0 && fraction == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t exponent = DigitRun(s, i);
    if (exponent == 0) return false;
    i += exponent;
  }
  return i == s.size();
}


void SetInput(std::istream& in, bool interactive) { Input() = InputState{&in, interactive}; }
void ResetInput() { Input() = InputState{&std::cin, ::isatty(STDIN_FILENO) != 0}; }
bool InputIsInteractive() { return Input().interactive; }

char ReadCharacter() {
  const std::string line = AwaitLine();
  return line.empty() ? '\0' : line[0];
}

long long ReadInteger() {
  const std::string prompt = PendingPrompt();
  for (;;) {
    const std::string token = NextToken();
    if (const std::optional<long long> value = IntegerOf(token)) return *value;
    AskAgain(token, prompt);
  }
}

long double ReadReal() {
  const std::string prompt = PendingPrompt();
  for (;;) {
    const std::string token = NextToken();
    if (const std::optional<long double> value = RealOf(token)) return *value;
    AskAgain(token, prompt);
  }
}

bool WaitForEnter() { return NextLine().has_value(); }

}  // namespace rectify
