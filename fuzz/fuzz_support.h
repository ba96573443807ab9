#pragma once
// What every fuzz target shares: a scratch directory, a console that takes a
// bounded amount of output, and the stops of the program caught. Every
// input builds the objects it needs; between inputs the console, the input
// and the interface language return to their start.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace rectify::fuzz {

// The scratch directory of this process (made on first use, under
// $TMPDIR, removed at exit), with the parameter files of the shipped example
// folders copied into it as ethanol-water/ and four-component/.
const std::filesystem::path& Scratch();

// Runs f with the console sent into a buffer that refuses more than
// `consoleBudget` bytes (a refused write is the program's failed console
// write, status 101, which ends a run that would go on too long), standard
// error discarded, and `answers` as the console input. An error of the
// computation is stopped with as the run stops with it. Returns the status
// of the stop, or -1 when f returns.
int RunCaught(const std::function<void()>& f, const std::string& answers = {}, std::size_t consoleBudget = 1 << 16);

// What a run printed: the console (UTF-8, up to its budget) and standard
// error (UTF-8), with the status of its stop (-1 when it returned).
struct CapturedRun {
  int status = -1;
  std::string console;
  std::string error;
};

// RunCaught with the console and standard error kept; `interactive` makes
// the answers typed at a terminal.
CapturedRun RunCapturing(const std::function<void()>& f, const std::string& answers, bool interactive = false,
                         std::size_t consoleBudget = 1 << 16);

// Whether the text holds nothing a terminal takes for a command: every
// character well-formed UTF-8 and none a control character but the line
// break.
bool IsPlainText(const std::string& text);

// Writes the bytes to a file.
void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);

}  // namespace rectify::fuzz
