// The reader of the case data file. The first byte gives the component
// count of the mixture the case is read with (1 .. 4: the database slots
// 1 .. N under Wilson), the rest is the file.

#include <cstddef>
#include <cstdint>

#include "case/case_data.h"
#include "casefile/case_file.h"
#include "equilibrium/activity_model_registry.h"
#include "equilibrium/mixture.h"
#include "fuzz_support.h"
#include "platform/interface_language.h"
#include "platform/text.h"
#include "properties/builtin_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rectify;
  if (size == 0) return 0;
  const auto path = fuzz::Scratch() / "WMrl.dat";
  fuzz::WriteFile(path, data + 1, size - 1);
  SetInterfaceLanguage(1);
  const PropertyDatabase db = BuiltinDatabase();
  const int n = 1 + data[0] % 4;
  ComponentArray<std::uint8_t> slots;
  for (int i = 1; i <= n; ++i) slots[i] = static_cast<std::uint8_t>(i);
  const Mixture mixture = MixtureOfSlots(db, ActivityModel::Wilson, n, slots);
  CaseData c;
  c.CaseFileName = path.string();
  fuzz::RunCaught([&] { ReadCaseFile(c, db, mixture); });
  return 0;
}
