// The text source of a parameter file: reading it (ParseSource) and writing
// it back from a decoded file (WriteSource).
//
// A source is a sequence of lines; '#' starts a comment, blanks separate
// words, '=' separates the names of a line from its values:
//   method UNIFAC
//   components comp.1 comp.2                 case order; comp.N, комп.N or N
//   W comp.1 comp.2 = W(1,2) W(2,1)          Wilson
//   E comp.1 comp.2 = E(1,2) E(2,1)          NRTL
//   alpha comp.1 comp.2 = a                  NRTL, alpha(1,2) = alpha(2,1) = a
//   U comp.1 comp.2 = U(1,2) U(2,1)          UNIQUAC
//   group 1A = Q                             UNIFAC mixture group g
//   a 1A 6 = a(1A,6) a(6,1A)                 UNIFAC group interaction
//   slot comp.1 1A = nu Q R                  UNIFAC group slot of a component
//   fraction comp.1 = X(1) .. X(m)           stored pure-group fractions
//   pure-a comp.1 s t = a(s,t)               stored pure-group interaction
// Pairs not given are zero.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <tuple>

#include "equilibrium/parameter_file.h"
#include "equilibrium/activity_model_registry.h"
#include "parameter_source.h"
#include "platform/input.h"
#include "properties/builtin_data.h"
#include "properties/property_database.h"
#include "properties/substances.h"
#include "texts.h"

