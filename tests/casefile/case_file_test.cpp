// The case data file: record layout, reload, the end-of-file tests of an
// incomplete file, the tray-count test, filler, and the checkpoint.

#include "casefile/case_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "case/case_data.h"
#include "equilibrium/equilibrium_test_mixture.h"
#include "equilibrium/texts.h"
#include "platform/extended_codec.h"
#include "platform/text.h"
#include "properties/builtin_data.h"
#include "properties/property_database.h"
#include "support/test_support.h"

namespace rectify {
namespace {

using testing::ConsoleCapture;
using testing::ErrorCapture;
using testing::ReadFileBytes;
using testing::StatusOf;
using testing::TempDir;
using testing::WriteFileBytes;

// Distinct values for every field the file carries, so that a swapped or
// shifted record shows. The fractions of components 1 .. N - 1; the last
// one makes up 1, as the keyboard entry leaves it (they repeat every 16
// stages, so that they sum to less than 1 on the tallest column).
long double FeedFraction(int i, int j) { return 0.001L * (10 * (j % 16) + i); }
long double VapourFraction(int i, int j) { return 0.1L + 0.001L * (10 * (j % 16) + i); }
long double Feed(int j) { return 1.25L + j; }
// The vapour feed is the live steam, into the cube alone, and its heat.
long double Draw(int j) { return 0.0625L * (j + 1); }
long double VapourHeat(int j) { return j == 0 ? 2700.75L : 0; }
long double Unknown(int k) { return -0.375L + 0.03125L * k; }

class CaseFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetInterfaceLanguage(1);
    path_ = dir_.file("WLrL.dat");  // molar units, live steam: the case of FillCase
    caseData.CaseFileName = path_;
  }
  // The hint line that follows the detail of a case file that is not correct.
  std::string DumpHint(int language) const {
    return "rectify: " + Fill(Pick(equilibrium_texts::kDatafileHint, language), {path_}) + "\n";
  }

  // The mixture of components comp.1 .. comp.N, as the parameter file gives it.
  void NameComponents(int n) {
    switch (n) {
      case 1: mixture = testing::MixtureOfTestSlots(db, ActivityModel::Wilson, {1}); break;
      case 2: mixture = testing::MixtureOfTestSlots(db, ActivityModel::Wilson, {1, 2}); break;
      case 3: mixture = testing::MixtureOfTestSlots(db, ActivityModel::Wilson, {1, 2, 3}); break;
      default: mixture = testing::MixtureOfTestSlots(db, ActivityModel::Wilson, {1, 2, 3, 4}); break;
    }
  }

  // A case of n components and t trays with every stored field set.
  void FillCase(int n, int t) {
    CaseData& c = caseData;
    NameComponents(n);
    c.TrayCount = static_cast<std::uint16_t>(t);
    c.InputSource = CaseSource::CaseFile;
    c.CaseStored = true;
    c.Units = UnitBasis::Molar;
    c.Heating = HeatingAnswerOf('L');
    c.SteamFlow = 6000.0L / 18.015L / 3600.0L;
    c.SteamPressure = 3.5L;
    c.ColumnPressure = 760 * 133.3L;
    for (int j = 0; j <= t + 1; ++j) {
      c.FeedComposition[n][j] = 1;
      c.VapourFeedComposition[n][j] = 1;
      for (int i = 1; i < n; ++i) {
        c.FeedComposition[i][j] = FeedFraction(i, j);
        c.VapourFeedComposition[i][j] = VapourFraction(i, j);
        c.FeedComposition[n][j] -= FeedFraction(i, j);
        c.VapourFeedComposition[n][j] -= VapourFraction(i, j);
      }
      c.FeedFlow[j] = Feed(j);
      c.VapourFeed[j] = j == 0 ? c.SteamFlow : 0;
      c.DrawFlow[j] = Draw(j);
      c.VapourFeedHeat[j] = VapourHeat(j);
    }
    checkpoint.ConvergenceConstant = 0.6L;
    checkpoint.GlobalTolerance = 1.55e-06L;
    for (int k = 1; k <= (n + 1) * (t + 2); ++k) checkpoint.Unknowns[k] = Unknown(k);
  }

