// The options choose how the program works (command_line.h); everything
// about the column is asked in the dialogue.

#include "dialogue/program_main.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

#include "dialogue/command_line.h"
#include "dialogue/run_sequence.h"
#include "platform/answer_record.h"
#include "platform/console.h"
#include "platform/signals.h"
#include "platform/standard_descriptors.h"
#include "platform/stop.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;

int Answer(std::string_view text) {
  std::cout << text << std::flush;
  return std::cout ? kNormalEnd : kWriteError;
}

// The README where the installation puts it, relative to the folder of the
// program itself; empty when it is not there (a program run from its build
// folder).
std::string InstalledReadme(std::string_view docFromBin) {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const fs::path readme = (program.parent_path() / docFromBin / "README.md").lexically_normal();
  return fs::is_regular_file(readme, error) ? readme.string() : std::string();
}

}  // namespace

int ProgramMain(const std::vector<std::string_view>& arguments, const ProgramIdentity& identity,
                EvaluationCounts* counts) {
  FillClosedStandardDescriptors();
  InstallSignalHandling();
  const CommandLine line = ParseCommandLine(arguments);
  SetRedirectedEncoding(line.options.redirectedEncoding);
  switch (line.action) {
    case CommandLine::Action::Help:
      return Answer(HelpText(InstalledReadme(identity.docFromBin)));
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
    // The record of the answers, written as the run goes, whatever ends it.
    std::optional<AnswerRecord> record;
    std::optional<RecordedAnswers> recording;
    if (!line.options.recordPath.empty()) recording.emplace(record.emplace(line.options.recordPath));
    RunProgram(line.options, counts);
    if (record) record->Close();
    Flush();  // a console that cannot take the last lines is a failure
  } catch (const StopRequest& stop) {
    return stop.status;
  }
  return kNormalEnd;
}

}  // namespace rectify
