// rectify-files, run as the built program: the shipped example files are
// exactly what it builds from their sources, dump and build round-trip them,
// the program's own reader finds in them what the sources say, and a bad
// source stops with its line and reason and leaves no file behind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "case/case_data.h"
#include "equilibrium/activity_model_registry.h"
#include "equilibrium/mixture.h"
#include "equilibrium/parameter_file.h"
#include "platform/extended_codec.h"
#include "platform/interface_language.h"
#include "platform/text.h"
#include "properties/builtin_data.h"
#include "properties/property_database.h"
#include "support/test_support.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::ReadFileBytes;
using testing::FilesIn;
using testing::TempDir;
using testing::WriteFileBytes;

// Runs the built tool with empty standard input. Relative names in args are resolved in dir, so
// what a run writes lands in the test's scratch directory, where FilesIn can list it.
ProcessResult Tool(const std::vector<std::string>& args, const fs::path& dir) {
  return testing::RunProcess(RECTIFY_FILES_BINARY, args, dir, "");
}

fs::path Example(const std::string& folder, const std::string& file) {
  return fs::path(RECTIFY_EXAMPLES_DIR) / folder / file;
}

// The line of the text that contains `key`, empty when there is none.
std::string LineWith(const std::string& text, const std::string& key) {
  // For "ab\ncd\nef" and the key "d", at is 4, the newlines around it are at 2 and 5, and the
  // result is the two characters from 3, "cd". On a last line without a newline end is npos, and
  // substr cuts the huge count at the end of the text. When the key occurs more than once, the
  // first line with it wins.
  const auto at = text.find(key);
  if (at == std::string::npos) return {};
  const auto start = text.rfind('\n', at);
  const auto end = text.find('\n', at);
  return text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1));
}

// --- the shipped examples --------------------------------------------------

struct ShippedFile {
  const char* folder;
  // Names the file in both forms: "Wilson" stands for Wilson.txt, the source, and Wilson.dat, the
  // built file. The stem has to stay the method's name, since build refuses another output name
  // without --force.
  const char* method;  // file name without ".dat" / ".txt"
};

// Each row is run through both Shipped tests, so a new example needs just a row here and its two
// files in the folder.
constexpr ShippedFile kShipped[] = {
    {"ethanol-water", "Wilson"},  {"ethanol-water", "NRTL"},  {"ethanol-water", "UNIQUAC"},
    {"ethanol-water", "UNIFAC"},  {"four-component", "Wilson"}, {"four-component", "NRTL"},
    {"four-component", "UNIQUAC"}, {"four-component", "UNIFAC"},
};

// Found by GoogleTest through the namespace of the type. Without it a failing parameter would be
// shown as the raw bytes of the struct.
void PrintTo(const ShippedFile& f, std::ostream* os) { *os << f.folder << "/" << f.method; }

class Shipped : public ::testing::TestWithParam<ShippedFile> {
 protected:
  std::string dat() const { return std::string(GetParam().method) + ".dat"; }
  std::string shipped() const { return ReadFileBytes(Example(GetParam().folder, dat()).string()); }
};

TEST_P(Shipped, IsWhatBuildMakesOfItsSource) {
  TempDir dir;
  // The source is given by its full path and the output by its bare name, so the rebuilt file goes
  // to the scratch directory and the shipped one is left as it is.
  const ProcessResult run = Tool({"build", Example(GetParam().folder, std::string(GetParam().method) + ".txt").string(), dat()},
                                 dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "") << "no warnings for a shipped source";
  // ReadFileBytes gives an empty string for a missing file. Without this check a missing shipped
  // file and a missing output would compare equal.
  ASSERT_FALSE(shipped().empty());
  // Compared inside EXPECT_TRUE, so a mismatch prints the advice to rebuild and not two long
  // binary strings.
  EXPECT_TRUE(ReadFileBytes(dir.file(dat())) == shipped()) << "rebuild " << GetParam().folder << "/" << dat();
  EXPECT_EQ(FilesIn(dir.path()), std::set<std::string>{dat()});
}

// Checks that the text printed by dump is itself a valid source and loses nothing: shipped bytes
// to text, text back to bytes, then a comparison with the shipped bytes. The text goes through a
// file, because build takes its source by path.
TEST_P(Shipped, DumpThenBuildGivesTheSameBytes) {
  TempDir dir;
  const ProcessResult dump = Tool({"dump", Example(GetParam().folder, dat()).string()}, dir.path());
  ASSERT_EQ(dump.status, 0) << dump.err;
  EXPECT_EQ(dump.err, "");
  EXPECT_EQ(dump.out.find("# note:"), std::string::npos) << "a file made by build has nothing to note:\n" << dump.out;
  WriteFileBytes(dir.file("dumped.txt"), dump.out);
  const ProcessResult build = Tool({"build", "dumped.txt", dat()}, dir.path());
  ASSERT_EQ(build.status, 0) << build.err;
  EXPECT_TRUE(ReadFileBytes(dir.file(dat())) == shipped()) << dump.out;
}

