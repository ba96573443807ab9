// The reader of the interaction-parameter files. The first byte picks the
// method, the rest is the file.

#include <cstddef>
#include <cstdint>
#include <string>

#include "equilibrium/parameter_file.h"
#include "fuzz_support.h"
#include "platform/short_string.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rectify;
  if (size == 0) return 0;
  const char method = "WNQF"[data[0] % 4];
  const auto dir = fuzz::Scratch() / "parameter-file";
  std::filesystem::create_directories(dir);
  fuzz::WriteFile(dir / (MethodNameOf(method) + ".dat"), data + 1, size - 1);
  std::filesystem::current_path(dir);
  fuzz::FreshState();
  fuzz::RunCaught([&] {
    std::string workDir;
    ShortString<255> methodName;
    ReadParameterFile(method, workDir, methodName);
  });
  return 0;
}
