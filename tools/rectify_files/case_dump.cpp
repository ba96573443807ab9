// A case data file, record by record: the header, the per-stage feed
// compositions (pairs), the per-stage flows (groups of four), the solver
// settings and the unknowns, labelled with the names of the case's fields.

#include "case_dump.h"

#include <cstdio>
#include <sstream>

#include "case/case_data.h"
#include "casefile/case_file.h"
#include "casefile/case_file_layout.h"
#include "parameter_source.h"
#include "platform/console.h"
#include "platform/extended_codec.h"
#include "texts.h"
#include "tool_io.h"

namespace rectify::files {

namespace {

constexpr std::size_t kRecord = kCaseRecordBytes;
constexpr std::size_t kHeaderRecords = kCaseHeaderRecords;

// Printable ASCII is shown in quotes and any other byte in hex. The apostrophe goes to hex too,
// because it is the quote mark itself: 0x64 gives 'd', 0x27 gives 0x27.
std::string CharacterText(std::uint8_t c) {
  char text[8];
  if (c >= 0x20 && c < 0x7f && c != '\'') {
    std::snprintf(text, sizeof text, "'%c'", c);
  } else {
    std::snprintf(text, sizeof text, "0x%02x", c);
  }
  return text;
}

// Stages run from 0 to trays + 1, so with 10 trays stage 11 is the dephlegmator.
std::string StageName(int j, int trays) {
  if (j == 0) return "stage 0 (cube)";
  if (j == trays + 1) return "stage " + std::to_string(j) + " (dephlegmator)";
  return "stage " + std::to_string(j) + " (tray " + std::to_string(j) + ")";
}

// Reads records out of the caller's bytes and writes labelled lines to the caller's stream. It
// keeps references to both, so they must outlive it. Line checks the record number against the
// length; At, Real, RealText and FillerNotZero do not, so their callers must.
class CasePrinter {
 public:
  CasePrinter(const std::vector<std::uint8_t>& bytes, std::ostream& out) : bytes_(bytes), out_(out) {}

  // The division drops a partial record at the end, which therefore counts as absent.
  std::size_t records() const { return bytes_.size() / kRecord; }

  // One labelled record; false when the file has no such record.
  bool Line(std::size_t record, const std::string& label, const std::string& value) {
    if (record >= records()) return false;
    char number[24];
    std::snprintf(number, sizeof number, "%5zu", record);
    std::string padded = label;
    // The length test is needed because resize would cut a longer label down to 30 characters.
    if (padded.size() < 30) padded.resize(30, ' ');
    out_ << "record " << number << "  " << padded << ' ' << value << '\n';
    return true;
  }

  const std::uint8_t* At(std::size_t record) const { return &bytes_[kRecord * record]; }
  long double Real(std::size_t record) const { return DecodeExtended(At(record)); }
  std::string RealText(std::size_t record, const std::string& unit = {}) const {
    return ExactText(Real(record)) + (unit.empty() ? "" : " " + unit);
  }

