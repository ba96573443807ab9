// The interaction-parameter files: the four layouts read from hand-made
// files whose unused bytes are random, the end-of-file and range stops, and
// the per-component steps after the file has been read.
//
// The fixtures place every value at the byte offsets of the file layout
// written out as numbers here, not through the constants of the reader, so a
// wrong constant in the program shows up as a wrong value.

#include "equilibrium/parameter_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "case/case_data.h"
#include "equilibrium/activity_model_registry.h"
#include "equilibrium/mixture.h"
#include "platform/file_system.h"
#include "platform/extended_codec.h"
#include "platform/interface_language.h"
#include "platform/text.h"
#include "properties/builtin_data.h"
#include "properties/interpolation.h"
#include "properties/property_database.h"
#include "support/test_support.h"

namespace rectify {
namespace {

constexpr ActivityModel kWilson = ActivityModel::Wilson;
constexpr ActivityModel kNrtl = ActivityModel::Nrtl;
constexpr ActivityModel kUniquac = ActivityModel::Uniquac;
constexpr ActivityModel kUnifac = ActivityModel::Unifac;

using testing::ConsoleCapture;
using testing::StatusOf;
using testing::TempDir;

// A parameter file under construction: 32-byte records of random bytes, into
// which the values the reader uses are written at their byte offsets.
class FileImage {
 public:
  explicit FileImage(std::size_t records, unsigned seed = 1234) : engine_(seed) { Grow(records); }

  void Grow(std::size_t records) {
    std::uniform_int_distribution<int> byte(0, 255);
    while (bytes_.size() < records * 32) bytes_.push_back(static_cast<std::uint8_t>(byte(engine_)));
  }
  void Byte(std::size_t record, std::size_t offset, std::uint8_t value) { bytes_[record * 32 + offset] = value; }
  void Real(std::size_t record, std::size_t offset, long double value) {
    EncodeExtended(value, bytes_.data() + record * 32 + offset);
  }
  // The selection record: a length byte that the reader does not consult,
  // then the characters.
  void Selection(const std::string& chars, std::uint8_t lengthByte) {
    Byte(1, 0, lengthByte);
    for (std::size_t i = 0; i < chars.size(); ++i) Byte(1, 1 + i, static_cast<std::uint8_t>(chars[i]));
  }
  std::size_t size() const { return bytes_.size(); }
  void CutTo(std::size_t size) { bytes_.resize(size); }
  void Write(const std::string& path) const {
    testing::WriteFileBytes(path, std::string(bytes_.begin(), bytes_.end()));
  }

 private:
  std::mt19937 engine_;
  std::vector<std::uint8_t> bytes_;
};

class ParameterFileTest : public ::testing::Test {
 protected:
  void SetUp() override { SetInterfaceLanguage(1); }

  // Reads the file of the method from the scratch directory, named by the
  // current directory as the program names it; returns the status of the
  // stop (-1 when the read succeeds) and keeps the console text.
  int Read(ActivityModel method) {
    testing::ChangeDirectory here(dir.path());
    ConsoleCapture console;
    const int status = StatusOf([&] { mixture = ReadParameterFile(db, method, CurrentDirectory()); });
    output = console.text();
    return status;
  }

  std::string Path(const std::string& name) const {
    return std::filesystem::canonical(dir.path()).string() + "/" + name;
  }

