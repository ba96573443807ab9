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
  std::string lastToken;  // of the last number read
};

InputState StandardInput() { return InputState{&std::cin, ::isatty(STDIN_FILENO) != 0, 0, {}}; }

InputState& Input() {
  static InputState state = StandardInput();
  return state;
}

// The UTF-8 byte order mark an editor may put before the first line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

enum class LineRead { Line, TooLong, End };

// The next line of the stream into `line`, without its line end: at most
// kLongestAnswerLine bytes of it, the rest of a longer line left unread
// (an endless line, from /dev/zero, say, is never read whole). The last
// line needs no line end.
LineRead ReadBoundedLine(std::istream& in, std::string& line) {
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  bool any = false;
  for (;;) {
    const int c = buffer->sbumpc();
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      return any ? LineRead::Line : LineRead::End;
    }
    any = true;
    if (c == '\n') return LineRead::Line;
    if (line.size() == kLongestAnswerLine) return LineRead::TooLong;
    line.push_back(static_cast<char>(c));
  }
}

// The rest of a line too long to read, at a terminal, whose lines end.
void SkipRestOfLine(std::istream& in) {
  std::streambuf* buffer = in.rdbuf();
  for (int c = buffer->sbumpc(); c != std::char_traits<char>::eof() && c != '\n'; c = buffer->sbumpc()) {
  }
}

// A line too long for an answer: from a file or a pipe the stop, at once
// (106, the line named and its beginning shown); at a terminal one line
// that says so, and the prompt again.
void RefuseLongLine(const std::string& line, const std::string& prompt) {
  const std::string longest = std::to_string(kLongestAnswerLine);
  if (!Input().interactive) {
    StopWithError(SayBoth(platform_texts::kAnswerLineTooLong,
                          {std::to_string(Input().linesRead), longest, ShownAnswer(line)}),
                  kBadNumber, SayBoth(platform_texts::kAnswerLineTooLongHint));
  }
  SkipRestOfLine(*Input().source);
  WriteLine(SayBoth(platform_texts::kAnswerTooLong, {longest}));
  Write(prompt);
}

