/*
 * Both texts are rendered in memory before the first file is replaced, so the table and the
 * summary come from the same ColumnResults. The two writers walk the same list from FilesOf and
 * differ only in how a failure ends: one leaves it to ReplaceFile, the other hands the message
 * back. Neither takes the folder's lock, so the caller holds a ResultsLock around the call.
 */
#include "dialogue/results_files.h"

#include "dialogue/results_table.h"
#include "dialogue/summary_table.h"
#include "dialogue/texts.h"
#include "platform/file_replacement.h"
#include "platform/text.h"

namespace rectify {
namespace {

struct ResultsFile {
  std::string path;
  std::string text;
};

// The table first, then its summary.
std::vector<ResultsFile> FilesOf(const std::string& folder, const ColumnResults& results,
                                 const std::vector<SummaryRow>& moreRows) {
  std::vector<SummaryRow> rows = CaseRows(results);
  for (SummaryRow& row : ResultRows(results)) rows.push_back(std::move(row));
  rows.insert(rows.end(), moreRows.begin(), moreRows.end());
  return {{folder + "/" + std::string(kResultsTableFileName), ResultsTable(results)},
          {folder + "/" + std::string(kSummaryFileName),
           SummaryTable(rows, results.traysAsBuilt ? kResultsFormatAsBuilt : kResultsFormat)}};
}

}  // namespace

ResultsLock::ResultsLock(const std::string& folder, std::chrono::milliseconds patience)
    : folder_(folder), lock_(folder + "/" + std::string(kResultsLockFileName), patience) {}

std::optional<std::string> ResultsLock::Refusal() const {
  if (lock_.held()) return std::nullopt;
  // An empty holder drops the process part of the message; the folder is still passed.
  const std::string holder =
      lock_.holder().empty() ? std::string() : Say(dialogue_texts::kOtherRunProcess, {lock_.holder()});
  return Say(dialogue_texts::kResultsInUse, {folder_, holder});
}

void WriteResultsFiles(const std::string& folder, const ColumnResults& results,
                       const std::vector<SummaryRow>& moreRows) {
  for (const ResultsFile& file : FilesOf(folder, results, moreRows)) {
    ReplaceFile(file.path, [&](std::ostream& out) { out << file.text; }, BackupRule::WholeName);
  }
}

std::optional<std::string> TryWriteResultsFiles(const std::string& folder, const ColumnResults& results,
                                                const std::vector<SummaryRow>& moreRows) {
  for (const ResultsFile& file : FilesOf(folder, results, moreRows)) {
    std::optional<std::string> failure =
        TryReplaceFile(file.path, [&](std::ostream& out) { out << file.text; }, BackupRule::WholeName);
    // The first failure ends the loop: if the table fails, the summary is not tried; if the
    // summary fails, the table has already been replaced.
    if (failure) return failure;
  }
  return std::nullopt;
}

}  // namespace rectify