INSTANTIATE_TEST_SUITE_P(Examples, Shipped, ::testing::ValuesIn(kShipped),
                         [](const ::testing::TestParamInfo<ShippedFile>& info) {
                           std::string name = std::string(info.param.folder) + "_" + info.param.method;
                           // GoogleTest accepts only letters, digits and underscores in a test
                           // name, so "ethanol-water_Wilson" becomes "ethanol_water_Wilson".
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// --- what the program reads from the shipped four-component files -----------

class ProgramReads : public ::testing::Test {
 protected:
  // Loads one file through the program's own reader. The reader is given a method and a folder,
  // not a file name, so the file is first copied into dir_ under the name of its method;
  // overwriting allows a test to read the same method again. StatusOf gives -1 when the reader
  // returns without a stop. The language is set beforehand because StatusOf prints an error in it.
  void Read(ActivityModel method, const fs::path& file) {
    SetInterfaceLanguage(1);
    fs::copy_file(file, dir_.path() / (MethodNameOf(method) + ".dat"), fs::copy_options::overwrite_existing);
    ASSERT_EQ(testing::StatusOf([&] { mixture = ReadParameterFile(BuiltinDatabase(), method, dir_.path().string()); }),
              -1);
  }
  TempDir dir_;
  // Replaced as a whole by each Read, so references into it must be taken after the read they
  // belong to.
  Mixture mixture;
};

// One expected matrix element. The indices count from 1, as the program's matrices do, and are
// positions in the mixture, which equal the database slots only when the file selects the slots in
// the order 1 2 3 4.
struct Entry {
  int i, j;
  long double value;
};

// Slots 1 ethanol, 2 water, 3 methanol, 4 ethyl acetate: the ChemSep databank
// values converted to the file form, W = A / (R x 273.15), as tabulated in
// the sources of the examples.
constexpr Entry kWilson[] = {
    {1, 2, 0.704305L},  {2, 1, 1.760209L},  {3, 2, 0.378221L}, {2, 3, 0.888275L},
    {4, 2, 3.209119L},  {2, 4, 4.380868L},  {3, 4, 1.862372L}, {4, 3, -0.342400L},
    {4, 1, 0.003678L},  {1, 4, 1.237201L},  {3, 1, -0.121042L}, {1, 3, 0.264673L},
};
// Both directions of each pair are listed, 4 x 3 = 12 rows, because the values are not symmetric:
// (1,2) is 0.320191 and (2,1) is 0.202409. A reader or builder that swapped the indices would fail
// on them.
constexpr Entry kUniquac[] = {
    {1, 2, 0.320191L},  {2, 1, 0.202409L},  {3, 2, -0.621088L}, {2, 3, 1.011958L},
    {4, 2, 2.655765L},  {2, 4, -0.379019L}, {3, 4, -0.256046L}, {4, 3, 1.419119L},
    {4, 1, 0.803312L},  {1, 4, -0.181579L}, {3, 1, -0.372395L}, {1, 3, 0.476585L},
};
// NRTL regressed for the program's volume-ratio form; alpha symmetric.
constexpr Entry kNrtlE[] = {
    {1, 2, -4.227349L}, {2, 1, 5.170461L},  {3, 2, -2.954082L}, {2, 3, 3.469754L},
    {4, 2, -2.738840L}, {2, 4, 4.536796L},  {3, 4, 2.807479L},  {4, 3, -2.231626L},
    {4, 1, -0.879388L}, {1, 4, 1.719506L},  {3, 1, -0.184039L}, {1, 3, 0.268092L},
};
// One row for each unordered pair, 4 x 3 / 2 = 6. The test looks up both [i][j] and [j][i] for
// every row.
constexpr Entry kNrtlAlpha[] = {
    {1, 2, 0.2937L}, {1, 3, 0.3009L}, {1, 4, 0.2988L}, {2, 3, 0.2999L}, {2, 4, 0.4393L}, {3, 4, 0.2962L},
};

TEST_F(ProgramReads, FourComponentPairFilesInTheirOrientation) {
  Read(ActivityModel::Wilson, Example("four-component", "Wilson.dat"));
  ASSERT_EQ(mixture.ComponentCount, 4);
  // The names in slot order show that mixture position and slot number agree in this file, which
  // the index pairs of the tables below rely on.
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(mixture.ComponentNames[i].en.str(), "comp." + std::to_string(i));
  // An exact comparison, without a tolerance. The L literals carry long double precision, so where
  // that is wider than double, a value rounded to double on its way through the file would in
  // general not match.
  for (const Entry& e : kWilson) EXPECT_EQ(mixture.Parameters.WilsonEnergy[e.i][e.j], e.value) << e.i << "," << e.j;

  Read(ActivityModel::Uniquac, Example("four-component", "UNIQUAC.dat"));
  for (const Entry& e : kUniquac) EXPECT_EQ(mixture.Parameters.UniquacEnergy[e.i][e.j], e.value) << e.i << "," << e.j;

  Read(ActivityModel::Nrtl, Example("four-component", "NRTL.dat"));
  for (const Entry& e : kNrtlE) EXPECT_EQ(mixture.Parameters.NrtlEnergy[e.i][e.j], e.value) << e.i << "," << e.j;
  for (const Entry& e : kNrtlAlpha) {
    EXPECT_EQ(mixture.Parameters.NrtlAlpha[e.i][e.j], e.value) << e.i << "," << e.j;
    // The file holds alpha in both orders, so the mirrored element is checked as well as the
    // listed one.
    EXPECT_EQ(mixture.Parameters.NrtlAlpha[e.j][e.i], e.value) << e.j << "," << e.i;
  }
}

// Groups g = 1 .. 6: CH3 (1A), CH2 (1B), alcohol group (5A), CH3OH (5B),
// H2O (6), CH3COO (10); a(g,h) = a_mn / 273.15 of original UNIFAC.
TEST_F(ProgramReads, FourComponentUnifacFileWithItsDerivedRecords) {
  Read(ActivityModel::Unifac, Example("four-component", "UNIFAC.dat"));
  ASSERT_EQ(mixture.Parameters.MixtureGroupCount, 6);
  // These arrays count from 0 and the program's from 1, hence the g - 1 below. A main group can
  // occur twice, 1 as A and B and 5 as A and B; a blank letter marks a group that has none.
  const int mains[] = {1, 1, 5, 5, 6, 10};
  const char letters[] = {'A', 'B', 'A', 'B', ' ', ' '};
  const long double qs[] = {0.848L, 0.540L, 1.124L, 1.432L, 1.4L, 1.728L};
  for (int g = 1; g <= 6; ++g) {
    EXPECT_EQ(mixture.Parameters.MixtureMainGroup[g], mains[g - 1]) << g;
    EXPECT_EQ(mixture.Parameters.MixtureSubgroupLetter[g], letters[g - 1]) << g;
    EXPECT_EQ(mixture.Parameters.MixtureGroupQ[g], qs[g - 1]) << g;
  }
  // Indexed by the position g of a group in this mixture, not by its main group number. So a[1][3]
  // is CH3 with the alcohol group, 986.5 / 273.15 = 3.611569, and a[3][1] is the opposite
  // direction, 156.4 / 273.15 = 0.572579.
  const GroupMatrix& a = mixture.Parameters.Unifac->GroupInteraction;
  EXPECT_EQ(a[1][3], 3.611569L);   // CH3 - alcohol: CH2-OH 986.5 K
  EXPECT_EQ(a[3][1], 0.572579L);   // OH-CH2 156.4 K
  EXPECT_EQ(a[2][6], 0.849716L);   // CH2-CCOO 232.1 K
  EXPECT_EQ(a[5][1], 1.098298L);   // H2O-CH2 300 K
  EXPECT_EQ(a[1][2], 0.0L);        // CH3 - CH2, one main group
  EXPECT_EQ(a[5][6], 0.266776L);   // H2O-CCOO 72.87 K
  EXPECT_EQ(a[6][5], 0.735127L);   // CCOO-H2O 200.8 K

  // Ethyl acetate: CH3 + CH2 + CH3COO, a third each; its own interactions
  // are those of the mixture table.
  const ComponentRecord& ester = mixture.Parameters.Unifac->UnifacRecords[4];
  ASSERT_EQ(ester.GroupCount, 3);
  EXPECT_EQ(ester.MainGroup[3], 10);
  EXPECT_EQ(ester.SubgroupLetter[3], ' ');
  EXPECT_EQ(ester.GroupQ[3], 1.728L);
  EXPECT_EQ(ester.GroupR[3], 1.9031L);
  // Each of the three slots has multiplicity 1, so a fraction is 1 / (1 + 1 + 1). The expected
  // value is divided in long double too, since 1/3 has no exact binary form and the comparison is
  // exact.
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(ester.PureGroupFraction[s], 1.0L / 3.0L) << s;
  // In a component's record the indices are its own slots. Slot 3 is CH3COO, the mixture's group
  // 6, so [1][3] here has the value that a[2][6] has above: CH3 and CH2 share main group 1 and
  // therefore their interactions.
  EXPECT_EQ(ester.PureGroupInteraction[1][3], 0.849716L);  // CH3 - CH3COO
  EXPECT_EQ(ester.PureGroupInteraction[3][2], 0.420282L);  // CH3COO - CH2
  EXPECT_EQ(ester.PureGroupInteraction[1][2], 0.0L);
  EXPECT_EQ(ester.PureGroupFraction[4], 0.0L) << "slots beyond the group count stay zero";

  const ComponentRecord& ethanol = mixture.Parameters.Unifac->UnifacRecords[1];
  ASSERT_EQ(ethanol.GroupCount, 2);
  EXPECT_EQ(ethanol.PureGroupFraction[1], 0.5L);
  // Ethanol has two slots, so the values found at a[1][3] and a[3][1] in the mixture table
  // reappear here at [1][2] and [2][1].
  EXPECT_EQ(ethanol.PureGroupInteraction[1][2], 3.611569L);
  EXPECT_EQ(ethanol.PureGroupInteraction[2][1], 0.572579L);
  // The records are indexed by component: 2 is water with its single group, 3 is methanol, whose
  // first group is 5B.
  EXPECT_EQ(mixture.Parameters.Unifac->UnifacRecords[2].GroupCount, 1);
  EXPECT_EQ(mixture.Parameters.Unifac->UnifacRecords[3].MainGroup[1], 5);
  EXPECT_EQ(mixture.Parameters.Unifac->UnifacRecords[3].SubgroupLetter[1], 'B');
}

// --- how a source names components and pairs --------------------------------

TEST_F(ProgramReads, CaseOrderAndPairOrientationFollowTheNames) {
  // Case component 1 is methanol (slot 3), 2 is ethanol (slot 1).
  const std::string sources[] = {
      "method Wilson\ncomponents comp.3 comp.1\nW comp.3 comp.1 = -0.121042 0.264673\n",
      "method Wilson\ncomponents comp.3 comp.1\nW comp.1 comp.3 = 0.264673 -0.121042\n",
      "method wilson\ncomponents комп.3 1   # Russian name and slot number\nW 1 3 = 0.264673 -0.121042\n",
  };
  TempDir dir;
  std::string first;
  // The three sources say the same thing in different ways: the pair reversed together with its
  // values, the method in lower case, a component by its Russian name or slot number. The first
  // build sets the reference and the later ones must match it byte for byte.
  for (const std::string& source : sources) {
    WriteFileBytes(dir.file("s.txt"), source);
    const ProcessResult run = Tool({"build", "s.txt", "Wilson.dat"}, dir.path());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string bytes = ReadFileBytes(dir.file("Wilson.dat"));
    if (first.empty()) first = bytes;
    EXPECT_TRUE(bytes == first) << source;
  }
  Read(ActivityModel::Wilson, dir.path() / "Wilson.dat");
  // One digit for each case component, giving its database slot: component 1 is slot 3, component
  // 2 is slot 1.
  EXPECT_EQ(mixture.Parameters.ComponentSelection.view(), "31");
  EXPECT_EQ(mixture.ComponentNames[1].en.view(), "comp.3");
  // The indices are now case positions and no longer slots. Methanol with ethanol, -0.121042, is
  // [1][2] here, whereas the four-component file has the same value at [3][1].
  EXPECT_EQ(mixture.Parameters.WilsonEnergy[1][2], -0.121042L);  // W(methanol, ethanol)
  EXPECT_EQ(mixture.Parameters.WilsonEnergy[2][1], 0.264673L);
}

TEST_F(ProgramReads, UnifacFractionsCountMultiplicities) {
  // The database's own make-up of ethyl acetate: 2 CH3 + CH2 + COO.
  const std::string source =
      "method UNIFAC\ncomponents comp.4\n"
      "group 10 = 0.88\ngroup 1A = 0.848\ngroup 1B = 0.54\n"
      "a 1A 10 = 0.849716 0.420282\n"
      "slot comp.4 1A = 2 0.848 0.9011\nslot comp.4 1B = 1 0.54 0.6744\nslot comp.4 10 = 1 0.88 1.002\n";
  TempDir dir;
  WriteFileBytes(dir.file("s.txt"), source);
  const ProcessResult run = Tool({"build", "s.txt", "UNIFAC.dat"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  Read(ActivityModel::Unifac, dir.path() / "UNIFAC.dat");
  const ComponentRecord& r = mixture.Parameters.Unifac->UnifacRecords[1];
  ASSERT_EQ(r.GroupCount, 3);
  EXPECT_EQ(r.GroupMultiplicity[1], 2);
  // The multiplicities are 2, 1 and 1 with the sum 4, so the fractions are 2/4, 1/4 and 1/4.
  // Counting slots without their multiplicities would give thirds.
  EXPECT_EQ(r.PureGroupFraction[1], 0.5L);
  EXPECT_EQ(r.PureGroupFraction[2], 0.25L);
  EXPECT_EQ(r.PureGroupFraction[3], 0.25L);
  // Slots in the order of the slot lines, mixture groups in their own order.
  EXPECT_EQ(r.PureGroupInteraction[1][3], 0.849716L);  // slot 1 CH3, slot 3 COO
  EXPECT_EQ(r.PureGroupInteraction[3][1], 0.420282L);
  // An interaction belongs to the group as written, letter included. The source gives a value for
  // 1A with 10, and 1B does not take it over although its main group is the same; a pair that is
  // not given stays zero.
  EXPECT_EQ(r.PureGroupInteraction[2][3], 0.0L) << "a(1B, 10) not given";
  // The mixture numbers its groups in the order of the group lines, here 10, 1A, 1B, while the
  // slots of the component run 1A, 1B, 10. So one value sits at [2][1] in this table and at [1][3]
  // in the record.
  EXPECT_EQ(mixture.Parameters.Unifac->GroupInteraction[2][1], 0.849716L);  // g 2 = 1A, g 1 = 10
  EXPECT_EQ(mixture.Parameters.MixtureMainGroup[1], 10);
}

// --- bad sources ---------------------------------------------------------------

struct BadSource {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores, and no
  // two rows may share one.
  const char* name;
  const char* text;
  int line;            // 0: the whole source
  // Searched for anywhere in standard error, so it can begin in the middle of the message; the
  // file and line in front of it are checked separately.
  const char* reason;  // part of the English reason
};

constexpr BadSource kBadSources[] = {
    {"UnknownComponent", "method Wilson\ncomponents comp.1 comp.7\n", 2, "unknown component \"comp.7\""},
    {"ComponentNotInMixture", "method Wilson\ncomponents comp.1 comp.2\nW comp.1 comp.3 = 1 2\n", 3,
     "\"comp.3\" is not a component of this mixture"},
    {"PairGivenTwice", "method Wilson\ncomponents comp.1 comp.2\nW comp.1 comp.2 = 1 2\n\nW comp.2 comp.1 = 2 1\n", 5,
     "of the pair comp.2 comp.1 given twice (first at line 3)"},
    {"AlphaGivenTwice",
     "method NRTL\ncomponents 1 2\nE 1 2 = 1 2\nalpha 1 2 = 0.3\nalpha 2 1 = 0.3\n", 5, "given twice (first at line 4)"},
    {"ValueNotANumber", "method Wilson\ncomponents comp.1 comp.2\nW comp.1 comp.2 = 0.7 1,76\n", 3,
     "value \"1,76\" is not a number"},
    {"ValueOverflows", "method UNIQUAC\ncomponents comp.1 comp.2\nU comp.1 comp.2 = 1e99999 1\n", 3,
     "value \"1e99999\" is out of range"},
    {"TooFewValues", "method Wilson\ncomponents comp.1 comp.2\nW comp.1 comp.2 = 0.7\n", 3,
     "expected 2 value(s) after \"=\", found 1"},
    {"NoEquals", "method Wilson\ncomponents comp.1 comp.2\nW comp.1 comp.2 0.7 1.7\n", 3, "expected the form"},
    {"MoreThanFourComponents", "method Wilson\ncomponents 1 2 3 4 comp.1\n", 2, "more than 4 components (N = 5, N > 4)"},
    {"ComponentTwice", "method Wilson\ncomponents comp.1 комп.1\n", 2, "component \"комп.1\" is named twice"},
    {"OtherMethodsParameter", "method NRTL\ncomponents 1 2\nW 1 2 = 1 2\n", 3,
     "\"W\" lines belong to Wilson, this source is NRTL"},
    {"UnknownMethod", "method Margules\n", 1, "unknown method \"Margules\""},
    {"UnknownKeyword", "method Wilson\ncomponents 1 2\nLambda 1 2 = 1 2\n", 3, "unknown keyword \"Lambda\""},
    {"ParameterBeforeComponents", "method Wilson\nW 1 2 = 1 2\ncomponents 1 2\n", 2,
     "\"W\" comes before the components line"},
    {"ComponentsBeforeMethod", "# no method yet\ncomponents 1 2\n", 2, "\"components\" comes before the method line"},
    {"MethodTwice", "method Wilson\nmethod NRTL\n", 2, "the method is given twice (first at line 1)"},
    {"NoMethod", "# only a comment\n\n", 0, "the source has no \"method\" line"},
    {"NoComponents", "method UNIQUAC\n", 0, "the source has no \"components\" line"},
    {"MoreThanTenGroups",
     "method UNIFAC\ncomponents 1\ngroup 1 = 1\ngroup 2 = 1\ngroup 3 = 1\ngroup 4 = 1\ngroup 5 = 1\ngroup 6 = 1\n"
     "group 7 = 1\ngroup 8 = 1\ngroup 9 = 1\ngroup 10 = 1\ngroup 11 = 1\n",
     13, "more than 10 mixture groups (G > 10)"},
    {"UnknownGroup", "method UNIFAC\ncomponents 2\ngroup 6 = 1.4\nslot 2 7 = 1 1.4 0.92\n", 4, "unknown group 7"},
    {"LetterMakesAnotherGroup", "method UNIFAC\ncomponents 2\ngroup 6 = 1.4\nslot 2 6A = 1 1.4 0.92\n", 4,
     "unknown group 6A"},
    {"NotAGroup", "method UNIFAC\ncomponents 2\ngroup A6 = 1.4\n", 3, "\"A6\" is not a group"},
    {"GroupTwice", "method UNIFAC\ncomponents 2\ngroup 1A = 0.848\ngroup 1A = 0.9\n", 4,
     "group 1A is defined twice (first at line 3)"},
    {"InteractionTwice", "method UNIFAC\ncomponents 2\ngroup 1A = 0.848\ngroup 6 = 1.4\na 1A 6 = 1 2\na 6 1A = 2 1\n", 6,
     "given twice (first at line 5)"},
    {"SlotTwice", "method UNIFAC\ncomponents 2\ngroup 6 = 1.4\nslot 2 6 = 1 1.4 0.92\nslot 2 6 = 1 1.4 0.92\n", 5,
     "group 6 is given twice for 2 (first at line 4)"},
    {"BadMultiplicity", "method UNIFAC\ncomponents 2\ngroup 6 = 1.4\nslot 2 6 = 1.5 1.4 0.92\n", 4,
     "multiplicity \"1.5\" is not an integer 0 .. 255"},
    {"ComponentWithoutSlots", "method UNIFAC\ncomponents 1 2\ngroup 6 = 1.4\nslot 2 6 = 1 1.4 0.92\n", 2,
     "comp.1 has no \"slot\" lines"},
    {"ZeroMultiplicities", "method UNIFAC\ncomponents 2\ngroup 6 = 1.4\nslot 2 6 = 0 1.4 0.92\n", 4,
     "the group multiplicities of comp.2 sum to zero"},
    {"NoGroups", "method UNIFAC\ncomponents 2\n", 0, "at least one \"group\" line"},
    {"FractionCount", "method UNIFAC\ncomponents 2\ngroup 6 = 1.4\nslot 2 6 = 1 1.4 0.92\nfraction 2 = 0.5 0.5\n", 5,
     "2 fractions given for comp.2, which has 1 group slots"},
};

void PrintTo(const BadSource& b, std::ostream* os) { *os << b.name; }

class BadSourceTest : public ::testing::TestWithParam<BadSource> {};

// Every row builds into Wilson.dat, including those whose method is another one, so the reason in
// the source has to be reported although the output name would not suit the method either.
TEST_P(BadSourceTest, StopsWithLineAndReasonAndWritesNothing) {
  const BadSource& bad = GetParam();
  TempDir dir;
  WriteFileBytes(dir.file("Bad.txt"), bad.text);
  // An output file from before is put in place first, so the test can tell a refused build that
  // leaves it alone from one that empties or replaces it.
  WriteFileBytes(dir.file("Wilson.dat"), "the previous file");
  const ProcessResult run = Tool({"build", "Bad.txt", "Wilson.dat"}, dir.path());
  EXPECT_EQ(run.status, 1);
  const std::string place = bad.line > 0 ? "Bad.txt:" + std::to_string(bad.line) + ": " : "Bad.txt: ";
  EXPECT_NE(run.err.find("rectify-files: " + place), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(bad.reason), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(" / "), std::string::npos) << "the Russian text follows: " << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadFileBytes(dir.file("Wilson.dat")), "the previous file");
  // The exact set also rules out a Wilson.dat.bak: the backup may be made only once the source has
  // proved good.
  EXPECT_EQ(FilesIn(dir.path()), (std::set<std::string>{"Bad.txt", "Wilson.dat"})) << "no temporary file left";
}

INSTANTIATE_TEST_SUITE_P(Sources, BadSourceTest, ::testing::ValuesIn(kBadSources),
                         [](const ::testing::TestParamInfo<BadSource>& info) { return info.param.name; });

// Both files hold the same statements. The second adds a byte order mark, CR LF line ends, a
// leading tab, repeated blanks, comments after a statement and an "=" without blanks around it,
// none of which may change the bytes built.
TEST(RectifyFiles, AcceptsCommentsCrLfAndAByteOrderMark) {
  TempDir dir;
  WriteFileBytes(dir.file("a.txt"), "method Wilson\ncomponents comp.1 comp.2\nW comp.1 comp.2 = 0.704305 1.760209\n");
  WriteFileBytes(dir.file("b.txt"),
                 "\xEF\xBB\xBF# Windows-made\r\n\tmethod   Wilson # the model\r\ncomponents comp.1 comp.2\r\n"
                 "W comp.1 comp.2=0.704305 1.760209\r\n");
  // a.dat and b.dat are not names of a method's file, so build needs --force for them.
  ASSERT_EQ(Tool({"build", "--force", "a.txt", "a.dat"}, dir.path()).status, 0);
  const ProcessResult b = Tool({"build", "--force", "b.txt", "b.dat"}, dir.path());
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_TRUE(ReadFileBytes(dir.file("a.dat")) == ReadFileBytes(dir.file("b.dat")));
}

// The program would read a Wilson source built into NRTL.dat as NRTL
// parameters: refused, and nothing written, unless --force is given.
TEST(RectifyFiles, RefusesAnOutputNameThatIsNotTheMethodsUnlessForced) {
  TempDir dir;
  // Lines with parameters are optional: a method and its components make a complete source.
  WriteFileBytes(dir.file("s.txt"), "method Wilson\ncomponents 1 2\n");
  ProcessResult run = Tool({"build", "s.txt", "NRTL.dat"}, dir.path());
  EXPECT_EQ(run.status, 1);
  // rfind with position 0 can match only at the very start, so this asks whether the message
  // begins with the text. The same form is used further down.
  EXPECT_EQ(run.err.rfind("rectify-files: the program reads Wilson parameters only from a file named Wilson.dat", 0), 0u)
      << run.err;
  EXPECT_EQ(FilesIn(dir.path()), std::set<std::string>{"s.txt"});

  run = Tool({"build", "--force", "s.txt", "NRTL.dat"}, dir.path());
  EXPECT_EQ(run.status, 0);
  // Under --force the sentence that refused the build before is still printed, now as a warning
  // beside status 0.
  EXPECT_NE(run.err.find("warning: the program reads Wilson parameters only from a file named Wilson.dat"),
            std::string::npos)
      << run.err;
  // 256 bytes show that the forced file has the Wilson layout despite its name; a complete NRTL
  // file for two components has 448.
  EXPECT_EQ(ReadFileBytes(dir.file("NRTL.dat")).size(), 8u * 32u);
}

// A source from a pipe (/dev/stdin reports no size), and a rebuilt file
// keeps the one before it as its backup.
TEST(RectifyFiles, ReadsTheSourceFromAPipeAndKeepsTheOldFileAsBackup) {
  TempDir dir;
  WriteFileBytes(dir.file("s.txt"), "method Wilson\ncomponents 1 2\nW 1 2 = 0.5 0.25\n");
  WriteFileBytes(dir.file("Wilson.dat"), "the old file");
  // RunProcess feeds standard input from a file, so the pipe has to be made by a shell inside the
  // run.
  const ProcessResult run = testing::RunProcess(
      "/bin/sh", {"-c", std::string("cat s.txt | '") + RECTIFY_FILES_BINARY + "' build /dev/stdin Wilson.dat"},
      dir.path(), "");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFileBytes(dir.file("Wilson.dat.bak")), "the old file");
  // This run is meant to fail, since the folder is created only after it. Its result is kept and
  // checked at the end of the test, after the same command has succeeded.
  const ProcessResult fromFile = Tool({"build", "s.txt", "again/Wilson.dat"}, dir.path());
  fs::create_directory(dir.path() / "again");
  ASSERT_EQ(Tool({"build", "s.txt", "again/Wilson.dat"}, dir.path()).status, 0);
  // The source read from the pipe and the one read from the file must give the same bytes.
  EXPECT_TRUE(ReadFileBytes(dir.file("Wilson.dat")) == ReadFileBytes(dir.file("again/Wilson.dat")));
  EXPECT_EQ(fromFile.status, 102) << "no folder again yet";
  EXPECT_EQ(fromFile.err.rfind("rectify-files: cannot create again/Wilson.dat: ", 0), 0u) << fromFile.err;
}

// Printing into a full device is a failure, not a success.
TEST(RectifyFiles, StandardOutputThatCannotBeWrittenIsStatus101) {
  TempDir dir;
  fs::copy_file(Example("ethanol-water", "Wilson.dat"), dir.path() / "Wilson.dat");
  // The results files of the prompts' example, as the program writes them.
  for (const char* name : {"Trayex.csv", "Trayex.summary.csv"}) {
    fs::copy_file(fs::path(RECTIFY_SOURCE_DIR) / "tests" / "e2e" / "expected" / "ethanol_water_wilson_mass" / name,
                  dir.path() / name);
  }
  // Every command that prints its result is tried, with the files copied above as its input, so
  // that it gets as far as writing.
  for (const std::string command :
       {"dump Wilson.dat", "--help", "--version", "summary Trayex.csv", "plot Trayex.csv -o -"}) {
    // Writes to /dev/full fail with "No space left on device". Output as short as that of
    // --version can sit in a buffer until the end, so the tool has to notice a failure of the last
    // flush as well.
    const ProcessResult run = testing::RunProcess(
        "/bin/sh", {"-c", "'" + std::string(RECTIFY_FILES_BINARY) + "' " + command + " > /dev/full"}, dir.path(), "");
    EXPECT_EQ(run.status, 101) << command;
    EXPECT_EQ(run.err, "rectify-files: cannot write standard output: No space left on device\n") << command;
  }
  // A closed standard output, a pipe whose reader has gone (no silent death
  // by SIGPIPE).
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"--version"}, {"--help"}, {"dump", "Wilson.dat"}}) {
    const std::string words = command.size() == 1 ? command[0] : command[0] + " " + command[1];
    // The shell's >&- starts the tool without descriptor 1, so its writes fail with "Bad file
    // descriptor".
    const ProcessResult closed = testing::RunProcess(
        "/bin/sh", {"-c", "'" + std::string(RECTIFY_FILES_BINARY) + "' " + words + " >&-"}, dir.path(), "");
    EXPECT_EQ(closed.status, 101) << words;
    EXPECT_EQ(closed.err, "rectify-files: cannot write standard output: Bad file descriptor\n") << words;
    // RunIntoClosedPipe leaves SIGPIPE at its default action. A tool that did not deal with the
    // signal would be killed by it and the status would stay -1, not 101.
    const ProcessResult broken = testing::RunIntoClosedPipe(RECTIFY_FILES_BINARY, command, dir.path(), "");
    EXPECT_EQ(broken.status, 101) << words;
    EXPECT_EQ(broken.err, "rectify-files: cannot write standard output: Broken pipe\n") << words;
  }
}

