#pragma once
// Interaction-parameter files Wilson.dat, NRTL.dat, UNIQUAC.dat, UNIFAC.dat:
// 32-byte records defining the mixture and the method's parameters.
//
// The layout below is shared by the program's reader and the data-file tool
// rectify-files (which writes and prints these files), so both use the same
// record numbers, byte offsets and pair order. Records are counted from 0;
// record k occupies bytes 32k .. 32k + 31 of the file. Counts are one byte,
// reals 10 bytes (extended_codec.h), a byte not listed here may hold anything.
//
// Wilson, NRTL, UNIQUAC:
//   record 0            N, the component count (1 .. 4), byte 0
//   record 1            the selection: byte 0 a length (not consulted),
//                       bytes 1 .. 31 characters; character i ('1' .. '4') is
//                       the database slot of case component i
//   records 2 ..        one real per record (bytes 0 .. 9), pair by pair in
//                       the pair order (1,1), (1,2) .. (1,N), (2,2) .. (N,N);
//                       per pair: Wilson W(i,j), W(j,i); NRTL E(i,j), E(j,i),
//                       alpha(i,j), alpha(j,i); UNIQUAC U(i,j), U(j,i).
//                       On the diagonal the second value of a parameter is kept.
// UNIFAC:
//   record 0, 1         as above
//   record 2            G, the mixture group count (1 .. 10), byte 0
//   records 3 .. 6      one 128-byte block: main groups at bytes 0 .. 9,
//                       the ten group Q reals at bytes 10 .. 109
//   record 7            subgroup letters of the ten mixture groups, bytes 0 .. 9
//   records 8 + 45(i-1) .. 8 + 45i - 1
//                       one 1440-byte block per component i = 1 .. N: the
//                       1331-byte component record (below), then filler
//   record 8 + 45N + G(g-1) + (h-1)
//                       a(g, h), the group interaction, row by row
// Bytes after the last needed record are ignored.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "case/case_data.h"
#include "equilibrium/mixture.h"
#include "platform/record_file.h"
#include "properties/component_record.h"
#include "properties/property_database.h"

