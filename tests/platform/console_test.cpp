// Console output: code page 866, Pascal-style number fields, alignment by
// characters, cursor control and the stops.

#include "platform/console.h"

#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>

#include "platform/interface_language.h"
#include "platform/program_error.h"
#include "platform/stop.h"
#include "platform/text.h"
#include "support/test_support.h"
#include "stream_capture.h"

namespace rectify {
namespace {

using testing::ConsoleCapture;
using testing::StatusOf;
using testing::ErrorCapture;
using testing::FlushedOnly;

// --- code page 866 -------------------------------------------------------

std::string Range(int first, int last) {
  std::string bytes;
  for (int b = first; b <= last; ++b) bytes += static_cast<char>(b);
  return bytes;
}

TEST(Cp866, EveryRussianLetterHasItsByte) {
  EXPECT_EQ(EncodeCp866("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"), Range(0x80, 0x9F));
  EXPECT_EQ(EncodeCp866("абвгдежзийклмноп"), Range(0xA0, 0xAF));
  EXPECT_EQ(EncodeCp866("рстуфхцчшщъыьэюя"), Range(0xE0, 0xEF));
  EXPECT_EQ(EncodeCp866("Ё"), "\xF0");
  EXPECT_EQ(EncodeCp866("ё"), "\xF1");
}

TEST(Cp866, FrameCharactersHaveTheirBytes) {
  struct Case {
    const char* utf8;
    const char* cp866;
  };
  for (const Case& c : {Case{"┌", "\xDA"}, Case{"┬", "\xC2"}, Case{"┐", "\xBF"}, Case{"├", "\xC3"},
                        Case{"┼", "\xC5"}, Case{"┤", "\xB4"}, Case{"└", "\xC0"}, Case{"┴", "\xC1"},
                        Case{"┘", "\xD9"}, Case{"─", "\xC4"}, Case{"│", "\xB3"}}) {
    EXPECT_EQ(EncodeCp866(c.utf8), c.cp866) << c.utf8;
  }
  EXPECT_EQ(EncodeCp866("┌──┬─┐"), "\xDA\xC4\xC4\xC2\xC4\xBF");
}

TEST(Cp866, OtherCharactersOfTheCodePageHaveTheirBytes) {
  struct Case {
    const char* utf8;
    const char* cp866;
  };
  for (const Case& c : {Case{"°", "\xF8"}, Case{"№", "\xFC"}, Case{"═", "\xCD"}, Case{"║", "\xBA"},
                        Case{"░", "\xB0"}, Case{"█", "\xDB"}, Case{"■", "\xFE"}, Case{"Є", "\xF2"},
                        Case{"ў", "\xF7"}, Case{"\u00A0", "\xFF"}}) {
    EXPECT_EQ(EncodeCp866(c.utf8), c.cp866) << c.utf8;
  }
}

TEST(Cp866, AsciiPassesAndEverythingElseIsAQuestionMark) {
  const std::string ascii = Range(0x00, 0x7F);
  EXPECT_EQ(EncodeCp866(ascii), ascii);
  struct Case {
    const char* name;
    std::string utf8;
    std::string cp866;
  };
  const Case cases[] = {
      {"Latin letter", "café", "caf?"},
      {"euro sign", "5 €", "5 ?"},
      {"CJK", "中", "?"},
      {"four-byte character", "a\U0001F600b", "a?b"},
      {"Ukrainian i outside the page", "і", "?"},
      {"stray continuation byte", "a\x80z", "a?z"},
      {"invalid lead byte", "\xFF", "?"},
      {"cut sequence at the end", "Т\xD0", "\x92?"},
      {"cut sequence before ASCII", "\xD0z", "?z"},
      {"overlong encoding", "\xC0\xAF", "?"},
      {"encoded surrogate", "\xED\xA0\x80", "?"},
  };
  for (const Case& c : cases) EXPECT_EQ(EncodeCp866(c.utf8), c.cp866) << c.name;
}

TEST(Cp866, MixedTextAndEncodeFor) {
  const std::string text = "Тарелка 3: t = 78.5 °C";
  EXPECT_EQ(EncodeCp866(text), "\x92\xA0\xE0\xA5\xAB\xAA\xA0 3: t = 78.5 \xF8" "C");
  EXPECT_EQ(EncodeFor(ConsoleEncoding::Cp866, text), EncodeCp866(text));
  EXPECT_EQ(EncodeFor(ConsoleEncoding::Utf8, text), text);
}

// --- number fields ---------------------------------------------------------

struct RealCase {
  long double x;
  int width, decimals;
  const char* text;
};

TEST(FormatReal, IsPascalsFixedPointField) {
  const RealCase cases[] = {
      {1.0L, 0, 2, "1.00"},
      {3.14159L, 8, 3, "   3.142"},
      {0.0L, 6, 3, " 0.000"},
      {0.0L, 0, 0, "0"},
      {42.0L, 5, 0, "   42"},
      {-2.5L, 6, 1, "  -2.5"},
      {-1234.5678L, 10, 2, "  -1234.57"},
      // The field grows when the number needs more room.
      {123456.789L, 4, 2, "123456.79"},
      {-123456.789L, 1, 1, "-123456.8"},
      {1e20L, 0, 0, "100000000000000000000"},
      {1e20L, 5, 1, "100000000000000000000.0"},
      // Rounding at the last decimal, carrying to the left.
      {0.96L, 4, 1, " 1.0"},
      {9.999L, 5, 2, "10.00"},
      {-99.96L, 0, 1, "-100.0"},
      {1e-7L, 12, 9, " 0.000000100"},
      {1e-7L, 0, 6, "0.000000"},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(FormatReal(c.x, c.width, c.decimals), c.text) << static_cast<double>(c.x) << ":" << c.width << ":"
                                                            << c.decimals;
  }
}

TEST(FormatReal, RoundsTheLongDoubleValueNotADouble) {
  const RealCase cases[] = {
      // 0.0005L lies just below 0.0005 (the double 0.0005 lies above it).
      {0.0005L, 6, 3, " 0.000"},
      {1.005L, 0, 2, "1.00"},    // 1.00499999999999999999...
      {2.675L, 0, 2, "2.67"},    // 2.67499999999999999995...
      {0.15L, 0, 1, "0.2"},      // 0.15000000000000000000542...
      {0.45L, 0, 1, "0.4"},      // 0.44999999999999999998...
      // 1 + 2^-60 needs the 64-bit mantissa: a double would print 1.000...000.
      {1.0L + 0x1p-60L, 0, 18, "1.000000000000000001"},
      {0x1p63L + 1.0L, 0, 0, "9223372036854775809"},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(FormatReal(c.x, c.width, c.decimals), c.text) << c.text;
  }
}

TEST(FormatReal, ExactHalvesRoundAwayFromZero) {
  const RealCase cases[] = {
      {2.5L, 1, 0, "3"},      {0.5L, 1, 0, "1"},      {1.5L, 3, 0, "  2"},     {-2.5L, 0, 0, "-3"},
      {9.5L, 1, 0, "10"},     {0.125L, 5, 2, " 0.13"}, {-0.125L, 6, 2, " -0.13"}, {0.375L, 0, 2, "0.38"},
      {99.875L, 0, 2, "99.88"}, {999.5L, 0, 0, "1000"}, {0.0625L, 0, 3, "0.063"},  {0x1p62L + 0.5L, 0, 0, "4611686018427387905"},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(FormatReal(c.x, c.width, c.decimals), c.text) << c.text;
  }
}

TEST(FormatReal, NegativeValuesRoundingToZeroKeepTheirSignButNegativeZeroHasNone) {
  EXPECT_EQ(FormatReal(-0.0001L, 7, 3), " -0.000");
  EXPECT_EQ(FormatReal(-0.0L, 6, 3), " 0.000");
  EXPECT_EQ(FormatReal(-LDBL_TRUE_MIN, 0, 1), "-0.0");
}

TEST(FormatReal, ExtremeValuesAreWrittenInFull) {
  EXPECT_EQ(FormatReal(LDBL_TRUE_MIN, 0, 2), "0.00");
  const std::string largest = FormatReal(LDBL_MAX, 0, 0);
  EXPECT_EQ(largest.size(), 4933u);
  EXPECT_EQ(largest.substr(0, 6), "118973");
  EXPECT_NE(FormatReal(HUGE_VALL, 5, 2).find("inf"), std::string::npos);
  EXPECT_EQ(FormatReal(HUGE_VALL, 5, 2).size(), 5u);
}

// The field of a long double as printf's digits give it, with 25 more
// digits to tell an exact half (rounded away from zero) from its neighbours:
// the straightforward way, for FormatReal's faster one to match.
std::string ReferenceFixed(long double x, int decimals) {
  char fine[512];
  std::snprintf(fine, sizeof fine, "%.*Lf", decimals + 25, fabsl(x));
  std::string digits = fine;
  const std::size_t cut = digits.find('.') + (decimals == 0 ? 0 : 1 + static_cast<std::size_t>(decimals));
  const std::string tail = digits.substr(digits.find('.') + 1 + static_cast<std::size_t>(decimals));
  std::string text;
  if (tail[0] == '5' && tail.find_first_not_of('0', 1) == std::string::npos) {
    text = digits.substr(0, cut);
    std::size_t i = text.size();
    bool carry = true;
    while (carry && i > 0) {
      --i;
      if (text[i] == '.') continue;
      carry = text[i] == '9';
      text[i] = carry ? '0' : static_cast<char>(text[i] + 1);
    }
    if (carry) text.insert(0, 1, '1');
  } else {
    char plain[512];
    std::snprintf(plain, sizeof plain, "%.*Lf", decimals, fabsl(x));
    text = plain;
  }
  return x < 0 ? "-" + text : text;
}

// Values of every size the program prints, exact halves at every position
// and their neighbours, against the straightforward digits.
TEST(FormatReal, AgreesWithPrintfsDigitsAtEverySize) {
  std::uint64_t state = 88172645463325252ull;
  const auto next = [&] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  for (int k = 0; k < 20000; ++k) {
    const int decimals = static_cast<int>(next() % 20);
    const int exponent = static_cast<int>(next() % 150) - 85;  // 2^-85 .. 2^64
    long double x = ldexpl(static_cast<long double>(next() | 1ull << 63) / 0x1p64L, exponent);
    if (k % 3 == 0) {
      // An exact half at the last decimal: (n + 1/2) / 10^d, where representable.
      x = (static_cast<long double>(next() % 1000000) + 0.5L) / powl(10, decimals % 4);
    }
    if (k % 7 == 0) x = nextafterl(x, (k % 2) != 0 ? HUGE_VALL : 0);
    if ((k % 2) != 0) x = -x;
    ASSERT_EQ(FormatReal(x, 0, decimals), ReferenceFixed(x, decimals))
        << std::hexfloat << static_cast<double>(x) << " with " << decimals << " decimals";
  }
}

TEST(FormatInteger, IsPascalsIntegerField) {
  struct Case {
    long long value;
    int width;
    const char* text;
  };
  for (const Case& c : {Case{42, 0, "42"}, Case{42, 5, "   42"}, Case{-7, 3, " -7"}, Case{0, 1, "0"},
                        Case{123456, 3, "123456"}, Case{-5, 2, "-5"},
                        Case{LLONG_MIN, 0, "-9223372036854775808"}, Case{LLONG_MAX, 20, " 9223372036854775807"}}) {
    EXPECT_EQ(FormatInteger(c.value, c.width), c.text) << c.text;
  }
}

// The residual table and the progress line write their fields without
// building strings: the bytes must be those of the formatted fields, for
// fields that fit the writer's own buffer and for those that do not (a
// huge value, a wide field).
TEST(WriteReal, WritesTheBytesOfFormatRealAndFormatInteger) {
  const RealCase reals[] = {
      {-0.000123456L, 10, 6, ""}, {2.5L, 1, 0, ""},          {999.9999995L, 10, 6, ""}, {-0.0L, 10, 6, ""},
      {-1e-9L, 10, 6, ""},        {0.0625L, 0, 3, ""},       {1e25L, 10, 6, ""},        {-1e60L, 10, 8, ""},
      {1e300L, 10, 6, ""},        {-LDBL_MAX, 10, 6, ""},    {HUGE_VALL, 10, 6, ""},    {NAN, 10, 6, ""},
      {3.25L, 300, 2, ""},        {-7.5L, 191, 1, ""},       {0x1p62L + 0.5L, 0, 0, ""},
  };
  const long long integers[] = {0, 7, -42, 65535, LLONG_MIN};
  const int widths[] = {0, 4, 25, 300};
  for (ConsoleEncoding encoding : {ConsoleEncoding::Utf8, ConsoleEncoding::Cp866}) {
    for (const RealCase& c : reals) {
      ConsoleCapture console(encoding);
      WriteReal(c.x, c.width, c.decimals);
      EXPECT_EQ(console.text(), FormatReal(c.x, c.width, c.decimals))
          << static_cast<double>(c.x) << ":" << c.width << ":" << c.decimals;
    }
    for (long long v : integers) {
      for (int w : widths) {
        ConsoleCapture console(encoding);
        WriteInteger(v, w);
        EXPECT_EQ(console.text(), FormatInteger(v, w)) << v << ":" << w;
      }
    }
  }
}

// Code page 866 text is encoded piece by piece; a text longer than a piece
// keeps every byte, a two-byte character across the pieces' border included.
TEST(Console, LongTextsKeepEveryByteInCodePage866) {
  for (const std::string prefix : {"", "x"}) {
    std::string text = prefix;
    for (int k = 0; k < 300; ++k) text += "Ж";
    text += " end";
    ConsoleCapture console(ConsoleEncoding::Cp866);
    Write(text);
    EXPECT_EQ(console.text(), EncodeCp866(text));
    EXPECT_EQ(console.text().size(), prefix.size() + 304);
  }
}

TEST(RightAligned, CountsCharactersNotBytes) {
  struct Case {
    const char* text;
    int width;
    const char* aligned;
  };
  for (const Case& c : {Case{"Тарелка", 10, "   Тарелка"}, Case{"Tray", 10, "      Tray"},
                        Case{"Состав пара", 11, "Состав пара"}, Case{"Температура", 5, "Температура"},
                        Case{"│", 4, "   │"}, Case{"", 3, "   "}, Case{"abc", 0, "abc"}, Case{"abc", -2, "abc"},
                        Case{"Ёё", 3, " Ёё"}}) {
    EXPECT_EQ(RightAligned(c.text, c.width), c.aligned) << c.text;
  }
}

// --- writing to the console -------------------------------------------------

TEST(Console, WritesInTheEncodingOfItsDestination) {
  {
    ConsoleCapture console(ConsoleEncoding::Cp866);
    EXPECT_EQ(CurrentConsoleEncoding(), ConsoleEncoding::Cp866);
    Write("Да ");
    WriteLine("│ok");
    WriteLine();
    EXPECT_EQ(console.text(), "\x84\xA0 \xB3ok\n\n");
  }
  {
    ConsoleCapture console(ConsoleEncoding::Utf8);
    Write("Да ");
    WriteLine("│ok");
    EXPECT_EQ(console.text(), "Да │ok\n");
  }
}

TEST(Console, TextsAreWrittenInTheInterfaceLanguage) {
  const Text text{"Yes", "Да"};
  ResetConsole();
  ConsoleCapture console(ConsoleEncoding::Utf8);
  SetInterfaceLanguage(1);
  Write(text);
  WriteLine(text);
  SetInterfaceLanguage(2);
  Write(text);
  WriteLine(text);
  SetInterfaceLanguage(0);
  Write(text);
  EXPECT_EQ(console.text(), "YesYes\nДаДа\nДа");
  ResetConsole();
}

TEST(Console, CursorControlSequences) {
  ConsoleCapture console(ConsoleEncoding::Cp866);
  ClearScreen();
  EXPECT_EQ(console.text(), "\x1b[H\x1b[2J");
  console.clear();
  CarriageReturn();
  EXPECT_EQ(console.text(), "\r");
  console.clear();
  CursorUp(3);
  CursorDown(12);
  CursorUp(1);
  EXPECT_EQ(console.text(), "\x1b[3F\x1b[12E\x1b[1F");
  console.clear();
  // No lines to move: back to column 1 of the same line.
  CursorUp(0);
  CursorDown(0);
  EXPECT_EQ(console.text(), "\r\r");
}

// Standard output put on a pseudo-terminal, then on a pipe, while the
// console is reset; restored afterwards.
ConsoleEncoding EncodingChosenFor(int descriptor) {
  std::cout.flush();
  const int saved = ::dup(STDOUT_FILENO);
  ::dup2(descriptor, STDOUT_FILENO);
  ResetConsole();
  const ConsoleEncoding chosen = CurrentConsoleEncoding();
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  ResetConsole();
  return chosen;
}

TEST(Console, ResetChoosesTheEncodingByWhetherStandardOutputIsATerminal) {
  int master = -1, slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(EncodingChosenFor(slave), ConsoleEncoding::Utf8);
  ::close(master);
  ::close(slave);

  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  EXPECT_EQ(EncodingChosenFor(pipe[1]), ConsoleEncoding::Cp866);
  ::close(pipe[0]);
  ::close(pipe[1]);
}

// --- stops ----------------------------------------------------------------

TEST(Console, MovingTheCursorShowsWhatWasDrawn) {
  // The progress line ends with CR and no line break; it must be visible.
  FlushedOnly buffer;
  std::ostream out(&buffer);
  SetConsole(out, ConsoleEncoding::Utf8);
  Write(" number of iteration 20");
  EXPECT_EQ(buffer.flushed, "");
  CarriageReturn();
  EXPECT_EQ(buffer.flushed, " number of iteration 20\r");
  WriteLine("row");
  CursorUp(1);
  EXPECT_EQ(buffer.flushed, " number of iteration 20\rrow\n\x1b[1F");
  WriteLine("row");
  CursorDown(2);
  EXPECT_EQ(buffer.flushed, " number of iteration 20\rrow\n\x1b[1Frow\n\x1b[2E");
  ClearScreen();
  EXPECT_EQ(buffer.flushed.substr(buffer.flushed.size() - 7), "\x1b[H\x1b[2J");
  ResetConsole();
}

TEST(Stop, FlushesTheConsoleAndCarriesTheStatus) {
  FlushedOnly buffer;
  std::ostream out(&buffer);
  SetConsole(out, ConsoleEncoding::Utf8);
  Write("progress");
  EXPECT_EQ(buffer.flushed, "");
  EXPECT_EQ(StatusOf([] { Stop(kEndOfInput); }), kEndOfInput);
  EXPECT_EQ(buffer.flushed, "progress");
  ResetConsole();
}

TEST(Stop, MessageGoesToTheConsoleAsItStands) {
  FlushedOnly buffer;
  std::ostream out(&buffer);
  SetConsole(out, ConsoleEncoding::Cp866);
  EXPECT_EQ(StatusOf([] { StopWithMessage("Файл данных /x/WMrd.dat некорректен\n"); }), kOrderlyStop);
  EXPECT_EQ(buffer.flushed, EncodeCp866("Файл данных /x/WMrd.dat некорректен\n"));
  buffer.flushed.clear();
  // Without a line break when the message has none; another status on request.
  EXPECT_EQ(StatusOf([] { StopWithMessage("argument out of table", 7); }), 7);
  EXPECT_EQ(buffer.flushed, "argument out of table");
  ResetConsole();
}

// While the solvers draw in place, a stop message goes on a line of its own
// below everything drawn and ends with a line break: below the progress
// line, below the whole residual table wherever the cursor stands in it.
TEST(Stop, MessageDuringTheSolversStartsBelowWhatTheyDrew) {
  struct Case {
    const char* name;
    void (*draw)();
    const char* message;
    std::string after;  // what the stop adds after the drawing
  };
  const Case cases[] = {
      {"over the progress line", [] { Write(" number of iteration 3; discrepancy 0.5"), ClearToLineEnd(), CarriageReturn(); },
       "out of table", "\nout of table\n"},
      {"before any progress line", [] { WriteLine("title"); }, "out of table", "out of table\n"},
      {"a message with its line break", [] { Write("progress"), CarriageReturn(); }, "no heat\n", "\nno heat\n"},
      {"in the second row of a redrawn table",
       [] {
         for (int j = 0; j < 3; ++j) WriteLine("row");
         CursorUp(3);
         WriteLine("row");
       },
       "out of table", "\x1b[2Eout of table\n"},
      {"below a whole table", [] { WriteLine("row"), WriteLine("row"), CursorUp(2), CursorDown(2); }, "no heat\n",
       "no heat\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out;
    SetConsole(out, ConsoleEncoding::Utf8);
    SetDrawingInPlace(true);
    c.draw();
    const std::string drawn = out.str();
    EXPECT_EQ(StatusOf([&] { StopWithMessage(c.message); }), kOrderlyStop);
    EXPECT_EQ(out.str(), drawn + c.after);
    SetDrawingInPlace(false);
    ResetConsole();
  }
}

TEST(Stop, ErrorGoesToStandardErrorAfterTheConsoleIsFlushed) {
  for (const ConsoleEncoding encoding : {ConsoleEncoding::Utf8, ConsoleEncoding::Cp866}) {
    FlushedOnly buffer;
    std::ostream out(&buffer);
    SetConsole(out, ConsoleEncoding::Cp866);
    Write("prompt: ");
    ErrorCapture error(encoding);
    EXPECT_EQ(StatusOf([] { StopWithError("конец ввода / end", kEndOfInput, "дайте ответ / answer"); }), kEndOfInput);
    EXPECT_EQ(error.text(), EncodeFor(encoding, "rectify: конец ввода / end\nrectify: дайте ответ / answer\n"));
    EXPECT_EQ(buffer.flushed, "prompt: ");
    ResetConsole();
  }
}

// Standard error put on a pseudo-terminal, then on a pipe: its encoding
// follows its own isatty, and the chosen encoding of redirected output.
ConsoleEncoding ErrorEncodingFor(int descriptor) {
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(descriptor, STDERR_FILENO);
  const ConsoleEncoding chosen = ErrorEncoding();
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  return chosen;
}

TEST(Stop, StandardErrorIsEncodedByItsOwnIsatty) {
  int master = -1, slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  EXPECT_EQ(ErrorEncodingFor(slave), ConsoleEncoding::Utf8);
  EXPECT_EQ(ErrorEncodingFor(pipe[1]), ConsoleEncoding::Cp866);
  // --encoding=utf-8: files and pipes get UTF-8 too, standard output alike.
  SetRedirectedEncoding(ConsoleEncoding::Utf8);
  EXPECT_EQ(ErrorEncodingFor(pipe[1]), ConsoleEncoding::Utf8);
  EXPECT_EQ(EncodingChosenFor(pipe[1]), ConsoleEncoding::Utf8);
  SetRedirectedEncoding(ConsoleEncoding::Cp866);
  EXPECT_EQ(EncodingChosenFor(pipe[1]), ConsoleEncoding::Cp866);
  for (const int fd : {master, slave, pipe[0], pipe[1]}) ::close(fd);
}

// An evaluation that fails with a message and a detail of its own, as the
// computation's errors do.
class Failure : public EvaluationError {
 public:
  Failure(std::string message, std::string detail)
      : EvaluationError(ErrorKind::OutsideTable), message_(std::move(message)), detail_(std::move(detail)) {}
  std::string message(int) const override { return message_; }

 protected:
  std::string OwnDetail(int) const override { return detail_; }

 private:
  std::string message_;
  std::string detail_;
};

// A stop's message, then its detail and its hint, each a line of its own on
// standard error, in the language the stop is given; a message without a line break on a terminal both share
// gets one before them. An evaluation that fails names its place in the
// hint when no detail does.
TEST(Stop, NotesFollowTheMessageOnStandardError) {
  std::ostringstream out;
  SetConsole(out, ConsoleEncoding::Utf8);
  ErrorCapture error;
  EXPECT_EQ(StatusOf([] { StopWithMessage("no heat\n", StopNotes{"stage 2: detail", "try this"}); }), kOrderlyStop);
  EXPECT_EQ(out.str(), "no heat\n");
  EXPECT_EQ(error.text(), "rectify: stage 2: detail\nrectify: try this\n");

  const std::string hint = "try --solver=newton, molar units, the other initial profile or fewer trays";
  ErrorCapture evaluation;
  EXPECT_EQ(StatusOf([] {
              Failure failure("The bubble point of a liquid on a tray is not found\n", "");
              failure.NameStage(3);
              StopWith(failure, 1);
            }),
            kOrderlyStop);
  EXPECT_EQ(evaluation.text(), "rectify: stage 3: " + hint + "\n");
  ErrorCapture detailed;
  EXPECT_EQ(StatusOf([] {
              Failure failure("out of table", "density needed at 150 °C");
              failure.NameStage(0);
              StopWith(failure, 2);
            }),
            kOrderlyStop);
  EXPECT_EQ(detailed.text(), "rectify: ступень 0: density needed at 150 °C\nrectify: попробуйте --solver=newton, "
                             "мольные единицы, другое начальное приближение или меньше тарелок\n");
  ResetConsole();
}

}  // namespace
}  // namespace rectify

namespace rectify {
namespace {

// A destination that takes `room` bytes and then refuses, as a full disk or
// a closed pipe does.
class RefusingBuffer : public std::streambuf {
 public:
  explicit RefusingBuffer(std::size_t room) : room_(room) {}

 protected:
  int_type overflow(int_type c) override {
    if (room_ == 0) return traits_type::eof();
    --room_;
    return c;
  }

 private:
  std::size_t room_;
};

// A write that the console cannot take ends the run with 101, once: the
// stop's own flush writes nothing more, and later writes are dropped.
TEST(ConsoleFailure, AWriteOrFlushThatFailsStopsWith101) {
  const struct {
    const char* what;
    std::size_t room;
    void (*write)();
  } cases[] = {
      {"write", 3, [] { Write("more than three bytes"); }},
      {"cursor", 0, [] { CarriageReturn(); }},
      {"message", 0, [] { StopWithMessage("Datafile x is not correct\n"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RefusingBuffer refusing(c.room);
    std::ostream out(&refusing);
    SetConsole(out, ConsoleEncoding::Utf8);
    ErrorCapture error;
    EXPECT_EQ(StatusOf(c.write), kWriteError);
    EXPECT_EQ(StatusOf([] { Write("dropped"); Flush(); }), -1);
    ResetConsole();
    EXPECT_EQ(error.text(), "rectify: cannot write standard output: Input/output error\n");
  }
}

}  // namespace
}  // namespace rectify