namespace rectify::files {


// Parses a parameter source into a ParameterSource and prints one back as text, with conversions
// for method titles (matched with ASCII case ignored), group identifiers and numbers that both
// directions rely on. When parsing, SplitLines cuts the text into numbered word lists, Parser
// handles them one by one in file order, and Finish then checks what can only be judged once all
// lines are read. The parser's state is the growing source plus maps of the line numbers where
// entries were given, which serve to refuse duplicates and to place late errors. Order matters:
// the method comes first, components before the lines that name them, and groups before the lines
// that use them. The writer emits its lines in that order.
std::optional<ActivityModel> MethodOfTitle(const std::string& title) {
  std::string upper;
  for (char c : title) upper += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  for (const ActivityModel method :
       {ActivityModel::Wilson, ActivityModel::Nrtl, ActivityModel::Uniquac, ActivityModel::Unifac}) {
    std::string name;
    for (char c : MethodNameOf(method)) name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (upper == name) return method;
  }
  return std::nullopt;
}

// Always the English name, whatever the language of the messages; WriteSource relies on it for the
// words it puts into a source.
std::string SlotName(const PropertyDatabase& db, int slot) { return db.DbComponentNameEn[slot].str(); }

std::string SlotLabel(const PropertyDatabase& db, int slot, int language) {
  const std::string name = (language == 1 ? db.DbComponentNameEn[slot] : db.DbComponentNameRu[slot]).str();
  return NameWithSubstance(name, slot, language);
}

// A letter of ' ' means the group has none and prints as the bare number. Any byte that is not an
// ASCII letter becomes ':' and two hex digits, so main group 1 with the byte '3' gives "1:33" and
// cannot be mistaken for group 13. ParseGroup reads all three forms back.
std::string GroupText(GroupId id) {
  std::string text = std::to_string(id.main);
  const unsigned char c = id.letter;
  if (c == ' ') return text;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return text + static_cast<char>(c);
  char hex[4];
  std::snprintf(hex, sizeof hex, ":%02x", c);
  return text + hex;
}

// Accepts "6", "1A" and "12:8f"; the last gives main group 12 and the letter byte 8 * 16 + 15 =
// 143. Anything else, including a token without leading digits or with text after the letter,
// yields nothing. Letters keep their case, so "1a" and "1A" are different groups.
std::optional<GroupId> ParseGroup(const std::string& token) {
  std::size_t k = 0;
  unsigned main = 0;
  while (k < token.size() && token[k] >= '0' && token[k] <= '9') {
    main = main * 10 + static_cast<unsigned>(token[k] - '0');
    // Checked after every digit, so a long run of digits stops here before `main` can overflow,
    // and the cast to one byte below loses nothing.
    if (main > 255) return std::nullopt;
    ++k;
  }
  if (k == 0) return std::nullopt;
  GroupId id{static_cast<std::uint8_t>(main), ' '};
  const std::string rest = token.substr(k);
  if (rest.empty()) return id;
  const unsigned char c = static_cast<unsigned char>(rest[0]);
  if (rest.size() == 1 && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) {
    id.letter = c;
    return id;
  }
  auto hexDigit = [](char h) -> int {
    if (h >= '0' && h <= '9') return h - '0';
    if (h >= 'a' && h <= 'f') return h - 'a' + 10;
    if (h >= 'A' && h <= 'F') return h - 'A' + 10;
    return -1;
  };
  if (rest.size() == 3 && rest[0] == ':' && hexDigit(rest[1]) >= 0 && hexDigit(rest[2]) >= 0) {
    id.letter = static_cast<std::uint8_t>(hexDigit(rest[1]) * 16 + hexDigit(rest[2]));
    return id;
  }
  return std::nullopt;
}

// The shortest decimal text that strtold turns back into the same value, found by trying 1, 2, 3
// .. significant digits. For 1234.5 the tries of one to four digits read back as other numbers and
// the fifth gives "1234.5". 21 digits are enough for a long double with a 64-bit mantissa.
std::string ExactText(long double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[64];
  for (int digits = 1; digits <= 21; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*Lg", digits, value);
    const long double back = std::strtold(buffer, nullptr);
    // -0 equals 0 in a comparison, so the sign is compared separately.
    if (back == value && std::signbit(back) == std::signbit(value)) break;
  }
  return buffer;
}

namespace {

// One source line after its comment is cut off, split into words but not yet interpreted.
struct Line {
  int number = 0;
  std::vector<std::string> names;   // the words before '=' (all words when there is none)
  std::vector<std::string> values;  // the words after '='
  bool hasEquals = false;
};

// Only lines with content are returned, each with its number in the file, so the parser never sees
// blank lines or pure comments. Text without any content gives an empty list, which Finish later
// refuses for lacking a method.
std::vector<Line> SplitLines(const std::string& text) {
  std::vector<Line> lines;
  std::size_t start = 0;
  // A UTF-8 byte order mark before the first line is not part of it.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
  int number = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string content = text.substr(start, end - start);
    start = end + 1;
    // Counted before blank lines are dropped, so that messages name the line an editor shows.
    ++number;
    // Cut before the words are split: a '#' starts a comment even in the middle of a word.
    if (const auto hash = content.find('#'); hash != std::string::npos) content.erase(hash);
    Line line;
    line.number = number;
    std::string word;
    // Ends the current word and files it under names or values according to whether '=' has been
    // met. It does nothing between two blanks in a row.
    auto flush = [&] {
      if (word.empty()) return;
      (line.hasEquals ? line.values : line.names).push_back(word);
      word.clear();
    };
    for (char c : content) {
      if (c == ' ' || c == '\t' || c == '\r') {
        flush();
      } else if (c == '=' && !line.hasEquals) {
        flush();
        line.hasEquals = true;
      } else {
        word += c;
      }
    }
    flush();
    // A line holding nothing but '=' is kept, so that Statement can report it instead of passing
    // over it.
    if (!line.names.empty() || line.hasEquals) lines.push_back(std::move(line));
  }
  return lines;
}

// Reads one source and is then spent, since Run moves the result out. The first error throws
// SourceError and ends the reading; warnings go to the caller's list and do not stop it.
class Parser {
 public:
  explicit Parser(std::vector<Warning>& warnings) : warnings_(warnings) {}

  ParameterSource Run(const std::string& text) {
    for (const Line& line : SplitLines(text)) Statement(line);
    Finish();
    return std::move(source_);
  }

 private:
  [[noreturn]] void Fail(int line, const std::string& reason) { throw SourceError(line, reason); }