namespace rectify {

constexpr std::size_t kParameterRecordBytes = 32;
constexpr std::size_t kComponentRecordBytes = 1331;  // UNIFAC record of one component
constexpr std::size_t kComponentBlockRecords = 45;   // 1440 bytes per component block
constexpr std::size_t kMixtureBlockRecords = 4;      // records 3 .. 6 of UNIFAC

// Record numbers common to all layouts.
constexpr std::size_t kCountRecord = 0;
constexpr std::size_t kSelectionRecord = 1;
constexpr std::size_t kSelectionCapacity = 31;  // characters in bytes 1 .. 31
// Wilson, NRTL, UNIQUAC: the first parameter record.
constexpr std::size_t kFirstPairRecord = 2;
// UNIFAC.
constexpr std::size_t kGroupCountRecord = 2;
constexpr std::size_t kMixtureBlockRecord = 3;
constexpr std::size_t kMixtureBlockBytes = kMixtureBlockRecords * kParameterRecordBytes;  // 128
constexpr std::size_t kMixtureMainGroupOffset = 0;  // 10 bytes in the mixture block
constexpr std::size_t kMixtureGroupQOffset = 10;    // 10 reals in the mixture block
constexpr std::size_t kSubgroupLetterRecord = 7;    // 10 bytes at the start
constexpr std::size_t kFirstComponentBlockRecord = 8;
constexpr std::size_t kComponentBlockBytes = kComponentBlockRecords * kParameterRecordBytes;  // 1440

// Byte offsets inside the 1331-byte component record of the UNIFAC file.
constexpr std::size_t kRecordGroupCountOffset = 0;            // 1 byte
constexpr std::size_t kRecordMainGroupOffset = 1;             // 10 bytes
constexpr std::size_t kRecordMultiplicityOffset = 11;         // 10 bytes
constexpr std::size_t kRecordSubgroupLetterOffset = 21;       // 10 bytes
constexpr std::size_t kRecordGroupQOffset = 31;               // 10 reals
constexpr std::size_t kRecordGroupROffset = 131;              // 10 reals
constexpr std::size_t kRecordPureGroupFractionOffset = 231;   // 10 reals
constexpr std::size_t kRecordPureGroupInteractionOffset = 331;  // 10 x 10 reals, row by row

// Byte offset of element (s, t), s, t = 1 .. 10, of PureGroupInteraction.
constexpr std::size_t PureInteractionOffset(int s, int t) {
  return kRecordPureGroupInteractionOffset + 100 * static_cast<std::size_t>(s - 1) +
         10 * static_cast<std::size_t>(t - 1);
}

// Parameter records per pair (i, j): 2 for Wilson and UNIQUAC, 4 for NRTL,
// 0 for UNIFAC, which has no pair records.
constexpr std::size_t RecordsPerPair(ActivityModel method) {
  return method == ActivityModel::Nrtl ? 4 : method == ActivityModel::Unifac ? 0 : 2;
}

// Position of the pair (i, j), 1 <= i <= j <= n, in the pair order, from 0.
constexpr std::size_t PairIndex(int n, int i, int j) {
  // Pairs of the rows before i: n + (n - 1) + ... + (n - i + 2).
  const int before = (i - 1) * n - (i - 1) * (i - 2) / 2;
  return static_cast<std::size_t>(before + (j - i));
}

// Record of the first value of pair (i, j) in a Wilson, NRTL or UNIQUAC file;
// the further values of the pair follow in the next records.
constexpr std::size_t PairRecord(ActivityModel method, int n, int i, int j) {
  return kFirstPairRecord + RecordsPerPair(method) * PairIndex(n, i, j);
}

// First record of the block of case component i (1 .. N) in a UNIFAC file.
constexpr std::size_t ComponentBlockRecord(int i) {
  return kFirstComponentBlockRecord + kComponentBlockRecords * static_cast<std::size_t>(i - 1);
}

// Record of a(g, h) in a UNIFAC file with n components and G groups.
constexpr std::size_t GroupInteractionRecord(int n, int groups, int g, int h) {
  return kFirstComponentBlockRecord + kComponentBlockRecords * static_cast<std::size_t>(n) +
         static_cast<std::size_t>(groups) * static_cast<std::size_t>(g - 1) + static_cast<std::size_t>(h - 1);
}

// Records a complete file needs: 2 + N(N+1) for Wilson and UNIQUAC,
// 2 + 2N(N+1) for NRTL, 8 + 45N + G^2 for UNIFAC (groups is used only there).
constexpr std::size_t ParameterFileRecords(ActivityModel method, int n, int groups = 0) {
  if (method == ActivityModel::Unifac) {
    return kFirstComponentBlockRecord + kComponentBlockRecords * static_cast<std::size_t>(n) +
           static_cast<std::size_t>(groups) * static_cast<std::size_t>(groups);
  }
  return kFirstPairRecord + RecordsPerPair(method) * static_cast<std::size_t>(n * (n + 1) / 2);
}

// The 1331-byte component record of the UNIFAC file and back. Decoding takes
// every field as it stands (all ten slots; GroupCount is not range-tested
// here). Encoding writes all 1331 bytes.
ComponentRecord DecodeComponentRecord(const std::uint8_t* bytes);
void EncodeComponentRecord(const ComponentRecord& record, std::uint8_t* out);

// The records of one parameter file, read in order, each after the test
// that the end of the file has not been reached: a file that ends there is
// not complete, and a record that holds what no model reads (a count out of
// range, a real that is not a finite number) makes it not correct (each a
// DataFileError of the file). A model's reader takes its parameters from
// here (ActivityModelEntry::readParameters).
class ParameterRecords {
 public:
  explicit ParameterRecords(const std::string& path);

  const std::string& path() const { return path_; }
  // Reads the next `records` records (at most a component block of the
  // UNIFAC file) and returns the start of their bytes.
  const std::uint8_t* Next(std::size_t records);
  // The next record as a real, which must be a finite number.
  long double NextReal();
  // A parameter that is not a finite number (a NaN, an infinity) makes no
  // model: the file is not correct, at the records read last.
  long double Finite(long double x) const;
  [[noreturn]] void Incorrect() const;
  void Close();

 private:
  std::string path_;
  RecordFile file_;
  std::size_t first_ = 0, next_ = 0;
  std::array<std::uint8_t, kComponentBlockBytes> buffer_{};  // the largest block
};

// The readers of the built-in models, from the records after the selection
// in the layout above: the pairs of Wilson, NRTL and UNIQUAC, the group
// tables of UNIFAC.
void ReadWilsonParameters(ParameterRecords& records, Mixture& mixture);
void ReadNrtlParameters(ParameterRecords& records, Mixture& mixture);
void ReadUniquacParameters(ParameterRecords& records, Mixture& mixture);
void ReadUnifacParameters(ParameterRecords& records, Mixture& mixture);

// The mixture of the model's file <directory>/<model name>.dat: its
// component count and selection of database slots (records 0 and 1, the
// same for every model), made a mixture by MixtureOfSlots (names in both
// languages), and the model's parameters by its reader. A file that cannot
// be opened is a ParameterFileNotFoundError; a count or selection out of
// range, or a real the models read that is not a finite number, is
// "Datafile <path> is not correct" (a DataFileError). The built-in models by
// their letter: activity_model_registry.h.
Mixture ReadParameterFile(const PropertyDatabase& db, const ActivityModelEntry& model, const std::string& directory);

}  // namespace rectify
