#include "properties/interpolation.h"

#include <cmath>
#include <limits>
#include <string_view>

#include "case/case_data.h"
#include "properties/property_errors.h"

namespace rectify {

namespace {

using case_units::kKelvinAtZeroCelsius;
using case_units::kPascalPerMmHg;

// The k with x[k - 1] < argument <= x[k] in the ascending x[first .. last],
// given x[first] < argument <= x[last]. The search starts at the guess (the
// bracket of an earlier call), steps away from it in doubling strides until
// it has passed the argument, and bisects what is left, keeping
// x[low] < argument <= x[high] throughout.
int BracketAbove(int first, int last, const long double* x, long double argument, int guess) {
  if (guess <= first || guess > last) guess = last;
  int low = first;
  int high = last;
  if (x[guess] < argument) {
    low = guess;
    for (int stride = 1; low + stride < last; stride *= 2) {
      if (!(x[low + stride] < argument)) {
        high = low + stride;
        break;
      }
      low += stride;
    }
  } else {
    high = guess;
    for (int stride = 1; high - stride > first; stride *= 2) {
      if (x[high - stride] < argument) {
        low = high - stride;
        break;
      }
      high -= stride;
    }
  }
  while (high - low > 1) {
    const int middle = low + (high - low) / 2;
    if (x[middle] < argument) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return high;
}

bool Inside(long double argument, long double first, long double last) {
  // Both ends belong to the range. Written so that a NaN argument counts as
  // outside the table too, instead of silently yielding y[first].
  return argument >= first && argument <= last;
}

// The interpolation itself, the argument inside x[first] .. x[last]: the
// first k with x[k] >= argument, as a search from the start of the table
// would find it (ties included), is k = first or the one k with
// x[k - 1] < argument <= x[k].
long double InterpolateInside(std::uint16_t first, std::uint16_t last, const long double* x, const long double* y,
                              long double argument, std::uint16_t& bracket) {
  int k = first;
  if (x[first] < argument) k = BracketAbove(first, last, x, argument, bracket);
  bracket = static_cast<std::uint16_t>(k);
  if (k == first) return y[first];
  const long double a = x[k - 1];
  const long double b = x[k];
  const long double s = (argument - a) / (b - a);
  return (1.0L - s) * y[k - 1] + s * y[k];
}

// The property name of a component table, for the lookup by name.
std::string_view PropertyNameOf(ComponentTable table) {
  switch (table) {
    case ComponentTable::Density:
      return "density";
    case ComponentTable::VapourPressure:
      return "vap_press";
    case ComponentTable::LiquidEnthalpy:
      return "enthalp_l";
    case ComponentTable::VapourEnthalpy:
      break;
  }
  return "enthalp_v";
}

}  // namespace

long double InterpolateProperty(const PropertyDatabase& db, std::string_view componentName,
                                std::string_view propertyName, long double argument) {
  LookupTable x, y;
  std::uint16_t first = 0, last = 0;
  ComponentRecord record;
  long double a = 0, b = 0, c = 0, m = 0;  // written only by "all"
  LookupProperty(db, componentName, propertyName, x, y, first, last, record, a, b, c, m);
  if (!Inside(argument, x[first], x[last])) {
    throw OutsideTableError(propertyName, {componentName, componentName}, argument, x[first], x[last]);
  }
  std::uint16_t bracket = last;
  return InterpolateInside(first, last, x.begin(), y.begin(), argument, bracket);
}

long double Interpolate(std::uint16_t first, std::uint16_t last, const long double* x, const long double* y,
                        long double argument) {
  std::uint16_t bracket = last;
  return InterpolateFrom(first, last, x, y, argument, bracket);
}

long double InterpolateFrom(std::uint16_t first, std::uint16_t last, const long double* x, const long double* y,
                            long double argument, std::uint16_t& bracket) {
  if (!Inside(argument, x[first], x[last])) throw OutsideTableError(argument, x[first], x[last]);
  return InterpolateInside(first, last, x, y, argument, bracket);
}

void GroupSums(const ComponentRecord& record, long double& r, long double& q) {
  // r = sum nu_j R_j, q = sum nu_j Q_j, in group order.
  r = 0.0L;
  q = 0.0L;
  const int count = record.GroupCount <= kMaxGroups ? record.GroupCount : kMaxGroups;
  for (int j = 1; j <= count; ++j) {
    const long double nu = record.GroupMultiplicity[j];
    r = r + nu * record.GroupR[j];
    q = q + nu * record.GroupQ[j];
  }
}

long double ComponentTableReader::Interpolate(int i, ComponentTable table, long double argument) {
  const ComponentProperties& c = components_;
  std::uint16_t& bracket = brackets_[i][static_cast<int>(table)];
  // Every table but the vapour pressure lies on the component's temperature grid.
  const long double* x = c.GridTemp[i].begin();
  std::uint16_t last = c.GridLast[i];
  const long double* y = c.VapourEnthalpy[i].begin();
  switch (table) {
    case ComponentTable::Density:
      y = c.Density[i].begin();
      break;
    case ComponentTable::VapourPressure:
      x = c.VapPressTemp[i].begin();
      y = c.VapPress[i].begin();
      last = c.VapPressLast[i];
      break;
    case ComponentTable::LiquidEnthalpy:
      y = c.LiquidEnthalpy[i].begin();
      break;
    case ComponentTable::VapourEnthalpy:
      break;
  }
  if (!Inside(argument, x[0], x[last])) {
    throw OutsideTableError(PropertyNameOf(table), c.ComponentNames[i], argument, x[0], x[last]);
  }
  return InterpolateInside(0, last, x, y, argument, bracket);
}

long double ComponentTableReader::MolarVolume(int i, long double t) {
  const long double density = Interpolate(i, ComponentTable::Density, t);
  return components_.MolarMass[i] / density;  // m3/kmol from kg/kmol and kg/m3
}

long double ComponentTableReader::VapourPressure(int i, long double theta) {
  // Only slots 1 and 2 carry vapour-pressure tables; the others use Antoine.
  const ComponentProperties& c = components_;
  if (c.VapourPressureTabulated[i]) {
    const long double p = Interpolate(i, ComponentTable::VapourPressure, case_units::CelsiusOf(theta));
    return p * kPascalPerMmHg;  // from mm Hg
  }
  // ln p[mm Hg] = A - B / (T + C), T in kelvin.
  const long double temperature = kKelvinAtZeroCelsius * theta;
  return kPascalPerMmHg * expl(c.AntoineA[i] - c.AntoineB[i] / (temperature + c.AntoineC[i]));
}

TemperatureSpan GridSpan(const ComponentProperties& c, int i) {
  return {c.GridTemp[i][0], c.GridTemp[i][c.GridLast[i]]};
}

TemperatureSpan VapourPressureTableSpan(const ComponentProperties& c, int i) {
  if (c.VapourPressureTabulated[i]) return {c.VapPressTemp[i][0], c.VapPressTemp[i][c.VapPressLast[i]]};
  const long double unbounded = std::numeric_limits<long double>::infinity();
  return {-unbounded, unbounded};
}

}  // namespace rectify
