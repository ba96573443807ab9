#pragma once
// The program from its command line to its exit status: --help, --version,
// a wrong command line, or the run (run_sequence.h).

#include <string_view>
#include <vector>

#include "column/column_model.h"

namespace rectify {

// What the program says of itself: its version, and where the installation
// puts its README, relative to the folder of the program (../share/doc/rectify
// for the GNU layout).
struct ProgramIdentity {
  std::string_view version;
  std::string_view docFromBin;
};

// The exit status of the program for its arguments (argv[1] on). It is
// main(): it first fills closed standard descriptors and sets the handling
// of signals. With counts, the evaluations of the run's column are left
// there.
int ProgramMain(const std::vector<std::string_view>& arguments, const ProgramIdentity& identity,
                EvaluationCounts* counts = nullptr);

}  // namespace rectify