  std::string Bytes() const { return ReadFileBytes(path_); }
  static const std::uint8_t* At(const std::string& bytes, std::size_t record) {
    return reinterpret_cast<const std::uint8_t*>(bytes.data()) + record * kCaseRecordBytes;
  }
  static long double RealAt(const std::string& bytes, std::size_t record) {
    return DecodeExtended(At(bytes, record));
  }

  void Write() { WriteCaseFile(caseData, checkpoint, mixture.ComponentCount); }
  int Read() {
    return StatusOf([&] { checkpoint = ReadCaseFile(caseData, db, mixture); });
  }
  // Reads the case with only the fields a run has before loading it.
  int Reload(ConsoleCapture& console, int n) {
    caseData = CaseData{};
    checkpoint = CaseCheckpoint{};
    SetInterfaceLanguage(1);
    NameComponents(n);
    caseData.CaseFileName = path_;
    console.clear();
    return Read();
  }

  // The bytes as the case file of n components, loaded: "not correct",
  // with the detail that names the record on standard error.
  void ExpectNotCorrect(const std::string& bytes, int n, const std::string& detail) {
    WriteFileBytes(path_, bytes);
    ConsoleCapture console;
    ErrorCapture error;
    EXPECT_EQ(Reload(console, n), 1);
    EXPECT_EQ(console.text(), "Datafile " + path_ + " is not correct\n");
    EXPECT_EQ(error.text(), "rectify: " + path_ + ": " + detail + "\n" + DumpHint(1));
  }

  const PropertyDatabase db = BuiltinDatabase();
  Mixture mixture;
  CaseData caseData;
  CaseCheckpoint checkpoint;
  TempDir dir_;
  std::string path_;
};

TEST_F(CaseFileTest, CompleteFileHasTheRecordCountOfTheCase) {
  struct Row {
    int n, t;
    std::size_t records;
  };
  // 10 + (3N + 5)(T + 2); N = 4 with 69 trays holds the full 355 unknowns.
  for (const Row& row : {Row{2, 8, 120}, Row{1, 0, 26}, Row{3, 18, 290}, Row{4, 14, 282}, Row{4, 69, 1217}}) {
    SCOPED_TRACE("N = " + std::to_string(row.n) + ", T = " + std::to_string(row.t));
    FillCase(row.n, row.t);
    Write();
    EXPECT_EQ(CaseFileRecords(row.n, row.t), row.records);
    EXPECT_EQ(Bytes().size(), row.records * kCaseRecordBytes);
  }
}

TEST_F(CaseFileTest, EveryRecordHoldsItsValueFollowedByZeroFiller) {
  const int n = 2, t = 8;
  FillCase(n, t);
  Write();
  const std::string bytes = Bytes();
  ASSERT_EQ(bytes.size(), 1920u);

  // Header records, each value in its first bytes.
  EXPECT_EQ(At(bytes, 0)[0], '2');
  EXPECT_EQ(At(bytes, 1)[0], '1');
  EXPECT_EQ(At(bytes, 2)[0], 2);
  EXPECT_EQ(At(bytes, 3)[0], 8);  // 16-bit word, low byte first
  EXPECT_EQ(At(bytes, 3)[1], 0);
  EXPECT_EQ(At(bytes, 4)[0], 'L');
  EXPECT_EQ(RealAt(bytes, 5), caseData.SteamFlow);
  EXPECT_EQ(RealAt(bytes, 6), 3.5L);
  EXPECT_EQ(RealAt(bytes, 7), 760 * 133.3L);

  // Each record where the layout of case_file_layout.h puts it.
  std::size_t r = kCaseHeaderRecords;
  for (int j = 0; j <= t + 1; ++j) {
    for (int i = 1; i <= n; ++i) {
      EXPECT_EQ(r, CompositionRecord(n, j, i));
      // The case's own values: a compiler may round the fraction formula
      // differently where it folds it at compile time.
      EXPECT_EQ(RealAt(bytes, r++), caseData.FeedComposition[i][j]) << "pair of stage " << j << ", component " << i;
      EXPECT_EQ(RealAt(bytes, r++), caseData.VapourFeedComposition[i][j])
          << "pair of stage " << j << ", component " << i;
    }
  }
  for (int j = 0; j <= t + 1; ++j) {
    EXPECT_EQ(r, StageFlowRecord(n, t, j));
    EXPECT_EQ(RealAt(bytes, r++), Feed(j)) << "stage " << j;
    EXPECT_EQ(RealAt(bytes, r++), j == 0 ? caseData.SteamFlow : 0) << "stage " << j;
    EXPECT_EQ(RealAt(bytes, r++), Draw(j)) << "stage " << j;
    EXPECT_EQ(RealAt(bytes, r++), VapourHeat(j)) << "stage " << j;
  }
  EXPECT_EQ(r, CheckpointRecord(n, t));
  EXPECT_EQ(RealAt(bytes, r++), 0.6L);
  EXPECT_EQ(RealAt(bytes, r++), 1.55e-06L);
  for (int k = 1; k <= (n + 1) * (t + 2); ++k) {
    EXPECT_EQ(r, UnknownRecord(n, t, k));
    EXPECT_EQ(RealAt(bytes, r++), Unknown(k)) << "unknown " << k;
  }
  EXPECT_EQ(r, 120u);
  EXPECT_EQ(r, CaseFileRecords(n, t));

  // The value sizes: characters and bytes 1, the word 2, reals 10.
  for (std::size_t record = 0; record < 120; ++record) {
    const std::size_t valueBytes = record <= 4 ? (record == 3 ? 2 : 1) : kExtendedBytes;
    for (std::size_t b = valueBytes; b < kCaseRecordBytes; ++b) {
      EXPECT_EQ(At(bytes, record)[b], 0) << "record " << record << ", byte " << b;
    }
  }

  // The real of record 6, 3.5, in the 80-bit form: mantissa 0xE000000000000000
  // least significant byte first, then the exponent 16383 + 1.
  const std::uint8_t expected[10] = {0, 0, 0, 0, 0, 0, 0, 0xE0, 0x00, 0x40};
  for (int b = 0; b < 10; ++b) EXPECT_EQ(At(bytes, 6)[b], expected[b]) << "byte " << b;
}

