// Console answers: characters, integers and reals read one per line, with
// the stops for malformed numbers and for the end of the input.

#include "platform/input.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <cmath>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <variant>
#include <vector>

#include "platform/console.h"
#include "platform/stop.h"
#include "support/test_support.h"
#include "stream_capture.h"

namespace rectify {
namespace {

using testing::ConsoleCapture;
using testing::InputFeed;
using testing::StatusOf;
using testing::ErrorCapture;
using testing::FlushedOnly;

// From a file or a pipe each stop is followed by the hint of what to do.
const char kEndOfInputMessage[] =
    "rectify: end of input while an answer is awaited / конец ввода при ожидании ответа\n"
    "rectify: an answer file needs one line for every question, the convergence dialogue's included / в файле "
    "ответов нужна строка на каждый вопрос, включая вопросы диалога сходимости\n";

std::string BadNumberMessage(const std::string& token) {
  return "rectify: badly formed number \"" + token + "\" / неверный формат числа \"" + token +
         "\"\n"
         "rectify: write numbers with a point for decimals and no blanks inside: 6000, 0.6, 1e-7 / числа пишутся "
         "с точкой в дробной части и без пробелов: 6000, 0.6, 1e-7\n";
}

// What a read is expected to give: a value, or a stop with a status.
struct Stopped {
  int status;
};

struct IntegerCase {
  const char* answers;
  std::variant<long long, Stopped> result;
};

TEST(ReadInteger, AnswersGiveTheValueOrStop) {
  const IntegerCase cases[] = {
      {"42\n", 42LL},
      {"42", 42LL},  // the last line needs no line break
      {"-5\n", -5LL},
      {"+3\n", 3LL},
      {"007\n", 7LL},
      {"-0\n", 0LL},
      {"  \t 42  rest of the line\n", 42LL},
      {"42 kg/h\n", 42LL},
      {"42 -x\n", 42LL},
      {"42 e5\n", 42LL},
      // A number that goes on after blanks: "6 000" is not 6.
      {"6 000\n", Stopped{kBadNumber}},
      {"42\t13\n", Stopped{kBadNumber}},
      {"42 -3\n", Stopped{kBadNumber}},
      {"42 +.5\n", Stopped{kBadNumber}},
      {"\n\n   \n\t\n7\n", 7LL},
      {"12\r\n", 12LL},
      {"\r\n\r\n12\r\n", 12LL},
      {"9223372036854775807\n", LLONG_MAX},
      {"-9223372036854775808\n", LLONG_MIN},
      {"300\n", 300LL},  // cutting to a field's width is the caller's business
      // Well formed, beyond the 64-bit range: the nearest end, which no
      // question admits (the asker refuses it as out of range).
      {"9223372036854775808\n", LLONG_MAX},
      {"-9223372036854775809\n", LLONG_MIN},
      {"99999999999999999999999\n", LLONG_MAX},
      {"1.5\n", Stopped{kBadNumber}},
      {"3,5\n", Stopped{kBadNumber}},
      {"1e3\n", Stopped{kBadNumber}},
      {"abc\n", Stopped{kBadNumber}},
      {"12a\n", Stopped{kBadNumber}},
      {"+\n", Stopped{kBadNumber}},
      {"-\n", Stopped{kBadNumber}},
      {"--1\n", Stopped{kBadNumber}},
      {"0x10\n", Stopped{kBadNumber}},
      {"\xD0\x94\n", Stopped{kBadNumber}},
      {"", Stopped{kEndOfInput}},
      {"\n", Stopped{kEndOfInput}},
      {"\n  \n\t\r\n", Stopped{kEndOfInput}},
  };
  for (const IntegerCase& c : cases) {
    SCOPED_TRACE(std::string("answers \"") + c.answers + "\"");
    InputFeed input(c.answers);
    ConsoleCapture console;
    ErrorCapture error;
    long long value = 0;
    const int status = StatusOf([&] { value = ReadInteger(); });
    if (const auto* expected = std::get_if<long long>(&c.result)) {
      EXPECT_EQ(status, -1);
      EXPECT_EQ(value, *expected);
      EXPECT_EQ(error.text(), "");
    } else {
      EXPECT_EQ(status, std::get<Stopped>(c.result).status);
    }
  }
}

struct RealCase {
  const char* answers;
  std::variant<long double, Stopped> result;
};

TEST(ReadReal, AnswersGiveTheValueOrStop) {
  const RealCase cases[] = {
      {"5\n", 5.0L},
      {"5.\n", 5.0L},
      {"5.25\n", 5.25L},
      {".5\n", 0.5L},
      {"-.5\n", -0.5L},
      {"+2.\n", 2.0L},
      {"0.1\n", 0.1L},  // the long double nearest 0.1, not the double
      {"0.6\n", 0.6L},
      {"1e-7\n", 1e-7L},
      {"1E-7\n", 1e-7L},
      {"2.5E+3\n", 2500.0L},
      {"5.e2\n", 500.0L},
      {".5e1\n", 5.0L},
      {"-1.5e2  x\n", -150.0L},
      {"19690 kg/h, 15 %\n", 19690.0L},
      {"19 690\n", Stopped{kBadNumber}},
      {"6000 .5\n", Stopped{kBadNumber}},
      {"6000 -3\n", Stopped{kBadNumber}},
      {"\n\n \t78.3\r\n", 78.3L},
      {"1e4000\n", 1e4000L},        // within the extended range
      {"1e-5000\n", 0.0L},          // underflows quietly to zero
      {"007.50\n", 7.5L},
      {"e-7\n", Stopped{kBadNumber}},
      {"1e\n", Stopped{kBadNumber}},
      {"1e+\n", Stopped{kBadNumber}},
      // Well formed, beyond the extended range: an infinity, which no
      // question admits.
      {"1e5000\n", std::numeric_limits<long double>::infinity()},
      {"-1e5000\n", -std::numeric_limits<long double>::infinity()},
      {"3,5\n", Stopped{kBadNumber}},
      {".\n", Stopped{kBadNumber}},
      {"-\n", Stopped{kBadNumber}},
      {"1.2.3\n", Stopped{kBadNumber}},
      {"0x10\n", Stopped{kBadNumber}},
      {"0x1p3\n", Stopped{kBadNumber}},
      {"inf\n", Stopped{kBadNumber}},
      {"nan\n", Stopped{kBadNumber}},
      {"1_000\n", Stopped{kBadNumber}},
      {"1e2.5\n", Stopped{kBadNumber}},
      {"", Stopped{kEndOfInput}},
      {"\n\n", Stopped{kEndOfInput}},
  };
  for (const RealCase& c : cases) {
    SCOPED_TRACE(std::string("answers \"") + c.answers + "\"");
    InputFeed input(c.answers);
    ConsoleCapture console;
    ErrorCapture error;
    long double value = -1;
    const int status = StatusOf([&] { value = ReadReal(); });
    if (const auto* expected = std::get_if<long double>(&c.result)) {
      EXPECT_EQ(status, -1);
      EXPECT_EQ(value, *expected);
      EXPECT_EQ(error.text(), "");
    } else {
      EXPECT_EQ(status, std::get<Stopped>(c.result).status);
    }
  }
}

TEST(ReadCharacter, IsTheFirstCharacterOfTheLine) {
  struct Case {
    const char* answers;
    char character;
  };
  for (const Case& c : {Case{"y\n", 'y'}, Case{"yes\n", 'y'}, Case{"Y", 'Y'}, Case{"\n", '\0'}, Case{"\r\n", '\0'},
                        Case{" y\n", ' '}, Case{"1\r\n", '1'}, Case{"\n\ny\n", '\0'}}) {
    SCOPED_TRACE(std::string("answers \"") + c.answers + "\"");
    InputFeed input(c.answers);
    char got = 'x';
    EXPECT_EQ(StatusOf([&] { got = ReadCharacter(); }), -1);
    EXPECT_EQ(got, c.character);
  }
}

TEST(Input, EachAnswerTakesItsOwnLine) {
  InputFeed input("5 trays\n\n7\nyes and more\n2.5 mm Hg\n\nlast\n");
  EXPECT_EQ(ReadInteger(), 5);  // the word is discarded with its line
  EXPECT_EQ(ReadInteger(), 7);  // the empty line before it is skipped
  EXPECT_EQ(ReadCharacter(), 'y');
  EXPECT_EQ(ReadReal(), 2.5L);
  EXPECT_EQ(ReadCharacter(), '\0');  // an empty line is an answer for a character
  EXPECT_TRUE(WaitForEnter());
  EXPECT_FALSE(WaitForEnter());
}

TEST(Input, MalformedNumberStopsWithTheTokenNamedInBothLanguages) {
  for (const std::string token : {"3,5", "abc", "1.5", "1e3"}) {
    InputFeed input("  " + token + " tail\n");
    ErrorCapture error;
    EXPECT_EQ(StatusOf([] { ReadInteger(); }), kBadNumber);
    EXPECT_EQ(error.text(), BadNumberMessage(token));
  }
  // A number that goes on is named with what follows it.
  {
    InputFeed input("\t6 000 kg/h\n");
    ErrorCapture error;
    EXPECT_EQ(StatusOf([] { ReadReal(); }), kBadNumber);
    EXPECT_EQ(error.text(), BadNumberMessage("6 000"));
  }
  // What cannot be a number is shown cut, and without a control character.
  InputFeed input(std::string(100, '7') + "x\x1b[2J\n");
  ErrorCapture error;
  EXPECT_EQ(StatusOf([] { ReadReal(); }), kBadNumber);
  EXPECT_EQ(error.text(), BadNumberMessage(std::string(40, '7') + "..."));
}

TEST(Input, EndOfInputStopsWithStatusTwoEveryTime) {
  InputFeed input("1\n");
  EXPECT_EQ(ReadInteger(), 1);
  for (int i = 0; i < 3; ++i) {  // and does not wait or loop on a second try
    ErrorCapture error;
    EXPECT_EQ(StatusOf([] { ReadInteger(); }), kEndOfInput);
    EXPECT_EQ(error.text(), kEndOfInputMessage);
    EXPECT_EQ(StatusOf([] { ReadReal(); }), kEndOfInput);
    EXPECT_EQ(StatusOf([] { ReadCharacter(); }), kEndOfInput);
  }
}

TEST(WaitForEnter, ReportsTheEndOfInputInsteadOfStopping) {
  struct Case {
    std::string answers;
    std::vector<bool> results;
  };
  for (const Case& c : {Case{"", {false, false}}, Case{"\n", {true, false}}, Case{"anything\n", {true, false}},
                        Case{std::string(5000, 'x') + "\n", {true, true, false}},
                        Case{"no line break", {true, false}}, Case{"\n\n", {true, true, false}}}) {
    SCOPED_TRACE("answers \"" + c.answers.substr(0, 20) + "\"");
    InputFeed input(c.answers);
    for (const bool expected : c.results) {
      bool got = !expected;
      EXPECT_EQ(StatusOf([&] { got = WaitForEnter(); }), -1);
      EXPECT_EQ(got, expected);
    }
  }
}

// An answer source that notes what the console showed when it was asked.
class Answers : public std::streambuf {
 public:
  Answers(std::string text, const FlushedOnly& console) : text_(std::move(text)), console_(console) {}
  std::vector<std::string> shownWhenAsked;

