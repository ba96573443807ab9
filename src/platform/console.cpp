// Console output: UTF-8 texts of the program, encoded for the destination
// (UTF-8 on a terminal, code page 866 bytes in pipes and files).

#include "platform/console.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/exit_status.h"
#include "platform/interface_language.h"
#include "platform/short_string.h"
#include "platform/terminal_layout.h"

namespace rectify {

namespace {

struct ConsoleState {
  std::ostream* out;
  ConsoleEncoding encoding;
  ScreenSize size;       // the screen behind a stream given by a test; 0: none
  bool terminal;         // standard output is a terminal: ask it for its size
  bool failed = false;   // a write failed: nothing more is written
};

// Where the cursor stands among the lines written since the screen was
// cleared, as far as the program's own output moves it: row 0 is the first
// line, lastRow the lowest line reached. Only the stop messages of the
// solvers read it.
struct CursorModel {
  int row = 0;
  int lastRow = 0;
  bool lastRowUsed = false;  // the lowest line holds text
  std::string pending;       // text since the last line break or cursor move
  bool drawingInPlace = false;
  TerminalLayout layout;     // where the text stands on the line of a terminal
  int cutting = 0;           // CutToScreenWidth objects alive
};

CursorModel& Cursor() {
  static CursorModel cursor;
  return cursor;
}

// The cursor went one line down on the screen.
void NoteRowDown() {
  CursorModel& m = Cursor();
  ++m.row;
  if (m.row > m.lastRow) {
    m.lastRow = m.row;
    m.lastRowUsed = false;
  }
}

// The cursor went to column 1 without a line break of the text.
void NoteLineStart() {
  Cursor().pending.clear();
  Cursor().layout.StartLine();
}

void NoteLineBreak() {
  NoteRowDown();
  NoteLineStart();
}

// Text that reached the screen, line breaks included.
void NoteShown(std::string_view utf8) {
  CursorModel& m = Cursor();
  std::size_t start = 0;
  for (;;) {
    const std::size_t lf = utf8.find('\n', start);
    if (lf != start && start < utf8.size() && m.row == m.lastRow) m.lastRowUsed = true;
    if (lf == std::string_view::npos) return;
    NoteRowDown();
    start = lf + 1;
  }
}

// The text since the last line break of the text itself: the prompt an
// answer is read for, whatever line breaks the layout of a terminal added.
void NotePending(std::string_view utf8) {
  std::string& pending = Cursor().pending;
  const std::size_t lf = utf8.rfind('\n');
  if (lf == std::string_view::npos) {
    pending += utf8;
  } else {
    pending.assign(utf8.substr(lf + 1));
  }
}

ConsoleEncoding& RedirectedEncoding() {
  static ConsoleEncoding encoding = ConsoleEncoding::Cp866;
  return encoding;
}

ConsoleEncoding EncodingOfDescriptor(int fd) { return ::isatty(fd) ? ConsoleEncoding::Utf8 : RedirectedEncoding(); }

ConsoleState StandardOutput() {
  return ConsoleState{&std::cout, EncodingOfDescriptor(STDOUT_FILENO), {}, ::isatty(STDOUT_FILENO) != 0};
}

// Chosen on first use, so that no other static initialiser meets it unset.
ConsoleState& State() {
  static ConsoleState state = StandardOutput();
  return state;
}

std::optional<ConsoleEncoding>& ChosenErrorEncoding() {
  static std::optional<ConsoleEncoding> encoding;
  return encoding;
}

// The size of the terminal is asked once, and again after every SIGWINCH.
volatile std::sig_atomic_t terminalResized = 1;

void NoteResize(int) { terminalResized = 1; }

// SA_RESTART: a resize while an answer is awaited must not end the read.
bool WatchResizes() {
  struct sigaction action {};
  action.sa_handler = NoteResize;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  return ::sigaction(SIGWINCH, &action, nullptr) == 0;
}

// The one query of a terminal's size.
ScreenSize SizeOfTerminal(int fd) {
  winsize w{};
  return ::ioctl(fd, TIOCGWINSZ, &w) == 0 ? ScreenSize{w.ws_row, w.ws_col} : ScreenSize{};
}

ScreenSize TerminalSize() {
  static ScreenSize size{};
  [[maybe_unused]] static const bool watching = WatchResizes();
  if (terminalResized != 0) {
    terminalResized = 0;
    size = SizeOfTerminal(STDOUT_FILENO);
  }
  return size;
}

ScreenSize CurrentScreenSize() {
  const ConsoleState& s = State();
  return s.terminal ? TerminalSize() : s.size;
}

// Code page 866 bytes 0x80 .. 0xFF and the Unicode characters they stand for.
constexpr char32_t kCp866High[128] = {
    // 0x80 .. 0x9F: А .. Я
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  //
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  //
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  //
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  //
    // 0xA0 .. 0xAF: а .. п
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  //
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  //
    // 0xB0 .. 0xDF: shades, single and double frame lines, blocks
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  //
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  //
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  //
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  //
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  //
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  //
    // 0xE0 .. 0xEF: р .. я
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  //
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  //
    // 0xF0 .. 0xFF: Ё ё Є є Ї ї Ў ў ° ∙ · √ № ¤ ■ no-break space
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,  //
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,  //
};

char Cp866Byte(char32_t c) {
  if (c < 0x80) return static_cast<char>(c);
  // Cyrillic letters form two runs; everything else is looked up.
  if (c >= 0x0410 && c <= 0x043F) return static_cast<char>(0x80 + (c - 0x0410));
  if (c >= 0x0440 && c <= 0x044F) return static_cast<char>(0xE0 + (c - 0x0440));
  for (int i = 0; i < 128; ++i) {
    if (kCp866High[i] == c) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// Decodes one UTF-8 character at text[i], advancing i. A bad lead byte or a
// sequence cut short gives U+FFFD for its first byte and decoding goes on
// with the next; a complete but invalid sequence (overlong, surrogate) gives
// one U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  int extra = 0;
  char32_t cp = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1, cp = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, cp = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, cp = lead & 0x07, least = 0x10000;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + static_cast<std::size_t>(extra) >= text.size()) {
    ++i;
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

// A write or flush of the console that fails ends the run with status 101.
// Nothing is written after it, so the stop's own flush cannot fail again.
void CheckWritten() {
  ConsoleState& state = State();
  if (state.failed || !state.out->fail()) return;
  const int error = errno != 0 ? errno : EIO;
  state.failed = true;
  WriteErrorLine(std::string("cannot write standard output: ") + std::strerror(error));
  throw StopRequest{kWriteError};
}

void WriteRaw(std::string_view bytes) {
  if (State().failed) return;
  errno = 0;
  State().out->write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  CheckWritten();
}

// A number field is built in a buffer of the caller's; this much room holds
// every field the program prints, and any long double in any field fits in
// kLongestField + decimals + width.
constexpr std::size_t kFieldRoom = 192;
constexpr std::size_t kLongestField = 4932 + 64;  // digits before the point of the largest long double, and more

// 25 more digits tell an exact half from every other value: the nearest
// neighbour of a half is an ulp (at least 2.7e-20 of it) away.
constexpr int kGuard = 25;

// Moves text[0, length) `by` places to the right within capacity; false when
// it does not fit.
bool ShiftRight(char* text, std::size_t capacity, std::size_t& length, std::size_t by) {
  if (length + by + 1 > capacity) return false;
  std::memmove(text + by, text, length);
  length += by;
  return true;
}

// FixedMagnitudeInto for the values of everyday size, by integer arithmetic:
// the value is m 2^-k exactly (m its 64-bit mantissa), so m 10^d / 2^k
// rounded to the nearest integer, an exact half upwards, gives its digits
// with d decimals. 0 when the value or the decimals do not fit (then printf
// is asked).
__extension__ typedef unsigned __int128 Wide;  // GCC's and Clang's 128-bit integer

std::size_t FixedMagnitudeByIntegers(char* out, std::size_t capacity, long double magnitude, int decimals) {
  constexpr int kMostDecimals = 18;  // 10^18 < 2^60: m 10^d stays below 2^124
  constexpr std::size_t kLongest = 20 + 1 + kMostDecimals;
  if (decimals > kMostDecimals || capacity <= kLongest || !(magnitude < 0x1p63L)) return 0;
  unsigned long long ten = 1;
  for (int d = 0; d < decimals; ++d) ten *= 10;
  Wide rounded = 0;  // a value below 2^-64 times 10^18 is below 0.06
  if (magnitude >= 0x1p-64L) {
    int exponent = 0;
    const long double fraction = frexpl(magnitude, &exponent);  // in [0.5, 1)
    const auto mantissa = static_cast<unsigned long long>(ldexpl(fraction, 64));
    const int k = 64 - exponent;  // 1 .. 128
    if (k > 127) return 0;
    const Wide scaled = static_cast<Wide>(mantissa) * ten;
    const Wide one = 1;
    rounded = scaled >> k;
    if ((scaled & ((one << k) - 1)) >= (one << (k - 1))) ++rounded;
  }
  const auto whole = static_cast<unsigned long long>(rounded / ten);
  auto part = static_cast<unsigned long long>(rounded % ten);
  char* end = std::to_chars(out, out + capacity, whole).ptr;
  if (decimals > 0) {
    *end++ = '.';
    for (int d = decimals - 1; d >= 0; --d) {
      end[d] = static_cast<char>('0' + part % 10);
      part /= 10;
    }
    end += decimals;
  }
  return static_cast<std::size_t>(end - out);
}

// Digits of |x| with `decimals` decimals into out, correctly rounded from the
// long double value; a value exactly halfway between two results is rounded
// away from zero, as Pascal's Write does (printf would round it to even).
// The length, or 0 when out is too small.
std::size_t FixedMagnitudeInto(char* out, std::size_t capacity, long double magnitude, int decimals) {
  if (const std::size_t length = FixedMagnitudeByIntegers(out, capacity, magnitude, decimals); length > 0) {
    return length;
  }
  const int fine = std::snprintf(out, capacity, "%.*Lf", decimals + kGuard, magnitude);
  if (fine < 0 || static_cast<std::size_t>(fine) >= capacity) return 0;
  const std::string_view text(out, static_cast<std::size_t>(fine));
  const std::size_t point = text.find('.');
  const std::string_view tail = text.substr(point + 1 + static_cast<std::size_t>(decimals));
  const bool half = tail.size() == kGuard && tail[0] == '5' && tail.find_first_not_of('0', 1) == std::string_view::npos;
  if (!half) return static_cast<std::size_t>(std::snprintf(out, capacity, "%.*Lf", decimals, magnitude));
  // Cut at the last decimal and add one unit there, carrying to the left.
  std::size_t length = decimals == 0 ? point : point + 1 + static_cast<std::size_t>(decimals);
  std::size_t i = length;
  while (i > 0) {
    --i;
    if (out[i] == '.') continue;
    if (out[i] != '9') {
      ++out[i];
      return length;
    }
    out[i] = '0';
  }
  if (!ShiftRight(out, capacity, length, 1)) return 0;
  out[0] = '1';
  return length;
}

// The Pascal field x:width:decimals into out (ASCII); its length, or 0 when
// out is too small.
std::size_t FormatRealInto(char* out, std::size_t capacity, long double x, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  std::size_t length = 0;
  if (!std::isfinite(x)) {
    const int n = std::snprintf(out, capacity, "%.*Lf", 0, x);
    if (n < 0 || static_cast<std::size_t>(n) >= capacity) return 0;
    length = static_cast<std::size_t>(n);
  } else {
    // A negative value keeps its sign even when it rounds to zero; a
    // negative zero is shown as zero.
    length = FixedMagnitudeInto(out, capacity, fabsl(x), decimals);
    if (length == 0) return 0;
    if (x < 0) {
      if (!ShiftRight(out, capacity, length, 1)) return 0;
      out[0] = '-';
    }
  }
  if (width > 0 && length < static_cast<std::size_t>(width)) {
    const std::size_t blanks = static_cast<std::size_t>(width) - length;
    if (!ShiftRight(out, capacity, length, blanks)) return 0;
    std::memset(out, ' ', blanks);
  }
  return length;
}

// Code page 866 bytes of UTF-8 text, written in pieces through a buffer of
// its own (no allocation).
void WriteCp866(std::string_view utf8) {
  char piece[256];
  std::size_t used = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    piece[used++] = Cp866Byte(NextCodePoint(utf8, i));
    if (used == sizeof piece) {
      WriteRaw(std::string_view(piece, used));
      used = 0;
    }
  }
  if (used > 0) WriteRaw(std::string_view(piece, used));
}

void WriteEncoded(std::string_view utf8) {
  if (State().encoding == ConsoleEncoding::Utf8) {
    WriteRaw(utf8);
  } else {
    WriteCp866(utf8);
  }
}

// What the layout of a terminal puts on the screen.
class Screen final : public TerminalLayout::Sink {
 public:
  void Text(std::string_view utf8) override {
    NoteShown(utf8);
    WriteEncoded(utf8);
  }
  void LineBreak(bool) override {
    WriteRaw("\n");
    NoteRowDown();
  }
};

// Text kept in a string, as the layout puts it on the screen.
class LaidOutText final : public TerminalLayout::Sink {
 public:
  void Text(std::string_view utf8) override { text += utf8; }
  void LineBreak(bool) override { text += '\n'; }
  std::string text;
};

}  // namespace

void SetConsole(std::ostream& out, ConsoleEncoding encoding, int rows, int columns) {
  State().out->flush();
  State() = ConsoleState{&out, encoding, {rows, columns}, false};
  Cursor() = CursorModel{};
}

void ResetConsole() {
  State().out->flush();
  State() = StandardOutput();
  Cursor() = CursorModel{};
}

void SetRedirectedEncoding(ConsoleEncoding encoding) {
  RedirectedEncoding() = encoding;
  ResetConsole();
}

ConsoleEncoding CurrentConsoleEncoding() { return State().encoding; }

std::ostream& ConsoleStream() { return *State().out; }

void SetErrorEncoding(ConsoleEncoding encoding) { ChosenErrorEncoding() = encoding; }
void ResetErrorEncoding() { ChosenErrorEncoding().reset(); }

// Standard error is asked for its size at every line: its lines are few.
std::string LaidOutForStandardError(std::string_view utf8) {
  const int width = ::isatty(STDERR_FILENO) ? SizeOfTerminal(STDERR_FILENO).columns : 0;
  if (width <= 0) return std::string(utf8);
  TerminalLayout layout;
  LaidOutText laidOut;
  layout.Wrap(utf8, width, laidOut);
  return laidOut.text;
}

namespace {

std::string& ProgramName() {
  static std::string name = "rectify";
  return name;
}

}  // namespace

void SetProgramName(std::string_view name) { ProgramName() = name; }

void WriteErrorLine(std::string_view message, std::string_view prefix) {
  // Whatever the console showed so far comes first, the error line after it.
  Flush();
  std::string line(prefix);
  line += ProgramName() + ": ";
  line += message;
  line += '\n';
  const std::string bytes = EncodeFor(ErrorEncoding(), LaidOutForStandardError(line));
  std::cerr.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::cerr.flush();
}

ConsoleEncoding ErrorEncoding() {
  const std::optional<ConsoleEncoding>& chosen = ChosenErrorEncoding();
  return chosen ? *chosen : EncodingOfDescriptor(STDERR_FILENO);
}

std::string EncodeCp866(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) out += Cp866Byte(NextCodePoint(utf8, i));
  return out;
}

std::string EncodeFor(ConsoleEncoding encoding, std::string_view utf8) {
  return encoding == ConsoleEncoding::Utf8 ? std::string(utf8) : EncodeCp866(utf8);
}

// At a terminal the text is laid out to its width; files and pipes get it as
// it stands.
void Write(std::string_view utf8) {
  NotePending(utf8);
  const int width = ScreenColumns();
  if (width <= 0) {
    NoteShown(utf8);
    WriteEncoded(utf8);
    return;
  }
  Screen screen;
  CursorModel& m = Cursor();
  if (m.cutting > 0) {
    m.layout.Cut(utf8, width, screen);
  } else {
    m.layout.Wrap(utf8, width, screen);
  }
}

void Write(const Text& text) { Write(Pick(text)); }

void WriteLine(std::string_view utf8) {
  Write(utf8);
  WriteRaw("\n");
  NoteLineBreak();
}

void WriteLine(const Text& text) { WriteLine(Pick(text)); }

void Flush() {
  if (State().failed) return;
  if (const int width = ScreenColumns(); width > 0) {
    Screen screen;
    Cursor().layout.Settle(width, screen);
  }
  errno = 0;
  State().out->flush();
  CheckWritten();
}

std::string FormatReal(long double x, int width, int decimals) {
  char field[kFieldRoom];
  std::size_t length = FormatRealInto(field, sizeof field, x, width, decimals);
  if (length > 0) return std::string(field, length);
  std::vector<char> wide(kLongestField + static_cast<std::size_t>(std::max(decimals, 0) + kGuard + std::max(width, 0)));
  length = FormatRealInto(wide.data(), wide.size(), x, width, decimals);
  return std::string(wide.data(), length);
}

std::string FormatInteger(long long value, int width) {
  return RightAligned(std::to_string(value), width);
}

namespace {

// A number field, ASCII: the same bytes in either encoding, written directly
// unless a terminal lays it out.
void WriteField(std::string_view field) {
  if (ScreenColumns() > 0) {
    Write(field);
    return;
  }
  NotePending(field);
  NoteShown(field);
  WriteRaw(field);
}

}  // namespace

void WriteReal(long double x, int width, int decimals) {
  char field[kFieldRoom];
  const std::size_t length = FormatRealInto(field, sizeof field, x, width, decimals);
  if (length == 0) {
    Write(FormatReal(x, width, decimals));
  } else {
    WriteField(std::string_view(field, length));
  }
}

void WriteInteger(long long value, int width) {
  char field[kFieldRoom];
  char* const end = field + sizeof field;
  const std::to_chars_result digits = std::to_chars(field, end, value);
  std::size_t length = static_cast<std::size_t>(digits.ptr - field);
  if (width > 0 && length < static_cast<std::size_t>(width)) {
    const std::size_t blanks = static_cast<std::size_t>(width) - length;
    if (!ShiftRight(field, sizeof field, length, blanks)) {
      Write(FormatInteger(value, width));
      return;
    }
    std::memset(field, ' ', blanks);
  }
  WriteField(std::string_view(field, length));
}

std::string RightAligned(std::string_view utf8, int width) {
  const std::size_t length = Utf8Length(utf8);
  std::string out;
  if (width > 0 && length < static_cast<std::size_t>(width)) out.assign(static_cast<std::size_t>(width) - length, ' ');
  out += utf8;
  return out;
}

// The cursor moves where a line is drawn over in place (the progress line,
// the residual table): the console is flushed there so that what was drawn
// shows at once, though no line break has been written.
void ClearScreen() {
  WriteRaw("\x1b[H\x1b[2J");
  const CursorModel before = Cursor();
  Cursor() = CursorModel{};
  Cursor().drawingInPlace = before.drawingInPlace;
  Cursor().cutting = before.cutting;
  Flush();
}

void CarriageReturn() {
  WriteRaw("\r");
  NoteLineStart();
  Flush();
}

// Zero lines up or down is column 1 of the same line; the escape sequences
// would move by one line for a count of 0.
void CursorUp(int lines) {
  if (lines <= 0) {
    CarriageReturn();
    return;
  }
  WriteRaw("\x1b[" + std::to_string(lines) + "F");
  CursorModel& m = Cursor();
  m.row = m.row > lines ? m.row - lines : 0;
  NoteLineStart();
  Flush();
}

void CursorDown(int lines) {
  if (lines <= 0) {
    CarriageReturn();
    return;
  }
  WriteRaw("\x1b[" + std::to_string(lines) + "E");
  for (int k = 0; k < lines; ++k) NoteRowDown();
  NoteLineStart();
  Flush();
}

void ClearToLineEnd() { WriteRaw("\x1b[K"); }

int ScreenRows() { return CurrentScreenSize().rows; }
int ScreenColumns() { return CurrentScreenSize().columns; }

CutToScreenWidth::CutToScreenWidth() { ++Cursor().cutting; }
CutToScreenWidth::~CutToScreenWidth() { --Cursor().cutting; }

const std::string& PendingPrompt() { return Cursor().pending; }

void NoteAnswerLine() { NoteLineBreak(); }

void SetDrawingInPlace(bool drawing) { Cursor().drawingInPlace = drawing; }

bool DrawingInPlace() { return Cursor().drawingInPlace; }

// Below the lowest line drawn; a line that holds text (the progress line) is
// left with a line break.
void StartOwnLine() {
  const CursorModel& m = Cursor();
  if (m.row < m.lastRow) CursorDown(m.lastRow - m.row);
  if (Cursor().lastRowUsed) {
    WriteRaw("\n");
    NoteLineBreak();
  }
}

}  // namespace rectify