// A case of any tray count up to the tallest column, four components on 69
// trays among them, reads back as it was written.
TEST_F(CaseFileTest, ReloadGivesTheSameCase) {
  struct Row {
    int n, t;
  };
  for (const Row row : {Row{3, 5}, Row{4, 69}, Row{1, 69}}) {
    const int n = row.n, t = row.t;
    SCOPED_TRACE("N = " + std::to_string(n) + ", T = " + std::to_string(t));
    caseData = CaseData{};
    caseData.CaseFileName = path_;
    checkpoint = CaseCheckpoint{};
    FillCase(n, t);
    Write();
    const CaseData saved = caseData;
    const CaseCheckpoint savedCheckpoint = checkpoint;

    ConsoleCapture console;
    ASSERT_EQ(Reload(console, n), -1) << console.text();
    const CaseData& c = caseData;
    EXPECT_EQ(c.InputSource, CaseSource::CaseFile);
    EXPECT_TRUE(c.CaseStored);
    EXPECT_EQ(c.Units, UnitBasis::Molar);
    EXPECT_EQ(c.TrayCount, t);
    EXPECT_EQ(c.Heating.typed, 'L');
    EXPECT_EQ(c.Heating.steam, SteamHeating::Live);
    EXPECT_EQ(c.SteamFlow, saved.SteamFlow);
    EXPECT_EQ(c.SteamPressure, saved.SteamPressure);
    EXPECT_EQ(c.ColumnPressure, saved.ColumnPressure);
    EXPECT_EQ(c.FeedComposition, saved.FeedComposition);
    EXPECT_EQ(c.VapourFeedComposition, saved.VapourFeedComposition);
    EXPECT_EQ(c.FeedFlow, saved.FeedFlow);
    EXPECT_EQ(c.VapourFeed, saved.VapourFeed);
    EXPECT_EQ(c.DrawFlow, saved.DrawFlow);
    EXPECT_EQ(c.VapourFeedHeat, saved.VapourFeedHeat);
    EXPECT_EQ(checkpoint.ConvergenceConstant, savedCheckpoint.ConvergenceConstant);
    EXPECT_EQ(checkpoint.GlobalTolerance, savedCheckpoint.GlobalTolerance);
    EXPECT_EQ(checkpoint.Unknowns, savedCheckpoint.Unknowns);

    long double total = 0;
    for (int j = 0; j <= t + 1; ++j) total += Feed(j);
    EXPECT_EQ(c.TotalFeed, total);
    EXPECT_EQ(console.text(), "");
  }
}

