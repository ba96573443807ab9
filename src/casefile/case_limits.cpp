// The ranges of a case's values, from the units of the case and the tables
// of the property database.

#include "casefile/case_limits.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "case/case_data.h"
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

}  // namespace

bool SteamPressureAdmissible(long double kgfPerCm2) {
  const SteamTable& p = Database.SteamTablePressure;
  return Between(kgfPerCm2, p[1], p[kSteamPoints]);
}

bool FlowAdmissible(long double perSecond) { return Between(perSecond, 0, kMaxFlowPerHour / kSecondsPerHour); }

bool SteamFlowAdmissible(long double perSecond, std::uint8_t units) {
  return Between(perSecond, 0, SteamFlowPerSecond(kMaxFlowPerHour, units));
}

bool PercentageAdmissible(long double typedSoFar, long double percent) {
  return percent >= 0 && FractionSumAdmissible((typedSoFar + percent) / kPercent);
}

bool FractionAdmissible(long double fraction) { return Between(fraction, 0, 1); }

bool FractionSumAdmissible(long double sum) { return sum <= 1 + kFractionSumSlack; }

PressureRange ColumnPressureRange() {
  PressureRange range{0, std::numeric_limits<long double>::infinity()};
  for (int i = 1; i <= CaseData.ComponentCount; ++i) {
    const int k = SlotOf(CaseData.ComponentName[i].view());
    if (k == 0) continue;
    const TemperatureSpan span = TabulatedSpan(k);
    range.low = std::max(range.low, kPascalPerMmHg * SlotVapourPressure(k, span.low));
    range.high = std::min(range.high, kPascalPerMmHg * SlotVapourPressure(k, span.high));
  }
  return range;
}

bool ColumnPressureAdmissible(long double pascal) {
  const PressureRange range = ColumnPressureRange();
  return pascal > 0 && Between(pascal, range.low, range.high);
}

}  // namespace rectify