// A file without end (/dev/zero) or one larger than any of its kind is
// refused with the file and the limit, not read until memory runs out (the
// shell's limit of memory keeps a reader without bounds from taking the
// machine's, where the build allows one).
TEST(RectifyFiles, AFileLargerThanItsKindIsRefused) {
#ifdef RECTIFY_SANITIZED
  // AddressSanitizer, for one, reserves far more address space than the limit below, so a program
  // built with it could not start under the limit.
  const std::string memoryLimit;
#else
  // ulimit -v counts in KiB, so this allows about 2 GB of address space, far above the limits in
  // the messages.
  const std::string memoryLimit = "ulimit -v 2000000; ";
#endif
  TempDir dir;
  // 4 << 20 is 4194304, the limit itself, and the two lines in front add 29 bytes that exceed it.
  // The filler is one long comment, so nothing but the size is wrong with this source.
  WriteFileBytes(dir.file("big.txt"), "method Wilson\ncomponents 1 2\n" + std::string(4 << 20, '#'));
  const struct {
    std::string command;
    std::string message;
  } cases[] = {
      {"build /dev/zero Wilson.dat", "/dev/zero: more than 4194304 bytes (4 MiB), larger than any text the tool reads"},
      {"build big.txt Wilson.dat", "big.txt: more than 4194304 bytes (4 MiB), larger than any text the tool reads"},
      {"dump /dev/zero", "/dev/zero: more than 19472 bytes, larger than any case file"},
      {"dump --method Wilson /dev/zero", "/dev/zero: more than 704 bytes, larger than any parameter file of its method"},
      {"dump --method UNIFAC /dev/zero", "/dev/zero: more than 9216 bytes, larger than any parameter file of its method"},
      {"summary /dev/zero", "/dev/zero: more than 4194304 bytes (4 MiB), larger than any text the tool reads"},
  };
  // The limit depends on the kind of file. The name /dev/zero belongs to no method, so a plain
  // dump takes it for a case file and applies that limit; --method selects the smaller limit of
  // the method's parameter file.
  for (const auto& c : cases) {
    const ProcessResult run = testing::RunProcess(
        "/bin/sh", {"-c", memoryLimit + "'" + std::string(RECTIFY_FILES_BINARY) + "' " + c.command}, dir.path(), "");
    EXPECT_EQ(run.status, 1) << c.command;
    EXPECT_EQ(run.err.rfind("rectify-files: " + c.message + " / ", 0), 0u) << run.err;
  }
  // Neither of the two refused builds has left a Wilson.dat or a temporary file.
  EXPECT_EQ(FilesIn(dir.path()), std::set<std::string>{"big.txt"});
}

