// The ranges of a case's values, from the units of the case and the tables
// of the property database.

#include "casefile/case_limits.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    return Interpolate(InterfaceLanguage(), 0, c.VapPressLast[i], c.VapPressTemp[i].begin(), c.VapPress[i].begin(), t);
  }
  return expl(c.AntoineA[i] - c.AntoineB[i] / (kKelvinAtZeroCelsius + t + c.AntoineC[i]));
}

}  // namespace

bool SteamPressureAdmissible(const PropertyDatabase& db, long double kgfPerCm2) {
  const SteamTable& p = db.SteamTablePressure;
  return Between(kgfPerCm2, p[1], p[kSteamPoints]);
}

bool FlowAdmissible(long double perSecond) { return Between(perSecond, 0, kMaxFlowPerHour / kSecondsPerHour); }

bool SteamFlowAdmissible(long double perSecond, UnitBasis units) {
  return Between(perSecond, 0, SteamFlowPerSecond(kMaxFlowPerHour, units));
}

bool PercentageAdmissible(long double typedSoFar, long double percent) {
  return percent >= 0 && FractionSumAdmissible((typedSoFar + percent) / kPercent);
}

bool FractionAdmissible(long double fraction) { return Between(fraction, 0, 1); }

bool FractionSumAdmissible(long double sum) { return sum <= 1 + kFractionSumSlack; }

PressureRange ColumnPressureRange(const ComponentProperties& components) {
  PressureRange range{0, std::numeric_limits<long double>::infinity()};
  for (int i = 1; i <= components.ComponentCount; ++i) {
    const TemperatureSpan span = TabulatedSpan(components, i);
    range.low = std::max(range.low, kPascalPerMmHg * ComponentVapourPressure(components, i, span.low));
    range.high = std::min(range.high, kPascalPerMmHg * ComponentVapourPressure(components, i, span.high));
  }
  return range;
}

bool ColumnPressureAdmissible(const ComponentProperties& components, long double pascal) {
  const PressureRange range = ColumnPressureRange(components);
  return pascal > 0 && Between(pascal, range.low, range.high);
}

}  // namespace rectify
