/*
 * Lays text out by keeping the screen column and the blanks not yet written from call to call, so
 * one line may arrive in several pieces. Wrap splits its text into words, line feeds and blanks;
 * PlaceWord then writes the held blanks before a word or drops them with a soft break. Settle
 * serves when no word follows, and StartLine brings the count back in step with the cursor. Cut
 * shares the column but passes blanks on at once.
 */
#include "platform/terminal_layout.h"

#include <algorithm>
#include <cstddef>

#include "platform/short_string.h"

namespace rectify {
namespace {

constexpr std::string_view kBlanks = "                                                                ";

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

// Bytes of the first `chars` characters of a UTF-8 text.
std::size_t BytesOf(std::string_view text, int chars) {
  // A lead byte takes its continuation bytes along, so no character is split: two characters of
  // "да!" are 4 bytes.
  std::size_t i = 0;
  for (int n = 0; n < chars && i < text.size(); ++n) {
    ++i;
    while (i < text.size() && IsContinuation(text[i])) ++i;
  }
  return i;
}

void WriteBlanks(int count, TerminalLayout::Sink& sink) {
  while (count > 0) {
    const int n = std::min(count, static_cast<int>(kBlanks.size()));
    sink.Text(kBlanks.substr(0, static_cast<std::size_t>(n)));
    count -= n;
  }
}

}  // namespace

void TerminalLayout::Wrap(std::string_view utf8, int width, Sink& sink) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    if (utf8[i] == '\n') {
      heldBlanks_ = 0;
      column_ = 0;
      sink.LineBreak(false);
      ++i;
    } else if (utf8[i] == ' ') {
      ++heldBlanks_;
      ++i;
    } else {
      const std::size_t end = std::min(utf8.find_first_of(" \n", i), utf8.size());
      PlaceWord(utf8.substr(i, end - i), width, sink);
      i = end;
    }
  }
}

void TerminalLayout::PlaceWord(std::string_view word, int width, Sink& sink) {
  int length = static_cast<int>(Utf8Length(word));
  // At width 10 and column 6, one blank and a word of 3 still fit (10); a word of 4 (11) moves
  // down.
  if (column_ > 0 && column_ + heldBlanks_ + length > width) {
    Break(sink);
  } else if (column_ == 0) {
    // Blanks that open a line (a right-aligned title) as far as they fit.
    heldBlanks_ = std::min(heldBlanks_, std::max(width - length, 0));
  }
  WriteBlanks(heldBlanks_, sink);
  column_ += heldBlanks_;
  heldBlanks_ = 0;
  // Entered only at column 0 by a word longer than the width: 23 characters at width 10 go out as
  // 10, 10 and 3. The width must be at least 1, or the word never gets shorter.
  while (column_ + length > width) {
    const int room = width - column_;
    const std::size_t bytes = BytesOf(word, room);
    sink.Text(word.substr(0, bytes));
    word.remove_prefix(bytes);
    length -= room;
    Break(sink);
  }
  sink.Text(word);
  column_ += length;
}

void TerminalLayout::Break(Sink& sink) {
  sink.LineBreak(true);
  column_ = 0;
  heldBlanks_ = 0;
}

void TerminalLayout::Cut(std::string_view utf8, int width, Sink& sink) {
  const int limit = width - 1;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t lf = std::min(utf8.find('\n', i), utf8.size());
    const std::string_view line = utf8.substr(i, lf - i);
    const int room = std::max(limit - column_, 0);
    const std::size_t bytes = BytesOf(line, room);
    if (bytes > 0) sink.Text(line.substr(0, bytes));
    column_ += static_cast<int>(Utf8Length(line.substr(0, bytes)));
    // Without a line feed the column stands, so the next call has only the remaining room.
    if (lf == utf8.size()) return;
    column_ = 0;
    sink.LineBreak(false);
    i = lf + 1;
  }
}

void TerminalLayout::Settle(int width, Sink& sink) {
  const int blanks = std::min(heldBlanks_, std::max(width - column_, 0));
  WriteBlanks(blanks, sink);
  column_ += blanks;
  heldBlanks_ = 0;
}

void TerminalLayout::StartLine() {
  column_ = 0;
  heldBlanks_ = 0;
}

}  // namespace rectify
