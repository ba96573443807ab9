// The dump of rectify-files. The first byte picks the kind: 0 .. 4 a case
// file with that component count (0: deduced from the length), 5 .. 8 a
// Wilson, NRTL, UNIQUAC or UNIFAC parameter file; the rest is the file. A
// parameter file it prints must build again into a file that prints the
// same, as the tool promises.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "case/case_data.h"
#include "case_dump.h"
#include "fuzz_support.h"
#include "parameter_source.h"

namespace {

void DumpParameterFile(rectify::ActivityModel method, const std::vector<std::uint8_t>& bytes) {
  using namespace rectify::files;
  std::vector<std::string> notes;
  ParameterSource source;
  try {
    source = DecodeParameterFile(method, bytes, "fuzz.dat", notes);
  } catch (const FileError&) {
    return;  // a file the program would not read; the tool says why
  }
  const std::string dump = WriteSource(source, notes);
  std::vector<Warning> warnings;
  const std::vector<std::uint8_t> rebuilt = EncodeParameterFile(ParseSource(dump, warnings));
  std::vector<std::string> again;
  if (WriteSource(DecodeParameterFile(method, rebuilt, "fuzz.dat", again), notes) != dump) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rectify;
  if (size == 0) return 0;
  const std::vector<std::uint8_t> bytes(data + 1, data + size);
  const int kind = data[0] % 9;
  fuzz::RunCaught([&] {
    if (kind <= 4) {
      files::DumpCaseFile(bytes, "fuzz.dat", kind);
    } else {
      constexpr ActivityModel kMethods[] = {ActivityModel::Wilson, ActivityModel::Nrtl, ActivityModel::Uniquac,
                                            ActivityModel::Unifac};
      DumpParameterFile(kMethods[kind - 5], bytes);
    }
  });
  return 0;
}