  const PropertyDatabase db = BuiltinDatabase();
  TempDir dir;
  Mixture mixture;
  std::string output;
};

// Value written for parameter number p (0, 1, ...) of pair (i, j), so that a
// value read into the wrong element is recognised.
long double PairValue(int p, int i, int j) { return 1000.0L * (p + 1) + 10.0L * i + j + 0.25L; }

// Wilson or UNIQUAC file for N components, the first value of each pair at
// record 2 + 2 * (pair number), the second in the next record.
FileImage TwoPerPairFile(int n, const std::string& selection) {
  const std::size_t records = 2 + static_cast<std::size_t>(n * (n + 1));
  FileImage file(records);
  file.Byte(0, 0, static_cast<std::uint8_t>(n));
  file.Selection(selection, 17);
  std::size_t record = 2;
  for (int i = 1; i <= n; ++i) {
    for (int j = i; j <= n; ++j) {
      file.Real(record++, 0, PairValue(0, i, j));
      file.Real(record++, 0, PairValue(1, i, j));
    }
  }
  return file;
}

TEST_F(ParameterFileTest, WilsonFileOfTwoComponentsHasEightRecords) {
  FileImage file = TwoPerPairFile(2, "21");
  ASSERT_EQ(file.size(), 8u * 32u);
  file.Write(dir.file("Wilson.dat"));

  ASSERT_EQ(Read(kWilson), -1) << output;
  EXPECT_EQ(output, "");
  EXPECT_EQ(mixture.Model.name, "Wilson");
  EXPECT_EQ(mixture.ComponentCount, 2);
  const ComponentMatrix& w = mixture.Parameters.WilsonEnergy;
  // Pair (1,1) at records 2, 3: the second value is kept on the diagonal.
  EXPECT_EQ(w[1][1], PairValue(1, 1, 1));
  EXPECT_EQ(w[1][2], PairValue(0, 1, 2));  // record 4
  EXPECT_EQ(w[2][1], PairValue(1, 1, 2));  // record 5
  EXPECT_EQ(w[2][2], PairValue(1, 2, 2));  // record 7
  EXPECT_FALSE(mixture.Parameters.Unifac);
  // Nothing of the other methods is touched.
  EXPECT_EQ(mixture.Parameters.NrtlEnergy[1][2], 0.0L);
  EXPECT_EQ(mixture.Parameters.UniquacEnergy[1][2], 0.0L);
}

TEST_F(ParameterFileTest, UniquacFileOfFourComponents) {
  FileImage file = TwoPerPairFile(4, "1234");
  ASSERT_EQ(file.size(), 22u * 32u);
  file.Write(dir.file("UNIQUAC.dat"));

  ASSERT_EQ(Read(kUniquac), -1) << output;
  EXPECT_EQ(mixture.Model.name, "UNIQUAC");
  EXPECT_EQ(mixture.ComponentCount, 4);
  for (int i = 1; i <= 4; ++i) {
    for (int j = i + 1; j <= 4; ++j) {
      EXPECT_EQ(mixture.Parameters.UniquacEnergy[i][j], PairValue(0, i, j)) << i << "," << j;
      EXPECT_EQ(mixture.Parameters.UniquacEnergy[j][i], PairValue(1, i, j)) << j << "," << i;
    }
    EXPECT_EQ(mixture.Parameters.UniquacEnergy[i][i], PairValue(1, i, i));
  }
  EXPECT_EQ(mixture.Parameters.UniquacEnergy[5][1], 0.0L);
  EXPECT_EQ(mixture.Parameters.WilsonEnergy[1][2], 0.0L);
}

TEST_F(ParameterFileTest, NrtlFileOfThreeComponentsHasTwentySixRecords) {
  const int n = 3;
  FileImage file(26);
  file.Byte(0, 0, n);
  file.Selection("123", 3);
  std::size_t record = 2;
  for (int i = 1; i <= n; ++i) {
    for (int j = i; j <= n; ++j) {
      for (int p = 0; p < 4; ++p) file.Real(record++, 0, PairValue(p, i, j));
    }
  }
  ASSERT_EQ(record, 26u);
  file.Write(dir.file("NRTL.dat"));

  ASSERT_EQ(Read(kNrtl), -1) << output;
  EXPECT_EQ(mixture.Model.name, "NRTL");
  for (int i = 1; i <= n; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      EXPECT_EQ(mixture.Parameters.NrtlEnergy[i][j], PairValue(0, i, j));
      EXPECT_EQ(mixture.Parameters.NrtlEnergy[j][i], PairValue(1, i, j));
      EXPECT_EQ(mixture.Parameters.NrtlAlpha[i][j], PairValue(2, i, j));
      EXPECT_EQ(mixture.Parameters.NrtlAlpha[j][i], PairValue(3, i, j));
    }
    EXPECT_EQ(mixture.Parameters.NrtlEnergy[i][i], PairValue(1, i, i));
    EXPECT_EQ(mixture.Parameters.NrtlAlpha[i][i], PairValue(3, i, i));
  }
  // A file one record short is not complete.
  file.CutTo(25 * 32);
  file.Write(dir.file("NRTL.dat"));
  EXPECT_EQ(Read(kNrtl), 1);
  EXPECT_EQ(output, "Datafile " + Path("NRTL.dat") + " is not complete\n");
}

// ---- UNIFAC ----

// One pure-component record of the file, written at the offsets of the
// 1331-byte layout: 0 count, 1 main groups, 11 multiplicities, 21 letters,
// 31 Q, 131 R, 231 pure group fractions, 331 pure interactions.
struct RecordValues {
  int count;
  int base;  // distinguishes the components
};

long double RecordReal(int base, int field, int s, int t = 0) {
  return base * 10000.0L + field * 1000.0L + s * 10.0L + t + 0.5L;
}

void WriteComponentBlock(FileImage& file, std::size_t firstRecord, const RecordValues& v) {
  const auto at = [&](std::size_t offset) { return std::pair{firstRecord + offset / 32, offset % 32}; };
  const auto byte = [&](std::size_t offset, int value) {
    auto [r, o] = at(offset);
    file.Byte(r, o, static_cast<std::uint8_t>(value));
  };
  const auto real = [&](std::size_t offset, long double value) {
    std::uint8_t buffer[10];
    EncodeExtended(value, buffer);
    for (std::size_t k = 0; k < 10; ++k) byte(offset + k, buffer[k]);
  };
  byte(0, v.count);
  for (int s = 1; s <= 10; ++s) {
    const std::size_t k = static_cast<std::size_t>(s - 1);
    byte(1 + k, v.base + s);             // main group
    byte(11 + k, s);                     // multiplicity
    byte(21 + k, s % 2 ? 'A' : 'B');     // subgroup letter
    real(31 + 10 * k, RecordReal(v.base, 1, s));
    real(131 + 10 * k, RecordReal(v.base, 2, s));
    real(231 + 10 * k, RecordReal(v.base, 3, s));
    for (int t = 1; t <= 10; ++t) {
      real(331 + 100 * k + 10 * static_cast<std::size_t>(t - 1), RecordReal(v.base, 4, s, t));
    }
  }
}

void ExpectComponentRecord(const ComponentRecord& record, const RecordValues& v) {
  EXPECT_EQ(record.GroupCount, v.count);
  for (int s = 1; s <= 10; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(record.MainGroup[s], v.base + s);
    EXPECT_EQ(record.GroupMultiplicity[s], s);
    EXPECT_EQ(record.SubgroupLetter[s], s % 2 ? 'A' : 'B');
    EXPECT_EQ(record.GroupQ[s], RecordReal(v.base, 1, s));
    EXPECT_EQ(record.GroupR[s], RecordReal(v.base, 2, s));
    EXPECT_EQ(record.PureGroupFraction[s], RecordReal(v.base, 3, s));
    for (int t = 1; t <= 10; ++t) EXPECT_EQ(record.PureGroupInteraction[s][t], RecordReal(v.base, 4, s, t));
  }
}

long double MixtureQ(int g) { return 0.125L * g + 0.5L; }
long double Interaction(int g, int h) { return 100.0L * g + h + 0.75L; }

// A UNIFAC file for N components and G groups: 8 + 45N + G^2 records.
FileImage UnifacFile(int n, int groups, const std::string& selection) {
  FileImage file(8 + 45 * static_cast<std::size_t>(n) + static_cast<std::size_t>(groups * groups));
  file.Byte(0, 0, static_cast<std::uint8_t>(n));
  file.Selection(selection, 0);
  file.Byte(2, 0, static_cast<std::uint8_t>(groups));
  // Records 3 .. 6 as one block: main groups at 0 .. 9, Q at 10 .. 109.
  for (int g = 1; g <= 10; ++g) {
    file.Byte(3, static_cast<std::size_t>(g - 1), static_cast<std::uint8_t>(20 + g));
    const std::size_t offset = 10 + 10 * static_cast<std::size_t>(g - 1);
    std::uint8_t buffer[10];
    EncodeExtended(MixtureQ(g), buffer);
    for (std::size_t k = 0; k < 10; ++k) file.Byte(3 + (offset + k) / 32, (offset + k) % 32, buffer[k]);
  }
  for (int g = 1; g <= 10; ++g) file.Byte(7, static_cast<std::size_t>(g - 1), static_cast<std::uint8_t>('a' + g));
  for (int i = 1; i <= n; ++i) {
    WriteComponentBlock(file, 8 + 45 * static_cast<std::size_t>(i - 1), {2 + i % 3, i});
  }
  const std::size_t first = 8 + 45 * static_cast<std::size_t>(n);
  for (int g = 1; g <= groups; ++g) {
    for (int h = 1; h <= groups; ++h) {
      file.Real(first + static_cast<std::size_t>(groups * (g - 1) + (h - 1)), 0, Interaction(g, h));
    }
  }
  return file;
}

TEST_F(ParameterFileTest, UnifacFileOfTwoComponentsAndThreeGroups) {
  FileImage file = UnifacFile(2, 3, "42");
  ASSERT_EQ(file.size(), 3424u);  // 107 records
  file.Write(dir.file("UNIFAC.dat"));

  ASSERT_EQ(Read(kUnifac), -1) << output;
  EXPECT_EQ(mixture.Model.name, "UNIFAC");
  EXPECT_EQ(mixture.ComponentCount, 2);
  EXPECT_EQ(mixture.Parameters.MixtureGroupCount, 3);
  for (int g = 1; g <= 10; ++g) {
    EXPECT_EQ(mixture.Parameters.MixtureMainGroup[g], 20 + g);
    EXPECT_EQ(mixture.Parameters.MixtureGroupQ[g], MixtureQ(g));
    EXPECT_EQ(mixture.Parameters.MixtureSubgroupLetter[g], 'a' + g);
  }
  ASSERT_TRUE(mixture.Parameters.Unifac);
  ExpectComponentRecord(mixture.Parameters.Unifac->UnifacRecords[1], {3, 1});
  ExpectComponentRecord(mixture.Parameters.Unifac->UnifacRecords[2], {4, 2});
  for (int g = 1; g <= 3; ++g) {
    for (int h = 1; h <= 3; ++h) EXPECT_EQ(mixture.Parameters.Unifac->GroupInteraction[g][h], Interaction(g, h));
  }
  EXPECT_EQ(mixture.Parameters.Unifac->GroupInteraction[1][4], 0.0L);
  EXPECT_EQ(mixture.Parameters.Unifac->GroupInteraction[4][1], 0.0L);
  // r and q come from the database record of the slot, not from the file.
  long double r = 0, q = 0;
  GroupSums(db.DbRecord[4], r, q);
  EXPECT_EQ(mixture.ComponentR[1], r);
  EXPECT_EQ(mixture.ComponentQ[1], q);
}

TEST_F(ParameterFileTest, UnifacFileCutShort) {
  struct Case {
    std::size_t size;
    int status;
    bool message;
  };
  const Case cases[] = {
      {3392, 1, true},     // the last record missing: the end-of-file test meets it
      {3423, 100, false},  // the last record one byte short: a read error
      {8 * 32, 1, true},  // no component block
      {8 * 32 + 45 * 32 - 1, 100, false},  // a component block one byte short
      {3 * 32 + 100, 100, false},          // inside the block of records 3 .. 6
      {3 * 32, 1, true},                   // before the block of records 3 .. 6
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    FileImage file = UnifacFile(2, 3, "12");
    file.CutTo(c.size);
    file.Write(dir.file("UNIFAC.dat"));
    EXPECT_EQ(Read(kUnifac), c.status);
    EXPECT_EQ(output, c.message ? "Datafile " + Path("UNIFAC.dat") + " is not complete\n" : "");
  }
}

TEST_F(ParameterFileTest, WilsonFileCutShort) {
  for (std::size_t size : {0u, 32u, 64u, 7u * 32u}) {
    SCOPED_TRACE(size);
    FileImage file = TwoPerPairFile(2, "12");
    file.CutTo(size);
    file.Write(dir.file("Wilson.dat"));
    EXPECT_EQ(Read(kWilson), 1);
    EXPECT_EQ(output, "Datafile " + Path("Wilson.dat") + " is not complete\n");
  }
  FileImage file = TwoPerPairFile(2, "12");
  file.CutTo(8 * 32 - 1);
  file.Write(dir.file("Wilson.dat"));
  EXPECT_EQ(Read(kWilson), 100);
}

TEST_F(ParameterFileTest, IncompleteFileMessageInRussian) {
  SetInterfaceLanguage(2);
  FileImage file = TwoPerPairFile(2, "12");
  file.CutTo(5 * 32);
  file.Write(dir.file("UNIQUAC.dat"));
  EXPECT_EQ(Read(kUniquac), 1);
  EXPECT_EQ(output, "Файл данных " + Path("UNIQUAC.dat") + " не полный\n");
}

TEST_F(ParameterFileTest, LongerFileIsAccepted) {
  FileImage file = UnifacFile(2, 3, "12");
  file.Grow(200);
  file.CutTo(file.size() - 5);  // and need not end on a record boundary
  file.Write(dir.file("UNIFAC.dat"));
  ASSERT_EQ(Read(kUnifac), -1) << output;
  EXPECT_EQ(mixture.Parameters.Unifac->GroupInteraction[3][3], Interaction(3, 3));

  FileImage wilson = TwoPerPairFile(2, "12");
  wilson.Grow(30);
  wilson.Write(dir.file("Wilson.dat"));
  ASSERT_EQ(Read(kWilson), -1) << output;
  EXPECT_EQ(mixture.Parameters.WilsonEnergy[2][1], PairValue(1, 1, 2));
}

// The selection picks the database slots; each component carries its
// database name in both languages, whichever language the run has.
TEST_F(ParameterFileTest, SelectionChoosesSlotsAndNamesInBothLanguages) {
  TwoPerPairFile(2, "31").Write(dir.file("Wilson.dat"));
  ASSERT_EQ(Read(kWilson), -1) << output;
  EXPECT_EQ(mixture.Parameters.ComponentSelection.view().substr(0, 2), "31");
  EXPECT_EQ(mixture.ComponentNames[1], (ComponentName{"comp.3", "комп.3"}));
  EXPECT_EQ(mixture.ComponentNames[2], (ComponentName{"comp.1", "комп.1"}));
  EXPECT_EQ(mixture.ComponentNames[3], ComponentName{});
  EXPECT_EQ(mixture.AntoineA[1], db.DbAntoineA[3]);
  EXPECT_EQ(mixture.AntoineB[1], db.DbAntoineB[3]);
  EXPECT_EQ(mixture.AntoineC[1], db.DbAntoineC[3]);
  EXPECT_EQ(mixture.MolarMass[1], db.DbMolarMass[3]);
  EXPECT_EQ(mixture.AntoineA[2], db.DbAntoineA[1]);
  EXPECT_EQ(mixture.MolarMass[2], db.DbMolarMass[1]);
  // Group sums of the database records: ethanol-like slot 1 has
  // (nu 1, R 0.9011, Q 0.848) and (nu 1, R 1.2044, Q 1.124).
  EXPECT_NEAR(static_cast<double>(mixture.ComponentR[2]), 2.1055, 1e-12);
  EXPECT_NEAR(static_cast<double>(mixture.ComponentQ[2]), 1.972, 1e-12);
  long double r = 0, q = 0;
  GroupSums(db.DbRecord[3], r, q);
  EXPECT_EQ(mixture.ComponentR[1], r);
  EXPECT_EQ(mixture.ComponentQ[1], q);
}

TEST_F(ParameterFileTest, MissingFile) {
  EXPECT_EQ(Read(kNrtl), 1);
  EXPECT_EQ(output, "File " + Path("NRTL.dat") + " is not retrieved\n");
  SetInterfaceLanguage(2);
  EXPECT_EQ(Read(kUnifac), 1);
  EXPECT_EQ(output, "Файл " + Path("UNIFAC.dat") + " не найден\n");
  // A directory of that name counts as absent.
  std::filesystem::create_directory(dir.path() / "Wilson.dat");
  SetInterfaceLanguage(1);
  EXPECT_EQ(Read(kWilson), 1);
  EXPECT_EQ(output, "File " + Path("Wilson.dat") + " is not retrieved\n");
}

// Values out of the tables' capacities are rejected as soon as they are read:
// each of these files ends right after the bad value, so a reader that went
// on would report an incomplete file instead.
TEST_F(ParameterFileTest, OutOfRangeValuesAreNotCorrect) {
  struct Case {
    const char* what;
    ActivityModel method;
    FileImage file;
  };
  std::vector<Case> cases;
  const auto wilsonCount = [](int n) {
    FileImage f(1);
    f.Byte(0, 0, static_cast<std::uint8_t>(n));
    return f;
  };
  cases.push_back({"N = 0", kWilson, wilsonCount(0)});
  cases.push_back({"N = 5", kWilson, wilsonCount(5)});
  cases.push_back({"N = 255", kUnifac, wilsonCount(255)});
  for (const char* selection : {"0", "5", "1:", "2/", "a"}) {
    FileImage f(2);
    const int n = static_cast<int>(std::string(selection).size());
    f.Byte(0, 0, static_cast<std::uint8_t>(n));
    f.Selection(selection, 1);
    cases.push_back({selection, kNrtl, f});
  }
  for (int groups : {0, 11}) {
    FileImage f(3);
    f.Byte(0, 0, 1);
    f.Selection("1", 1);
    f.Byte(2, 0, static_cast<std::uint8_t>(groups));
    cases.push_back({groups == 0 ? "G = 0" : "G = 11", kUnifac, f});
  }
  for (int count : {0, 11, 200}) {
    // Component 2 of 2 has the bad count; the file ends after its block.
    FileImage f = UnifacFile(2, 2, "12");
    f.Byte(8 + 45, 0, static_cast<std::uint8_t>(count));
    f.CutTo((8 + 90) * 32);
    cases.push_back({"GroupCount", kUnifac, f});
  }
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = MethodNameOf(c.method) + ".dat";
    c.file.Write(dir.file(name));
    EXPECT_EQ(Read(c.method), 1);
    EXPECT_EQ(output, "Datafile " + Path(name) + " is not correct\n");
  }
  SetInterfaceLanguage(2);
  wilsonCount(9).Write(dir.file("Wilson.dat"));
  EXPECT_EQ(Read(kWilson), 1);
  EXPECT_EQ(output, "Файл данных " + Path("Wilson.dat") + " некорректен\n");
}

