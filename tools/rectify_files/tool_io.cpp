// What every command of rectify-files shares: its messages, whole files in
// and out, and what it prints.

#include "tool_io.h"

#include <algorithm>
#include <iostream>
#include <ostream>

#include "case/case_data.h"
#include "casefile/case_file_layout.h"
#include "equilibrium/parameter_file.h"
#include "platform/console.h"
#include "platform/file_replacement.h"
#include "platform/record_file.h"
#include "platform/stop.h"
#include "texts.h"

namespace rectify::files {

void Error(const std::string& message) { WriteErrorLine(message); }

int UsageError(const std::string& message, std::string_view usage) {
  Error(message);
  std::cerr << "usage: " << usage << '\n';
  return kUsageError;
}

// Read through the program's record file, so a file that cannot be opened
// or read stops with the platform's status.
std::vector<std::uint8_t> ReadWholeFile(const std::string& path, std::size_t limit, const Text& tooLarge) {
  RecordFile file(path, 1, RecordFile::Mode::Read);
  std::vector<std::uint8_t> bytes = file.ReadToEnd(limit);
  file.Close();
  if (bytes.size() > limit) StopWithError(SayBoth(tooLarge, {path, std::to_string(limit)}), kOrderlyStop);
  return bytes;
}

std::size_t LargestCaseFileBytes() {
  std::size_t records = 0;
  for (int n = 1; n <= kMaxComponents; ++n) records = std::max(records, CaseFileRecords(n, LargestTrayCount(n)));
  return records * kCaseRecordBytes;
}

std::size_t LargestParameterFileBytes(ActivityModel method) {
  return ParameterFileRecords(method, kMaxComponents, kMaxGroups) * kParameterRecordBytes;
}

int WriteFileAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  ReplaceFile(
      path,
      [&](std::ostream& out) {
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      },
      BackupRule::WholeName);
  return kNormalEnd;
}

void Print(const std::string& text) {
  Write(text);
  Flush();
}

}  // namespace rectify::files