TEST(RectifyFiles, WarnsWhenASlotsQDiffersFromItsGroup) {
  TempDir dir;
  // Q is given twice for the same group, 1.4 on the group line and 1.5 on the slot line. The two
  // may differ, so build still succeeds and names the slot line, number 4, in a warning.
  WriteFileBytes(dir.file("s.txt"), "method UNIFAC\ncomponents 2\ngroup 6 = 1.4\nslot 2 6 = 1 1.5 0.92\n");
  const ProcessResult run = Tool({"build", "s.txt", "UNIFAC.dat"}, dir.path());
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.err.find("s.txt:4: warning: Q 1.5 of group 6 in 2 differs from the mixture group's Q 1.4"),
            std::string::npos)
      << run.err;
}

// Status 102 stands for a file that cannot be opened or created, as against 1 for a file whose
// contents are refused. Tried for a missing source, a missing output folder and a missing file to
// dump.
TEST(RectifyFiles, FileFailuresStopWithThePlatformStatus) {
  TempDir dir;
  ProcessResult run = Tool({"build", "missing.txt", "Wilson.dat"}, dir.path());
  EXPECT_EQ(run.status, 102);
  EXPECT_EQ(run.err.rfind("rectify-files: cannot open missing.txt for reading", 0), 0u) << run.err;
  WriteFileBytes(dir.file("s.txt"), "method Wilson\ncomponents 1 2\n");
  run = Tool({"build", "s.txt", "no-such-folder/Wilson.dat"}, dir.path());
  EXPECT_EQ(run.status, 102);
  // The build into the missing folder has left nothing else behind, such as a temporary file in
  // the current directory.
  EXPECT_EQ(FilesIn(dir.path()), std::set<std::string>{"s.txt"});
  run = Tool({"dump", "Wilson.dat"}, dir.path());
  EXPECT_EQ(run.status, 102);
}

