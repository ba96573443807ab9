// The reader of the case data file. The first byte gives the component
// count of the parameter file the case is read with (1 .. 4), the rest is the
// file.

#include <cstddef>
#include <cstdint>

#include "case/case_data.h"
#include "casefile/case_file.h"
#include "fuzz_support.h"
#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rectify;
  if (size == 0) return 0;
  const auto path = fuzz::Scratch() / "WMrl.dat";
  fuzz::WriteFile(path, data + 1, size - 1);
  fuzz::FreshState();
  SetInterfaceLanguage(1);
  CaseData.ComponentCount = static_cast<std::uint8_t>(1 + data[0] % 4);
  CaseData.CaseFileName = path.string();
  fuzz::RunCaught([] { ReadCaseFile(); });
  return 0;
}
