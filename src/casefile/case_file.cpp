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
#include <cstdio>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "casefile/case_limits.h"
#include "casefile/case_record_error.h"
#include "casefile/texts.h"
#include "platform/extended_codec.h"
#include "platform/file_replacement.h"
#include "platform/record_file.h"
#include "platform/text.h"

namespace rectify {
namespace {

using Record = std::array<std::uint8_t, kCaseRecordBytes>;
using Reason = CaseRecordError::Reason;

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

// The codes of the file: characters '1' and '2' for the input source, '1'
// and '0' for the stored flag, bytes 1 and 2 for the units.
char SourceCode(CaseSource source) { return source == CaseSource::Keyboard ? '1' : '2'; }
char StoredCode(bool stored) { return stored ? '1' : '0'; }
std::uint8_t UnitsCode(UnitBasis units) { return units == UnitBasis::Mass ? 1 : 2; }

// The units and the heating answer a case file's name is made of
// (<method><M|L>r<heating>.dat, as the run names it); nothing for a name of
// another form.
struct NameKey {
  std::uint8_t units;
  char heating;
};

std::optional<NameKey> KeyOfName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view name = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
  if (name.size() != 8 || name[2] != 'r' || name.substr(4) != ".dat" || (name[1] != 'M' && name[1] != 'L')) {
    return std::nullopt;
  }
  return NameKey{UnitsCode(name[1] == 'M' ? UnitBasis::Mass : UnitBasis::Molar), name[3]};
}

char AsCharacter(const Record& r) { return static_cast<char>(r[0]); }

std::string CharacterText(char c) {
  char text[8];
  const auto byte = static_cast<unsigned char>(c);
  std::snprintf(text, sizeof text, byte >= 0x20 && byte < 0x7f ? "'%c'" : "0x%02x", byte);
  return text;
}

std::string Indexed(std::string_view field, int index) { return std::string(field) + "[" + std::to_string(index) + "]"; }
std::string Indexed(std::string_view field, int i, int j) { return Indexed(field, i) + "[" + std::to_string(j) + "]"; }

// The file read record by record: each piece after the end-of-file test
// that comes before it (a file that ends at the test is incomplete, one
// that ends inside the piece a read error of the record file), each value
// held to what a typed case can hold as soon as it is read.
class CaseReader {
 public:
  explicit CaseReader(const std::string& path) : path_(path), file_(path, kCaseRecordBytes, RecordFile::Mode::Read) {}

  // The next `count` records; Number(k) is then the number of the k-th.
  template <std::size_t Count>
  std::array<Record, Count> Piece() {
    if (file_.AtEnd()) Incomplete();
    std::array<std::uint8_t, Count * kCaseRecordBytes> bytes{};
    file_.Read(bytes);
    std::array<Record, Count> records{};
    for (std::size_t k = 0; k < Count; ++k) {
      for (std::size_t b = 0; b < kCaseRecordBytes; ++b) records[k][b] = bytes[k * kCaseRecordBytes + b];
    }
    first_ = next_;
    next_ += Count;
    return records;
  }
  Record One() { return Piece<1>()[0]; }
  std::size_t Number(std::size_t k = 0) const { return first_ + k; }

  // Record k of the last piece, r, read as a real and held to its range: a
  // stored real that is not a finite number (a NaN, an infinity) belongs to
  // no case.
  template <typename Admissible>
  long double Real(const Record& r, std::size_t k, std::string_view field, Admissible admissible) {
    const long double x = DecodeExtended(r.data());
    Require(std::isfinite(x) && admissible(x), k, field, ShortNumber(x));
    return x;
  }
  // The next record as a real.
  template <typename Admissible>
  long double Real(std::string_view field, Admissible admissible) {
    return Real(One(), 0, field, admissible);
  }

  // Record k of the last piece must hold an admissible value.
  void Require(bool admissible, std::size_t k, std::string_view field, const std::string& value) {
    if (!admissible) Incorrect(Number(k), field, value);
  }

