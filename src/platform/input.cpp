// Console answers, one per line: characters, integers and reals.

#include "platform/input.h"

#include <termios.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <istream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/answer_record.h"
#include "platform/console.h"
#include "platform/stop.h"
#include "platform/text.h"
#include "platform/texts.h"

namespace rectify {

namespace {

struct InputState {
  std::istream* source;
  bool interactive;
  int linesRead = 0;
};

InputState StandardInput() { return InputState{&std::cin, ::isatty(STDIN_FILENO) != 0}; }

InputState& Input() {
  static InputState state = StandardInput();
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
  ++Input().linesRead;
  NoteAnswerLine();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

// At a terminal the end of the input is the user's own doing; an answer
// file that ends early gets the hint.
std::string AwaitLine() {
  std::optional<std::string> line = NextLine();
  if (!line) {
    StopWithError(SayBoth(platform_texts::kEndOfInput), kEndOfInput,
                  Input().interactive ? std::string() : SayBoth(platform_texts::kEndOfInputHint));
  }
  return *line;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a word begins like a number: a digit, or a sign or point (or
// both) and a digit.
bool StartsLikeNumber(std::string_view word) {
  std::size_t i = 0;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  if (i < word.size() && word[i] == '.') ++i;
  return i < word.size() && IsDigit(word[i]);
}

// The number an answer line gives: its first token, and what the line shows
// of it when another number follows after blanks ("6 000", "6000 -3"): then
// the answer is badly formed even if the token is a number.
struct NumberAnswer {
  std::string token;
  std::string typed;  // the token and the number after it; empty when none follows
};

// The first token of the next line that has one: leading blanks and empty
// lines are skipped (at a terminal an empty line brings the prompt back),
// the token ends at the first blank, the rest of its line is discarded
// unless it goes on with another number.
NumberAnswer NextNumber(const std::string& prompt) {
  for (;;) {
    const std::string line = AwaitLine();
    std::size_t begin = 0;
    while (begin < line.size() && IsBlank(line[begin])) ++begin;
    if (begin == line.size()) {
      if (Input().interactive) Write(prompt);
      continue;
    }
    std::size_t end = begin;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    NumberAnswer answer{line.substr(begin, end - begin), {}};
    std::size_t next = end;
    while (next < line.size() && IsBlank(line[next])) ++next;
    std::size_t after = next;
    while (after < line.size() && !IsBlank(line[after])) ++after;
    if (StartsLikeNumber(std::string_view(line).substr(next, after - next))) {
      answer.typed = line.substr(begin, after - begin);
    }
    return answer;
  }
}

// At a terminal a badly formed number is typed again: one line in both
// languages (the language may not be chosen yet), then the same prompt. A
// comma is the likely slip, so it gets its hint; it is never read as a point.
// A number that goes on after a blank is named with what follows.
void AskAgain(const NumberAnswer& answer, bool tokenIsNumber, const std::string& prompt) {
  const std::string& shown = tokenIsNumber ? answer.typed : answer.token;
  if (!Input().interactive) {
    StopWithError(SayBoth(platform_texts::kBadlyFormedNumber, {shown}), kBadNumber,
                  SayBoth(platform_texts::kBadNumberHint));
  }
  const Text& line = tokenIsNumber                         ? platform_texts::kBadlyFormedSpaced
                     : shown.find(',') != std::string::npos ? platform_texts::kBadlyFormedDecimal
                                                            : platform_texts::kBadlyFormedNumber;
  WriteLine(SayBoth(line, {shown}));
  Write(prompt);
}

// Reads until an answer gives a number that `parse` takes.
template <typename Number, typename Parse>
Number ReadNumber(Parse parse) {
  const std::string prompt = PendingPrompt();
  for (;;) {
    const NumberAnswer answer = NextNumber(prompt);
    const std::optional<Number> value = parse(answer.token);
    if (value && answer.typed.empty()) {
      NoteAnswer(answer.token);
      return *value;
    }
    AskAgain(answer, value.has_value(), prompt);
  }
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
void ResetInput() { Input() = StandardInput(); }
bool InputIsInteractive() { return Input().interactive; }
int AnswerLine() { return Input().linesRead; }

// The lines a terminal holds are those typed ahead: the line of an answer is
// read whole, so nothing of them waits in the stream's buffer.
void DiscardTypeAhead() {
  if (Input().source == &std::cin && Input().interactive) ::tcflush(STDIN_FILENO, TCIFLUSH);
}

char ReadCharacter() {
  const std::string line = AwaitLine();
  NoteCharacterAnswer(line);
  return line.empty() ? '\0' : line[0];
}

long long ReadInteger() { return ReadNumber<long long>(IntegerOf); }

long double ReadReal() { return ReadNumber<long double>(RealOf); }

bool WaitForEnter() { return NextLine().has_value(); }

}  // namespace rectify
