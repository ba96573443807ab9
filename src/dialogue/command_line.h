#pragma once
// The command line of rectify: everything about the column is asked in the
// dialogue; the options choose how the program works, not what it solves.
// Options may come in any order, each at most once; --help and --version
// stand alone.

#include <string>
#include <string_view>
#include <vector>

namespace rectify {

// How the column is solved.
enum class SolverChoice {
  Search,        // the conjugate-gradient search, then Newton's method (the default)
  DampedNewton,  // a damped Newton method from the initial profile
};

// The choices of one run that are not part of the case.
struct RunOptions {
  SolverChoice solver = SolverChoice::Search;
};

struct CommandLine {
  enum class Action { Run, Help, Version, UsageError };
  Action action = Action::Run;
  RunOptions options;
  std::string error;  // UsageError: the line that says what is wrong (both languages)
};

CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments);

// The usage line that follows a wrong command line, and the help text.
std::string_view UsageLine();
std::string HelpText(std::string_view readmePlace);

}  // namespace rectify