// The input source and the stored flag are read as what their stored bytes
// mean: '1' the keyboard (anything else the case file), '1' stored (anything
// else not).
TEST_F(CaseFileTest, StoredCodesAreReadAsWhatTheyMean) {
  struct Row {
    char source, stored;
    CaseSource inputSource;
    bool caseStored;
  };
  const Row rows[] = {
      {'1', '1', CaseSource::Keyboard, true},
      {'2', '0', CaseSource::CaseFile, false},
      {'x', 'y', CaseSource::CaseFile, false},
      {'\0', '1', CaseSource::CaseFile, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.source);
    FillCase(2, 1);
    Write();
    std::string bytes = Bytes();
    bytes[0 * kCaseRecordBytes] = row.source;
    bytes[1 * kCaseRecordBytes] = row.stored;
    WriteFileBytes(path_, bytes);
    ConsoleCapture console;
    ASSERT_EQ(Reload(console, 2), -1) << console.text();
    EXPECT_EQ(caseData.InputSource, row.inputSource);
    EXPECT_EQ(caseData.CaseStored, row.caseStored);
  }
}

TEST_F(CaseFileTest, RandomFillerIsIgnored) {
  const int n = 2, t = 4;
  FillCase(n, t);
  Write();
  const CaseData saved = caseData;
  const CaseCheckpoint savedCheckpoint = checkpoint;

  std::string bytes = Bytes();
  std::mt19937 random(20240611);
  for (std::size_t record = 0; record < CaseFileRecords(n, t); ++record) {
    const std::size_t valueBytes = record <= 4 ? (record == 3 ? 2 : 1) : kExtendedBytes;
    for (std::size_t b = valueBytes; b < kCaseRecordBytes; ++b) {
      bytes[record * kCaseRecordBytes + b] = static_cast<char>(random() % 255 + 1);
    }
  }
  WriteFileBytes(path_, bytes);

  ConsoleCapture console;
  ASSERT_EQ(Reload(console, n), -1) << console.text();
  EXPECT_EQ(caseData.TrayCount, t);
  EXPECT_EQ(caseData.Units, UnitBasis::Molar);
  EXPECT_EQ(caseData.Heating.typed, 'L');
  EXPECT_EQ(caseData.SteamPressure, saved.SteamPressure);
  EXPECT_EQ(caseData.FeedComposition, saved.FeedComposition);
  EXPECT_EQ(caseData.VapourFeedHeat, saved.VapourFeedHeat);
  EXPECT_EQ(checkpoint.Unknowns, savedCheckpoint.Unknowns);
}

TEST_F(CaseFileTest, AFileThatEndsAtATestIsIncompleteAndInsideAPieceIsAReadError) {
  const int n = 2, t = 8;
  const std::size_t pairs = 8, groups = 8 + 2 * n * (t + 2), settings = CheckpointRecord(n, t);
  struct Row {
    const char* where;
    std::size_t bytes;
    int status;
  };
  const Row rows[] = {
      {"empty file", 0, 1},
      {"after record 3", 4 * 16, 1},
      {"after the header (record 7)", 8 * 16, 1},
      {"inside the first pair", (pairs + 1) * 16, 100},
      {"inside the last pair", (groups - 1) * 16, 100},
      {"after the pairs", groups * 16, 1},
      {"inside the first group of four", (groups + 2) * 16, 100},
      {"inside the last group of four", (settings - 1) * 16, 100},
      {"after the groups", settings * 16, 1},
      {"after the convergence constant", (settings + 1) * 16, 1},
      {"all but the last unknown", 119 * 16, 1},
      {"inside a header record", 5 * 16 + 7, 100},
      {"inside the last unknown", 119 * 16 + 10, 100},
  };
  FillCase(n, t);
  Write();
  const std::string whole = Bytes();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.where);
    WriteFileBytes(path_, whole.substr(0, row.bytes));
    ConsoleCapture console;
    EXPECT_EQ(Reload(console, n), row.status);
    if (row.status == 1) {
      EXPECT_EQ(console.text(), "Datafile " + path_ + " is not complete\n");
    } else {
      EXPECT_EQ(console.text(), "");
    }
  }
}