  // Checks run from the general to the particular: is the keyword known, has the method been
  // given, does the keyword belong to that method, are the components known. The handlers called
  // at the end can therefore rely on a method, and all but Group and Interaction on a list of
  // components.
  void Statement(const Line& line) {
    line_ = line.number;
    // A line that starts with '=' has no names; "=" stands in as its keyword and is refused below
    // as unknown.
    const std::string& keyword = line.names.empty() ? std::string("=") : line.names[0];
    if (keyword == "method") return Method(line);
    if (keyword == "components") return Components(line);
    const std::optional<ActivityModel> owner = OwnerOf(keyword);
    if (!owner) Fail(line_, SayBoth(texts::kUnknownKeyword, {keyword, Expected()}));
    if (methodLine_ == 0) Fail(line_, SayBoth(texts::kBeforeMethod, {keyword}));
    if (*owner != source_.method) {
      Fail(line_, SayBoth(texts::kWrongMethodParameter, {keyword, MethodNameOf(*owner), MethodNameOf(source_.method)}));
    }
    // "group" and "a" name no component, so they may stand before the components line.
    if (source_.slots.empty() && keyword != "group" && keyword != "a") {
      Fail(line_, SayBoth(texts::kBeforeComponents, {keyword}));
    }
    if (keyword == "W" || keyword == "E" || keyword == "U") return Pair(line, 0);
    if (keyword == "alpha") return Pair(line, 2);
    if (keyword == "group") return Group(line);
    if (keyword == "a") return Interaction(line);
    if (keyword == "slot") return Slot(line);
    if (keyword == "fraction") return Fractions(line);
    // Only "pure-a" is left here, because OwnerOf has already refused every word it does not know.
    // A keyword added there needs its own branch above.
    return PureInteraction(line);
  }

  // The method a parameter keyword belongs to; nothing for an unknown word. "method" and
  // "components" are absent because Statement handles them before asking.
  static std::optional<ActivityModel> OwnerOf(const std::string& keyword) {
    if (keyword == "W") return ActivityModel::Wilson;
    if (keyword == "E" || keyword == "alpha") return ActivityModel::Nrtl;
    if (keyword == "U") return ActivityModel::Uniquac;
    if (keyword == "group" || keyword == "a" || keyword == "slot" || keyword == "fraction" || keyword == "pure-a") {
      return ActivityModel::Unifac;
    }
    return std::nullopt;
  }

  // The keywords offered in the unknown-keyword message: just "method" until one is given, then
  // those of the chosen method.
  std::string Expected() const {
    if (methodLine_ == 0) return "method";
    switch (source_.method) {
      case ActivityModel::Wilson: return "method, components, W";
      case ActivityModel::Nrtl: return "method, components, E, alpha";
      case ActivityModel::Uniquac: return "method, components, U";
      case ActivityModel::Unifac: break;
    }
    return "method, components, group, a, slot, fraction, pure-a";
  }

  void Method(const Line& line) {
    // Source lines count from 1, so 0 in methodLine_ or componentsLine_ means the statement has
    // not appeared yet.
    if (methodLine_ != 0) Fail(line_, SayBoth(texts::kMethodTwice, {std::to_string(methodLine_)}));
    if (line.hasEquals || line.names.size() != 2) Fail(line_, SayBoth(texts::kBadForm, {"method Wilson|NRTL|UNIQUAC|UNIFAC"}));
    const std::optional<ActivityModel> method = MethodOfTitle(line.names[1]);
    if (!method) Fail(line_, SayBoth(texts::kUnknownMethod, {line.names[1]}));
    source_.method = *method;
    methodLine_ = line_;
  }

  // Fixes the case order: the position of a name here, from 1, is the component index that all
  // later lines are stored under. "components comp.3 comp.1" makes comp.3 component 1 and comp.1
  // component 2.
  void Components(const Line& line) {
    if (componentsLine_ != 0) Fail(line_, SayBoth(texts::kComponentsTwice, {std::to_string(componentsLine_)}));
    if (methodLine_ == 0) Fail(line_, SayBoth(texts::kBeforeMethod, {"components"}));
    if (line.hasEquals) Fail(line_, SayBoth(texts::kBadForm, {"components <component> ..."}));
    if (line.names.size() < 2) Fail(line_, SayBoth(texts::kNoComponentNames));
    const int n = static_cast<int>(line.names.size()) - 1;
    if (n > 4) Fail(line_, SayBoth(texts::kTooManyComponents, {std::to_string(n)}));
    for (int i = 1; i <= n; ++i) {
      const int slot = SlotOf(line.names[i]);
      // Slots are compared, not the words, so "comp.2" and "2" on one line count as the same
      // component given twice.
      for (int earlier : source_.slots) {
        if (earlier == slot) Fail(line_, SayBoth(texts::kComponentTwice, {line.names[i]}));
      }
      source_.slots.push_back(slot);
    }
    // One entry per component from here on, so the handlers can index components with i - 1
    // without checking.
    source_.components.resize(source_.slots.size());
    componentsLine_ = line_;
  }

