#pragma once
// Where each value of a case data file lies: 16-byte records, numbered from
// 0, one value at the start of each, for N components and T trays (stages
// j = 0 .. T + 1, components i = 1 .. N). The program's reader and writer
// and the dump of rectify-files read the layout from here.

#include <cstddef>

namespace rectify {

constexpr std::size_t kCaseRecordBytes = 16;

// The header: characters, a byte, a 16-bit word, then extended reals.
enum CaseHeaderRecord : std::size_t {
  kInputSourceRecord,     // character
  kCaseStoredRecord,      // character
  kUnitsRecord,           // byte: 1 mass, 2 molar
  kTrayCountRecord,       // 16-bit word
  kHeatingModeRecord,     // character, as typed
  kSteamFlowRecord,       // kg/s, or kmol/s of water
  kSteamPressureRecord,   // kgf/cm2
  kColumnPressureRecord,  // Pa
  kCaseHeaderRecords,
};

// The pair FeedComposition[i][j], VapourFeedComposition[i][j].
constexpr std::size_t CompositionRecord(int n, int j, int i) {
  return kCaseHeaderRecords + static_cast<std::size_t>(2 * (n * j + i - 1));
}
// The group of four FeedFlow[j], VapourFeed[j], DrawFlow[j], VapourFeedHeat[j].
constexpr std::size_t StageFlowRecord(int n, int t, int j) {
  return kCaseHeaderRecords + static_cast<std::size_t>(2 * n * (t + 2) + 4 * j);
}
// ConvergenceConstant, then GlobalTolerance: where the checkpoint begins,
// 8 + (2N + 4)(T + 2).
constexpr std::size_t CheckpointRecord(int n, int t) { return StageFlowRecord(n, t, t + 2); }
// Unknowns[k], k = 1 .. (N + 1)(T + 2).
constexpr std::size_t UnknownRecord(int n, int t, int k) { return CheckpointRecord(n, t) + 2 + static_cast<std::size_t>(k - 1); }
// Records of a complete file: 10 + (3N + 5)(T + 2).
constexpr std::size_t CaseFileRecords(int n, int t) { return UnknownRecord(n, t, (n + 1) * (t + 2) + 1); }

static_assert(CaseFileRecords(2, 8) == 120, "a two-component case of 8 trays has 120 records");
static_assert(CheckpointRecord(2, 8) == 8 + 8 * 10, "the checkpoint of that case starts at record 88");

}  // namespace rectify