// The next line without its line end (and without a trailing CR, or a byte
// order mark before the first line); nothing when the input has ended. The
// console is flushed first so that the prompt is visible before the answer
// is read. A line too long is refused, unless `anyLine` takes it as it is
// (the final Enter, which any line answers).
std::optional<std::string> NextLine(bool anyLine = false) {
  Flush();
  const std::string prompt = PendingPrompt();
  std::string line;
  for (;;) {
    const LineRead read = ReadBoundedLine(*Input().source, line);
    if (read == LineRead::End) return std::nullopt;
    ++Input().linesRead;
    NoteAnswerLine();
    if (Input().linesRead == 1 && line.starts_with(kByteOrderMark)) line.erase(0, kByteOrderMark.size());
    if (read == LineRead::Line || anyLine) break;
    RefuseLongLine(line, prompt);
  }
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

// From a file or a pipe, a stream of empty lines where a number is awaited
// stops as a stream of wrong letters does (status 65): it may never end.
[[noreturn]] void StopEmptyLines(const Text& question) {
  const std::string line = std::to_string(AnswerLine());
  const std::string count = std::to_string(kMostEmptyLines);
  const Text& awaited = question.en.empty() ? platform_texts::kANumber : question;
  StopWithError(JoinLanguages(Fill(platform_texts::kEmptyLines.en, {line, count, awaited.en}),
                              Fill(platform_texts::kEmptyLines.ru, {line, count, awaited.ru})),
                kBadAnswer, SayBoth(platform_texts::kEmptyLinesHint));
}

// The number a line gives: nothing for a line of blanks.
std::optional<NumberAnswer> NumberAnswerOf(std::string_view line) {
  std::size_t begin = 0;
  while (begin < line.size() && IsBlank(line[begin])) ++begin;
  if (begin == line.size()) return std::nullopt;
  std::size_t end = begin;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  NumberAnswer answer{std::string(line.substr(begin, end - begin)), {}};
  std::size_t next = end;
  while (next < line.size() && IsBlank(line[next])) ++next;
  std::size_t after = next;
  while (after < line.size() && !IsBlank(line[after])) ++after;
  if (StartsLikeNumber(line.substr(next, after - next))) answer.typed = line.substr(begin, after - begin);
  return answer;
}

// The first token of the next line that has one: leading blanks and empty
// lines are skipped (at a terminal an empty line brings the prompt back;
// from a file at most kMostEmptyLines in a row), the token ends at the
// first blank, the rest of its line is discarded unless it goes on with
// another number.
NumberAnswer NextNumber(const std::string& prompt, const Text& question) {
  for (int empty = 1;; ++empty) {
    if (const std::optional<NumberAnswer> answer = NumberAnswerOf(AwaitLine())) return *answer;
    if (Input().interactive) {
      Write(prompt);
    } else if (empty >= kMostEmptyLines) {
      StopEmptyLines(question);
    }
  }
}

// At a terminal a badly formed number is typed again: one line in both
// languages (the language may not be chosen yet), then the same prompt. A
// comma is the likely slip, so it gets its hint; it is never read as a point.
// A number that goes on after a blank is named with what follows.
void AskAgain(const NumberAnswer& answer, bool tokenIsNumber, const std::string& prompt) {
  const std::string shown = ShownAnswer(tokenIsNumber ? answer.typed : answer.token);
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
Number ReadNumber(Parse parse, const Text& question) {
  const std::string prompt = PendingPrompt();
  for (;;) {
    const NumberAnswer answer = NextNumber(prompt, question);
    const std::optional<Number> value = parse(answer.token);
    if (value && answer.typed.empty()) {
      Input().lastToken = answer.token;
      NoteAnswer(answer.token);
      return *value;
    }
    AskAgain(answer, value.has_value(), prompt);
  }
}

// Length of the run of digits starting at position i.
std::size_t DigitRun(std::string_view s, std::size_t i) {
  std::size_t n = 0;
  while (i + n < s.size() && IsDigit(s[i + n])) ++n;
  return n;
}

// The real of a token, or nothing when it is not one; one beyond the
// extended range is an infinity of its sign.
std::optional<long double> RealOf(const std::string& token) {
  if (!IsRealToken(token)) return std::nullopt;
  char* end = nullptr;
  const long double value = std::strtold(token.c_str(), &end);
  if (end != token.c_str() + token.size() || std::isnan(value)) return std::nullopt;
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


void SetInput(std::istream& in, bool interactive) { Input() = InputState{&in, interactive, 0, {}}; }
void ResetInput() { Input() = StandardInput(); }
bool InputIsInteractive() { return Input().interactive; }
int AnswerLine() { return Input().linesRead; }

// The lines a terminal holds are those typed ahead: the line of an answer is
// read whole, so nothing of them waits in the stream's buffer.
void DiscardTypeAhead() {
  if (Input().source == &std::cin && Input().interactive) ::tcflush(STDIN_FILENO, TCIFLUSH);
}

std::string ReadAnswerLine() { return AwaitLine(); }

char ReadCharacter() {
  const std::string line = AwaitLine();
  NoteCharacterAnswer(line);
  return line.empty() ? '\0' : line[0];
}

long long ReadInteger(const Text& question) { return ReadNumber<long long>(IntegerOf, question); }

long double ReadReal(const Text& question) { return ReadNumber<long double>(RealOf, question); }

const std::string& LastNumberToken() { return Input().lastToken; }

std::optional<long long> IntegerOf(std::string_view token) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) negative = token[i++] == '-';
  if (i == token.size()) return std::nullopt;
  for (std::size_t k = i; k < token.size(); ++k) {
    if (!IsDigit(token[k])) return std::nullopt;
  }
  // Accumulated as a negative number, which reaches the most negative value;
  // beyond either end the number stays at that end.
  constexpr long long kMin = std::numeric_limits<long long>::min();
  constexpr long long kMax = std::numeric_limits<long long>::max();
  long long value = 0;
  for (; i < token.size(); ++i) {
    const int digit = token[i] - '0';
    if (value < (kMin + digit) / 10) return negative ? kMin : kMax;
    value = value * 10 - digit;
  }
  if (negative) return value;
  return value == kMin ? kMax : -value;
}

std::optional<long long> IntegerAnswerOf(std::string_view line) {
  const std::optional<NumberAnswer> answer = NumberAnswerOf(line);
  if (!answer || !answer->typed.empty()) return std::nullopt;
  return IntegerOf(answer->token);
}

std::string ShownAnswer(std::string_view answer) {
  std::string shown;
  std::size_t characters = 0;
  for (std::size_t at = 0; at < answer.size(); ++characters) {
    if (characters == kShownAnswerCharacters) return shown + "...";
    const std::size_t length = PrintableCharacterLength(answer.substr(at));
    shown += length == 0 ? std::string_view("?") : answer.substr(at, length);
    at += length == 0 ? 1 : length;
  }
  return shown;
}

bool WaitForEnter() { return NextLine(true).has_value(); }

}  // namespace rectify