  // Records whose bytes after the value are not zero.
  std::size_t FillerNotZero(std::size_t valueBytes, std::size_t record) const {
    // The first non-zero byte settles it, so a record adds at most 1 and the caller's sum counts
    // records, not bytes.
    for (std::size_t k = valueBytes; k < kRecord; ++k) {
      if (At(record)[k] != 0) return 1;
    }
    return 0;
  }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::ostream& out_;
};

}  // namespace

// Builds the whole dump in `out` and writes it at the end, or through `fail` ahead of the error
// message. A `components` of 0 asks for the count to be deduced from the length. Returns 0 for a
// complete file and 1 for one that is too short or fits no layout.
int DumpCaseFile(const std::vector<std::uint8_t>& bytes, const std::string& name, int components) {
  std::ostringstream out;
  CasePrinter file(bytes, out);
  const std::size_t records = file.records();
  const std::size_t tail = bytes.size() % kRecord;
  // Has to come before the header is decoded, since the reads below go through At without a check
  // of their own.
  if (records < kHeaderRecords) {
    Error(SayBoth(texts::kCaseTooShort, {name, std::to_string(bytes.size())}));
    return 1;
  }
  const int trays = DecodeWord(file.At(kTrayCountRecord));

  // The component count: given, or the one whose layout has the file's length.
  int n = components;
  // Each stage takes 2N compositions, 4 flows and N + 1 unknowns, 3N + 5 records together. With 10
  // trays, N = 2 needs 10 + 11 * 12 = 142 records and N = 3 needs 10 + 14 * 12 = 178, so the
  // length tells them apart. A partial record at the end rules out every N.
  if (n == 0) {
    for (int k = 1; k <= kMaxComponents; ++k) {
      if (tail == 0 && records == CaseFileRecords(k, trays)) n = k;
    }
  }

  out << "# " << name << ": case data file, " << bytes.size() << " bytes";
  if (tail == 0) out << " (" << records << " records of " << kRecord << " bytes)";
  out << '\n';
  if (n != 0 && components == 0) {
    out << "# N = " << n << " components, deduced from TrayCount = " << trays
        << " and the length (10 + (3N + 5)(T + 2) records)\n";
  } else if (n != 0) {
    out << "# N = " << n << " components, as given\n";
  }
  // Only the value 1 means mass units; any other byte is labelled molar.
  const std::uint8_t units = file.At(kUnitsRecord)[0];
  const std::string flowUnit = units == 1 ? "kg/s" : "kmol/s";
  const char heating = static_cast<char>(file.At(kHeatingModeRecord)[0]);
  const std::string heatingText = IsDeadSteam(heating)   ? " (dead steam)"
                                  : IsLiveSteam(heating) ? " (live steam)"
                                                         : " (live steam: not d or D)";
  file.Line(kInputSourceRecord, "InputSource", CharacterText(file.At(kInputSourceRecord)[0]));
  file.Line(kCaseStoredRecord, "CaseStored", CharacterText(file.At(kCaseStoredRecord)[0]));
  file.Line(kUnitsRecord, "Units", std::to_string(units) + (units == 1 ? " (mass units)" : " (molar units)"));
  file.Line(kTrayCountRecord, "TrayCount", std::to_string(trays));
  file.Line(kHeatingModeRecord, "HeatingMode", CharacterText(file.At(kHeatingModeRecord)[0]) + heatingText);
  file.Line(kSteamFlowRecord, "SteamFlow", file.RealText(kSteamFlowRecord, units == 1 ? "kg/s" : "kmol/s of water"));
  file.Line(kSteamPressureRecord, "SteamPressure", file.RealText(kSteamPressureRecord, "kgf/cm2"));
  char mmHg[48];
  // Rounded to six digits for reading only, beside the stored value in Pa: 101308 Pa shows as 760
  // mm Hg.
  std::snprintf(mmHg, sizeof mmHg, "%.6Lg", file.Real(kColumnPressureRecord) / case_units::kPascalPerMmHg);
  file.Line(kColumnPressureRecord, "ColumnPressure",
            file.RealText(kColumnPressureRecord, "Pa (" + std::string(mmHg) + " mm Hg at 133.3 Pa per mm Hg)"));
  // The value's width differs by record: 1 byte for the characters and units, 2 for the tray
  // count, kExtendedBytes for the reals. The count started here is carried on by `line` below.
  std::size_t filler = file.FillerNotZero(1, kInputSourceRecord) + file.FillerNotZero(1, kCaseStoredRecord) +
                       file.FillerNotZero(1, kUnitsRecord) + file.FillerNotZero(2, kTrayCountRecord) +
                       file.FillerNotZero(1, kHeatingModeRecord);
  for (std::size_t k = kSteamFlowRecord; k < kHeaderRecords; ++k) filler += file.FillerNotZero(kExtendedBytes, k);

  // What was decoded so far is written and flushed first, so that it comes out ahead of the error
  // message.
  auto fail = [&](const std::string& message) {
    Write(out.str());
    Flush();
    Error(message);
    return 1;
  };

  // Reached only when no count was given and none fitted. The message lists the length each N
  // would need, to compare with the file's own.
  if (n == 0) {
    // No layout fits: the rest are shown as plain reals.
    out << "\n# the records after the header, read as reals (no component count fits the length)\n";
    for (std::size_t k = kHeaderRecords; k < records; ++k) file.Line(k, "?", file.RealText(k));
    std::string sizes = "TrayCount " + std::to_string(trays) + " gives";
    for (int k = 1; k <= kMaxComponents; ++k) {
      sizes += (k > 1 ? "," : "") + std::string(" ") + std::to_string(kRecord * CaseFileRecords(k, trays)) +
               " bytes (N = " + std::to_string(k) + ")";
    }
    sizes += "; the file has " + std::to_string(bytes.size()) + " bytes (use --components N to read it anyway)";
    return fail(SayBoth(texts::kCaseFitsNoN, {name, sizes}));
  }

  const int stages = trays + 2;
  bool complete = true;
  // The range is tested before RealText because arguments are evaluated before Line can make its
  // own check. A missing record clears `complete`, which ends the stage loops and skips the
  // sections after them.
  auto line = [&](std::size_t record, const std::string& label, const std::string& unit = {}) {
    if (!file.Line(record, label, record < records ? file.RealText(record, unit) : std::string())) complete = false;
    if (record < records) filler += file.FillerNotZero(kExtendedBytes, record);
  };
  out << "\n# feed compositions (fractions): FeedComposition[i][j], VapourFeedComposition[i][j]\n";
  // `complete` is looked at once per stage, so the rest of a stage is still tried after a missing
  // record, but prints nothing.
  for (int j = 0; j < stages && complete; ++j) {
    out << "# " << StageName(j, trays) << '\n';
    for (int i = 1; i <= n; ++i) {
      const std::string index = "[" + std::to_string(i) + "][" + std::to_string(j) + "]";
      line(CompositionRecord(n, j, i), "FeedComposition" + index);
      line(CompositionRecord(n, j, i) + 1, "VapourFeedComposition" + index);
    }
  }
  out << "\n# stage flows (" << flowUnit << ") and vapour feed heat (kW)\n";
  for (int j = 0; j < stages && complete; ++j) {
    out << "# " << StageName(j, trays) << '\n';
    const std::string index = "[" + std::to_string(j) + "]";
    // The four reals of a stage lie in consecutive records from here.
    const std::size_t group = StageFlowRecord(n, trays, j);
    line(group, "FeedFlow" + index, flowUnit);
    line(group + 1, "VapourFeed" + index, flowUnit);
    line(group + 2, "DrawFlow" + index, flowUnit);
    line(group + 3, "VapourFeedHeat" + index, "kW");
  }
  if (complete) {
    out << "\n# solver settings\n";
    line(CheckpointRecord(n, trays), "ConvergenceConstant");
    line(CheckpointRecord(n, trays) + 1, "GlobalTolerance");
  }
  if (complete) out << "\n# unknowns: per stage the liquid fractions of components 1 .. N-1, L and V / FlowScale\n";
  for (int j = 0; j < stages && complete; ++j) {
    out << "# " << StageName(j, trays) << '\n';
    for (int p = 1; p <= n + 1; ++p) {
      // The unknowns are numbered from 1, n + 1 to a stage. For N = 3, stage 2 holds 9 to 12:
      // x(1), x(2), L and V.
      const int k = (n + 1) * j + p;
      const std::string index = "Unknowns[" + std::to_string(k) + "]";
      const std::string meaning = p < n    ? "  x(" + std::to_string(p) + ")"
                                  : p == n ? "  L / FlowScale"
                                           : "  V / FlowScale";
      line(UnknownRecord(n, trays, k), index + meaning);
    }
  }

  // Only a note: the dump goes on and the exit status does not change.
  if (trays > LargestTrayCount(n)) {
    out << "# note: TrayCount " << trays << " is above " << LargestTrayCount(n)
        << "; the program does not accept this file\n";
  }
  if (filler > 0) out << "# note: " << filler << " record(s) carry non-zero bytes after their value (ignored)\n";
  const std::size_t needed = CaseFileRecords(n, trays);
  if (!complete || bytes.size() < kRecord * needed) {
    return fail(SayBoth(texts::kCaseIncomplete,
                    {name, std::to_string(n),
                     "it has " + std::to_string(bytes.size()) + " bytes, a complete file " +
                         std::to_string(kRecord * needed) + " (" + std::to_string(needed) + " records)"}));
  }
  // Only a given component count can lead here, since a deduced one matches the length exactly.
  // Surplus bytes still end in status 0.
  if (bytes.size() > kRecord * needed) {
    out << "# note: " << bytes.size() - kRecord * needed << " byte(s) after the last record (not read by the program)\n";
  }
  Write(out.str());
  Flush();
  return 0;
}

}  // namespace rectify::files
