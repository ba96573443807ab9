// The ranges of a case's values, from the units of the case and the tables
// of the property database.

#include "casefile/case_limits.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "casefile/texts.h"
#include "platform/text.h"
#include "properties/interpolation.h"

namespace rectify {
namespace {

using case_units::kKelvinAtZeroCelsius;
using case_units::kPascalPerMmHg;
using case_units::kPercent;
using case_units::kSecondsPerHour;
using case_units::SteamFlowPerSecond;

bool Between(long double x, long double low, long double high) { return x >= low && x <= high; }

// The temperatures (degC) over which every table of component i holds.
TemperatureSpan TabulatedSpan(const ComponentProperties& c, int i) {
  const TemperatureSpan grid = GridSpan(c, i);
  const TemperatureSpan vapourPressure = VapourPressureTableSpan(c, i);
  return {std::max(grid.low, vapourPressure.low), std::min(grid.high, vapourPressure.high)};
}

// Vapour pressure (mm Hg) of component i at t degC: its table where it has
// one, its Antoine constants otherwise, as the equilibrium calculation takes it.
long double ComponentVapourPressure(const ComponentProperties& c, int i, long double t) {
  if (c.VapourPressureTabulated[i]) {
    return Interpolate(0, c.VapPressLast[i], c.VapPressTemp[i].begin(), c.VapPress[i].begin(), t);
  }
  return expl(c.AntoineA[i] - c.AntoineB[i] / (kKelvinAtZeroCelsius + t + c.AntoineC[i]));
}

// The column pressures (mm Hg) at which every component boils inside its
// tables.
PressureRange MmHgRange(const ComponentProperties& components) {
  PressureRange range{0, std::numeric_limits<long double>::infinity()};
  for (int i = 1; i <= components.ComponentCount; ++i) {
    const TemperatureSpan span = TabulatedSpan(components, i);
    range.low = std::max(range.low, ComponentVapourPressure(components, i, span.low));
    range.high = std::min(range.high, ComponentVapourPressure(components, i, span.high));
  }
  return range;
}

}  // namespace

bool SteamPressureAdmissible(const PropertyDatabase& db, long double kgfPerCm2) {
  return Admits(SteamPressureRange(db), kgfPerCm2);
}

bool FlowAdmissible(long double perSecond) { return Between(perSecond, 0, kMaxFlowPerHour / kSecondsPerHour); }

bool SteamFlowAdmissible(long double perSecond, UnitBasis units) {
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

PressureRange ColumnPressureRange(const ComponentProperties& components) {
  const PressureRange mmHg = MmHgRange(components);
  return {kPascalPerMmHg * mmHg.low, kPascalPerMmHg * mmHg.high};
}

bool ColumnPressureAdmissible(const ComponentProperties& components, long double pascal) {
  const PressureRange range = ColumnPressureRange(components);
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
TypedRange SteamFlowRange() { return {0, kMaxFlowPerHour, casefile_texts::kKilogramPerHour}; }

// Within the steam tables, which every steam heat is interpolated in.
TypedRange SteamPressureRange(const PropertyDatabase& db) {
  const SteamTable& p = db.SteamTablePressure;
  return {p[1], p[kSteamPoints], casefile_texts::kKgfPerCm2};
}

TypedRange FlowRange(UnitBasis units) {
  return {0, kMaxFlowPerHour,
          units == UnitBasis::Mass ? casefile_texts::kKilogramPerHour : casefile_texts::kKilomolePerHour};
}

// Not below 0, and the sum not above 100 but by the rounding of the typed
// decimals.
TypedRange PercentageRange(long double typedSoFar) {
  return {0, kPercent * (1 + kFractionSumSlack) - typedSoFar, casefile_texts::kPercentUnit};
}

// A pressure must be positive, whatever the mixture.
TypedRange ColumnPressureRangeMmHg(const ComponentProperties& components) {
  const PressureRange mmHg = MmHgRange(components);
  return {mmHg.low, mmHg.high, casefile_texts::kMmHg, !(mmHg.low > 0)};
}

// A constant that is not positive would empty or reverse the bracket of the
// line search; one above kMaxConvergenceConstant only lengthens every line
// search.
TypedRange ConvergenceConstantRange() { return {0, kMaxConvergenceConstant, {}, true}; }

TypedRange IterationBudgetRange() { return {0, kMaxIterationBudget, {}}; }

}  // namespace rectify
