// rectify-files summary as a user runs it on two files: the input is the
// table, a NUL byte, then the summary, written to the scratch directory and
// read back by the command. Whatever the files hold, the command ends with
// a status and prints nothing a terminal would take for a command: no
// control character but the line break, no byte that is not UTF-8.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "results_commands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace rectify;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t split = input.find('\0');
  const std::string_view table = input.substr(0, split);
  const std::string_view summary = split == std::string_view::npos ? std::string_view() : input.substr(split + 1);
  const auto folder = fuzz::Scratch();
  const std::string tablePath = (folder / "summary-fuzz.csv").string();
  const std::string summaryPath = (folder / "summary-fuzz.summary.csv").string();
  fuzz::WriteFile(tablePath, reinterpret_cast<const std::uint8_t*>(table.data()), table.size());
  fuzz::WriteFile(summaryPath, reinterpret_cast<const std::uint8_t*>(summary.data()), summary.size());
  int status = -1;
  const fuzz::CapturedRun run = fuzz::RunCapturing([&] { status = files::SummaryCommand({tablePath}); }, {});
  if (run.status >= 0) status = run.status;
  if (status < 0) __builtin_trap();
  if (!fuzz::IsPlainText(run.console) || !fuzz::IsPlainText(run.error)) __builtin_trap();
  return 0;
}
