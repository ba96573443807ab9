#pragma once
// The console: everything the dialogue, the progress line and the residual
// table show goes through here. Texts arrive as UTF-8 and leave as UTF-8 when
// standard output is a terminal, as code page 866 bytes otherwise (or in the
// encoding chosen for output that does not go to a terminal). At a terminal
// they are laid out to its width (terminal_layout.h); files and pipes get
// every byte as it stands.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace rectify {

enum class ConsoleEncoding { Utf8, Cp866 };

// Where console output goes and how it is encoded. ResetConsole() restores
// standard output with the encoding chosen by isatty(); tests point it at a
// stream of their own.
// `rows` and `columns` are the size of the screen behind the stream, 0 for a
// file or a pipe (standard output asks the terminal itself, see ScreenRows).
void SetConsole(std::ostream& out, ConsoleEncoding encoding, int rows = 0, int columns = 0);
void ResetConsole();
ConsoleEncoding CurrentConsoleEncoding();

// The encoding of output that does not go to a terminal, for standard
// output and standard error alike: code page 866 unless the command line
// chooses another (a terminal always gets UTF-8). Resets the console.
void SetRedirectedEncoding(ConsoleEncoding encoding);

// Standard error follows the rule of standard output by its own isatty, so
// that a run logged with "> log 2>&1" has one encoding; the data-file tool
// and the tests may fix it.
ConsoleEncoding ErrorEncoding();
void SetErrorEncoding(ConsoleEncoding encoding);
void ResetErrorEncoding();
// A line for standard error (UTF-8), wrapped at blanks to the width of the
// terminal when standard error is one, as the dialogue is; as it stands
// otherwise.
std::string LaidOutForStandardError(std::string_view utf8);
// Writes "<program>: <message>" and a line break to standard error, after
// whatever the console showed so far (a prefix first, a line break, say),
// in the encoding of standard error. The program is "rectify" unless
// SetProgramName says otherwise ("rectify-files" for the tool).
void WriteErrorLine(std::string_view message, std::string_view prefix = {});
void SetProgramName(std::string_view name);
// The stream console output currently goes to (for text that arrives already
// encoded, such as a report written in the console's encoding).
std::ostream& ConsoleStream();

// Encodes UTF-8 text for a destination; characters outside code page 866
// become '?'.
std::string EncodeCp866(std::string_view utf8);
std::string EncodeFor(ConsoleEncoding encoding, std::string_view utf8);

// A write or flush that fails stops the run with status 101 and "rectify:
// cannot write standard output: <reason>" on standard error.
void Write(std::string_view utf8);
void Write(const Text& text);  // in the interface language
void WriteLine(std::string_view utf8 = {});  // text, then LF
void WriteLine(const Text& text);
void Flush();

// Pascal-style number fields: right-aligned, the field grows when the number
// needs more room. FormatReal(x, w, d) is x:w:d, FormatInteger(v, w) is v:w.
// Reals are rounded correctly at the last decimal; an exact half is rounded
// away from zero (2.5:1:0 is "3"), and a negative value that rounds to zero
// keeps its sign ("-0.000").
std::string FormatReal(long double x, int width, int decimals);
std::string FormatInteger(long long value, int width = 0);
// Write(FormatReal(x, w, d)) and Write(FormatInteger(v, w)), the same bytes,
// without a heap allocation: for the lines redrawn at every evaluation.
void WriteReal(long double x, int width, int decimals);
void WriteInteger(long long value, int width = 0);

// The text preceded by as many blanks as make up width characters (counted as
// characters, not UTF-8 bytes); a longer text is returned unchanged.
std::string RightAligned(std::string_view utf8, int width);

// Cursor control, written whether or not the output is a terminal. Each
// flushes the console, so that a line drawn over in place shows at once.
void ClearScreen();        // ESC [ H ESC [ 2 J
void CarriageReturn();     // CR: column 1 of the same line
void CursorUp(int lines);  // ESC [ n F: column 1, n lines up (n <= 0: CR)
void CursorDown(int lines);  // ESC [ n E: column 1, n lines down (n <= 0: CR)
// ESC [ K: clears the line from the cursor to its end, so that nothing of an
// earlier, longer line drawn there survives.
void ClearToLineEnd();

// The size of the screen when the console is a terminal (TIOCGWINSZ, asked
// again after every SIGWINCH), 0 for a file or a pipe or when the terminal
// does not say.
struct ScreenSize {
  int rows = 0;
  int columns = 0;
};
int ScreenRows();
int ScreenColumns();

// At a terminal the dialogue's texts are wrapped at blanks to its width.
// While one of these is alive, what is written is cut at the width instead:
// the progress line and the rows of the residual table, drawn over in place,
// must each stay on one line of the screen.
class CutToScreenWidth {
 public:
  CutToScreenWidth();
  ~CutToScreenWidth();
  CutToScreenWidth(const CutToScreenWidth&) = delete;
  CutToScreenWidth& operator=(const CutToScreenWidth&) = delete;
};

// The text written since the last line break, answer or cursor move: the
// prompt an answer is being read for.
const std::string& PendingPrompt();
// An answer line has been read: the line break the user typed ends the
// prompt's line.
void NoteAnswerLine();

// While the solvers draw their progress line and residual table in place,
// a stop message must not be written over them: StartOwnLine() moves the
// cursor below everything drawn and onto an empty line.
void SetDrawingInPlace(bool drawing);
bool DrawingInPlace();
void StartOwnLine();

}  // namespace rectify
