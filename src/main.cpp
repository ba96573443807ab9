// rectify: the options choose how the program works (command_line.h);
// everything about the column is asked in the dialogue.

#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "dialogue/command_line.h"
#include "dialogue/run_sequence.h"
#include "platform/console.h"
#include "platform/signals.h"
#include "platform/standard_descriptors.h"
#include "platform/stop.h"

namespace {

namespace fs = std::filesystem;

int Answer(std::string_view text) {
  std::cout << text << std::flush;
  return std::cout ? rectify::kNormalEnd : rectify::kWriteError;
}

// The README where the installation puts it, relative to the folder of the
// program itself; empty when it is not there (a program run from its build
// folder).
std::string InstalledReadme() {
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return {};
  const fs::path readme = (program.parent_path() / RECTIFY_DOC_FROM_BIN / "README.md").lexically_normal();
  return fs::is_regular_file(readme, error) ? readme.string() : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  rectify::FillClosedStandardDescriptors();
  rectify::InstallSignalHandling();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const rectify::CommandLine line = rectify::ParseCommandLine(arguments);
  switch (line.action) {
    case rectify::CommandLine::Action::Help:
      return Answer(rectify::HelpText(InstalledReadme()));
    case rectify::CommandLine::Action::Version:
      return Answer("rectify " RECTIFY_VERSION "\n");
    case rectify::CommandLine::Action::UsageError:
      rectify::WriteErrorLine(line.error);
      std::cerr << rectify::UsageLine();
      return rectify::kUsageError;
    case rectify::CommandLine::Action::Run:
      break;
  }
  rectify::SetRedirectedEncoding(line.options.redirectedEncoding);
  try {
    rectify::RunProgram(line.options);
    rectify::Flush();  // a console that cannot take the last lines is a failure
  } catch (const rectify::StopRequest& stop) {
    return stop.status;
  }
  return rectify::kNormalEnd;
}