// A parameter the models read that is not a finite number is refused as
// soon as it is read; the same bytes where no model looks (slots beyond the
// group counts) are accepted.
TEST_F(ParameterFileTest, NonFiniteParametersAreNotCorrect) {
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  const long double inf = std::numeric_limits<long double>::infinity();
  // Byte offsets inside component block 1 (record 8 on) of a UNIFAC file.
  const auto block = [](FileImage& f, std::size_t offset, long double value) {
    std::uint8_t buffer[10];
    EncodeExtended(value, buffer);
    for (std::size_t k = 0; k < 10; ++k) f.Byte(8 + (offset + k) / 32, (offset + k) % 32, buffer[k]);
  };
  struct Case {
    const char* what;
    ActivityModel method;
    FileImage file;
    bool correct;
  };
  std::vector<Case> cases;
  {
    FileImage f = TwoPerPairFile(2, "12");
    f.Real(4, 0, inf);  // W(1,2)
    cases.push_back({"Wilson W(1,2) = inf", kWilson, f, false});
  }
  {
    FileImage f = TwoPerPairFile(3, "123");
    f.Real(2, 0, nan);  // U(1,1), the diagonal
    cases.push_back({"UNIQUAC U(1,1) = nan", kUniquac, f, false});
  }
  {
    FileImage f = UnifacFile(2, 3, "12");
    f.Real(3, 10 + 10, nan);  // Q of mixture group 2 (the block spans records 3 .. 6)
    cases.push_back({"mixture Q(2) = nan", kUnifac, f, false});
  }
  {
    FileImage f = UnifacFile(1, 2, "1");
    block(f, 131, -inf);  // R of slot 1
    cases.push_back({"R(1) = -inf", kUnifac, f, false});
  }
  {
    FileImage f = UnifacFile(1, 2, "1");  // component 1 has 3 slots
    block(f, 331 + 100 * 2 + 10 * 2, nan);  // pure a(3, 3)
    cases.push_back({"pure a(3,3) = nan", kUnifac, f, false});
  }
  {
    FileImage f = UnifacFile(1, 2, "1");
    f.Real(8 + 45 + 1, 0, inf);  // a(1, 2)
    cases.push_back({"a(1,2) = inf", kUnifac, f, false});
  }
  {
    FileImage f = UnifacFile(1, 2, "1");
    block(f, 31 + 10 * 3, nan);  // Q of slot 4, beyond the 3 slots
    f.Real(3, 10 + 10 * 2, inf);  // Q of mixture group 3, beyond G = 2
    cases.push_back({"beyond the counts", kUnifac, f, true});
  }
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = MethodNameOf(c.method) + ".dat";
    c.file.Write(dir.file(name));
    EXPECT_EQ(Read(c.method), c.correct ? -1 : 1);
    EXPECT_EQ(output, c.correct ? "" : "Datafile " + Path(name) + " is not correct\n");
  }
}