  // Database slot of a component name: "comp.2", "комп.2" or "2".
  int SlotOf(const std::string& name) {
    // The qualified call reaches the library function and not this member, which would otherwise
    // call itself. Slots count from 1, and 0 means the name was not found.
    if (const int slot = rectify::SlotOf(db_, name)) return slot;
    for (int d = 1; d <= kSlots; ++d) {
      if (name == std::to_string(d)) return d;
    }
    std::string known;
    for (int d = 1; d <= kSlots; ++d) {
      known += (d > 1 ? ", " : "") + db_.DbComponentNameEn[d].str() + " (" + db_.DbComponentNameRu[d].str() + ", " +
               std::to_string(d) + ")";
    }
    Fail(line_, SayBoth(texts::kUnknownComponent, {name, known}));
  }

  // Case component (1 .. N) of a name.
  int ComponentOf(const std::string& name) {
    const int slot = SlotOf(name);
    for (int i = 1; i <= source_.componentCount(); ++i) {
      if (source_.slots[static_cast<std::size_t>(i - 1)] == slot) return i;
    }
    std::string list;
    for (int s : source_.slots) list += (list.empty() ? "" : " ") + SlotName(db_, s);
    Fail(line_, SayBoth(texts::kNotInMixture, {name, list}));
  }

  // The form of the token is checked first because strtold on its own would accept a number
  // followed by other text. A value too large for a long double comes back as infinity and is
  // refused as out of range.
  long double Number(const std::string& token) {
    if (!IsRealToken(token)) Fail(line_, SayBoth(texts::kNotANumber, {token}));
    const long double value = std::strtold(token.c_str(), nullptr);
    if (!std::isfinite(value)) Fail(line_, SayBoth(texts::kOutOfRange, {token}));
    return value;
  }

  // The numbers after '=', between `least` and `most` of them. The count is checked before any
  // token is converted, so a line with both faults is reported for its count.
  std::vector<long double> Values(const Line& line, std::size_t least, std::size_t most, const std::string& form) {
    if (!line.hasEquals) Fail(line_, SayBoth(texts::kBadForm, {form}));
    const std::size_t count = line.values.size();
    if (count < least || count > most) {
      const std::string expected =
          least == most ? std::to_string(least) : std::to_string(least) + " .. " + std::to_string(most);
      Fail(line_, SayBoth(texts::kValueCount, {expected, std::to_string(count)}));
    }
    std::vector<long double> values;
    for (const std::string& token : line.values) values.push_back(Number(token));
    return values;
  }

  // `count` includes the keyword: 3 for "W comp.1 comp.2". The '=' is required as well.
  void Names(const Line& line, std::size_t count, const std::string& form) {
    if (!line.hasEquals || line.names.size() != count) Fail(line_, SayBoth(texts::kBadForm, {form}));
  }

  // W, E, U (first = 0) and alpha (first = 2) lines.
  void Pair(const Line& line, int first) {
    const std::string& keyword = line.names[0];
    const bool alpha = keyword == "alpha";
    const std::string form = keyword + " <component> <component> = " +
                             (alpha ? "<alpha> [<alpha(j,i)>]" : "<" + keyword + "(i,j)> <" + keyword + "(j,i)>");
    Names(line, 3, form);
    int i = ComponentOf(line.names[1]);
    int j = ComponentOf(line.names[2]);
    std::vector<long double> v = Values(line, alpha ? 1 : 2, 2, form);
    // A single alpha holds for both directions. W, E and U cannot get here with one value, as
    // Values demanded two.
    if (v.size() == 1) v.push_back(v[0]);
    // Pairs are stored with the smaller index first, so the two values change places along with
    // the names: "W comp.2 comp.1 = 5 7" is stored under (1, 2) as 7, 5. This also makes the
    // reversed line a duplicate of the first.
    if (i > j) {
      std::swap(i, j);
      std::swap(v[0], v[1]);
    }
    // `first` is part of the key, so one E line and one alpha line may name the same pair, but not
    // two of either.
    const auto key = std::make_tuple(i, j, first);
    if (const auto seen = pairLines_.find(key); seen != pairLines_.end()) {
      Fail(line_, SayBoth(texts::kPairTwice, {keyword, line.names[1], line.names[2], std::to_string(seen->second)}));
    }
    pairLines_[key] = line_;
    // Four numbers per pair: W, E or U in places 0 and 1, alpha in 2 and 3. A new entry starts as
    // zeros, so E and alpha lines may come in either order, and whichever is missing stays zero.
    auto& values = source_.pairs[{i, j}];
    values[static_cast<std::size_t>(first)] = v[0];
    values[static_cast<std::size_t>(first) + 1] = v[1];
  }

