// The case data file: the whole case in internal units, the solver settings
// and the vector of unknowns, one value at the start of each 16-byte record.
//
// The records, in the order they are written and read, are those of
// case_file_layout.h.
// The bytes after a value are filler: written as zero, never read. The file
// is written whole into a temporary beside it and renamed into place (the
// checkpoint as a rewritten copy), so a failure never leaves it torn.

#include "casefile/case_file.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>

#include "casefile/case_limits.h"
#include "equilibrium/data_file_verdicts.h"
#include "platform/extended_codec.h"
#include "platform/file_replacement.h"
#include "platform/record_file.h"
#include "platform/text.h"

namespace rectify {
namespace {

using Record = std::array<std::uint8_t, kCaseRecordBytes>;

// --- writing -------------------------------------------------------------

// The records of the file, one value at the start of each, collected in memory.
class CaseWriter {
 public:
  void Character(char c) {
    Record r{};
    r[0] = static_cast<std::uint8_t>(c);
    Put(r);
  }
  void Byte(std::uint8_t b) {
    Record r{};
    r[0] = b;
    Put(r);
  }
  void Word(std::uint16_t w) {
    Record r{};
    EncodeWord(w, r.data());
    Put(r);
  }
  void Real(long double x) {
    Record r{};
    EncodeExtended(x, r.data());
    Put(r);
  }
  const std::string& bytes() const { return bytes_; }