TEST_F(ParameterFileTest, OnlyTheFirstNSelectionCharactersAreTested) {
  FileImage file = TwoPerPairFile(2, "24x9");
  file.Write(dir.file("Wilson.dat"));
  ASSERT_EQ(Read(kWilson), -1) << output;
  EXPECT_EQ(mixture.ComponentNames[1].en, "comp.2");
  EXPECT_EQ(mixture.ComponentNames[2].en, "comp.4");
}

TEST(ParameterFileLayout, MethodNames) {
  EXPECT_EQ(MethodNameOf(kWilson), "Wilson");
  EXPECT_EQ(MethodNameOf(kNrtl), "NRTL");
  EXPECT_EQ(MethodNameOf(kUniquac), "UNIQUAC");
  EXPECT_EQ(MethodNameOf(kUnifac), "UNIFAC");
}

// The layout helpers shared with the data-file tool, against the record
// numbers of the file layout.
TEST(ParameterFileLayout, RecordNumbers) {
  EXPECT_EQ(ParameterFileRecords(kWilson, 2), 8u);
  EXPECT_EQ(ParameterFileRecords(kUniquac, 4), 22u);
  EXPECT_EQ(ParameterFileRecords(kNrtl, 3), 26u);
  EXPECT_EQ(ParameterFileRecords(kUnifac, 2, 3), 107u);
  EXPECT_EQ(ParameterFileRecords(kUnifac, 4, 10), 288u);
  // Pair order (1,1), (1,2), .., (1,N), (2,2), .., (N,N).
  struct Pair {
    int n, i, j;
    std::size_t wilson, nrtl;
  };
  const Pair pairs[] = {{2, 1, 1, 2, 2}, {2, 1, 2, 4, 6}, {2, 2, 2, 6, 10}, {3, 2, 2, 8, 14},
                        {3, 2, 3, 10, 18}, {3, 3, 3, 12, 22}, {4, 3, 4, 18, 34}, {4, 4, 4, 20, 38}};
  for (const Pair& p : pairs) {
    SCOPED_TRACE(::testing::Message() << p.n << ": " << p.i << "," << p.j);
    EXPECT_EQ(PairRecord(kWilson, p.n, p.i, p.j), p.wilson);
    EXPECT_EQ(PairRecord(kUniquac, p.n, p.i, p.j), p.wilson);
    EXPECT_EQ(PairRecord(kNrtl, p.n, p.i, p.j), p.nrtl);
  }
  EXPECT_EQ(ComponentBlockRecord(1), 8u);
  EXPECT_EQ(ComponentBlockRecord(3), 98u);
  EXPECT_EQ(GroupInteractionRecord(2, 3, 1, 1), 98u);
  EXPECT_EQ(GroupInteractionRecord(2, 3, 2, 1), 101u);
  EXPECT_EQ(GroupInteractionRecord(2, 3, 3, 3), 106u);
  EXPECT_EQ(PureInteractionOffset(1, 1), 331u);
  EXPECT_EQ(PureInteractionOffset(10, 10), 1321u);
}

