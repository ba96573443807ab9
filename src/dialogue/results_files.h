#pragma once
// The two results files beside the report: Trayex.csv, the stages, and
// Trayex.summary.csv, the case and the products. Both are written after
// every report, in the file or on the screen. Each keeps its previous
// version as its backup, ".bak" added to the whole name (Trayex.csv.bak,
// Trayex.summary.csv.bak), since the rule of the report and the case file
// (everything from the first dot replaced) would give Trayex.bak, the
// report's backup.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/column_results.h"
#include "dialogue/summary_table.h"
#include "platform/file_lock.h"

namespace rectify {

inline constexpr std::string_view kResultsTableFileName = "Trayex.csv";
inline constexpr std::string_view kSummaryFileName = "Trayex.summary.csv";
inline constexpr std::string_view kResultsLockFileName = "Trayex.lock";

// The lock of the folder under which a run writes the report and both
// results files, so that the three always belong to one run, whatever the
// cases of the runs beside it: for as long as the object lives
// (SharedFilesLock, on Trayex.lock). Another run's lock is waited for while
// that run writes its files.
class ResultsLock {
 public:
  explicit ResultsLock(const std::string& folder, std::chrono::milliseconds patience = SharedFilesLock::kPatience);
  // The line that names the run that still held the lock after the wait
  // (without a line break); nothing when this run holds it.
  std::optional<std::string> Refusal() const;

 private:
  std::string folder_;
  SharedFilesLock lock_;
};

// Writes both files into the folder, the summary with moreRows after the
// case and the results (those of the targets, say); a file that
// cannot be written stops the run as the report does (status 102, 101, or 1
// for its backup).
void WriteResultsFiles(const std::string& folder, const ColumnResults& results,
                       const std::vector<SummaryRow>& moreRows = {});

// The same for a run whose report went to the screen, which succeeds
// without them: the line the stop would print, naming the file, instead of
// the stop; nothing when both are written.
std::optional<std::string> TryWriteResultsFiles(const std::string& folder, const ColumnResults& results,
                                                const std::vector<SummaryRow>& moreRows = {});

}  // namespace rectify