TEST_F(CaseFileTest, IncompleteFileMessageInRussian) {
  FillCase(2, 8);
  Write();
  WriteFileBytes(path_, Bytes().substr(0, 8 * 16));
  ConsoleCapture console;
  caseData = CaseData{};
  SetInterfaceLanguage(2);
  NameComponents(2);
  caseData.CaseFileName = path_;
  EXPECT_EQ(Read(), 1);
  EXPECT_EQ(console.text(), "Файл данных " + path_ + " не полный\n");
}

TEST_F(CaseFileTest, StoredTrayCountAboveTheLimitIsNotCorrect) {
  // The largest tray count is 69 for every mixture.
  struct Row {
    int n;
    std::uint16_t storedT;
    bool correct;
  };
  const Row rows[] = {{2, 69, true}, {2, 70, false}, {1, 70, false}, {4, 69, true},
                      {4, 70, false}, {3, 71, false}, {2, 300, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE("N = " + std::to_string(row.n) + ", stored T = " + std::to_string(row.storedT));
    FillCase(row.n, 0);
    Write();
    std::string bytes = Bytes();
    EncodeWord(row.storedT, reinterpret_cast<std::uint8_t*>(bytes.data()) + 3 * kCaseRecordBytes);
    // Only the header up to the tray count: the test comes before the next
    // end-of-file test.
    WriteFileBytes(path_, bytes.substr(0, 4 * kCaseRecordBytes));
    ConsoleCapture console;
    ErrorCapture error;
    EXPECT_EQ(Reload(console, row.n), 1);
    EXPECT_EQ(console.text(), "Datafile " + path_ + (row.correct ? " is not complete\n" : " is not correct\n"));
  }

  ConsoleCapture console;
  ErrorCapture error;
  SetInterfaceLanguage(2);
  EXPECT_EQ(Read(), 1);
  EXPECT_EQ(console.text(), "Файл данных " + path_ + " некорректен\n");
  EXPECT_EQ(error.text(), "rectify: " + path_ + ": запись 3, TrayCount = 300\n" + DumpHint(2));
}

// A stored value outside the range the keyboard entry holds it to cannot
// come from a typed case: the file is not correct, tested as soon as the
// value is read. Values at the ends of the ranges load.
TEST_F(CaseFileTest, StoredValuesOutsideTheirRangesAreNotCorrect) {
  const int n = 2, t = 2;  // comp.1 and comp.2: 12.2 .. 11689 mm Hg
  const std::size_t groups = 8 + 2 * n * (t + 2);
  const long double steamBound = 1e7L / 18.015L / 3600;  // molar units: kmol/s of water
  struct Row {
    const char* what;
    std::size_t record;
    long double value;
    bool correct;
  };
  const Row rows[] = {
      {"negative steam flow", 5, -1e-9L, false},
      {"steam flow at its bound", 5, steamBound, true},
      {"steam flow beyond 10^7 kg/hour", 5, steamBound * 1.000001L, false},
      {"steam flow not a number", 5, NAN, false},
      {"steam pressure below the table", 6, 0.99L, false},
      {"steam pressure at the table's ends", 6, 10, true},
      {"steam pressure above the table", 6, 12, false},
      {"zero column pressure", 7, 0, false},
      {"column pressure below the boiling range", 7, 12 * 133.3L, false},
      {"column pressure above the boiling range", 7, 11700 * 133.3L, false},
      {"column pressure inside the range", 7, 11688 * 133.3L, true},
      {"negative feed fraction", 8, -0.01L, false},
      {"feed fraction above 1", 8, 1.5L, false},
      {"vapour feed fraction above 1", 9, 1.01L, false},
      {"feed fractions summing above 1", 10, 1 - FeedFraction(1, 0) + 1e-9L, false},
      {"negative feed flow", groups, -1, false},
      {"negative vapour feed", groups + 1, -1, false},
      {"draw beyond 10^7 per hour", groups + 2, 1e7L / 3600 * 1.000001L, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FillCase(n, t);
    Write();
    std::string bytes = Bytes();
    EncodeExtended(row.value, reinterpret_cast<std::uint8_t*>(bytes.data()) + row.record * kCaseRecordBytes);
    // The live steam is the cube's vapour feed too.
    if (row.record == kSteamFlowRecord) {
      EncodeExtended(row.value, reinterpret_cast<std::uint8_t*>(bytes.data()) + (groups + 1) * kCaseRecordBytes);
    }
    WriteFileBytes(path_, bytes);
    ConsoleCapture console;
    ErrorCapture error;
    EXPECT_EQ(Reload(console, n), row.correct ? -1 : 1);
    EXPECT_EQ(console.text(), row.correct ? "" : "Datafile " + path_ + " is not correct\n");
  }
}

// A stored real that is not a finite number belongs to no case (a NaN
// target would skip the global search, a NaN unknown would show on the
// progress line): the file is not correct, whichever record holds it.
TEST_F(CaseFileTest, NonFiniteStoredRealsAreNotCorrect) {
  const int n = 2, t = 1;
  const std::size_t settings = CheckpointRecord(n, t);
  const struct {
    const char* what;
    std::size_t record;
    long double value;
  } cases[] = {
      {"SteamFlow", 5, std::numeric_limits<long double>::quiet_NaN()},
      {"ColumnPressure", 7, std::numeric_limits<long double>::infinity()},
      {"VapourFeedComposition[1][0]", 9, -std::numeric_limits<long double>::infinity()},
      {"FeedFlow[0]", 8 + 2 * n * (t + 2), std::numeric_limits<long double>::infinity()},
      {"VapourFeedHeat[T + 1]", settings - 1, std::numeric_limits<long double>::quiet_NaN()},
      {"ConvergenceConstant", settings, std::numeric_limits<long double>::infinity()},
      {"GlobalTolerance", settings + 1, std::numeric_limits<long double>::quiet_NaN()},
      {"the last unknown", CaseFileRecords(n, t) - 1, std::numeric_limits<long double>::quiet_NaN()},
  };
  FillCase(n, t);
  Write();
  const std::string good = Bytes();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string bytes = good;
    EncodeExtended(c.value, reinterpret_cast<std::uint8_t*>(bytes.data()) + c.record * kCaseRecordBytes);
    WriteFileBytes(path_, bytes);
    ConsoleCapture console;
    ErrorCapture error;
    EXPECT_EQ(Reload(console, n), 1);
    EXPECT_EQ(console.text(), "Datafile " + path_ + " is not correct\n");
  }
}

// What the dialogue never allows is not read from a file either: each value
// a typed case cannot hold stops the load with the verdict and one line on
// standard error that names the record and the value.
TEST_F(CaseFileTest, AFileIsCheckedAsATypedCaseAndTheDetailNamesTheRecord) {
  const int n = 2, t = 2;
  const std::size_t settings = CheckpointRecord(n, t);
  const long double inf = std::numeric_limits<long double>::infinity();
  struct Row {
    std::size_t record;
    bool isByte;
    long double value;  // a byte: its code
    std::string detail;
  };
  const Row rows[] = {
      {kUnitsRecord, true, 7, "record 2, Units = 7"},
      // WLrL.dat is a file of molar units and live steam "L".
      {kUnitsRecord, true, 1, "record 2, Units = 1 does not match the file's name"},
      {kHeatingModeRecord, true, 'x', "record 4, HeatingMode = 'x'"},
      {kHeatingModeRecord, true, 'l', "record 4, HeatingMode = 'l' does not match the file's name"},
      {kSteamPressureRecord, false, 12, "record 6, SteamPressure = 12"},
      {CompositionRecord(n, 1, 2), false, 0.2L - FeedFraction(1, 1), "record 12, sum of FeedComposition[1..2][1] = 0.2"},
      {CompositionRecord(n, 0, 2) + 1, false, 0.4L - VapourFraction(1, 0),
       "record 9, sum of VapourFeedComposition[1..2][0] = 0.4"},
      {StageFlowRecord(n, t, 1) + 3, false, 1e4000L, "record 31, VapourFeedHeat[1] = 1e+4000"},
      {StageFlowRecord(n, t, 0) + 3, false, -1, "record 27, VapourFeedHeat[0] = -1"},
      {settings, false, 0, "record 40, ConvergenceConstant = 0"},
      {settings, false, -1, "record 40, ConvergenceConstant = -1"},
      {settings + 1, false, -1, "record 41, GlobalTolerance = -1"},
      {settings + 1, false, inf, "record 41, GlobalTolerance = inf"},
      {UnknownRecord(n, t, 5), false, 1e30L, "record 46, Unknowns[5] = 1e+30"},
      {UnknownRecord(n, t, 12), false, -1000.5L, "record 53, Unknowns[12] = -1000.5"},
  };
  FillCase(n, t);
  Write();
  const std::string good = Bytes();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.detail);
    std::string bytes = good;
    auto* record = reinterpret_cast<std::uint8_t*>(bytes.data()) + row.record * kCaseRecordBytes;
    if (row.isByte) {
      record[0] = static_cast<std::uint8_t>(row.value);
    } else {
      EncodeExtended(row.value, record);
    }
    ExpectNotCorrect(bytes, n, row.detail);
  }
  // The bound of the unknowns holds on both sides; a stage without either
  // stream has all its fractions zero.
  std::string bytes = good;
  EncodeExtended(-1000, reinterpret_cast<std::uint8_t*>(bytes.data()) + UnknownRecord(n, t, 12) * kCaseRecordBytes);
  EncodeExtended(0, reinterpret_cast<std::uint8_t*>(bytes.data()) + StageFlowRecord(n, t, 3) * kCaseRecordBytes);
  for (int i = 1; i <= n; ++i) {
    for (std::size_t k : {CompositionRecord(n, 3, i), CompositionRecord(n, 3, i) + 1}) {
      EncodeExtended(0, reinterpret_cast<std::uint8_t*>(bytes.data()) + k * kCaseRecordBytes);
    }
  }
  WriteFileBytes(path_, bytes);
  ConsoleCapture console;
  EXPECT_EQ(Reload(console, n), -1) << console.text();
}