  GroupId GroupOf(const std::string& token) {
    const auto id = ParseGroup(token);
    if (!id) Fail(line_, SayBoth(texts::kBadGroup, {token}));
    return *id;
  }

  // Mixture group index (1 .. G) of a defined group.
  int MixtureGroupOf(const std::string& token) {
    const GroupId id = GroupOf(token);
    for (std::size_t g = 0; g < source_.groups.size(); ++g) {
      if (source_.groups[g].id == id) return static_cast<int>(g) + 1;
    }
    Fail(line_, SayBoth(texts::kUnknownGroup, {GroupText(id)}));
  }

  // Groups are numbered from 1 in the order of their lines, and interactions are stored under
  // those numbers. groupLines_ grows in step with source_.groups, so the same index finds the line
  // of a group.
  void Group(const Line& line) {
    const std::string form = "group <main group><letter> = <Q>";
    Names(line, 2, form);
    const GroupId id = GroupOf(line.names[1]);
    for (std::size_t g = 0; g < source_.groups.size(); ++g) {
      if (source_.groups[g].id == id) {
        Fail(line_, SayBoth(texts::kGroupTwice, {GroupText(id), std::to_string(groupLines_[g])}));
      }
    }
    if (source_.groups.size() == static_cast<std::size_t>(kMaxGroups)) Fail(line_, SayBoth(texts::kTooManyGroups));
    const long double q = Values(line, 1, 1, form)[0];
    source_.groups.push_back({id, q});
    groupLines_.push_back(line_);
  }

  // Unlike pairs, interactions are stored in both directions, under (g, h) and (h, g), so the
  // values need no swapping when a line names the later group first. A group with itself takes
  // exactly one value.
  void Interaction(const Line& line) {
    const std::string form = "a <group> <group> = <a(g,h)> <a(h,g)>";
    Names(line, 3, form);
    int g = MixtureGroupOf(line.names[1]);
    int h = MixtureGroupOf(line.names[2]);
    std::vector<long double> v = Values(line, g == h ? 1 : 2, g == h ? 1 : 2, form);
    // The key ignores the order of the two groups, so "a 1A 6" followed by "a 6 1A" is refused as
    // given twice.
    const auto key = std::make_pair(std::min(g, h), std::max(g, h));
    if (const auto seen = interactionLines_.find(key); seen != interactionLines_.end()) {
      Fail(line_, SayBoth(texts::kPairTwice, {"a", line.names[1], line.names[2], std::to_string(seen->second)}));
    }
    interactionLines_[key] = line_;
    source_.interaction[{g, h}] = v[0];
    if (g != h) source_.interaction[{h, g}] = v[1];
  }

  // Adds a group to a component. The order of a component's slot lines numbers its slots from 1,
  // and pure-a lines refer to those numbers.
  void Slot(const Line& line) {
    const std::string form = "slot <component> <group> = <multiplicity> <Q> <R>";
    Names(line, 3, form);
    const int i = ComponentOf(line.names[1]);
    const int g = MixtureGroupOf(line.names[2]);
    const GroupId id = source_.groups[static_cast<std::size_t>(g - 1)].id;
    if (!line.hasEquals) Fail(line_, SayBoth(texts::kBadForm, {form}));
    if (line.values.size() != 3) {
      Fail(line_, SayBoth(texts::kValueCount, {"3", std::to_string(line.values.size())}));
    }
    const std::string& nuText = line.values[0];
    // At most three digits, so stoi cannot overflow; the limit of 255 then makes the value fit the
    // one byte it is stored in. Zero passes here, and Finish looks at the sum.
    bool digits = !nuText.empty() && nuText.size() <= 3;
    for (char c : nuText) digits = digits && c >= '0' && c <= '9';
    if (!digits || std::stoi(nuText) > 255) Fail(line_, SayBoth(texts::kBadMultiplicity, {nuText}));
    const long double q = Number(line.values[1]);
    const long double r = Number(line.values[2]);
    auto& component = source_.components[static_cast<std::size_t>(i - 1)];
    // Runs parallel to component.slots: entry s is the source line of slot s, needed for the
    // duplicate message and by Finish.
    auto& lines = slotLines_[i];
    for (std::size_t s = 0; s < component.slots.size(); ++s) {
      if (component.slots[s].id == id) {
        Fail(line_, SayBoth(texts::kSlotTwice, {GroupText(id), line.names[1], std::to_string(lines[s])}));
      }
    }
    // At most 10 slots: they are distinct mixture groups, and G <= 10.
    const long double groupQ = source_.groups[static_cast<std::size_t>(g - 1)].q;
    // An exact comparison, and only a warning: the slot keeps the Q of its own line and the group
    // keeps the one it was defined with.
    if (q != groupQ) {
      warnings_.push_back({line_, SayBoth(texts::kSlotQDiffers, {ExactText(q), GroupText(id), line.names[1],
                                                             ExactText(groupQ)})});
    }
    component.slots.push_back({id, static_cast<std::uint8_t>(std::stoi(nuText)), q, r});
    lines.push_back(line_);
  }

