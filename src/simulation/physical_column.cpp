/*
 * Scans the flows and fractions of a solved column stage by stage and gathers those out of range
 * into one text. The damped attempts and the search both take an empty text as the sign of a
 * physical column.
 */
#include "simulation/physical_column.h"

#include <cmath>
#include <string_view>

#include "platform/text.h"

namespace rectify {
namespace {

// Values within the solver's tolerance of zero are not flagged.
constexpr long double kUnphysicalMargin = 1e-6L;

// The negated test also flags NaN, which fails every comparison. With a scale of 100 the limit is
// -1e-4, so -5e-5 passes and -2e-4 is flagged.
bool NegativeFlow(long double v, long double flowScale) { return !(v >= -kUnphysicalMargin * fabsl(flowScale)); }

bool OutsideUnitRange(long double v) { return !(v >= -kUnphysicalMargin && v <= 1 + kUnphysicalMargin); }

void AddItem(std::string& items, std::string_view name, int stage, long double v) {
  if (!items.empty()) items += "; ";
  items += std::string(name) + "(" + std::to_string(stage) + ") = " + ShortNumber(v);
}

}  // namespace

// Stages run from 0 to trayCount + 1 inclusive, components from 1 to n.
std::string UnphysicalColumnItems(const TrayStateRecord& s, int n, int trayCount) {
  std::string items;
  for (int j = 0; j <= trayCount + 1; ++j) {
    if (NegativeFlow(s.LiquidFlow[j], s.FlowScale)) AddItem(items, "L", j, s.LiquidFlow[j]);
    if (NegativeFlow(s.VapourFlow[j], s.FlowScale)) AddItem(items, "V", j, s.VapourFlow[j]);
    for (int i = 1; i <= n; ++i) {
      if (OutsideUnitRange(s.LiquidFraction[i][j])) AddItem(items, "x" + std::to_string(i), j, s.LiquidFraction[i][j]);
    }
    for (int i = 1; i <= n; ++i) {
      if (OutsideUnitRange(s.VapourFraction[i][j])) AddItem(items, "y" + std::to_string(i), j, s.VapourFraction[i][j]);
    }
  }
  return items;
}

}  // namespace rectify
