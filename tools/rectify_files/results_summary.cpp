#include "results_summary.h"

#include <algorithm>
#include <vector>

namespace rectify::files {
namespace {

// Characters, not bytes, so that "°" and Cyrillic names align.
std::size_t Width(std::string_view utf8) {
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string PadRight(std::string_view text, std::size_t width) {
  return std::string(text) + std::string(width > Width(text) ? width - Width(text) : 0, ' ');
}

std::string PadLeft(std::string_view text, std::size_t width) {
  return std::string(width > Width(text) ? width - Width(text) : 0, ' ') + std::string(text);
}

// A quantity given for every component: "recovery in bottoms(comp.1)" is the
// quantity "recovery in bottoms" of comp.1.
struct ComponentRow {
  std::string quantity;
  std::vector<std::string> values;  // by component, empty where the table has none
};

constexpr std::string_view kIndent = "  ";
constexpr std::size_t kGap = 3;

}  // namespace

std::string SummaryText(const ResultsCsv& table, std::string_view name) {
  const std::vector<std::string> components = table.Components();
  std::vector<std::pair<std::string, std::string>> scalars;
  std::vector<ComponentRow> rows;
  for (const auto& [key, value] : table.summary) {
    std::size_t component = components.size();
    std::size_t at = std::string::npos;
    for (std::size_t i = 0; i < components.size() && at == std::string::npos; ++i) {
      at = key.find("(" + components[i] + ")");
      component = i;
    }
    if (at == std::string::npos) {
      scalars.emplace_back(key, value);
      continue;
    }
    const std::string quantity = key.substr(0, at) + key.substr(at + components[component].size() + 2);
    auto row = std::find_if(rows.begin(), rows.end(), [&](const ComponentRow& r) { return r.quantity == quantity; });
    if (row == rows.end()) row = rows.insert(rows.end(), {quantity, std::vector<std::string>(components.size())});
    row->values[component] = value;
  }

  std::size_t keyWidth = 0, valueWidth = 0;
  for (const auto& [key, value] : scalars) keyWidth = std::max(keyWidth, Width(key));
  for (const ComponentRow& r : rows) {
    keyWidth = std::max(keyWidth, Width(r.quantity));
    for (const std::string& v : r.values) valueWidth = std::max(valueWidth, Width(v));
  }
  for (const std::string& c : components) valueWidth = std::max(valueWidth, Width(c));

  std::string out = std::string(name) + "\n";
  for (const auto& [key, value] : scalars) out += std::string(kIndent) + PadRight(key, keyWidth + kGap) + value + "\n";
  if (rows.empty()) return out;
  out += "\n" + std::string(kIndent) + std::string(keyWidth, ' ');
  for (const std::string& c : components) out += PadLeft(c, valueWidth + kGap);
  out += "\n";
  for (const ComponentRow& r : rows) {
    out += std::string(kIndent) + PadRight(r.quantity, keyWidth);
    for (const std::string& v : r.values) out += PadLeft(v, valueWidth + kGap);
    out += "\n";
  }
  return out;
}

}  // namespace rectify::files