  [[noreturn]] void Incorrect(std::size_t record, std::string_view field, const std::string& value,
                              Reason reason = Reason::Inadmissible) {
    file_.Close();
    throw CaseRecordError(path_, reason, record, field, value);
  }

  // A file longer than the case it holds was made for another mixture (more
  // components) or is not a case file.
  void RequireEnd() {
    const std::size_t extra = file_.BytesLeft();
    if (extra > 0) {
      file_.Close();
      throw CaseRecordError(path_, next_ - 1, extra);
    }
  }

  void Close() { file_.Close(); }

 private:
  // The verdict, after the file has been closed (as every verdict is).
  [[noreturn]] void Incomplete() {
    file_.Close();
    throw DataFileError(ErrorKind::DataFileIncomplete, path_, next_);
  }

  std::string path_;
  RecordFile file_;
  std::size_t first_ = 0, next_ = 0;
};

// The header: the choices of the dialogue, the tray count, the steam and the
// column pressure. The units and the heating answer are those the file's
// name was made of; the stored tray count sets every record position from
// here on, and one beyond the vector of unknowns cannot belong to this
// parameter file.
void ReadHeader(CaseReader& in, CaseData& c, const PropertyDatabase& db, const Mixture& mixture) {
  const std::optional<NameKey> key = KeyOfName(c.CaseFileName);
  c.InputSource = AsCharacter(in.One()) == SourceCode(CaseSource::Keyboard) ? CaseSource::Keyboard
                                                                          : CaseSource::CaseFile;
  c.CaseStored = AsCharacter(in.One()) == StoredCode(true);
  const std::uint8_t units = in.One()[0];
  in.Require(units == UnitsCode(UnitBasis::Mass) || units == UnitsCode(UnitBasis::Molar), 0, "Units",
             std::to_string(units));
  if (key && units != key->units) {
    in.Incorrect(in.Number(), "Units", std::to_string(units), Reason::NotOfName);
  }
  c.Units = units == UnitsCode(UnitBasis::Mass) ? UnitBasis::Mass : UnitBasis::Molar;
  c.TrayCount = DecodeWord(in.One().data());
  in.Require(c.TrayCount <= LargestTrayCount(mixture.ComponentCount), 0, "TrayCount", std::to_string(c.TrayCount));
  const char heating = AsCharacter(in.One());
  in.Require(IsLiveSteam(heating) || IsDeadSteam(heating), 0, "HeatingMode", CharacterText(heating));
  if (key && heating != key->heating) {
    in.Incorrect(in.Number(), "HeatingMode", CharacterText(heating), Reason::NotOfName);
  }
  c.Heating = HeatingAnswerOf(heating);
  c.SteamFlow = in.Real("SteamFlow", [&c](long double v) { return SteamFlowAdmissible(v, c.Units); });
  c.SteamPressure = in.Real("SteamPressure", [&db](long double p) { return SteamPressureAdmissible(db, p); });
  c.ColumnPressure =
      in.Real("ColumnPressure", [&mixture](long double p) { return ColumnPressureAdmissible(mixture, p); });
}

// Per stage the pairs of feed and vapour-feed fractions: each fraction in
// 0 .. 1, and those of one stream all zero or summing to 1.
void ReadCompositions(CaseReader& in, CaseData& c, int n) {
  for (int j = 0; j <= c.TrayCount + 1; ++j) {
    long double feedSum = 0, vapourSum = 0;
    std::size_t first = 0;
    for (int i = 1; i <= n; ++i) {
      const auto pair = in.Piece<2>();
      if (i == 1) first = in.Number();
      c.FeedComposition[i][j] = in.Real(pair[0], 0, Indexed("FeedComposition", i, j), FractionAdmissible);
      c.VapourFeedComposition[i][j] = in.Real(pair[1], 1, Indexed("VapourFeedComposition", i, j), FractionAdmissible);
      feedSum += c.FeedComposition[i][j];
      vapourSum += c.VapourFeedComposition[i][j];
    }
    // Named by the stage's first record of the stream.
    const std::string stage = "[1.." + std::to_string(n) + "][" + std::to_string(j) + "]";
    if (!CompositionSumAdmissible(feedSum)) in.Incorrect(first, "sum of FeedComposition" + stage, ShortNumber(feedSum));
    if (!CompositionSumAdmissible(vapourSum)) {
      in.Incorrect(first + 1, "sum of VapourFeedComposition" + stage, ShortNumber(vapourSum));
    }
  }
}

// The file keeps flows per stage, not the order the feeds and draws were
// typed in: a loaded case lists its fed and drawn stages from the cube up
// (at most as many as can be typed), so that its largest feed, which the
// initial profile takes its composition from, is the one on its stages.
void ListFedAndDrawnStages(CaseData& c) {
  c.FeedCount = 0;
  c.DrawCount = 0;
  for (int j = 0; j <= c.TrayCount + 1; ++j) {
    if (c.FeedFlow[j] > 0 && c.FeedCount < kMaxFeeds) c.FeedTray[++c.FeedCount] = static_cast<std::uint8_t>(j);
    if (c.DrawFlow[j] > 0 && c.DrawCount < kMaxDraws) c.DrawTray[++c.DrawCount] = static_cast<std::uint8_t>(j);
  }
}

// The records of the steam hold one flow: the cube's vapour feed is the
// live steam (SteamFlow), and nothing else feeds vapour or its heat into
// the column; dead steam heats through its coil and feeds none.
void RequireTheSteamAlone(CaseReader& in, const CaseData& c, int j, const std::array<Record, 4>& group) {
  const std::string vapour = ShortNumber(c.VapourFeed[j]);
  if (j > 0 || c.DeadSteam()) {
    if (c.VapourFeed[j] != 0) {
      in.Incorrect(in.Number(1), Indexed("VapourFeed", j), vapour, Reason::VapourFeedNotOfSteam);
    }
    if (c.VapourFeedHeat[j] != 0) {
      in.Incorrect(in.Number(3), Indexed("VapourFeedHeat", j), ShortNumber(DecodeExtended(group[3].data())),
                   Reason::VapourFeedNotOfSteam);
    }
    return;
  }
  if (fabsl(c.VapourFeed[0] - c.SteamFlow) > kFractionSumSlack * c.SteamFlow) {
    in.Incorrect(in.Number(1), Indexed("VapourFeed", 0), vapour, Reason::VapourFeedNotSteam);
  }
}

// A stream with a flow brings its components: fractions that sum to 0
// would bring mass of no component into the balances.
void RequireComposition(CaseReader& in, std::size_t k, std::string_view field, long double flow,
                        long double fractionSum) {
  if (flow > 0 && fractionSum == 0) {
    in.Incorrect(in.Number(k), field, ShortNumber(flow), Reason::FlowWithoutFractions);
  }
}

long double FractionSum(const ComponentStageArray& fractions, int n, int j) {
  long double sum = 0;
  for (int i = 1; i <= n; ++i) sum += fractions[i][j];
  return sum;
}

// Per stage the feed, the vapour feed, the draw and the heat of the vapour
// feed, each held to what the stage's compositions and the steam say of it.
void ReadStageFlows(CaseReader& in, CaseData& c, int n) {
  // The vapour feed is the heating steam, in its units.
  const auto steam = [&c](long double v) { return SteamFlowAdmissible(v, c.Units); };
  c.TotalFeed = 0;
  for (int j = 0; j <= c.TrayCount + 1; ++j) {
    const auto group = in.Piece<4>();
    c.FeedFlow[j] = in.Real(group[0], 0, Indexed("FeedFlow", j), FlowAdmissible);
    c.VapourFeed[j] = in.Real(group[1], 1, Indexed("VapourFeed", j), steam);
    c.DrawFlow[j] = in.Real(group[2], 2, Indexed("DrawFlow", j), FlowAdmissible);
    c.VapourFeedHeat[j] = in.Real(group[3], 3, Indexed("VapourFeedHeat", j), VapourFeedHeatAdmissible);
    RequireTheSteamAlone(in, c, j, group);
    RequireComposition(in, 0, Indexed("FeedFlow", j), c.FeedFlow[j], FractionSum(c.FeedComposition, n, j));
    RequireComposition(in, 1, Indexed("VapourFeed", j), c.VapourFeed[j], FractionSum(c.VapourFeedComposition, n, j));
    c.TotalFeed += c.FeedFlow[j];
  }
  ListFedAndDrawnStages(c);
}

// The settings of the search and its unknowns.
CaseCheckpoint ReadSettingsAndUnknowns(CaseReader& in, int n, int t) {
  CaseCheckpoint checkpoint;
  checkpoint.ConvergenceConstant = in.Real("ConvergenceConstant", ConvergenceConstantAdmissible);
  checkpoint.GlobalTolerance = in.Real("GlobalTolerance", GlobalToleranceAdmissible);
  for (int j = 0; j <= t + 1; ++j) {
    for (int p = 1; p <= n + 1; ++p) {
      const int k = (n + 1) * j + p;
      checkpoint.Unknowns[k] = in.Real(Indexed("Unknowns", k), UnknownAdmissible);
    }
  }
  return checkpoint;
}

}  // namespace

