#pragma once
// What a parameter file holds, as the text source describes it: the method,
// the database slots of the case components, and the method's parameters
// (by component pair, or for UNIFAC the mixture groups, their interactions
// and each component's group slots). Built from a source by ParseSource,
// turned into the file's bytes by EncodeParameterFile, and back by
// DecodeParameterFile and WriteSource.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "case/case_data.h"
#include "properties/property_database.h"

namespace rectify::files {

// A UNIFAC group: main-group number and subgroup letter (a blank is ' ').
struct GroupId {
  std::uint8_t main = 0;
  std::uint8_t letter = ' ';
  friend bool operator==(const GroupId&, const GroupId&) = default;
};

// "1A", "1B", "6" (blank letter), or "6:2a" for a letter byte that is neither
// a Latin letter nor a blank.
std::string GroupText(GroupId id);
std::optional<GroupId> ParseGroup(const std::string& token);

struct MixtureGroup {
  GroupId id;
  long double q = 0;
};

struct GroupSlot {
  GroupId id;
  std::uint8_t multiplicity = 0;
  long double q = 0;
  long double r = 0;
};

struct ComponentGroups {
  std::vector<GroupSlot> slots;  // slot s = 1 .. m is slots[s - 1]
  // Stored values that replace the derived ones (files not made by the tool):
  // X(s) instead of nu(s) / sum of nu, a(s, t) instead of the mixture's
  // a(g(s), g(t)).
  std::optional<std::vector<long double>> fractions;
  std::map<std::pair<int, int>, long double> pureInteraction;
};

struct ParameterSource {
  ActivityModel method = ActivityModel::Wilson;
  std::vector<int> slots;  // database slot (1 .. 4) of case component i = 1 .. N at [i - 1]

  // Wilson, NRTL, UNIQUAC: the values of pair (i, j), i <= j (case
  // components), in the order of the file's records: Wilson W(i,j), W(j,i);
  // NRTL E(i,j), E(j,i), alpha(i,j), alpha(j,i); UNIQUAC U(i,j), U(j,i).
  // Pairs not present are zero.
  std::map<std::pair<int, int>, std::array<long double, 4>> pairs;

  // UNIFAC.
  std::vector<MixtureGroup> groups;                          // g = 1 .. G at [g - 1]
  std::map<std::pair<int, int>, long double> interaction;  // a(g, h); absent is zero
  std::vector<ComponentGroups> components;                 // per case component

  int componentCount() const { return static_cast<int>(slots.size()); }
};

// A fault of the source: the line (0 when it concerns the whole source) and
// the reason in both languages.
struct SourceError : std::runtime_error {
  SourceError(int line, const std::string& reason) : std::runtime_error(reason), line(line) {}
  int line;
};

struct Warning {
  int line;  // 0: the whole source
  std::string text;
};

// Reads a source text (UTF-8, '#' comments). Throws SourceError.
ParameterSource ParseSource(const std::string& text, std::vector<Warning>& warnings);

// The file's bytes, every byte the program does not read zero. `used`
// (optional) receives one flag per byte: whether the program's models use it.
std::vector<std::uint8_t> EncodeParameterFile(const ParameterSource& source, std::vector<bool>* used = nullptr);

// The method of a title (any letter case), none when there is none.
std::optional<ActivityModel> MethodOfTitle(const std::string& title);

// The name of database slot d as the source writes it ("comp.1").
std::string SlotName(const PropertyDatabase& db, int slot);
// The same with its substance, in the language (1 English, otherwise
// Russian): "comp.1 (ethanol)", "комп.1 (этанол)".
std::string SlotLabel(const PropertyDatabase& db, int slot, int language);

// Shortest decimal text that reads back as exactly the same long double.
std::string ExactText(long double value);

// The text of a source that ParseSource turns back into `source`.
std::string WriteSource(const ParameterSource& source, const std::vector<std::string>& headerComments);

// Why a file cannot be dumped: the reason in both languages.
struct FileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Decodes a parameter file of the method. Throws FileError for a file the
// program would not read (or one no source can describe); `notes` receives
// remarks on what a rebuilt file would not reproduce.
ParameterSource DecodeParameterFile(ActivityModel method, const std::vector<std::uint8_t>& bytes, const std::string& name,
                                    std::vector<std::string>& notes);

}  // namespace rectify::files
