/*
 * Reads a parameter file strictly forward into a Mixture: the component count and slot selection
 * first, then whatever the model's own reader takes from the same ParameterRecords. That object
 * holds one buffer that each Next overwrites, so a reader must copy or decode what it needs before
 * asking for more. It also remembers where the last read began, which is how a bad value found
 * later still gets a record number in its error. The component-record decoder and encoder at the
 * end work on plain bytes and share one set of offsets.
 */
#include "equilibrium/parameter_file.h"

#include <cmath>
#include <memory>
#include <span>

#include "equilibrium/equilibrium_errors.h"
#include "platform/extended_codec.h"
#include "platform/file_system.h"
#include "platform/record_file.h"

namespace rectify {

namespace {

// Records 0 and 1: the component count N and the selection of N database
// slots, each tested as soon as it is read; the mixture of those slots. r
// and q come from the group sums of the database records, not from the file.
Mixture ReadMixture(const PropertyDatabase& db, const ActivityModelEntry& model, ParameterRecords& records) {
  // The count is copied out of the buffer here, because the selection read below overwrites it.
  const int n = records.Next(1)[0];
  if (n < 1 || n > kMaxComponents) records.Incorrect();

  // The length byte of the selection is not consulted: characters 1 .. N are.
  const std::uint8_t* selection = records.Next(1);
  std::string chosen;
  ComponentArray<std::uint8_t> slots;
  for (int i = 1; i <= n; ++i) {
    const char c = static_cast<char>(selection[i]);
    // Tested before the subtraction, so slots[i] is 1 .. 4 and can index the database records: '3'
    // gives slot 3, while '0' or a blank ends the reading.
    if (c < '1' || c > '4') records.Incorrect();
    chosen += c;
    slots[i] = static_cast<std::uint8_t>(c - '0');
  }
  Mixture mixture = MixtureOfSlots(db, model, n, slots);
  mixture.Parameters.ComponentSelection = chosen;
  return mixture;
}

// The pairs (i, j), i <= j, in the pair order, each read by `pair`.
template <class ReadPair>
void ForEachPair(int n, ReadPair pair) {
  // For n = 3 the order is (1,1), (1,2), (1,3), (2,2), (2,3), (3,3). The callbacks read from the
  // file, so this order is part of the format.
  for (int i = 1; i <= n; ++i) {
    for (int j = i; j <= n; ++j) pair(i, j);
  }
}

// The reals of the group slots 1 .. count of a component record.
void CheckRecordFinite(const ComponentRecord& record, int count, const ParameterRecords& records) {
  // The count must already be within 1 .. kMaxGroups, since it bounds the indices here. Slots
  // above it are not tested and may hold any value.
  for (int s = 1; s <= count; ++s) {
    records.Finite(record.GroupQ[s]);
    records.Finite(record.GroupR[s]);
    records.Finite(record.PureGroupFraction[s]);
    for (int t = 1; t <= count; ++t) records.Finite(record.PureGroupInteraction[s][t]);
  }
}

}  // namespace

ParameterRecords::ParameterRecords(const std::string& path)
    : path_(path), file_(path, kParameterRecordBytes, RecordFile::Mode::Read) {}

// The pointer returned is good only until the next call. An incomplete file is reported at next_,
// the record wanted; first_ moves only after the read, so Incorrect names the start of the block
// last read. A bad real anywhere in the first component block is thus reported at record 8.
const std::uint8_t* ParameterRecords::Next(std::size_t records) {
  if (file_.AtEnd()) throw DataFileError(ErrorKind::DataFileIncomplete, path_, next_);
  file_.Read(std::span<std::uint8_t>(buffer_.data(), records * kParameterRecordBytes));
  first_ = next_;
  next_ += records;
  return buffer_.data();
}

long double ParameterRecords::NextReal() { return Finite(DecodeExtended(Next(1))); }

long double ParameterRecords::Finite(long double x) const {
  if (!std::isfinite(x)) Incorrect();
  return x;
}

void ParameterRecords::Incorrect() const { throw DataFileError(ErrorKind::DataFileIncorrect, path_, first_); }

void ParameterRecords::Close() { file_.Close(); }

void ReadWilsonParameters(ParameterRecords& records, Mixture& mixture) {
  ComponentMatrix& w = mixture.Parameters.WilsonEnergy;
  ForEachPair(mixture.ComponentCount, [&](int i, int j) {
    // Two statements keep the file order: W(i,j) is read before W(j,i). When i equals j both go to
    // the same element and the later record stays.
    w[i][j] = records.NextReal();
    w[j][i] = records.NextReal();
  });
}

void ReadNrtlParameters(ParameterRecords& records, Mixture& mixture) {
  EquilibriumParameters& p = mixture.Parameters;
  ForEachPair(mixture.ComponentCount, [&](int i, int j) {
    // Four records per pair, energies before alphas: with two components the three pairs take
    // records 2 .. 13.
    p.NrtlEnergy[i][j] = records.NextReal();
    p.NrtlEnergy[j][i] = records.NextReal();
    p.NrtlAlpha[i][j] = records.NextReal();
    p.NrtlAlpha[j][i] = records.NextReal();
  });
}

void ReadUniquacParameters(ParameterRecords& records, Mixture& mixture) {
  GroupMatrix& u = mixture.Parameters.UniquacEnergy;
  ForEachPair(mixture.ComponentCount, [&](int i, int j) {
    u[i][j] = records.NextReal();
    u[j][i] = records.NextReal();
  });
}

void ReadUnifacParameters(ParameterRecords& records, Mixture& mixture) {
  const int n = mixture.ComponentCount;
  EquilibriumParameters& p = mixture.Parameters;
  // The mixture owns the tables, and they must exist before the component blocks and interactions
  // below are stored through them.
  p.Unifac = std::make_unique<UnifacTables>();
  const int groups = records.Next(1)[0];
  if (groups < 1 || groups > kMaxGroups) records.Incorrect();
  p.MixtureGroupCount = static_cast<std::uint8_t>(groups);

  const std::uint8_t* block = records.Next(kMixtureBlockRecords);
  for (int g = 1; g <= kMaxGroups; ++g) {
    // For g = 3 the main group is byte 2 of the block and its Q starts at byte 10 + 20 = 30.
    p.MixtureMainGroup[g] = block[kMixtureMainGroupOffset + static_cast<std::size_t>(g - 1)];
    p.MixtureGroupQ[g] =
        DecodeExtended(block + kMixtureGroupQOffset + kExtendedBytes * static_cast<std::size_t>(g - 1));
    // The slots beyond the group count carry nothing the models read.
    if (g <= groups) records.Finite(p.MixtureGroupQ[g]);
  }

  const std::uint8_t* letters = records.Next(1);
  for (int g = 1; g <= kMaxGroups; ++g) {
    p.MixtureSubgroupLetter[g] = static_cast<char>(letters[g - 1]);
  }

  UnifacTables& tables = *p.Unifac;
  for (int i = 1; i <= n; ++i) {
    tables.UnifacRecords[i] = DecodeComponentRecord(records.Next(kComponentBlockRecords));
    const int count = tables.UnifacRecords[i].GroupCount;
    // This test has to precede CheckRecordFinite, which loops up to the count.
    if (count < 1 || count > kMaxGroups) records.Incorrect();
    CheckRecordFinite(tables.UnifacRecords[i], count, records);
  }

  // Only the G by G corner is in the file, so the record position depends on G: with N = 2 and G =
  // 2 the values are records 98 .. 101.
  for (int g = 1; g <= groups; ++g) {
    for (int h = 1; h <= groups; ++h) tables.GroupInteraction[g][h] = records.NextReal();
  }
}

ComponentRecord DecodeComponentRecord(const std::uint8_t* bytes) {
  ComponentRecord record;
  record.GroupCount = bytes[kRecordGroupCountOffset];
  for (int s = 1; s <= kMaxGroups; ++s) {
    const std::size_t k = static_cast<std::size_t>(s - 1);
    record.MainGroup[s] = bytes[kRecordMainGroupOffset + k];
    record.GroupMultiplicity[s] = bytes[kRecordMultiplicityOffset + k];
    record.SubgroupLetter[s] = static_cast<char>(bytes[kRecordSubgroupLetterOffset + k]);
    record.GroupQ[s] = DecodeExtended(bytes + kRecordGroupQOffset + kExtendedBytes * k);
    record.GroupR[s] = DecodeExtended(bytes + kRecordGroupROffset + kExtendedBytes * k);
    record.PureGroupFraction[s] = DecodeExtended(bytes + kRecordPureGroupFractionOffset + kExtendedBytes * k);
    for (int t = 1; t <= kMaxGroups; ++t) {
      // Element (2, 3) starts at 331 + 100 + 20 = 451; the last, (10, 10), starts at 1321 and ends
      // exactly at the record's 1331 bytes.
      record.PureGroupInteraction[s][t] = DecodeExtended(bytes + PureInteractionOffset(s, t));
    }
  }
  return record;
}

// The caller provides room for kComponentRecordBytes at out. Any change of a field or offset here
// must be made in DecodeComponentRecord as well, or records no longer survive the round trip.
void EncodeComponentRecord(const ComponentRecord& record, std::uint8_t* out) {
  out[kRecordGroupCountOffset] = record.GroupCount;
  for (int s = 1; s <= kMaxGroups; ++s) {
    const std::size_t k = static_cast<std::size_t>(s - 1);
    out[kRecordMainGroupOffset + k] = record.MainGroup[s];
    out[kRecordMultiplicityOffset + k] = record.GroupMultiplicity[s];
    out[kRecordSubgroupLetterOffset + k] = static_cast<std::uint8_t>(record.SubgroupLetter[s]);
    EncodeExtended(record.GroupQ[s], out + kRecordGroupQOffset + kExtendedBytes * k);
    EncodeExtended(record.GroupR[s], out + kRecordGroupROffset + kExtendedBytes * k);
    EncodeExtended(record.PureGroupFraction[s], out + kRecordPureGroupFractionOffset + kExtendedBytes * k);
    for (int t = 1; t <= kMaxGroups; ++t) {
      EncodeExtended(record.PureGroupInteraction[s][t], out + PureInteractionOffset(s, t));
    }
  }
}

Mixture ReadParameterFile(const PropertyDatabase& db, const ActivityModelEntry& model, const std::string& directory) {
  const std::string name(model.name);
  const std::string path = directory + "/" + name + ".dat";
  // Tested before the records are opened, so that a missing file gets the error that carries the
  // directory and method name for its hint.
  if (!CanOpenForReading(path)) throw ParameterFileNotFoundError(directory, name);

  ParameterRecords records(path);
  Mixture mixture = ReadMixture(db, model, records);
  // Runs after ReadMixture because the reader continues at record 2 and needs ComponentCount to
  // know how many values follow.
  model.readParameters(records, mixture);
  records.Close();
  return mixture;
}

}  // namespace rectify
