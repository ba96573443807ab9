/*
 * Turns the text of two tray options into fields of a TrayDesign. A colon in the efficiency value
 * selects the list of ranges, otherwise the value is one number for the whole column. The design
 * is written only after every check has passed, so a refused value leaves it as it was. An empty
 * optional means accepted; otherwise it holds the refusal to show.
 */
#include "dialogue/tray_option.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "dialogue/texts.h"
#include "platform/input.h"
#include "platform/text.h"

namespace rectify {
namespace {

namespace texts = dialogue_texts;

bool ReadNumber(std::string_view text, long double& value) {
  // strtold alone would stop at the first foreign character and give 0 for text without a number,
  // so the whole token is tested first.
  if (!IsRealToken(text)) return false;
  value = std::strtold(std::string(text).c_str(), nullptr);
  // A number too large for long double comes back infinite and is refused here; value has been
  // overwritten by then.
  return std::isfinite(value);
}

bool ReadTray(std::string_view text, int& tray) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), tray);
  // The end test refuses trailing characters, such as "3x"; a number that overflows int sets
  // error.
  return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

bool EfficiencyAdmissible(long double e) { return e > 0 && e <= 1; }

// FROM-TO:E
bool ReadRange(std::string_view text, EfficiencyRange& range) {
  // For "3-10:0.75" dash is 1 and colon is 4, which gives 3, 10 and 0.75. A dash after the colon
  // belongs to the number, as in 7.5e-1.
  const std::size_t dash = text.find('-');
  const std::size_t colon = text.find(':');
  if (dash == std::string_view::npos || colon == std::string_view::npos || colon < dash) return false;
  return ReadTray(text.substr(0, dash), range.from) && ReadTray(text.substr(dash + 1, colon - dash - 1), range.to) &&
         ReadNumber(text.substr(colon + 1), range.efficiency);
}

std::string RangeText(const EfficiencyRange& r) { return std::to_string(r.from) + "-" + std::to_string(r.to); }

std::optional<std::string> TakeRanges(std::string_view value, TrayDesign& design) {
  std::vector<EfficiencyRange> ranges;
  // With <=, a trailing comma still yields an empty last item, which is refused; after the last
  // item start is size + 1 and the loop ends.
  for (std::size_t start = 0; start <= value.size();) {
    const std::size_t comma = std::min(value.find(',', start), value.size());
    const std::string_view item = value.substr(start, comma - start);
    EfficiencyRange range;
    if (!ReadRange(item, range)) return SayBoth(texts::kEfficiencyForm, {value});
    if (!EfficiencyAdmissible(range.efficiency)) return SayBoth(texts::kEfficiencyOutside, {item});
    if (range.from < 1 || range.to < range.from) return SayBoth(texts::kEfficiencyTrays, {item});
    ranges.push_back(range);
    start = comma + 1;
  }
  // Once sorted by first tray, comparing neighbours is enough to find an overlap: 1-5 and 4-8
  // clash because 4 <= 5, while 1-5 and 6-9 pass.
  std::sort(ranges.begin(), ranges.end(), [](const auto& a, const auto& b) { return a.from < b.from; });
  for (std::size_t k = 1; k < ranges.size(); ++k) {
    if (ranges[k].from <= ranges[k - 1].to) {
      return SayBoth(texts::kEfficiencyOverlap, {RangeText(ranges[k - 1]), RangeText(ranges[k])});
    }
  }
  design.efficiency = 1;
  design.ranges = std::move(ranges);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> TakeEfficiency(std::string_view value, TrayDesign& design) {
  if (value.find(':') != std::string_view::npos) return TakeRanges(value, design);
  long double e = 0;
  if (!ReadNumber(value, e)) return SayBoth(texts::kEfficiencyForm, {value});
  if (!EfficiencyAdmissible(e)) return SayBoth(texts::kEfficiencyOutside, {value});
  design.efficiency = e;
  // Ranges left from an earlier list would otherwise stay beside the single efficiency.
  design.ranges.clear();
  return std::nullopt;
}

std::optional<std::string> TakePressureDrop(std::string_view value, TrayDesign& design) {
  long double drop = 0;
  if (!ReadNumber(value, drop) || !(drop >= 0)) return SayBoth(texts::kPressureDropForm, {value});
  design.pressureDropMmHg = drop;
  return std::nullopt;
}

}  // namespace rectify