// The records that say the same twice must agree: the cube's vapour feed is
// the live steam's flow (none with dead steam), no other stage takes vapour
// or its heat, and a stream with a flow has fractions that sum to 1. A
// file that contradicts itself would give a column whose balances do not
// close (6000 kg/hour of steam reported and not fed, a feed of no
// component): not correct, with the record named.
TEST_F(CaseFileTest, AFileWhoseRecordsContradictEachOtherIsNotCorrect) {
  const int n = 2, t = 2;
  struct Row {
    std::vector<std::pair<std::size_t, long double>> records;
    std::string detail;
  };
  const std::size_t cube = StageFlowRecord(n, t, 0);
  const long double steam = 6000.0L / 18.015L / 3600.0L;  // that of FillCase
  const Row rows[] = {
      {{{cube + 1, 0}}, "record 25, VapourFeed[0] = 0 is not the flow of the live steam, SteamFlow"},
      {{{cube + 1, 2 * steam}}, "record 25, VapourFeed[0] = 0.185031 is not the flow of the live steam, SteamFlow"},
      {{{StageFlowRecord(n, t, 2) + 1, 0.5L}}, "record 33, VapourFeed[2] = 0.5, but only live steam feeds vapour, "
                                               "into the cube"},
      {{{StageFlowRecord(n, t, 1) + 3, 5}}, "record 31, VapourFeedHeat[1] = 5, but only live steam feeds vapour, "
                                            "into the cube"},
      {{{CompositionRecord(n, 3, 1), 0}, {CompositionRecord(n, 3, 2), 0}},
       "record 36, FeedFlow[3] = 4.25, a flow whose fractions sum to 0"},
      {{{CompositionRecord(n, 0, 1) + 1, 0}, {CompositionRecord(n, 0, 2) + 1, 0}},
       "record 25, VapourFeed[0] = 0.0925155, a flow whose fractions sum to 0"},
  };
  FillCase(n, t);
  Write();
  const std::string good = Bytes();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.detail);
    std::string bytes = good;
    for (const auto& [record, value] : row.records) {
      EncodeExtended(value, reinterpret_cast<std::uint8_t*>(bytes.data()) + record * kCaseRecordBytes);
    }
    ExpectNotCorrect(bytes, n, row.detail);
  }
  // Dead steam heats through its coil: no vapour feed at all.
  path_ = dir_.file("WLrd.dat");
  FillCase(n, t);
  caseData.CaseFileName = path_;
  caseData.Heating = HeatingAnswerOf('d');
  Write();
  ExpectNotCorrect(Bytes(), n, "record 25, VapourFeed[0] = 0.0925155, but only live steam feeds vapour, into the cube");
  FillCase(n, t);
  caseData.Heating = HeatingAnswerOf('d');
  caseData.CaseFileName = path_;
  caseData.VapourFeed[0] = 0;
  caseData.VapourFeedHeat[0] = 0;
  Write();
  ConsoleCapture console;
  EXPECT_EQ(Reload(console, n), -1) << console.text();
}