TEST(RectifyFiles, UsageAndItsErrors) {
  TempDir dir;
  const ProcessResult help = Tool({"--help"}, dir.path());
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: rectify-files build [--force] SOURCE.txt OUT.dat"), std::string::npos);
  // A wrong command line: what is wrong in both languages, then the one
  // usage line of the command, and status 64, as rectify answers one.
  const std::string tool = "usage: rectify-files build|dump|plot|summary|answers ... | --help | --version\n";
  const std::string build = "usage: rectify-files build [--force] SOURCE.txt OUT.dat\n";
  const std::string dump =
      "usage: rectify-files dump [--method Wilson|NRTL|UNIQUAC|UNIFAC | --case [--components N]] FILE.dat\n";
  const std::string answers = "usage: rectify-files answers CASEFILE.dat [--lang en|ru]\n";
  struct Case {
    std::vector<std::string> args;
    // The start of the first line after "rectify-files: ", in English; the Russian text follows it
    // on the same line.
    const char* message;
    std::string usage;
  };
  // Options belong to their command, so --method, known to dump, is unknown to answers. The row
  // with both --method and --case has two valid options that exclude each other and is answered as
  // wrong arguments.
  const Case cases[] = {
      {{}, "wrong arguments of \"rectify-files\"", tool},
      {{"frobnicate"}, "unknown command \"frobnicate\"", tool},
      {{"build", "s.txt"}, "wrong arguments of \"build\"", build},
      {{"build", "--quick", "s.txt", "Wilson.dat"}, "unknown option \"--quick\"", build},
      {{"dump"}, "wrong arguments of \"dump\"", dump},
      {{"dump", "--verbose", "x.dat"}, "unknown option \"--verbose\"", dump},
      {{"dump", "--method", "Margules", "x.dat"}, "unknown method \"Margules\"", dump},
      {{"dump", "--components", "5", "x.dat"}, "--components takes a component count 1 .. 4, not \"5\"", dump},
      {{"dump", "--method", "NRTL", "--case", "x.dat"}, "wrong arguments of \"dump\"", dump},
      {{"answers"}, "wrong arguments of \"answers\"", answers},
      {{"answers", "WMrl.dat", "WMrd.dat"}, "wrong arguments of \"answers\"", answers},
      {{"answers", "WMrl.dat", "--lang", "de"}, "--lang takes en or ru, not \"de\"", answers},
      {{"answers", "--method", "Wilson", "WMrl.dat"}, "unknown option \"--method\"", answers},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const ProcessResult run = Tool(c.args, dir.path());
    EXPECT_EQ(run.status, 64);
    EXPECT_EQ(run.out, "");
    // The first line feed splits standard error into the message and the usage. The rest is
    // compared as a whole, so a second message or a longer help text after the usage line would
    // fail.
    const std::size_t lineEnd = run.err.find('\n');
    ASSERT_NE(lineEnd, std::string::npos);
    const std::string first = run.err.substr(0, lineEnd);
    EXPECT_TRUE(first.starts_with(std::string("rectify-files: ") + c.message)) << first;
    EXPECT_NE(first.find(" / "), std::string::npos) << "both languages";
    EXPECT_EQ(run.err.substr(lineEnd + 1), c.usage);
  }
}

