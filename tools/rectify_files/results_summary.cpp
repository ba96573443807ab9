/*
 * Splits the summary rows into scalar results and quantities given per component, judging by
 * whether a quantity's name ends in a substance of the table. It then measures every cell and lays
 * both groups out as padded text. The order of the table's substances fixes the columns, so a
 * cell's index means the same component in the values, the labels and the printed header. All
 * widths must be known before the first line is written, because each line is padded to the widest
 * entry of its column.
 */
#include "results_summary.h"

#include <algorithm>
#include <vector>

#include "parameter_source.h"
#include "properties/builtin_data.h"
#include "properties/substances.h"

namespace rectify::files {
namespace {

// Characters, not bytes, so that Cyrillic names align.
std::size_t Width(std::string_view utf8) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so "комп.1" takes 10
  // bytes but has width 6.
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string PadRight(std::string_view text, std::size_t width) {
  // The comparison comes before the subtraction because the widths are unsigned: a text wider than
  // the column would wrap to a huge count. Such a text is returned unpadded.
  return std::string(text) + std::string(width > Width(text) ? width - Width(text) : 0, ' ');
}

std::string PadLeft(std::string_view text, std::size_t width) {
  return std::string(width > Width(text) ? width - Width(text) : 0, ' ') + std::string(text);
}

// A quantity given for every component: "recovery_bottoms_ethanol" is the
// quantity "recovery_bottoms" of ethanol.
struct ComponentRow {
  std::string quantity, unit;
  std::vector<std::string> values;  // by component, empty where the summary has none
};

// The component a quantity ends with ("_ethanol"), or substances.size().
std::size_t ComponentOf(const std::string& quantity, const std::vector<std::string>& substances) {
  for (std::size_t i = 0; i < substances.size(); ++i) {
    const std::string suffix = "_" + substances[i];
    // A name that is nothing but the suffix stays a scalar, since it would leave an empty
    // quantity.
    if (quantity.size() > suffix.size() && quantity.ends_with(suffix)) return i;
  }
  return substances.size();
}

constexpr std::string_view kIndent = "  ";
constexpr std::size_t kGap = 3;

}  // namespace

std::vector<std::string> ComponentLabels(const std::vector<std::string>& substances, int language) {
  const PropertyDatabase db = BuiltinDatabase();
  std::vector<std::string> labels;
  for (const std::string& substance : substances) {
    const int slot = SlotOfSubstance(substance);
    labels.push_back(slot == 0 ? substance : SlotLabel(db, slot, language));
  }
  return labels;
}

std::string SummaryText(const ResultsCsv& table, const SummaryCsv& summary, std::string_view name) {
  const std::vector<std::string> substances = table.Substances();
  std::vector<SummaryCsv::Row> scalars;
  std::vector<ComponentRow> rows;
  for (const SummaryCsv::Row& row : summary.rows) {
    const std::size_t i = ComponentOf(row.quantity, substances);
    if (i == substances.size()) {
      scalars.push_back(row);
      continue;
    }
    // The extra 1 is the underscore: "recovery_bottoms_ethanol" has 24 characters, and 24 - 7 - 1
    // keeps the 16 of "recovery_bottoms".
    const std::string quantity = row.quantity.substr(0, row.quantity.size() - substances[i].size() - 1);
    auto at = std::find_if(rows.begin(), rows.end(), [&](const ComponentRow& r) { return r.quantity == quantity; });
    // The first row met for a quantity sets its place and its unit; later ones only fill their
    // cell.
    if (at == rows.end()) at = rows.insert(rows.end(), {quantity, row.unit, std::vector<std::string>(substances.size())});
    at->values[i] = row.value;
  }
  const std::vector<std::string> labels = ComponentLabels(substances, summary.Language());

  std::size_t keyWidth = 0, valueWidth = 0, scalarWidth = 0;
  for (const SummaryCsv::Row& r : scalars) {
    keyWidth = std::max(keyWidth, Width(r.quantity));
    scalarWidth = std::max(scalarWidth, Width(r.value));
  }
  for (const ComponentRow& r : rows) {
    keyWidth = std::max(keyWidth, Width(r.quantity));
    for (const std::string& v : r.values) valueWidth = std::max(valueWidth, Width(v));
  }
  for (const std::string& label : labels) valueWidth = std::max(valueWidth, Width(label));

  std::string out = std::string(name) + "\n";
  for (const SummaryCsv::Row& r : scalars) {
    std::string line = std::string(kIndent) + PadRight(r.quantity, keyWidth + kGap) +
                       (r.unit.empty() ? r.value : PadRight(r.value, scalarWidth + 1) + r.unit);
    out += line + "\n";
  }
  if (rows.empty()) return out;
  // Only the key width is blank here, as each column brings its gap on its left.
  out += "\n" + std::string(kIndent) + std::string(keyWidth, ' ');
  for (const std::string& label : labels) out += PadLeft(label, valueWidth + kGap);
  out += "\n";
  for (const ComponentRow& r : rows) {
    out += std::string(kIndent) + PadRight(r.quantity, keyWidth);
    for (const std::string& v : r.values) out += PadLeft(v, valueWidth + kGap);
    out += (r.unit.empty() ? "" : " " + r.unit) + "\n";
  }
  return out;
}

}  // namespace rectify::files
