#include "equilibrium/mixture.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "properties/interpolation.h"

namespace rectify {
namespace {

// The scaled temperature of t degC, moved by the last digits towards
// `inward` until its temperature in degC is no further out than t, so that an
// estimate placed there is inside the table. Infinite ends stay infinite.
long double ScaledInside(long double t, long double inward) {
  if (!std::isfinite(t)) return t;
  long double theta = 1 + t / case_units::kKelvinAtZeroCelsius;
  const bool low = inward > theta;
  while (low ? case_units::CelsiusOf(theta) < t : case_units::CelsiusOf(theta) > t) theta = nextafterl(theta, inward);
  return theta;
}

}  // namespace

Mixture MixtureOfSlots(const PropertyDatabase& db, const ActivityModelEntry& model, int n,
                       const ComponentArray<std::uint8_t>& slots) {
  Mixture mixture;
  static_cast<ComponentProperties&>(mixture) = PropertiesOfSlots(db, n, slots);
  mixture.Model = model;
  for (int i = 1; i <= n; ++i) GroupSums(db.DbRecord[slots[i]], mixture.ComponentR[i], mixture.ComponentQ[i]);
  SetBubbleTemperatureSpan(mixture);
  return mixture;
}

void SetBubbleTemperatureSpan(Mixture& mixture) {
  const long double unbounded = std::numeric_limits<long double>::infinity();
  long double low = -unbounded;
  long double high = unbounded;
  const auto narrow = [&](TemperatureSpan span) {
    low = std::max(low, span.low);
    high = std::min(high, span.high);
  };
  for (int i = 1; i <= mixture.ComponentCount; ++i) {
    narrow(VapourPressureTableSpan(mixture, i));
    if (mixture.Model.usesMolarVolumes) narrow(GridSpan(mixture, i));
  }
  mixture.BubbleLow = -unbounded;
  mixture.BubbleHigh = unbounded;
  if (low > high) return;  // no common range: nothing to keep the estimates in
  mixture.BubbleLow = ScaledInside(low, unbounded);
  mixture.BubbleHigh = ScaledInside(high, -unbounded);
}

}  // namespace rectify
