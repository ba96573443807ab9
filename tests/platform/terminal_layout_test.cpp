// Text fitted to the width of a terminal: the dialogue wrapped at blanks, the
// lines drawn in place cut; and the console, which lays out only what goes
// to a terminal.

#include "platform/terminal_layout.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/input.h"
#include "support/test_support.h"

namespace rectify {
namespace {

using testing::ConsoleCapture;

// What reaches the screen, soft line breaks shown as "|", the others as "\n".
class Screen final : public TerminalLayout::Sink {
 public:
  void Text(std::string_view utf8) override { shown += utf8; }
  void LineBreak(bool soft) override { shown += soft ? "|" : "\n"; }
  std::string shown;
};

TEST(TerminalLayout, WrapsAtBlanksAndCutsOnlyAWordLongerThanTheWidth) {
  struct Case {
    const char* what;
    std::vector<std::string> pieces;  // written one after the other
    int width;
    std::string shown;
  };
  const Case cases[] = {
      {"fits", {"Set flow ? "}, 20, "Set flow ?"},
      {"the word that does not fit begins the next line, without the blank",
       {"Enter a total number of trays"}, 12, "Enter a|total number|of trays"},
      {"a word ending exactly at the width stays", {"abcd efgh"}, 4, "abcd|efgh"},
      {"blanks at the end of a piece wait for the next word", {"distillation ", "column"}, 14,
       "distillation|column"},
      {"a piece boundary inside a line", {"number ", "24", " (for example 8) ? "}, 40,
       "number 24 (for example 8) ?"},
      {"a word longer than the width is cut at it", {"/tmp/rectify-example.abc/x"}, 10, "/tmp/recti|fy-example|.abc/x"},
      {"after a word on the line", {"in /tmp/rectify-example"}, 10, "in|/tmp/recti|fy-example"},
      {"characters, not bytes", {"Задайте расход греющего пара"}, 15, "Задайте расход|греющего пара"},
      {"a line break of the text resets the line", {"one two\nthree four"}, 9, "one two\nthree|four"},
      {"a right-aligned title keeps the blanks that fit", {"      Please wait!"}, 10, "    Please|wait!"},
      {"two titles on one line", {"          Search", "          Please"}, 20, "          Search|Please"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TerminalLayout layout;
    Screen screen;
    for (const std::string& piece : c.pieces) layout.Wrap(piece, c.width, screen);
    EXPECT_EQ(screen.shown, c.shown);
  }
}

TEST(TerminalLayout, SettleWritesTheHeldBlanksThatStillFit) {
  TerminalLayout layout;
  Screen screen;
  layout.Wrap("answer ? ", 20, screen);
  EXPECT_EQ(screen.shown, "answer ?");
  layout.Settle(20, screen);
  EXPECT_EQ(screen.shown, "answer ? ");
  // At the width nothing more is written; after an answer the line is new.
  layout.StartLine();
  layout.Wrap("abcd  ", 5, screen);
  layout.Settle(5, screen);
  EXPECT_EQ(screen.shown, "answer ? abcd ");
}

TEST(TerminalLayout, CutsEveryLineOneShortOfTheWidth) {
  TerminalLayout layout;
  Screen screen;
  layout.Cut(" number of iteration ", 12, screen);
  layout.Cut("12; mean", 12, screen);
  EXPECT_EQ(screen.shown, " number of ");
  layout.StartLine();  // the carriage return of the progress line
  layout.Cut("   0  0.000012\n   1  0.5", 8, screen);
  EXPECT_EQ(screen.shown, " number of    0  0\n   1  0");
}

// At a terminal the console wraps the dialogue and cuts what is drawn in
// place; a prompt asked again is the whole prompt, whatever lines it took.
// Files and pipes (no width) get every byte as it stands.
TEST(TerminalLayout, TheConsoleLaysOutOnlyForATerminal) {
  const std::string prompt = "Enter pressure of a heating steam, kgf/sm2 (for example 3) ? ";
  for (const int columns : {0, 30}) {
    SCOPED_TRACE(columns);
    std::ostringstream out;
    SetConsole(out, ConsoleEncoding::Utf8, 24, columns);
    std::istringstream answers("x\n3\n");
    SetInput(answers, true);
    Write(prompt);
    EXPECT_EQ(ReadReal(), 3);
    {
      const CutToScreenWidth oneLine;
      WriteInteger(7, 4);
      for (int p = 0; p < 4; ++p) WriteReal(-0.25L, 10, 6);
      ClearToLineEnd();
      WriteLine();
    }
    Write("File of the report <Trayex.txt> is located in the directory ");
    WriteLine("/tmp");
    const std::string row = "   7 -0.250000 -0.250000 -0.250000 -0.250000";
    const std::string wrappedPrompt = "Enter pressure of a heating\nsteam, kgf/sm2 (for example 3)\n? ";
    const std::string reply = "badly formed number \"x\" / неверный формат числа \"x\"\n";
    if (columns == 0) {
      EXPECT_EQ(out.str(), prompt + reply + prompt + row + "\x1b[K\n" +
                               "File of the report <Trayex.txt> is located in the directory /tmp\n");
    } else {
      EXPECT_EQ(out.str(), wrappedPrompt + "badly formed number \"x\" /\nневерный формат числа \"x\"\n" +
                               wrappedPrompt + row.substr(0, 29) + "\x1b[K\n" +
                               "File of the report\n<Trayex.txt> is located in the\ndirectory /tmp\n");
    }
    ResetInput();
    ResetConsole();
  }
}

}  // namespace
}  // namespace rectify
