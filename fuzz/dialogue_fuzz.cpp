// The whole run of the program in-process: the input is the answer file.
// The first byte picks the example folder whose parameter files are in the
// current directory. The solvers are bounded by the console: a run that
// writes more than its budget of output meets a failed console write and
// stops (status 101), as a run with a full standard output does. 4 KB hold
// the dialogue and some 30 progress lines (600 evaluations of the column).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "dialogue/run_sequence.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rectify;
  if (size == 0) return 0;
  const auto dir = fuzz::Scratch() / (data[0] % 2 == 0 ? "ethanol-water" : "four-component");
  // Case files, reports, backups and locks of earlier inputs go, so that
  // each input runs alone; the parameter files stay.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name == "Wilson.dat" || name == "NRTL.dat" || name == "UNIQUAC.dat" || name == "UNIFAC.dat") continue;
    std::filesystem::remove(entry.path());
  }
  std::filesystem::current_path(dir);
  constexpr std::size_t kConsoleBudget = 4096;
  fuzz::RunCaught([] { RunProgram(); }, std::string(reinterpret_cast<const char*>(data + 1), size - 1),
                  kConsoleBudget);
  return 0;
}
