/*
 * Runs the program as a child on a pseudo-terminal and gathers the bytes it sends in one growing
 * buffer, from which waiting, echo removal and line splitting all work. Nothing reads in the
 * background: the buffer grows only inside WaitFor and Finish, through ReadSome. Positions kept
 * between calls are of two kinds, offsets into the raw buffer for typed keys and an offset into
 * the plain text for waits, and must not be mixed.
 */
#include "support/terminal_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>

namespace rectify::testing {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPatience = std::chrono::minutes(1);

// The end of the control sequence ESC [ ... that starts at i (its final
// byte), or i itself when none starts there.
std::size_t ControlEnd(const std::string& screen, std::size_t i) {
  if (screen[i] != '\x1b' || i + 1 >= screen.size() || screen[i + 1] != '[') return i;
  // Starts past the '[', which itself lies in the range of final bytes and would end the scan at
  // once. A sequence cut off by the end of the screen gives screen.size(), which ends the callers'
  // loops.
  std::size_t end = i + 2;
  while (end < screen.size() && !(screen[end] >= '@' && screen[end] <= '~')) ++end;
  return end;
}

int MillisecondsUntil(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

TerminalSession::TerminalSession(const std::filesystem::path& workDir, unsigned short rows, unsigned short columns,
                                 const std::vector<std::string>& args) {
  std::vector<std::string> words{"rectify"};
  words.insert(words.end(), args.begin(), args.end());
  // These pointers lead into the strings of words, so words must not change until execv has used
  // them.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  winsize size{};
  size.ws_row = rows;
  size.ws_col = columns;
  pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
  // Only the child gets here with 0. If the directory or the program cannot be entered it leaves
  // through _exit, which skips the exit handlers and stream buffers copied from the test process,
  // and Finish then returns 127.
  if (pid_ == 0) {
    if (::chdir(workDir.c_str()) == 0) ::execv(RECTIFY_BINARY, argv.data());
    ::_exit(127);
  }
  if (pid_ < 0) ADD_FAILURE() << "no pseudo-terminal";
}

TerminalSession::~TerminalSession() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) ::close(master_);
}

bool TerminalSession::ReadSome(int timeoutMs) {
  pollfd p{master_, POLLIN, 0};
  // A timeout counts as "not ended yet", so callers have to check their own deadline to stop.
  if (::poll(&p, 1, timeoutMs) <= 0) return true;
  char buffer[4096];
  const ssize_t n = ::read(master_, buffer, sizeof buffer);
  if (n <= 0) return false;  // EIO once the program has closed the terminal
  screen_.append(buffer, static_cast<std::size_t>(n));
  return true;
}

bool TerminalSession::WaitFor(const std::string& text) {
  const Clock::time_point deadline = Clock::now() + kPatience;
  for (;;) {
    // Rebuilt from the whole buffer each round, so a text split between two reads is found once
    // its rest has arrived.
    const std::string plain = PlainScreen(screen_);
    if (const std::size_t at = plain.find(text, found_); at != std::string::npos) {
      // The next search starts behind this match; waiting twice for the same text therefore needs
      // it to be shown twice.
      found_ = at + text.size();
      return true;
    }
    if (master_ < 0 || MillisecondsUntil(deadline) == 0 || !ReadSome(MillisecondsUntil(deadline))) return false;
  }
}

void TerminalSession::Type(const std::string& keys) {
  // The offset counts only what has been read so far. Output still pending in the terminal comes
  // after it and before the echo, which is why ProgramOutput searches for the echo from here on.
  typed_.push_back({screen_.size(), keys});
  if (::write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) ADD_FAILURE() << "typing";
}

// The echo of each line typed is its first copy after the point it was
// typed at, its line break CR LF.
std::string TerminalSession::ProgramOutput() const {
  std::string output = screen_;
  // Goes from the last typed keys to the first: an erasure shifts only what follows it, so the
  // offsets of earlier entries stay valid.
  for (auto typed = typed_.rbegin(); typed != typed_.rend(); ++typed) {
    std::size_t from = typed->at;
    std::size_t start = 0;
    while (start < typed->keys.size()) {
      const std::size_t end = typed->keys.find('\n', start);
      const std::string echo = typed->keys.substr(start, end - start) + "\r\n";
      if (const std::size_t at = output.find(echo, from); at != std::string::npos) {
        // For "12\n" the echo is the four bytes 12 CR LF; two are erased and the search for the
        // next typed line goes on after the line break left behind.
        output.erase(at, echo.size() - 2);
        from = at + 2;
      }
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
  return output;
}

void TerminalSession::Resize(unsigned short rows, unsigned short columns) {
  winsize size{};
  size.ws_row = rows;
  size.ws_col = columns;
  ::ioctl(master_, TIOCSWINSZ, &size);
}

int TerminalSession::Finish() {
  const Clock::time_point deadline = Clock::now() + kPatience;
  // Reading on to the end also keeps the terminal's buffer from filling up, which would block the
  // program in a write and keep it from exiting.
  while (MillisecondsUntil(deadline) > 0 && ReadSome(MillisecondsUntil(deadline))) {
  }
  if (MillisecondsUntil(deadline) == 0) {
    ADD_FAILURE() << "no end of the run after a minute";
    ::kill(pid_, SIGKILL);
  }
  int raw = 0;
  ::waitpid(pid_, &raw, 0);
  // The child has been reaped, so the destructor must not signal or wait for this process number
  // again.
  pid_ = -1;
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string PlainScreen(const std::string& screen) {
  std::string plain;
  plain.reserve(screen.size());
  for (std::size_t i = 0; i < screen.size(); ++i) {
    const char c = screen[i];
    if (const std::size_t end = ControlEnd(screen, i); end != i) {
      i = end;
    } else if (c == '\n') {
      plain += ' ';
    } else if (c != '\r') {
      plain += c;
    }
  }
  return plain;
}

std::vector<std::string> ScreenLines(const std::string& screen) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < screen.size(); ++i) {
    const char c = screen[i];
    if (const std::size_t end = ControlEnd(screen, i); end != i) {
      // A movement opens a new line even when the current one is empty, unlike the line breaks
      // below.
      if (end < screen.size() && screen[end] != 'K') lines.emplace_back();  // ESC [ K clears, it does not move
      i = end;
    } else if (c == '\r' || c == '\n') {
      // An empty last line is reused, so CR LF breaks once and blank lines do not appear in the
      // result.
      if (!lines.back().empty()) lines.emplace_back();
    } else {
      lines.back() += c;
    }
  }
  return lines;
}

}  // namespace rectify::testing
