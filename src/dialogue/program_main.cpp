// The options choose how the program works (command_line.h); everything
// about the column is asked in the dialogue.

#include "dialogue/program_main.h"

#include <iostream>
#include <string>

#include "dialogue/command_line.h"
#include "dialogue/run_sequence.h"
#include "platform/console.h"
#include "platform/stop.h"

namespace rectify {
namespace {

int Answer(std::string_view text) {
  std::cout << text << std::flush;
  return std::cout ? kNormalEnd : kWriteError;
}

}  // namespace

int ProgramMain(const std::vector<std::string_view>& arguments, const ProgramIdentity& identity,
                EvaluationCounts* counts) {
  const CommandLine line = ParseCommandLine(arguments);
  switch (line.action) {
    case CommandLine::Action::Help:
      return Answer(HelpText(identity.docDir));
    case CommandLine::Action::Version:
      return Answer("rectify " + std::string(identity.version) + "\n");
    case CommandLine::Action::UsageError:
      WriteErrorLine(line.error);
      std::cerr << UsageLine();
      return kUsageError;
    case CommandLine::Action::Run:
      break;
  }
  try {
    RunProgram(line.options, counts);
    Flush();  // a console that cannot take the last lines is a failure
  } catch (const StopRequest& stop) {
    return stop.status;
  }
  return kNormalEnd;
}

}  // namespace rectify