// --- dumps of files the tool did not make ---------------------------------------

void PutReal(std::string& bytes, std::size_t offset, long double value) {
  std::uint8_t encoded[kExtendedBytes];
  EncodeExtended(value, encoded);
  // Overwrites bytes in place and does not extend the string, so offset + kExtendedBytes must not
  // exceed its size.
  for (std::size_t k = 0; k < kExtendedBytes; ++k) bytes[offset + k] = static_cast<char>(encoded[k]);
}

TEST(RectifyFiles, DumpKeepsStoredValuesAndNotesWhatTheProgramIgnores) {
  TempDir dir;
  const std::string original = ReadFileBytes(Example("ethanol-water", "UNIFAC.dat").string());
  // The offsets below are tied to this layout of 107 records of 32 bytes; if the shipped example
  // changes its size, they have to be worked out anew.
  ASSERT_EQ(original.size(), 3424u);
  // Component 1's record starts at record 8: a pure-group fraction that is
  // not nu / sum nu and an interaction a(1, 2) of its own; then filler that is
  // not zero and bytes after the last record.
  std::string expected = original;
  PutReal(expected, 8 * 32 + kRecordPureGroupFractionOffset, 0.25L);
  PutReal(expected, 8 * 32 + PureInteractionOffset(1, 2), 3.5L);
  // From here on there are two versions. Both hold the two changed reals, which the program uses
  // and a dump must keep; odd alone gets bytes the program does not use. A rebuild is to give
  // expected: the reals as stored, the filler zero again and the tail gone.
  std::string odd = expected;
  odd[32 + 20] = 'x';        // selection record, after the characters
  // A component block takes 45 records, 1440 bytes, so byte 1400 lies past the 1331 bytes of the
  // record and still before the next block.
  odd[8 * 32 + 1400] = 'y';  // component block, after its 1331-byte record
  odd += "tail";
  WriteFileBytes(dir.file("UNIFAC.dat"), odd);

  const ProcessResult dump = Tool({"dump", "UNIFAC.dat"}, dir.path());
  ASSERT_EQ(dump.status, 0) << dump.err;
  // The stored fractions are printed although they no longer add up to 1: the changed 0.25 and the
  // untouched 0.5.
  EXPECT_NE(dump.out.find("fraction comp.1 = 0.25 0.5"), std::string::npos) << dump.out;
  EXPECT_NE(dump.out.find("pure-a comp.1 1 2 = 3.5"), std::string::npos) << dump.out;
  // The two bytes are the 'x' and the 'y' set above; "tail" is counted separately, as the 4 bytes
  // after the last record.
  EXPECT_NE(dump.out.find("# note: 2 byte(s) that the program does not use are not zero"), std::string::npos)
      << dump.out;
  EXPECT_NE(dump.out.find("# note: the file has 4 byte(s) after its last record"), std::string::npos) << dump.out;

  // Rebuilding in a folder of its own allows the name UNIFAC.dat, which build accepts without
  // --force, while the odd file stays in place.
  fs::create_directory(dir.path() / "again");
  WriteFileBytes(dir.file("again/dumped.txt"), dump.out);
  const ProcessResult build = Tool({"build", "dumped.txt", "UNIFAC.dat"}, dir.path() / "again");
  ASSERT_EQ(build.status, 0) << build.err;
  EXPECT_TRUE(ReadFileBytes(dir.file("again/UNIFAC.dat")) == expected);
}

