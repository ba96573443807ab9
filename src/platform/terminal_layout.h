#pragma once
// How text fits the lines of a terminal of a given width. The dialogue's
// texts are wrapped at blanks, so that no word is broken where the terminal
// would wrap it; the lines drawn over in place (the progress line, the rows
// of the residual table) are cut, so that each stays on one line of the
// screen and a redraw never scrolls. Widths count characters, not bytes.

#include <string_view>

namespace rectify {

class TerminalLayout {
 public:
  // Receives what goes to the screen: pieces of text without line breaks,
  // and line breaks, `soft` for those the layout makes itself.
  class Sink {
   public:
    virtual void Text(std::string_view utf8) = 0;
    virtual void LineBreak(bool soft) = 0;

   protected:
    ~Sink() = default;
  };

  // Wraps at blanks to the width: a word that does not fit on the line
  // begins the next one, and the blanks before it are dropped; a word longer
  // than the width is cut at it and goes on in the next line. Blanks at the
  // end of the text are held until the next text shows whether they fit.
  void Wrap(std::string_view utf8, int width, Sink& sink);

  // Cuts every line at width - 1 characters: the cursor never stands in the
  // last column, where a terminal waits to wrap and clears that column on
  // ESC [ K.
  void Cut(std::string_view utf8, int width, Sink& sink);

  // Writes the blanks held at the end of a line that still fit on it (the
  // blank after a prompt, before the answer is typed).
  void Settle(int width, Sink& sink);

  // The cursor went to column 1 by other means: a cursor movement, the
  // Enter of an answer. Held blanks are dropped.
  void StartLine();

 private:
  void PlaceWord(std::string_view word, int width, Sink& sink);
  void Break(Sink& sink);

  int column_ = 0;      // characters on the current line of the screen
  int heldBlanks_ = 0;  // blanks not yet written
};

}  // namespace rectify