TEST(ParameterFileLayout, ComponentRecordCodec) {
  // Encoding fills all 1331 bytes; decoding gives the record back.
  ComponentRecord record;
  record.GroupCount = 3;
  for (int s = 1; s <= 10; ++s) {
    record.MainGroup[s] = static_cast<std::uint8_t>(s * 7);
    record.GroupMultiplicity[s] = static_cast<std::uint8_t>(s + 1);
    record.SubgroupLetter[s] = s == 3 ? ' ' : static_cast<char>('A' + s);
    record.GroupQ[s] = 0.1L * s;
    record.GroupR[s] = -1.5L * s;
    record.PureGroupFraction[s] = 1.0L / (s + 2);
    for (int t = 1; t <= 10; ++t) record.PureGroupInteraction[s][t] = 31.25L * s - t;
  }
  std::vector<std::uint8_t> bytes(kComponentRecordBytes + 1, 0xA5);
  EncodeComponentRecord(record, bytes.data());
  EXPECT_EQ(bytes[kComponentRecordBytes], 0xA5);  // nothing written past the record
  EXPECT_EQ(bytes[0], 3);
  EXPECT_EQ(bytes[1 + 4], 35);     // MainGroup[5]
  EXPECT_EQ(bytes[11 + 9], 11);    // GroupMultiplicity[10]
  EXPECT_EQ(bytes[21 + 2], ' ');   // SubgroupLetter[3]
  EXPECT_EQ(DecodeExtended(&bytes[31 + 10]), 0.2L);
  EXPECT_EQ(DecodeExtended(&bytes[131 + 90]), -15.0L);
  EXPECT_EQ(DecodeExtended(&bytes[231]), 1.0L / 3);
  EXPECT_EQ(DecodeExtended(&bytes[331 + 100 * 2 + 10 * 4]), 31.25L * 3 - 5);
  EXPECT_EQ(DecodeComponentRecord(bytes.data()), record);
}

}  // namespace
}  // namespace rectify
