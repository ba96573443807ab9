// The program takes no arguments but --help and --version: everything else
// is asked in the dialogue.

#include <iostream>
#include <string_view>

#include "dialogue/run_sequence.h"
#include "dialogue/texts.h"
#include "platform/console.h"
#include "platform/stop.h"

namespace {

constexpr std::string_view kUsageLine = "usage: rectify [--help | --version]\n";

constexpr std::string_view kHelp =
    "usage: rectify            answer the dialogue in the current directory\n"
    "       rectify < FILE     replay the answers of FILE, one per line\n"
    "       rectify --help     show this text\n"
    "       rectify --version  show the version\n"
    "\n"
    "rectify computes the steady state of a multicomponent distillation column\n"
    "stage by stage. It works in the current directory:\n"
    "  reads   the interaction-parameter file of the chosen method, Wilson.dat,\n"
    "          NRTL.dat, UNIQUAC.dat or UNIFAC.dat (made with rectify-files);\n"
    "  reads and writes the case file named after method, units and heating\n"
    "          (for example WMrd.dat), when asked to save or load a case;\n"
    "  writes  the report Trayex.txt and the results table Trayex.csv when asked\n"
    "          to; the previous case file, report or table is kept as .bak.\n"
    "\n"
    "exit status: 0 the report was written; 1 a stop with one of the program's\n"
    "messages; 2 the answers ran out; 64 a wrong command line; 100, 101, 102 a\n"
    "file that cannot be read, written or opened; 106 an answer that is not a\n"
    "well-formed number (at a terminal such an answer is asked again).\n"
    "\n"
    "rectify рассчитывает установившийся режим ректификационной колонны. Файлы\n"
    "параметров, варианта и отчета находятся в текущем каталоге.\n"
    "\n"
    "README: README.md of the source folder, installed as " RECTIFY_DOC_DIR "/README.md\n";

// The status of a run started with these arguments, or -1 when the dialogue
// is to start.
int CommandLineStatus(int argc, char** argv) {
  if (argc < 2) return -1;
  const std::string_view option = argv[1];
  if (argc == 2 && option == "--help") {
    std::cout << kHelp << std::flush;
    return std::cout ? rectify::kNormalEnd : rectify::kWriteError;
  }
  if (argc == 2 && option == "--version") {
    std::cout << "rectify " RECTIFY_VERSION "\n" << std::flush;
    return std::cout ? rectify::kNormalEnd : rectify::kWriteError;
  }
  const bool known = option == "--help" || option == "--version";
  const std::string_view wrong = known ? std::string_view(argv[2]) : option;
  rectify::WriteErrorLine(rectify::SayBoth(rectify::dialogue_texts::kUnknownOption, {wrong}));
  std::cerr << kUsageLine;
  return rectify::kUsageError;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int status = CommandLineStatus(argc, argv); status >= 0) return status;
  try {
    rectify::RunProgram();
    rectify::Flush();  // a console that cannot take the last lines is a failure
  } catch (const rectify::StopRequest& stop) {
    return stop.status;
  }
  return rectify::kNormalEnd;
}
