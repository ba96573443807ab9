// Console answers: characters, integers and reals read one per line, with
// the stops for malformed numbers and for the end of the input.

#include "platform/input.h"

#include <gtest/gtest.h>

#include <climits>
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
      {"9223372036854775808\n", Stopped{kBadNumber}},
      {"-9223372036854775809\n", Stopped{kBadNumber}},
      {"99999999999999999999999\n", Stopped{kBadNumber}},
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
      {"1e5000\n", Stopped{kBadNumber}},  // overflows
      {"-1e5000\n", Stopped{kBadNumber}},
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
  for (const std::string token : {"3,5", "abc", "1.5", "9223372036854775808"}) {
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
  InputFeed input("\t1e99999\n");
  ErrorCapture error;
  EXPECT_EQ(StatusOf([] { ReadReal(); }), kBadNumber);
  EXPECT_EQ(error.text(), BadNumberMessage("1e99999"));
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
    const char* answers;
    std::vector<bool> results;
  };
  for (const Case& c : {Case{"", {false, false}}, Case{"\n", {true, false}}, Case{"anything\n", {true, false}},
                        Case{"no line break", {true, false}}, Case{"\n\n", {true, true, false}}}) {
    SCOPED_TRACE(std::string("answers \"") + c.answers + "\"");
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
      {"1e5000\n1e3\n", false, 1000, "badly formed number \"1e5000\" / неверный формат числа \"1e5000\"\nSet flow ? "},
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

}  // namespace
}  // namespace rectify