  // The number of fractions is only bounded here. Whether it equals the number of slots is checked
  // in Finish, since slot lines may still follow.
  void Fractions(const Line& line) {
    const std::string form = "fraction <component> = <X(1)> .. <X(m)>";
    Names(line, 2, form);
    const int i = ComponentOf(line.names[1]);
    if (const auto seen = fractionLines_.find(i); seen != fractionLines_.end()) {
      Fail(line_, SayBoth(texts::kFractionsTwice, {line.names[1], std::to_string(seen->second)}));
    }
    fractionLines_[i] = line_;
    source_.components[static_cast<std::size_t>(i - 1)].fractions = Values(line, 1, kMaxGroups, form);
  }

  // A slot number from 1 to kMaxGroups. Whether the component really has that many slots is not
  // known yet and is left to Finish.
  int SlotNumber(const std::string& token) {
    bool digits = !token.empty() && token.size() <= 2;
    for (char c : token) digits = digits && c >= '0' && c <= '9';
    if (!digits || std::stoi(token) < 1 || std::stoi(token) > kMaxGroups) {
      Fail(line_, SayBoth(texts::kBadSlotNumber, {token}));
    }
    return std::stoi(token);
  }

  void PureInteraction(const Line& line) {
    const std::string form = "pure-a <component> <slot s> <slot t> = <a(s,t)>";
    Names(line, 4, form);
    const int i = ComponentOf(line.names[1]);
    const int s = SlotNumber(line.names[2]);
    const int t = SlotNumber(line.names[3]);
    const long double v = Values(line, 1, 1, form)[0];
    // (s, t) and (t, s) are separate entries, each with its own line; neither is filled in from
    // the other.
    const auto key = std::make_tuple(i, s, t);
    if (const auto seen = pureLines_.find(key); seen != pureLines_.end()) {
      Fail(line_, SayBoth(texts::kPureTwice, {line.names[1], line.names[2], line.names[3], std::to_string(seen->second)}));
    }
    pureLines_[key] = line_;
    source_.components[static_cast<std::size_t>(i - 1)].pureInteraction[{s, t}] = v;
  }

  void Finish() {
    if (methodLine_ == 0) Fail(0, SayBoth(texts::kNoMethod));
    if (source_.slots.empty()) Fail(0, SayBoth(texts::kNoComponents));
    // The other methods need no more: a pair that was not given counts as zero.
    if (source_.method != ActivityModel::Unifac) return;
    if (source_.groups.empty()) Fail(0, SayBoth(texts::kNoGroups));
    for (int i = 1; i <= source_.componentCount(); ++i) {
      const std::string name = SlotName(db_, source_.slots[static_cast<std::size_t>(i - 1)]);
      const auto& component = source_.components[static_cast<std::size_t>(i - 1)];
      const int m = static_cast<int>(component.slots.size());
      if (m == 0) Fail(componentsLine_, SayBoth(texts::kNoSlots, {name}));
      if (component.fractions) {
        if (static_cast<int>(component.fractions->size()) != m) {
          Fail(fractionLines_[i], SayBoth(texts::kFractionCount, {std::to_string(component.fractions->size()), name,
                                                              std::to_string(m)}));
        }
      } else {
        // Without stored fractions the slots must have some multiplicity in total, because the
        // fractions are then multiplicity / sum of multiplicities and a sum of zero would leave
        // them undefined. Single slots of 0 are accepted beside others: 0 and 2 give a total of 2.
        int total = 0;
        for (const auto& slot : component.slots) total += slot.multiplicity;
        // back() is valid because m > 0 was checked above, and each slot has its line recorded.
        if (total == 0) Fail(slotLines_[i].back(), SayBoth(texts::kZeroMultiplicity, {name}));
      }
      // pureLines_ holds the entries of all components, so each pass picks out those of component
      // i. With two slots, "pure-a comp.1 3 1" is refused here, on its own line.
      for (const auto& [key, line] : pureLines_) {
        const auto [c, s, t] = key;
        if (c == i && (s > m || t > m)) {
          Fail(line, SayBoth(texts::kPureOutside, {name, std::to_string(s), std::to_string(t), name, std::to_string(m)}));
        }
      }
    }
  }

