// The reader of the interaction-parameter files. The first byte picks the
// method, the rest is the file.

#include <cstddef>
#include <cstdint>
#include <string>

#include "equilibrium/parameter_file.h"
#include "fuzz_support.h"
#include "equilibrium/activity_model_registry.h"
#include "platform/interface_language.h"
#include "platform/text.h"
#include "properties/builtin_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rectify;
  // Without a first byte there is no method to pick, and size - 1 would wrap around.
  if (size == 0) return 0;
  constexpr ActivityModel kMethods[] = {ActivityModel::Wilson, ActivityModel::Nrtl, ActivityModel::Uniquac,
                                         ActivityModel::Unifac};
  const ActivityModel method = kMethods[data[0] % 4];
  const auto dir = fuzz::Scratch() / "parameter-file";
  std::filesystem::create_directories(dir);
  // The reader is given only the folder, so the file must bear the method's name; a separate
  // folder leaves the copied example files untouched.
  fuzz::WriteFile(dir / (MethodNameOf(method) + ".dat"), data + 1, size - 1);
  // Set for every input, because the runner puts the language back to 0.
  SetInterfaceLanguage(1);
  const PropertyDatabase db = BuiltinDatabase();
  fuzz::RunCaught([&] { ReadParameterFile(db, method, dir.string()); });
  return 0;
}
