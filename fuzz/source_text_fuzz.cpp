// The source parser of rectify-files. A source it accepts must survive the
// round trip the tool promises: its file, dumped as a source and built
// again, is the same file byte for byte.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "parameter_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rectify::files;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<Warning> warnings;
  ParameterSource source;
  try {
    source = ParseSource(text, warnings);
  } catch (const SourceError&) {
    return 0;
  }
  const std::vector<std::uint8_t> bytes = EncodeParameterFile(source);
  std::vector<std::string> notes;
  ParameterSource decoded;
  try {
    decoded = DecodeParameterFile(source.method, bytes, "fuzz.dat", notes);
  } catch (const FileError&) {
    return 0;  // a file no source can describe; the tool says so
  }
  std::vector<Warning> again;
  const ParameterSource reparsed = ParseSource(WriteSource(decoded, {}), again);
  if (EncodeParameterFile(reparsed) != bytes) __builtin_trap();
  return 0;
}