 private:
  void Put(const Record& r) { bytes_.append(reinterpret_cast<const char*>(r.data()), r.size()); }
  std::string bytes_;
};

void WriteSettingsAndUnknowns(CaseWriter& out, long double convergenceConstant, long double globalTolerance,
                              const Vector& x, int unknownCount) {
  out.Real(convergenceConstant);
  out.Real(globalTolerance);
  for (int k = 1; k <= unknownCount; ++k) out.Real(x[k]);
}

// --- reading -------------------------------------------------------------

// The verdict on the case file, after it has been closed.
[[noreturn]] void StopIncomplete(RecordFile& file) {
  file.Close();
  StopDataFileIncomplete(file.path());
}
[[noreturn]] void StopIncorrect(RecordFile& file) {
  file.Close();
  StopDataFileIncorrect(file.path());
}

// Reads `count` records in one piece after the end-of-file test that comes
// before them: a file that ends at the test is incomplete, a file that ends
// inside the piece is a read error of the record file.
template <std::size_t Count>
std::array<Record, Count> ReadPiece(RecordFile& file) {
  if (file.AtEnd()) StopIncomplete(file);
  std::array<std::uint8_t, Count * kCaseRecordBytes> bytes{};
  file.Read(bytes);
  std::array<Record, Count> records{};
  for (std::size_t k = 0; k < Count; ++k) {
    for (std::size_t b = 0; b < kCaseRecordBytes; ++b) records[k][b] = bytes[k * kCaseRecordBytes + b];
  }
  return records;
}

Record ReadOne(RecordFile& file) { return ReadPiece<1>(file)[0]; }

char AsCharacter(const Record& r) { return static_cast<char>(r[0]); }

// The codes of the file: characters '1' and '2' for the input source, '1'
// and '0' for the stored flag, bytes 1 and 2 for the units.
char SourceCode(CaseSource source) { return source == CaseSource::Keyboard ? '1' : '2'; }
char StoredCode(bool stored) { return stored ? '1' : '0'; }
std::uint8_t UnitsCode(UnitBasis units) { return units == UnitBasis::Mass ? 1 : 2; }

// A stored real that is not a finite number (a NaN, an infinity) belongs to
// no case: the file is not correct.
long double AsReal(RecordFile& file, const Record& r) {
  const long double x = DecodeExtended(r.data());
  if (!std::isfinite(x)) StopIncorrect(file);
  return x;
}

}  // namespace

char MethodLetter(ActivityModel method) {
  switch (method) {
    case ActivityModel::Wilson:
      return 'W';
    case ActivityModel::Nrtl:
      return 'N';
    case ActivityModel::Uniquac:
      return 'Q';
    case ActivityModel::Unifac:
      break;
  }
  return 'F';
}

std::optional<ActivityModel> MethodOfLetter(char letter) {
  for (const ActivityModel method :
       {ActivityModel::Wilson, ActivityModel::Nrtl, ActivityModel::Uniquac, ActivityModel::Unifac}) {
    if (MethodLetter(method) == letter) return method;
  }
  return std::nullopt;
}

std::string CaseFileNameOf(const std::string& workDir, ActivityModel method, UnitBasis units, char heating) {
  std::string name = workDir + "/";
  name += MethodLetter(method);
  name += units == UnitBasis::Mass ? 'M' : 'L';
  name += 'r';
  name += heating;
  name += ".dat";
  return name;
}

void WriteCaseFile(const CaseSpec& c, int n) {
  const int lastStage = c.TrayCount + 1;

  CaseWriter out;
  out.Character(SourceCode(c.InputSource));
  out.Character(StoredCode(c.CaseStored));
  out.Byte(UnitsCode(c.Units));
  out.Word(c.TrayCount);
  out.Character(c.Heating.typed);
  out.Real(c.SteamFlow);
  out.Real(c.SteamPressure);
  out.Real(c.ColumnPressure);
  for (int j = 0; j <= lastStage; ++j) {
    for (int i = 1; i <= n; ++i) {
      out.Real(c.FeedComposition[i][j]);
      out.Real(c.VapourFeedComposition[i][j]);
    }
  }
  for (int j = 0; j <= lastStage; ++j) {
    out.Real(c.FeedFlow[j]);
    out.Real(c.VapourFeed[j]);
    out.Real(c.DrawFlow[j]);
    out.Real(c.VapourFeedHeat[j]);
  }
  WriteSettingsAndUnknowns(out, c.ConvergenceConstant, c.GlobalTolerance, c.Unknowns, UnknownCount(n, c.TrayCount));
  ReplaceFile(c.CaseFileName, [&](std::ostream& file) { file << out.bytes(); });
}

void ReadCaseFile(CaseSpec& c, const PropertyDatabase& db, const Mixture& mixture) {
  const int n = mixture.ComponentCount;

  RecordFile file(c.CaseFileName, kCaseRecordBytes, RecordFile::Mode::Read);
  c.InputSource = AsCharacter(ReadOne(file)) == SourceCode(CaseSource::Keyboard) ? CaseSource::Keyboard
                                                                               : CaseSource::CaseFile;
  c.CaseStored = AsCharacter(ReadOne(file)) == StoredCode(true);
  c.Units = ReadOne(file)[0] == UnitsCode(UnitBasis::Mass) ? UnitBasis::Mass : UnitBasis::Molar;
  c.TrayCount = DecodeWord(ReadOne(file).data());
  // The stored tray count sets every record position from here on; a count
  // beyond the vector of unknowns cannot belong to this parameter file.
  if (c.TrayCount > LargestTrayCount(n)) StopIncorrect(file);
  c.Heating = HeatingAnswerOf(AsCharacter(ReadOne(file)));
  // Every value is held to the range the keyboard entry holds it to, as
  // soon as it is read (case_limits.h).
  c.SteamFlow = AsReal(file, ReadOne(file));
  if (!SteamFlowAdmissible(c.SteamFlow, c.Units)) StopIncorrect(file);
  c.SteamPressure = AsReal(file, ReadOne(file));
  if (!SteamPressureAdmissible(db, c.SteamPressure)) StopIncorrect(file);
  c.ColumnPressure = AsReal(file, ReadOne(file));
  if (!ColumnPressureAdmissible(mixture, c.ColumnPressure)) StopIncorrect(file);

  const int lastStage = c.TrayCount + 1;
  for (int j = 0; j <= lastStage; ++j) {
    long double feedSum = 0;
    for (int i = 1; i <= n; ++i) {
      const auto pair = ReadPiece<2>(file);
      c.FeedComposition[i][j] = AsReal(file, pair[0]);
      c.VapourFeedComposition[i][j] = AsReal(file, pair[1]);
      if (!FractionAdmissible(c.FeedComposition[i][j]) || !FractionAdmissible(c.VapourFeedComposition[i][j])) {
        StopIncorrect(file);
      }
      feedSum += c.FeedComposition[i][j];
    }
    if (!FractionSumAdmissible(feedSum)) StopIncorrect(file);
  }
  c.TotalFeed = 0;
  for (int j = 0; j <= lastStage; ++j) {
    const auto group = ReadPiece<4>(file);
    c.FeedFlow[j] = AsReal(file, group[0]);
    c.VapourFeed[j] = AsReal(file, group[1]);
    c.DrawFlow[j] = AsReal(file, group[2]);
    c.VapourFeedHeat[j] = AsReal(file, group[3]);
    if (!FlowAdmissible(c.FeedFlow[j]) || !SteamFlowAdmissible(c.VapourFeed[j], c.Units) ||
        !FlowAdmissible(c.DrawFlow[j])) {
      StopIncorrect(file);
    }
    c.TotalFeed += c.FeedFlow[j];
  }
  c.ConvergenceConstant = AsReal(file, ReadOne(file));
  c.GlobalTolerance = AsReal(file, ReadOne(file));
  for (int j = 0; j <= lastStage; ++j) {
    for (int p = 1; p <= n + 1; ++p) c.Unknowns[(n + 1) * j + p] = AsReal(file, ReadOne(file));
  }
  file.Close();
}

void WriteCheckpoint(const std::string& caseFileName, int n, int t, long double convergenceConstant,
                     long double globalTolerance, const Vector& x) {
  CaseWriter out;
  WriteSettingsAndUnknowns(out, convergenceConstant, globalTolerance, x, UnknownCount(n, t));
  RewriteFilePart(caseFileName, CheckpointRecord(n, t) * kCaseRecordBytes, out.bytes());
}

}  // namespace rectify
