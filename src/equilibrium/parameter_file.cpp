#include "equilibrium/parameter_file.h"

#include <array>
#include <cmath>
#include <memory>
#include <span>

#include "equilibrium/equilibrium_errors.h"
#include "platform/extended_codec.h"
#include "platform/file_system.h"
#include "platform/record_file.h"

namespace rectify {

namespace {

// The reader of one parameter file: every record or block is read after the
// test that the end of the file has not been reached.
class ParameterReader {
 public:
  explicit ParameterReader(const std::string& path)
      : path_(path), file_(path, kParameterRecordBytes, RecordFile::Mode::Read) {}

  // Reads `records` consecutive records into the buffer and returns its start.
  const std::uint8_t* Next(std::size_t records) {
    if (file_.AtEnd()) throw DataFileError(ErrorKind::DataFileIncomplete, path_);
    file_.Read(std::span<std::uint8_t>(buffer_.data(), records * kParameterRecordBytes));
    return buffer_.data();
  }

  long double NextReal() { return Finite(DecodeExtended(Next(1))); }

  // A parameter that is not a finite number (a NaN, an infinity) makes no
  // model: the file is not correct.
  long double Finite(long double x) const {
    if (!std::isfinite(x)) Incorrect();
    return x;
  }

  [[noreturn]] void Incorrect() const { throw DataFileError(ErrorKind::DataFileIncorrect, path_); }

  void Close() { file_.Close(); }

 private:
  const std::string& path_;
  RecordFile file_;
  std::array<std::uint8_t, kComponentBlockBytes> buffer_{};  // the largest block
};

// Records 0 and 1: the component count N and the selection of N database
// slots, each tested as soon as it is read; the mixture of those slots. r
// and q come from the group sums of the database records, not from the file.
Mixture ReadMixture(const PropertyDatabase& db, ActivityModel method, ParameterReader& reader) {
  const int n = reader.Next(1)[0];
  if (n < 1 || n > kMaxComponents) reader.Incorrect();

  // The length byte of the selection is not consulted: characters 1 .. N are.
  const std::uint8_t* selection = reader.Next(1);
  std::string chosen;
  ComponentArray<std::uint8_t> slots;
  for (int i = 1; i <= n; ++i) {
    const char c = static_cast<char>(selection[i]);
    if (c < '1' || c > '4') reader.Incorrect();
    chosen += c;
    slots[i] = static_cast<std::uint8_t>(c - '0');
  }
  Mixture mixture = MixtureOfSlots(db, method, n, slots);
  mixture.Parameters.ComponentSelection = chosen;
  return mixture;
}

void ReadPairParameters(ActivityModel method, int n, ParameterReader& reader, EquilibriumParameters& p) {
  for (int i = 1; i <= n; ++i) {
    for (int j = i; j <= n; ++j) {
      switch (method) {
        case ActivityModel::Wilson:
          p.WilsonEnergy[i][j] = reader.NextReal();
          p.WilsonEnergy[j][i] = reader.NextReal();
          break;
        case ActivityModel::Nrtl:
          p.NrtlEnergy[i][j] = reader.NextReal();
          p.NrtlEnergy[j][i] = reader.NextReal();
          p.NrtlAlpha[i][j] = reader.NextReal();
          p.NrtlAlpha[j][i] = reader.NextReal();
          break;
        default:  // UNIQUAC
          p.UniquacEnergy[i][j] = reader.NextReal();
          p.UniquacEnergy[j][i] = reader.NextReal();
          break;
      }
    }
  }
}

// The reals of the group slots 1 .. count of a component record.
void CheckRecordFinite(const ComponentRecord& record, int count, const ParameterReader& reader) {
  for (int s = 1; s <= count; ++s) {
    reader.Finite(record.GroupQ[s]);
    reader.Finite(record.GroupR[s]);
    reader.Finite(record.PureGroupFraction[s]);
    for (int t = 1; t <= count; ++t) reader.Finite(record.PureGroupInteraction[s][t]);
  }
}

void ReadUnifacParameters(int n, ParameterReader& reader, EquilibriumParameters& p) {
  const int groups = reader.Next(1)[0];
  if (groups < 1 || groups > kMaxGroups) reader.Incorrect();
  p.MixtureGroupCount = static_cast<std::uint8_t>(groups);

  const std::uint8_t* block = reader.Next(kMixtureBlockRecords);
  for (int g = 1; g <= kMaxGroups; ++g) {
    p.MixtureMainGroup[g] = block[kMixtureMainGroupOffset + static_cast<std::size_t>(g - 1)];
    p.MixtureGroupQ[g] =
        DecodeExtended(block + kMixtureGroupQOffset + kExtendedBytes * static_cast<std::size_t>(g - 1));
    // The slots beyond the group count carry nothing the models read.
    if (g <= groups) reader.Finite(p.MixtureGroupQ[g]);
  }

  const std::uint8_t* letters = reader.Next(1);
  for (int g = 1; g <= kMaxGroups; ++g) {
    p.MixtureSubgroupLetter[g] = static_cast<char>(letters[g - 1]);
  }

  UnifacTables& tables = *p.Unifac;
  for (int i = 1; i <= n; ++i) {
    tables.UnifacRecords[i] = DecodeComponentRecord(reader.Next(kComponentBlockRecords));
    const int count = tables.UnifacRecords[i].GroupCount;
    if (count < 1 || count > kMaxGroups) reader.Incorrect();
    CheckRecordFinite(tables.UnifacRecords[i], count, reader);
  }

  for (int g = 1; g <= groups; ++g) {
    for (int h = 1; h <= groups; ++h) tables.GroupInteraction[g][h] = reader.NextReal();
  }
}

}  // namespace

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
      record.PureGroupInteraction[s][t] = DecodeExtended(bytes + PureInteractionOffset(s, t));
    }
  }
  return record;
}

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

Mixture ReadParameterFile(const PropertyDatabase& db, ActivityModel method, const std::string& directory) {
  const std::string name = MethodNameOf(method);
  const std::string path = directory + "/" + name + ".dat";
  if (!CanOpenForReading(path)) throw ParameterFileNotFoundError(directory, name);

  ParameterReader reader(path);
  Mixture mixture = ReadMixture(db, method, reader);
  if (method == ActivityModel::Unifac) {
    ReadUnifacParameters(mixture.ComponentCount, reader, mixture.Parameters);
  } else {
    ReadPairParameters(method, mixture.ComponentCount, reader, mixture.Parameters);
  }
  reader.Close();
  return mixture;
}

}  // namespace rectify
