#pragma once
// What the benchmarks share: a console that discards what it is given, and
// the mixture of an example folder read the way the program reads it.

#include <filesystem>
#include <ostream>
#include <streambuf>

#include "case/case_data.h"
#include "equilibrium/mixture.h"
#include "properties/property_database.h"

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

// The mixture of the method's interaction-parameter file in the example
// folder, named in English.
Mixture LoadMixture(const PropertyDatabase& db, const char* folder, ActivityModel method);

// The console and the input back to standard output and standard input,
// the interface language unchosen: as the program starts.
void ResetConsoleAndInput();

}  // namespace rectify::bench