std::string CaseFileNameOf(const std::string& workDir, ActivityModel method, UnitBasis units, char heating) {
  std::string name = workDir + "/";
  name += static_cast<char>(method);
  name += units == UnitBasis::Mass ? 'M' : 'L';
  name += 'r';
  name += heating;
  name += ".dat";
  return name;
}

void WriteCaseFile(const CaseData& c, const CaseCheckpoint& checkpoint, int n) {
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
  WriteSettingsAndUnknowns(out, checkpoint.ConvergenceConstant, checkpoint.GlobalTolerance, checkpoint.Unknowns,
                           UnknownCount(n, c.TrayCount));
  ReplaceFile(c.CaseFileName, [&](std::ostream& file) { file << out.bytes(); });
}

CaseCheckpoint ReadCaseFile(CaseData& c, const PropertyDatabase& db, const Mixture& mixture) {
  const int n = mixture.ComponentCount;
  CaseReader in(c.CaseFileName);
  ReadHeader(in, c, db, mixture);
  ReadCompositions(in, c, n);
  ReadStageFlows(in, c, n);
  const CaseCheckpoint checkpoint = ReadSettingsAndUnknowns(in, n, c.TrayCount);
  in.RequireEnd();
  in.Close();
  return checkpoint;
}

bool CubeFeedOfSteamComposition(const CaseData& c, int n) {
  if (c.DeadSteam() || !(c.FeedFlow[0] > 0)) return false;
  for (int i = 1; i <= n; ++i) {
    if (c.FeedComposition[i][0] != c.VapourFeedComposition[i][0]) return false;
  }
  return true;
}

std::string CheckpointRefusal::message(int language) const {
  const std::string bound = ShortNumber(kMaxScaledUnknown);
  return Fill(Pick(casefile_texts::kCheckpointRefused, language),
              {caseFileName, std::to_string(unknown), ShortNumber(value), bound, bound});
}

std::optional<CheckpointRefusal> WriteCheckpoint(const std::string& caseFileName, int n, int t,
                                                 long double convergenceConstant, long double globalTolerance,
                                                 const Vector& x) {
  // A point the reader would refuse is not kept: the file stays as it was.
  for (int k = 1; k <= UnknownCount(n, t); ++k) {
    if (!UnknownAdmissible(x[k])) return CheckpointRefusal{caseFileName, k, x[k]};
  }
  CaseWriter out;
  WriteSettingsAndUnknowns(out, convergenceConstant, globalTolerance, x, UnknownCount(n, t));
  RewriteFilePart(caseFileName, CheckpointRecord(n, t) * kCaseRecordBytes, out.bytes());
  return std::nullopt;
}

}  // namespace rectify