// Covers values that a dump could easily drop: a pair of a component with itself, an alpha that
// differs by direction, and a negative zero, which equals zero in a comparison but has another
// sign bit, so that only the comparison of bytes at the end shows its loss.
TEST(RectifyFiles, DumpOfADiagonalAndAnAsymmetricAlphaRebuildsIt) {
  TempDir dir;
  WriteFileBytes(dir.file("s.txt"),
                 "method NRTL\ncomponents 2 1\nE 1 2 = 1 -2\nalpha 1 2 = 0.3 0.25\nE 2 2 = 7 8\nalpha 1 1 = -0 0\n");
  ASSERT_EQ(Tool({"build", "s.txt", "NRTL.dat"}, dir.path()).status, 0);
  const ProcessResult dump = Tool({"dump", "NRTL.dat"}, dir.path());
  ASSERT_EQ(dump.status, 0) << dump.err;
  // The components line selects slot 2 first, so the dump names comp.2 first and swaps the values:
  // 0.3 0.25 for 1 2 in the source becomes 0.25 0.3 for comp.2 comp.1.
  EXPECT_NE(dump.out.find("alpha comp.2 comp.1 = 0.25 0.3"), std::string::npos) << dump.out;
  EXPECT_NE(dump.out.find("E comp.2 comp.2 = 7 8"), std::string::npos) << dump.out;
  WriteFileBytes(dir.file("d.txt"), dump.out);
  // Here --force follows the file names, while the other tests put it in front: both places are
  // accepted.
  ASSERT_EQ(Tool({"build", "d.txt", "again.dat", "--force"}, dir.path()).status, 0);
  EXPECT_TRUE(ReadFileBytes(dir.file("again.dat")) == ReadFileBytes(dir.file("NRTL.dat")));
}

struct BadFile {
  const char* name;
  const char* file;  // a shipped ethanol-water file, changed
  // Position of the byte to replace, or the new length of the file when value is -1.
  std::size_t offset;
  int value;      // the new byte, or -1: cut the file to `offset` bytes
  const char* reason;
};

// Counts are stored as plain bytes and the selection as digits, hence 5 in one row and '5' in
// another. Offset 34 is the second selection character. RecordGroupCount skips 8 records of 32
// bytes and the 45 records of component 1, 1696 bytes, to reach the first byte of component 2's
// record. CutShort leaves the file one byte short of its 448.
constexpr BadFile kBadFiles[] = {
    {"ComponentCount", "Wilson.dat", 0, 5, "component count 5 outside 1 .. 4"},
    {"Selection", "Wilson.dat", 34, '5', "selection character '5' of component 2 is not 1 .. 4"},
    {"CutShort", "NRTL.dat", 447, -1, "the file has 447 bytes; a complete file needs 448"},
    {"GroupCount", "UNIFAC.dat", 64, 11, "group count 11 outside 1 .. 10"},
    {"RecordGroupCount", "UNIFAC.dat", 8 * 32 + 45 * 32, 0, "component 2 has a group count 0 outside 1 .. 10"},
    {"SlotSelectedTwice", "UNIQUAC.dat", 34, '1', "database slot 1 is selected twice"},
};

void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

class BadFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFileTest, DumpNamesWhyTheFileCannotBePrinted) {
  const BadFile& bad = GetParam();
  std::string bytes = ReadFileBytes(Example("ethanol-water", bad.file).string());
  if (bad.value < 0) {
    bytes.resize(bad.offset);
  } else {
    // The file keeps its length, so the complaint can come only from the changed byte.
    bytes[bad.offset] = static_cast<char>(bad.value);
  }
  TempDir dir;
  // Written under its own name again, as dump takes the method from the file name.
  WriteFileBytes(dir.file(bad.file), bytes);
  const ProcessResult run = Tool({"dump", bad.file}, dir.path());
  EXPECT_EQ(run.status, 1);
  // A parameter file that is refused prints nothing at all, unlike a case file, whose readable
  // part is still shown.
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find(bad.reason), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Files, BadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFile>& info) { return info.param.name; });

