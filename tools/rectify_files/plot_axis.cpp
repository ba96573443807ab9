/*
 * Turns a data range into an axis with round steps, then places values on it linearly and prints
 * its labels.
 */
#include "plot_axis.h"

#include <cmath>
#include <cstdio>

namespace rectify::files {
namespace {

double RoundStep(double range, int wanted) {
  const double raw = range / wanted;
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double r = raw / magnitude;
  // Range 21.3 with 4 steps wanted: raw 5.325, magnitude 1, r 5.325, so the step is 5.
  const double n = r < 1.5 ? 1 : r < 3 ? 2 : r < 7 ? 5 : 10;
  return n * magnitude;
}

}  // namespace

Axis AxisOver(double lo, double hi, int wanted) {
  if (hi - lo < 1e-9) {
    lo -= 0.5;
    hi += 0.5;
  }
  Axis a;
  a.step = RoundStep(hi - lo, wanted);
  // The small tolerance keeps an end that is already a multiple of the step: 0.6 / 0.2 comes out
  // just under 3.
  a.lo = std::floor(lo / a.step + 1e-9) * a.step;
  a.hi = std::ceil(hi / a.step - 1e-9) * a.step;
  return a;
}

double MapOnto(double v, const Axis& a, double from, double to) { return from + (v - a.lo) / (a.hi - a.lo) * (to - from); }

std::string TickText(double v, double step) {
  const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
  char buffer[32];
  // Summed steps can miss zero by a hair, which could print as "-0.0".
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(v) < step / 1e6 ? 0.0 : v);
  return buffer;
}

std::string Short(double v, int digits) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*g", digits, v);
  return buffer;
}

}  // namespace rectify::files