// A file made for more components (a four-component case loaded with a
// two-component parameter file, say) is longer than the case it holds for
// this mixture: not correct. One shorter stays incomplete.
TEST_F(CaseFileTest, AFileLongerThanItsCaseIsNotCorrect) {
  FillCase(2, 8);
  Write();
  WriteFileBytes(path_, Bytes() + std::string(768, '\0'));
  ConsoleCapture console;
  ErrorCapture error;
  EXPECT_EQ(Reload(console, 2), 1);
  EXPECT_EQ(console.text(), "Datafile " + path_ + " is not correct\n");
  EXPECT_EQ(error.text(), "rectify: " + path_ + ": 768 bytes after the last record of the case\n" + DumpHint(1));
}

// A point the reader would refuse is not kept: the file stays as it was,
// nothing is printed, and the caller is given the refusal to show.
TEST_F(CaseFileTest, TheCheckpointKeepsNoPointTheReaderWouldRefuse) {
  const int n = 2, t = 8;
  FillCase(n, t);
  Write();
  const std::string before = Bytes();
  Vector x = checkpoint.Unknowns;
  x[7] = 2.5e30L;
  x[9] = -2e3L;
  ConsoleCapture console;
  const std::optional<CheckpointRefusal> refused = WriteCheckpoint(path_, n, t, 0.35L, 2e-06L, x);
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(console.text(), "");
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->unknown, 7);  // the first one refused
  EXPECT_EQ(refused->value, 2.5e30L);
  EXPECT_EQ(refused->message(1), "The current approximation is not kept in the file " + path_ +
                                     ": unknown 7 = 2.5e+30 lies outside -1000 .. 1000\n");
  EXPECT_EQ(refused->message(2),
            "Текущее приближение не сохранено в файле " + path_ + ": неизвестная 7 = 2.5e+30 вне -1000 .. 1000\n");
}