// --- case files ------------------------------------------------------------------------

// A case file for N = 2 and T = 1: 10 + 11 x 3 = 43 records; every real
// after the header holds its record number / 1000.
std::string CaseFile(std::size_t records = 43) {
  // Records are 16 bytes long and start out as zeros, so record k begins at byte 16 x k. The count
  // is a parameter so that tests can make files too long or too short; it must be at least 8,
  // because the header is written regardless.
  std::string bytes(16 * records, '\0');
  bytes[0] = '2';
  bytes[16] = '1';
  bytes[32] = 1;
  std::uint8_t word[2];
  // The tray count, in record 3, is stored as a two-byte word, while the records before it hold a
  // single character or byte.
  EncodeWord(1, word);
  bytes[48] = static_cast<char>(word[0]);
  bytes[49] = static_cast<char>(word[1]);
  bytes[64] = 'd';
  PutReal(bytes, 80, 0.125L);
  PutReal(bytes, 96, 3);
  // 760 x 133.3 = 101308 Pa, the pressure the dump is expected to show.
  PutReal(bytes, 112, 760 * 133.3L);
  // Each real tells its own record number, so a dump that read a field from the wrong record would
  // show it: record 23 has to print 0.023.
  for (std::size_t k = 8; k < records; ++k) PutReal(bytes, 16 * k, static_cast<long double>(k) / 1000);
  return bytes;
}

TEST(RectifyFiles, DumpsACaseFileWithTheComponentCountItsLengthGives) {
  TempDir dir;
  WriteFileBytes(dir.file("WMrd.dat"), CaseFile());
  const ProcessResult run = Tool({"dump", "WMrd.dat"}, dir.path());
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string& out = run.out;
  // The file does not store the number of components. With one tray a file for N = 1 has 544 bytes
  // and one for N = 2 has 688, and 43 x 16 = 688.
  EXPECT_NE(out.find("N = 2 components, deduced from TrayCount = 1"), std::string::npos) << out;
  struct Expected {
    const char* record;
    const char* label;
    const char* value;
  };
  // Chosen to pin down the order of the arrays. VapourFeedComposition[2][0] is record 11 and
  // [2][2] is record 19, so one step of the second index is four records. The unknowns begin at
  // record 34, so Unknowns[u] is record 33 + u, and the ninth is the last record, 42.
  const Expected lines[] = {
      {"record     0", "InputSource", "'2'"},
      {"record     2", "Units", "1 (mass units)"},
      {"record     3", "TrayCount", " 1"},
      {"record     4", "HeatingMode", "'d' (dead steam)"},
      {"record     5", "SteamFlow", "0.125 kg/s"},
      {"record     7", "ColumnPressure", "101308 Pa (760 mm Hg"},
      {"record     8", "FeedComposition[1][0]", "0.008"},
      {"record    11", "VapourFeedComposition[2][0]", "0.011"},
      {"record    19", "VapourFeedComposition[2][2]", "0.019"},
      {"record    20", "FeedFlow[0]", "0.02 kg/s"},
      {"record    23", "VapourFeedHeat[0]", "0.023 kW"},
      {"record    31", "VapourFeedHeat[2]", "0.031 kW"},
      {"record    32", "ConvergenceConstant", "0.032"},
      {"record    33", "GlobalTolerance", "0.033"},
      {"record    34", "Unknowns[1]  x(1)", "0.034"},
      {"record    35", "Unknowns[2]  L / FlowScale", "0.035"},
      {"record    42", "Unknowns[9]  V / FlowScale", "0.042"},
  };
  for (const Expected& e : lines) {
    // The number is padded to a fixed width and followed by two blanks, so the key fits a single
    // record: "record     3" does not occur in "record    35".
    const std::string line = LineWith(out, std::string(e.record) + "  ");
    EXPECT_NE(line.find(e.label), std::string::npos) << e.record << ": " << line;
    EXPECT_NE(line.find(e.value), std::string::npos) << e.record << ": " << line;
  }
  EXPECT_NE(out.find("# stage 2 (dephlegmator)"), std::string::npos);
  // Records are numbered from 0, so 42 is the last of 43.
  EXPECT_EQ(LineWith(out, "record    43"), "");
}

TEST(RectifyFiles, ACaseFileThatFitsNoComponentCount) {
  TempDir dir;
  // 44 records make 704 bytes, one record more than N = 2 needs.
  WriteFileBytes(dir.file("WMrd.dat"), CaseFile(44));
  ProcessResult run = Tool({"dump", "WMrd.dat"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("WMrd.dat fits no component count: TrayCount 1 gives 544 bytes (N = 1), 688 bytes (N = 2)"),
            std::string::npos)
      << run.err;
  // The header can be read without knowing N, so it is printed although the run ends with status
  // 1.
  EXPECT_NE(run.out.find("TrayCount"), std::string::npos) << "the header is still shown";

  // Given the count, the extra record is only noted; cut short, it is an error.
  run = Tool({"dump", "--components", "2", "WMrd.dat"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  // 704 bytes less the 688 of a complete file leave 16.
  EXPECT_NE(run.out.find("# note: 16 byte(s) after the last record"), std::string::npos) << run.out;
  WriteFileBytes(dir.file("WMrd.dat"), CaseFile(40));
  run = Tool({"dump", "--case", "--components", "2", "WMrd.dat"}, dir.path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("is not a complete case file for N = 2: it has 640 bytes, a complete file 688"),
            std::string::npos)
      << run.err;
  // With 40 records the last one is number 39, and 39 - 33 = 6: the dump has to print Unknowns[6]
  // and stop before Unknowns[7].
  EXPECT_NE(run.out.find("Unknowns[6]"), std::string::npos) << "the records it has are shown";
  EXPECT_EQ(run.out.find("Unknowns[7]"), std::string::npos);
}

TEST(RectifyFiles, TheFileNameOrAnOptionDecidesTheKind) {
  TempDir dir;
  const std::string wilson = ReadFileBytes(Example("ethanol-water", "Wilson.dat").string());
  // copy.dat is no method's name, so without --method it would be taken for a case file. The
  // method is accepted in lower case here, as in a source.
  WriteFileBytes(dir.file("copy.dat"), wilson);
  ProcessResult run = Tool({"dump", "--method", "wilson", "copy.dat"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("W comp.1 comp.2 = 0.704305 1.760209"), std::string::npos);
  // The opposite case: the name says Wilson and the contents are a case file, so --case must
  // override the name.
  WriteFileBytes(dir.file("Wilson.dat"), CaseFile());
  run = Tool({"dump", "--case", "Wilson.dat"}, dir.path());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("case data file"), std::string::npos);
}

}  // namespace
}  // namespace rectify
