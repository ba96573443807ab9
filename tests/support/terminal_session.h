#pragma once
// The built program on a pseudo-terminal, driven as a user drives it: keys
// typed when the screen shows what they answer. The terminal echoes what is
// typed and turns each line break of the program into CR LF.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace rectify::testing {

class TerminalSession {
 public:
  TerminalSession(const std::filesystem::path& workDir, unsigned short rows, unsigned short columns,
                  const std::vector<std::string>& args = {});
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Reads the screen until `text` has shown after what an earlier wait
  // found, looked for with line breaks read as blanks and cursor controls
  // left out (so that a text the program wrapped is found as it stands);
  // false when the program ends or a minute passes first.
  bool WaitFor(const std::string& text);
  void Type(const std::string& keys);
  // The terminal changes its size, as a resized window does (SIGWINCH).
  void Resize(unsigned short rows, unsigned short columns);
  // Reads the screen to the end of the run; the exit status (-1 when the
  // program was killed after a minute).
  int Finish();

  // Everything the terminal received, echo included.
  const std::string& screen() const { return screen_; }
  // The same with the echo of what was typed taken out, its line breaks
  // kept: what the program itself wrote where.
  std::string ProgramOutput() const;

 private:
  // Reads what has arrived within the timeout; false at the end of the run.
  bool ReadSome(int timeoutMs);

  pid_t pid_ = -1;
  int master_ = -1;
  std::string screen_;
  std::size_t found_ = 0;  // in the plain screen: the end of what the last wait found
  struct Typed {
    std::size_t at;  // the screen's length when it was typed
    std::string keys;
  };
  std::vector<Typed> typed_;
};

// The screen without cursor controls and carriage returns, its CR LF line
// breaks as blanks.
std::string PlainScreen(const std::string& screen);

// The screen line by line, as a terminal shows it: a line is what lies
// between line breaks, carriage returns and cursor movements.
std::vector<std::string> ScreenLines(const std::string& screen);

}  // namespace rectify::testing