 protected:
  int_type underflow() override {
    if (gptr() != nullptr && gptr() < egptr()) return traits_type::to_int_type(*gptr());
    shownWhenAsked.push_back(console_.flushed);
    if (done_) return traits_type::eof();
    done_ = true;
    setg(text_.data(), text_.data(), text_.data() + text_.size());
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::string text_;
  const FlushedOnly& console_;
  bool done_ = false;
};

TEST(Input, ThePromptIsShownBeforeTheAnswerIsRead) {
  FlushedOnly console;
  std::ostream out(&console);
  SetConsole(out, ConsoleEncoding::Utf8);
  Answers answers("3\n", console);
  std::istream in(&answers);
  SetInput(in);
  Write("Number of trays: ");
  EXPECT_EQ(ReadInteger(), 3);
  ResetInput();
  ResetConsole();
  ASSERT_FALSE(answers.shownWhenAsked.empty());
  EXPECT_EQ(answers.shownWhenAsked.front(), "Number of trays: ");
}

// At a terminal a badly formed number gets one line in both languages and
// the prompt it was typed at once more; a decimal comma is never read as a
// point. The same answers from a file or a pipe stop with status 106.
TEST(Input, ABadlyFormedNumberAtATerminalIsAskedAgain) {
  struct Case {
    const char* answers;
    bool integer;
    long double value;
    std::string shown;  // after the prompt
  };
  const std::string prompt = "Set flow ? ";
  const Case cases[] = {
      {"6000,5\n6000.5\n", false, 6000.5L,
       "badly formed number \"6000,5\": use a point for decimals / неверный формат числа \"6000,5\": дробную "
       "часть отделяйте точкой\nSet flow ? "},
      {"6,000\n6000\n", false, 6000,
       "badly formed number \"6,000\": use a point for decimals / неверный формат числа \"6,000\": дробную часть "
       "отделяйте точкой\nSet flow ? "},
      {"6 000\n6000\n", false, 6000,
       "badly formed number \"6 000\": no spaces inside a number / неверный формат числа \"6 000\": без пробелов "
       "внутри числа\nSet flow ? "},
      {"19690 5\n19690\n", true, 19690,
       "badly formed number \"19690 5\": no spaces inside a number / неверный формат числа \"19690 5\": без "
       "пробелов внутри числа\nSet flow ? "},
      {"15%\nabc\n15\n", false, 15,
       "badly formed number \"15%\" / неверный формат числа \"15%\"\nSet flow ? "
       "badly formed number \"abc\" / неверный формат числа \"abc\"\nSet flow ? "},
      {"1e5.5\n1e3\n", false, 1000, "badly formed number \"1e5.5\" / неверный формат числа \"1e5.5\"\nSet flow ? "},
      {"1.5\n2\n", true, 2, "badly formed number \"1.5\" / неверный формат числа \"1.5\"\nSet flow ? "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answers);
    ConsoleCapture console;
    std::istringstream terminal(c.answers);
    SetInput(terminal, true);
    Write(prompt);
    const long double value = c.integer ? static_cast<long double>(ReadInteger()) : ReadReal();
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(console.text(), prompt + c.shown);
    ResetInput();

    std::istringstream file(c.answers);
    SetInput(file);
    ErrorCapture error;
    EXPECT_EQ(StatusOf([&] { c.integer ? ReadInteger() : ReadReal(); }), kBadNumber);
    ResetInput();
  }
}

// An empty Enter at a terminal brings the prompt back, so the cursor never
// waits on a blank line; an answer file skips its empty lines as before.
TEST(Input, AnEmptyLineAtATerminalBringsThePromptBack) {
  const std::string prompt = "Enter new value of convergence constant (the current value 0.600) ? ";
  for (const bool terminal : {true, false}) {
    SCOPED_TRACE(terminal ? "terminal" : "file");
    ConsoleCapture console;
    std::istringstream answers("\n  \n0.6\n");
    SetInput(answers, terminal);
    Write(prompt);
    EXPECT_EQ(ReadReal(), 0.6L);
    EXPECT_EQ(console.text(), terminal ? prompt + prompt + prompt : prompt);
    EXPECT_EQ(AnswerLine(), 3);  // the empty lines count: the refusals of a file name its lines
    ResetInput();
  }
}

// An answer line is read up to kLongestAnswerLine bytes and no further:
// from a file a longer one stops the run at once, named by its line, its
// beginning shown; an endless one (a device) is never read whole. At a
// terminal one line says so and the prompt comes again.
TEST(Input, AnOverlongLineIsRefusedAtOnce) {
  // A stream that never ends, like /dev/zero, and counts what is taken.
  class Endless : public std::streambuf {
   public:
    std::size_t taken = 0;

   protected:
    int_type underflow() override {
      block_.assign(4096, 'a');
      taken += block_.size();
      setg(block_.data(), block_.data(), block_.data() + block_.size());
      return 'a';
    }

   private:
    std::string block_;
  } endless;
  {
    std::istream in(&endless);
    SetInput(in);
    ConsoleCapture console;
    ErrorCapture error;
    EXPECT_EQ(StatusOf([] { ReadInteger(); }), kBadNumber);
    EXPECT_EQ(error.text(),
              "rectify: answer line 1 is longer than 4096 bytes: \"" + std::string(40, 'a') +
                  "...\" / строка ответов 1 длиннее 4096 байт: \"" + std::string(40, 'a') +
                  "...\"\nrectify: an answer file holds one short answer a line; is it the right file? / в файле "
                  "ответов по одному короткому ответу в строке; тот ли это файл?\n");
    EXPECT_LE(endless.taken, 2 * kLongestAnswerLine);
    ResetInput();
  }
  const std::string longest(kLongestAnswerLine, '7');
  {
    InputFeed input(longest + "\n" + std::string(kLongestAnswerLine + 1, '7') + "\n");
    EXPECT_EQ(ReadAnswerLine(), longest);
    ErrorCapture error;
    EXPECT_EQ(StatusOf([] { ReadCharacter(); }), kBadNumber);
    EXPECT_NE(error.text().find("answer line 2 is longer than 4096 bytes"), std::string::npos);
  }
  ConsoleCapture console;
  std::istringstream terminal(std::string(10000, '5') + "\n12\n");
  SetInput(terminal, true);
  Write("Trays ? ");
  EXPECT_EQ(ReadInteger(), 12);
  EXPECT_EQ(console.text(), "Trays ? the answer is longer than 4096 bytes / ответ длиннее 4096 байт\nTrays ? ");
  ResetInput();
}

// An editor's UTF-8 byte order mark before the first answer is no part of
// it; anywhere else it is what it is.
TEST(Input, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
  InputFeed input("\xEF\xBB\xBF" "1\r\n\xEF\xBB\xBFW\r\n");
  EXPECT_EQ(ReadInteger(), 1);
  EXPECT_EQ(ReadAnswerLine(), "\xEF\xBB\xBFW");
}

// Empty lines before a number are skipped, but from a file or a pipe a run
// of kMostEmptyLines of them stops the run as a stream of wrong letters
// does: `yes '' | rectify` ends. The line named is the last of the run.
TEST(Input, AStreamOfEmptyLinesEndsTheRun) {
  std::string nineteen(kMostEmptyLines - 1, '\n');
  {
    InputFeed input(nineteen + "7\n");
    EXPECT_EQ(ReadInteger(), 7);
  }
  InputFeed input("1\n" + nineteen + " \t\n8\n");
  EXPECT_EQ(ReadInteger(), 1);
  ErrorCapture error;
  EXPECT_EQ(StatusOf([] { ReadInteger({"number of trays", "число тарелок"}); }), kBadAnswer);
  EXPECT_EQ(error.text(),
            "rectify: answer line 21: 20 empty lines in a row where number of trays is asked / строка ответов 21: 20 "
            "пустых строк подряд там, где спрашивается число тарелок\nrectify: an answer file holds one answer a "
            "line: put the number there / в файле ответов по одному ответу в строке: поставьте туда число\n");
  // At a terminal an empty line only brings the prompt back.
  std::istringstream terminal(std::string(50, '\n') + "9\n");
  SetInput(terminal, true);
  ConsoleCapture console;
  EXPECT_EQ(ReadReal(), 9.0L);
  ResetInput();
}

// The integer of an answer line, as the questions with numbered choices
// read it, and the token a number was read from.
TEST(Input, TheIntegerOfALineAndTheTokenOfANumber) {
  EXPECT_EQ(IntegerAnswerOf(" 2\t# file"), 2);
  EXPECT_EQ(IntegerAnswerOf("+01"), 1);
  EXPECT_EQ(IntegerAnswerOf("257"), 257);
  EXPECT_EQ(IntegerAnswerOf("1 2"), std::nullopt);
  EXPECT_EQ(IntegerAnswerOf("1.0"), std::nullopt);
  EXPECT_EQ(IntegerAnswerOf("  "), std::nullopt);
  EXPECT_EQ(IntegerAnswerOf("д"), std::nullopt);
  InputFeed input("  +9223372036854775808 trays\n");
  EXPECT_EQ(ReadInteger(), LLONG_MAX);
  EXPECT_EQ(LastNumberToken(), "+9223372036854775808");
}

TEST(Input, AnAnswerIsShownWithoutControlsAndCut) {
  EXPECT_EQ(ShownAnswer("Wilson"), "Wilson");
  EXPECT_EQ(ShownAnswer("да"), "да");
  EXPECT_EQ(ShownAnswer("\xD0"), "?");  // the first byte of a Cyrillic letter alone
  EXPECT_EQ(ShownAnswer("a\x1b]0;title\x07" "b"), "a?]0;title?b");
  EXPECT_EQ(ShownAnswer("\xC2\x9B" "2J"), "??2J");  // C1 CSI
  EXPECT_EQ(ShownAnswer(std::string(41, 'x')), std::string(40, 'x') + "...");
  EXPECT_EQ(ShownAnswer(std::string(40, 'x')), std::string(40, 'x'));
  EXPECT_EQ(ShownAnswer("\xF0\x9F\x99\x82"), "\xF0\x9F\x99\x82");
}

}  // namespace
}  // namespace rectify
