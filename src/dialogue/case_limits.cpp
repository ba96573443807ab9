// The ranges of a case's values, from the units of the case and the tables
// of the property database.

#include "dialogue/case_limits.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "case/case_data.h"
#include "dialogue/texts.h"
#include "properties/component_slots.h"
#include "properties/interpolation.h"
#include "properties/property_database.h"

namespace rectify {
namespace {

using case_units::kKelvinAtZeroCelsius;
using case_units::kPascalPerMmHg;
using case_units::kPercent;
using case_units::kSecondsPerHour;
using case_units::SteamFlowPerSecond;

bool Between(long double x, long double low, long double high) { return x >= low && x <= high; }

// The temperatures (degC) over which every table of slot k holds.
TemperatureSpan TabulatedSpan(int k) {
  const TemperatureSpan grid = GridSpan(k);
  const TemperatureSpan vapourPressure = VapourPressureTableSpan(k);
  return {std::max(grid.low, vapourPressure.low), std::min(grid.high, vapourPressure.high)};
}

// Vapour pressure (mm Hg) of slot k at t degC: its table where it has one,
// its Antoine constants otherwise, as the equilibrium calculation takes it.
long double SlotVapourPressure(int k, long double t) {
  const PropertyDatabase& d = Database;
  if (HasVapourPressureTable(k)) return InterpolateProperty(d.DbComponentNameEn[k].view(), "vap_press", t);
  return expl(d.DbAntoineA[k] - d.DbAntoineB[k] / (kKelvinAtZeroCelsius + t + d.DbAntoineC[k]));
}

// The column pressures (mm Hg) at which every case component boils inside
// its tables.
PressureRange MmHgRange() {
  PressureRange range{0, std::numeric_limits<long double>::infinity()};
  for (int i = 1; i <= CaseData.ComponentCount; ++i) {
    const int k = SlotOf(CaseData.ComponentName[i].view());
    if (k == 0) continue;
    const TemperatureSpan span = TabulatedSpan(k);
    range.low = std::max(range.low, SlotVapourPressure(k, span.low));
    range.high = std::min(range.high, SlotVapourPressure(k, span.high));
  }
  return range;
}

}  // namespace

bool SteamPressureAdmissible(long double kgfPerCm2) { return Admits(SteamPressureRange(), kgfPerCm2); }

bool FlowAdmissible(long double perSecond) { return Between(perSecond, 0, kMaxFlowPerHour / kSecondsPerHour); }

bool SteamFlowAdmissible(long double perSecond, std::uint8_t units) {
  return Between(perSecond, 0, SteamFlowPerSecond(kMaxFlowPerHour, units));
}

bool PercentageAdmissible(long double typedSoFar, long double percent) {
  return Admits(PercentageRange(typedSoFar), percent);
}

bool FractionAdmissible(long double fraction) { return Between(fraction, 0, 1); }

bool FractionSumAdmissible(long double sum) { return sum <= 1 + kFractionSumSlack; }

bool CompositionSumAdmissible(long double sum) { return sum == 0 || fabsl(sum - 1) <= kFractionSumSlack; }

bool VapourFeedHeatAdmissible(long double kilowatt) {
  return Between(kilowatt, 0, kMaxFlowPerHour / kSecondsPerHour * kMaxSteamEnthalpy);
}

bool ConvergenceConstantAdmissible(long double constant) { return Admits(ConvergenceConstantRange(), constant); }

bool GlobalToleranceAdmissible(long double target) { return target > 0 && std::isfinite(target); }

bool UnknownAdmissible(long double unknown) { return fabsl(unknown) <= kMaxScaledUnknown; }

PressureRange ColumnPressureRange() {
  const PressureRange mmHg = MmHgRange();
  return {kPascalPerMmHg * mmHg.low, kPascalPerMmHg * mmHg.high};
}

bool ColumnPressureAdmissible(long double pascal) {
  const PressureRange range = ColumnPressureRange();
  return pascal > 0 && Between(pascal, range.low, range.high);
}

bool Admits(const TypedRange& range, long double typed) {
  return (range.aboveLow ? typed > range.low : typed >= range.low) && typed <= range.high;
}

TypedRange UnitsRange() { return {1, 2, {}}; }
TypedRange TrayCountRange(int componentCount) {
  return {0, static_cast<long double>(LargestTrayCount(componentCount)), {}};
}
TypedRange FeedCountRange() { return {0, kMaxFeeds, {}}; }
TypedRange DrawCountRange() { return {0, kMaxDraws, {}}; }
TypedRange StageRange(int trayCount) { return {0, static_cast<long double>(trayCount + 1), {}}; }
TypedRange SteamFlowRange() { return {0, kMaxFlowPerHour, dialogue_texts::kKilogramPerHour}; }

// Within the steam tables, which every steam heat is interpolated in.
TypedRange SteamPressureRange() {
  const SteamTable& p = Database.SteamTablePressure;
  return {p[1], p[kSteamPoints], dialogue_texts::kKgfPerCm2};
}

TypedRange FlowRange(std::uint8_t units) {
  return {0, kMaxFlowPerHour, units == 1 ? dialogue_texts::kKilogramPerHour : dialogue_texts::kKilomolePerHour};
}

// Not below 0, and the sum not above 100 but by the rounding of the typed
// decimals.
TypedRange PercentageRange(long double typedSoFar) {
  return {0, kPercent * (1 + kFractionSumSlack) - typedSoFar, dialogue_texts::kPercentUnit};
}

// A pressure must be positive, whatever the mixture.
TypedRange ColumnPressureRangeMmHg() {
  const PressureRange mmHg = MmHgRange();
  return {mmHg.low, mmHg.high, dialogue_texts::kMmHg, !(mmHg.low > 0)};
}

// A constant that is not positive would empty or reverse the bracket of the
// line search.
TypedRange ConvergenceConstantRange() { return {0, std::numeric_limits<long double>::infinity(), {}, true}; }

TypedRange IterationBudgetRange() { return {0, kMaxIterationBudget, {}}; }

}  // namespace rectify
