#pragma once
// The command line of rectify: the case is asked in the dialogue; the
// options choose how the program works and how the column's trays are
// built (their efficiency and pressure drop, which no case file holds).
// Options may come in any order, each at most once (--target up to twice);
// --help and --version stand alone.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "column/column_target.h"
#include "platform/console.h"
#include "simulation/solve_options.h"
#include "simulation/sweep.h"
#include "simulation/tray_design.h"

namespace rectify {

// The choices of one run that are not part of the case.
struct RunOptions {
  SolveMethod solver = SolveMethods().front().method;  // --solver, the first method by default
  // Of standard output and standard error where they do not go to a
  // terminal (--encoding); a terminal always gets UTF-8, and Trayex.txt is
  // code page 866 whatever is chosen.
  ConsoleEncoding redirectedEncoding = ConsoleEncoding::Cp866;
  // --target NAME=VALUE, at most two: the steam flow (and the distillate) are
  // found so that the column meets them (needs the damped solver).
  std::vector<Target> targets;
  // --record FILE: the answers the run accepts are written there, one a
  // line; empty: none.
  std::string recordPath;
  // --efficiency and --pressure-drop: the trays as built, the same for a
  // typed and a loaded case.
  TrayDesign trays;
  // --sweep NAME=FROM:TO:COUNT: after the case, the column at every value
  // of the swept quantity (needs the damped solver).
  std::optional<Sweep> sweep;
};

struct CommandLine {
  enum class Action { Run, Help, Version, UsageError };
  Action action = Action::Run;
  RunOptions options;
  std::string error;  // UsageError: the line that says what is wrong (both languages)
};

// A command line that is refused still carries the encoding an --encoding=
// on it asks for: the refusal is written in it.
CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments);

// The usage line that follows a wrong command line, and the help text, which
// names the installed README (empty when it is not where the installation
// puts it beside the program).
std::string_view UsageLine();
std::string HelpText(std::string_view readmePath);

}  // namespace rectify
