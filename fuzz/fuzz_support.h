#pragma once
// What every fuzz target shares: a scratch directory as the current one, the
// program's global state reset before each input, a console that takes a
// bounded amount of output, and the stops of the program caught.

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

// Resets the case, the tray state, the equilibrium parameters and the
// property database, and fills the database anew.
void FreshState();

// Runs f with the console sent into a buffer that refuses more than
// `consoleBudget` bytes (a refused write is the program's failed console
// write, status 101, which ends a run that would go on too long), standard
// error discarded, and `answers` as the console input. Returns the status of
// the stop, or -1 when f returns.
int RunCaught(const std::function<void()>& f, const std::string& answers = {}, std::size_t consoleBudget = 1 << 16);

// Writes the bytes to a file.
void WriteFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);

}  // namespace rectify::fuzz