  const PropertyDatabase db_ = BuiltinDatabase();
  std::vector<Warning>& warnings_;
  ParameterSource source_;
  // The line being handled, set by Statement, so that helpers deep in a call can report it without
  // being passed it.
  int line_ = 0;
  int methodLine_ = 0;
  int componentsLine_ = 0;
  // Keyed by (i, j, first) with i <= j; the value is the source line, as in the maps below.
  std::map<std::tuple<int, int, int>, int> pairLines_;
  std::vector<int> groupLines_;
  std::map<std::pair<int, int>, int> interactionLines_;
  std::map<int, std::vector<int>> slotLines_;
  std::map<int, int> fractionLines_;
  std::map<std::tuple<int, int, int>, int> pureLines_;
};

}  // namespace

// `warnings` is appended to, not cleared, and keeps what was added before an error is thrown.
ParameterSource ParseSource(const std::string& text, std::vector<Warning>& warnings) {
  return Parser(warnings).Run(text);
}

// --- writing a source ------------------------------------------------------

namespace {

// Whether places `from` up to but not including `to` are all plain zeros. -0 does not count as
// zero: a left-out value reads back as +0, so the sign would be lost.
bool AllZero(const std::array<long double, 4>& v, std::size_t from, std::size_t to) {
  for (std::size_t k = from; k < to; ++k) {
    if (v[k] != 0 || std::signbit(v[k])) return false;
  }
  return true;
}

// Writes the lines that Pair reads. Zero values are left out, since a pair not given is zero; the
// main values and alpha are judged separately, so a pair may produce one line, two or none.
void WritePairs(std::ostringstream& out, const PropertyDatabase& db, const ParameterSource& source) {
  const int n = source.componentCount();
  const bool wilson = source.method == ActivityModel::Wilson, nrtl = source.method == ActivityModel::Nrtl;
  const char* symbol = wilson ? "W" : nrtl ? "E" : "U";
  if (wilson) {
    out << "# W <i> <j> = W(i,j) W(j,i)\n";
  } else if (nrtl) {
    out << "# E <i> <j> = E(i,j) E(j,i);  alpha <i> <j> = alpha(i,j) [alpha(j,i) when it differs]\n";
  } else {
    out << "# U <i> <j> = U(i,j) U(j,i)\n";
  }
  // Off-diagonal pairs first, then the diagonal values the models do not use.
  for (int pass = 0; pass < 2; ++pass) {
    bool first = true;
    for (int i = 1; i <= n; ++i) {
      for (int j = i; j <= n; ++j) {
        // For three components pass 0 takes (1,2), (1,3), (2,3) and pass 1 takes (1,1), (2,2),
        // (3,3).
        if ((i == j) != (pass == 1)) continue;
        const auto found = source.pairs.find({i, j});
        if (found == source.pairs.end()) continue;
        const std::array<long double, 4>& v = found->second;
        const bool main = !AllZero(v, 0, 2);
        const bool alpha = nrtl && !AllZero(v, 2, 4);
        if (!main && !alpha) continue;
        // Written only once a diagonal value is really found, so a source without any gets no
        // empty heading.
        if (pass == 1 && first) out << "# diagonal values: stored in the file, not used by the model\n";
        first = false;
        const std::string names = SlotName(db, source.slots[static_cast<std::size_t>(i - 1)]) + " " +
                                  SlotName(db, source.slots[static_cast<std::size_t>(j - 1)]);
        if (main) out << symbol << ' ' << names << " = " << ExactText(v[0]) << ' ' << ExactText(v[1]) << '\n';
        if (alpha) {
          out << "alpha " << names << " = " << ExactText(v[2]);
          // Equal alphas are written once, and Pair copies the single value to both places. The
          // signs are compared too, or 0 and -0 would be merged into one.
          const bool same = v[2] == v[3] && std::signbit(v[2]) == std::signbit(v[3]);
          if (!same) out << ' ' << ExactText(v[3]);
          out << '\n';
        }
      }
    }
  }
}

// Group lines come first because the parser looks up the groups of the "a" and "slot" lines among
// those already defined.
void WriteUnifac(std::ostringstream& out, const PropertyDatabase& db, const ParameterSource& source) {
  const int groups = static_cast<int>(source.groups.size());
  out << "\n# mixture groups, g = 1 .. " << groups << ": group <main group><subgroup letter> = Q\n";
  for (const auto& group : source.groups) out << "group " << GroupText(group.id) << " = " << ExactText(group.q) << '\n';
  out << "\n# group interactions: a <g> <h> = a(g,h) a(h,g)\n";
  // A missing interaction reads as zero; find leaves the const map as it is.
  auto value = [&](int g, int h) {
    const auto found = source.interaction.find({g, h});
    return found == source.interaction.end() ? 0.0L : found->second;
  };
  auto zero = [](long double v) { return v == 0 && !std::signbit(v); };
  for (int g = 1; g <= groups; ++g) {
    for (int h = g; h <= groups; ++h) {
      const long double gh = value(g, h), hg = value(h, g);
      // Left out only if both directions are plain zeros. With a(g,h) = 0 and a(h,g) = 50 the line
      // is "a g h = 0 50".
      if (zero(gh) && zero(hg)) continue;
      out << "a " << GroupText(source.groups[static_cast<std::size_t>(g - 1)].id) << ' '
          << GroupText(source.groups[static_cast<std::size_t>(h - 1)].id) << " = " << ExactText(gh);
      // A group with itself gets one value, the count Interaction insists on.
      if (g != h) out << ' ' << ExactText(hg);
      out << '\n';
    }
  }
  out << "\n# group slots of each component: slot <component> <group> = multiplicity Q R\n";
  for (int i = 1; i <= source.componentCount(); ++i) {
    const std::string name = SlotName(db, source.slots[static_cast<std::size_t>(i - 1)]);
    const auto& component = source.components[static_cast<std::size_t>(i - 1)];
    // Slots keep their stored order, as the numbers in the pure-a lines below count them in that
    // order.
    for (const auto& slot : component.slots) {
      // The cast makes the one-byte multiplicity print as a number and not as a character.
      out << "slot " << name << ' ' << GroupText(slot.id) << " = " << static_cast<int>(slot.multiplicity) << ' '
          << ExactText(slot.q) << ' ' << ExactText(slot.r) << '\n';
    }
    if (component.fractions) {
      out << "fraction " << name << " =";
      for (long double x : *component.fractions) out << ' ' << ExactText(x);
      out << "   # stored; differs from multiplicity / sum of multiplicities\n";
    }
    for (const auto& [key, v] : component.pureInteraction) {
      out << "pure-a " << name << ' ' << key.first << ' ' << key.second << " = " << ExactText(v)
          << "   # stored; differs from the mixture table\n";
    }
  }
}

}  // namespace

// Produces text in the grammar ParseSource reads, with the numbers in full precision. Each header
// comment becomes one '#' line at the top, so it should hold no line break.
std::string WriteSource(const ParameterSource& source, const std::vector<std::string>& headerComments) {
  const PropertyDatabase db = BuiltinDatabase();
  std::ostringstream out;
  for (const std::string& comment : headerComments) out << "# " << comment << '\n';
  out << "method " << MethodNameOf(source.method) << '\n';
  out << "components";
  std::string substances;
  for (int slot : source.slots) {
    out << ' ' << SlotName(db, slot);
    // The substance names are collected while the slots are written and follow on the same line
    // behind a '#', where the parser ignores them.
    substances += (substances.empty() ? "   # " : ", ") + SlotLabel(db, slot, 1);
  }
  out << substances << '\n';
  if (source.method == ActivityModel::Unifac) {
    WriteUnifac(out, db, source);
  } else {
    WritePairs(out, db, source);
  }
  return out.str();
}

}  // namespace rectify::files
