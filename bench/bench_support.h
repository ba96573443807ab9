#pragma once
// What the benchmarks share: a console that discards what it is given, and
// the mixture of an example folder loaded the way the program loads it.

#include <filesystem>
#include <ostream>
#include <streambuf>

#include "dialogue/program_state.h"

namespace rectify::bench {

// An output stream that throws everything away: the console must not weigh
// in the figures.
class NullStream : public std::ostream {
 public:
  NullStream() : std::ostream(&buffer_) {}

 private:
  struct Buffer : std::streambuf {
    int overflow(int c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
  };
  Buffer buffer_;
};

// Heap allocations made by the process so far (operator new of this
// benchmark binary counts them): the numerical path should make none.
long long AllocationCount();

// The shipped examples folder of the given name.
std::filesystem::path ExampleFolder(const char* name);

// All program state back to its start, then the built-in database, English,
// the method, and the method's interaction-parameter file of the example
// folder (read from inside that folder, as the program does).
void LoadMixture(const char* folder, char method);

// All program state back to its start, console and input included: the
// program's own ResetProgramState (dialogue/program_state.h).
using rectify::ResetProgramState;

}  // namespace rectify::bench
