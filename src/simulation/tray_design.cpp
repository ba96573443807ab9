/*
 * Answers which efficiency holds on a tray and checks a tray design in two stages. Admissible
 * judges the design by itself; TrayDesignError then holds it against the tray count and pressures
 * of a case, without repeating the first checks, so it relies on Admissible having passed. The
 * extremes over the trays go through EfficiencyOf, and both Ideal and EfficiencyText build on
 * them.
 */
#include "simulation/tray_design.h"

#include <algorithm>
#include <cmath>

#include "casefile/case_limits.h"
#include "platform/text.h"
#include "simulation/texts.h"

namespace rectify {

namespace texts = simulation_texts;

// The first range holding the tray wins; in an admissible design the ranges are apart, so at most
// one can.
long double TrayDesign::EfficiencyOf(int tray) const {
  for (const EfficiencyRange& range : ranges) {
    if (tray >= range.from && tray <= range.to) return range.efficiency;
  }
  return efficiency;
}

long double TrayDesign::LowestEfficiency(int trays) const {
  long double lowest = 1;
  for (int j = 1; j <= trays; ++j) lowest = std::min(lowest, EfficiencyOf(j));
  return lowest;
}

long double TrayDesign::HighestEfficiency(int trays) const {
  // Without trays both extremes are 1, so EfficiencyText gives a single value.
  long double highest = trays > 0 ? 0 : 1;
  for (int j = 1; j <= trays; ++j) highest = std::max(highest, EfficiencyOf(j));
  return highest;
}

// The lowest is enough, since no admissible efficiency exceeds 1.
bool TrayDesign::Ideal(int trays) const { return LowestEfficiency(trays) == 1 && pressureDropMmHg == 0; }

bool Admissible(const TrayDesign& design) {
  // A NaN fails both comparisons and is refused.
  const auto efficiencyAdmissible = [](long double e) { return e > 0 && e <= 1; };
  if (!efficiencyAdmissible(design.efficiency)) return false;
  // Starting at 0 makes tray 1 the earliest start; after a range 1 .. 4, one from 4 is refused and
  // one from 5 passes.
  int lastTray = 0;
  for (const EfficiencyRange& range : design.ranges) {
    if (!efficiencyAdmissible(range.efficiency) || range.from <= lastTray || range.to < range.from) return false;
    lastTray = range.to;
  }
  return std::isfinite(design.pressureDropMmHg) && design.pressureDropMmHg >= 0;
}

std::string TrayDesignError(const TrayDesign& design, const ComponentProperties& components, const CaseData& c) {
  for (const EfficiencyRange& range : design.ranges) {
    if (range.to > c.TrayCount) {
      return SayBoth(texts::kEfficiencyBeyondTrays, {std::to_string(range.to), std::to_string(c.TrayCount)});
    }
  }
  const TypedRange held = ColumnPressureRangeMmHg(components);
  const long double top = c.ColumnPressure / case_units::kPascalPerMmHg;
  // From 760 mm Hg at the top, 10 trays at 5 mm Hg each put the cube at 760 + 11 * 5 = 815.
  const long double cube = top + static_cast<long double>(c.TrayCount + 1) * design.pressureDropMmHg;
  if (design.pressureDropMmHg > 0 && !Admits(held, cube)) {
    return SayBoth(texts::kCubePressureOutside, {ShortNumber(design.pressureDropMmHg), ShortNumber(cube),
                                                 ShortNumber(held.low), ShortNumber(held.high)});
  }
  return {};
}

std::string EfficiencyText(const TrayDesign& design, int trays) {
  const long double lowest = design.LowestEfficiency(trays);
  const long double highest = design.HighestEfficiency(trays);
  if (lowest == highest) return ShortNumber(lowest);
  return ShortNumber(lowest) + " .. " + ShortNumber(highest);
}

}  // namespace rectify