TEST_F(CaseFileTest, CheckpointRewritesTheTailInPlace) {
  const int n = 2, t = 8, unknowns = (n + 1) * (t + 2);
  FillCase(n, t);
  Write();
  const std::string before = Bytes();

  Vector x;
  for (int k = 1; k <= unknowns; ++k) x[k] = 0.001L * k * k;
  x[unknowns + 1] = 99;  // beyond n: not written
  EXPECT_FALSE(WriteCheckpoint(path_, n, t, 0.35L, 2e-06L, x));
  const std::string after = Bytes();

  ASSERT_EQ(after.size(), before.size());
  const std::size_t first = CheckpointRecord(n, t);
  EXPECT_EQ(first + 2 + unknowns, CaseFileRecords(n, t));  // the last 2 + n records
  EXPECT_EQ(after.substr(0, first * kCaseRecordBytes), before.substr(0, first * kCaseRecordBytes));
  EXPECT_EQ(RealAt(after, first), 0.35L);
  EXPECT_EQ(RealAt(after, first + 1), 2e-06L);
  for (int k = 1; k <= unknowns; ++k) EXPECT_EQ(RealAt(after, first + 1 + k), x[k]) << "unknown " << k;

  ConsoleCapture console;
  ASSERT_EQ(Reload(console, n), -1) << console.text();
  EXPECT_EQ(checkpoint.ConvergenceConstant, 0.35L);
  EXPECT_EQ(checkpoint.GlobalTolerance, 2e-06L);
  for (int k = 1; k <= unknowns; ++k) EXPECT_EQ(checkpoint.Unknowns[k], x[k]) << "unknown " << k;
  EXPECT_EQ(checkpoint.Unknowns[unknowns + 1], 0);
}

TEST_F(CaseFileTest, WritingReplacesAnExistingFile) {
  WriteFileBytes(path_, std::string(5000, 'x'));
  FillCase(1, 2);
  Write();
  EXPECT_EQ(Bytes().size(), CaseFileRecords(1, 2) * kCaseRecordBytes);
  EXPECT_EQ(Bytes()[0], '2');
}

}  // namespace
}  // namespace rectify
