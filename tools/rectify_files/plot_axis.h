#pragma once
// What the pictures of rectify-files share: an axis in round steps over a
// range of values, a value's place along it, the text of its ticks, a short
// number for titles and marks, and the colours of the series.

#include <string>
#include <string_view>

namespace rectify::files {

// An axis from lo to hi in round steps.
struct Axis {
  double lo = 0, hi = 1, step = 0.2;
};

// An axis over lo .. hi with about `wanted` steps of 1, 2 or 5 times a power
// of ten; a range of no width gets one of 1 around it.
Axis AxisOver(double lo, double hi, int wanted);

// Where v lies between the two ends of the drawing (`from` for lo, `to` for hi).
double MapOnto(double v, const Axis& axis, double from, double to);

// A tick's label, with the decimals its step needs.
std::string TickText(double v, double step);

// A value for titles and marks: at most `digits` significant digits.
std::string Short(double v, int digits);

// The colours of series, in turn.
inline constexpr std::string_view kSeriesColours[] = {"#1f5fb4", "#c8102e", "#2a9d3c", "#7b3fa0"};

}  // namespace rectify::files
