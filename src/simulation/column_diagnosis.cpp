#include "simulation/column_diagnosis.h"

#include <cmath>

namespace rectify {
namespace {

// A flow counts as held at zero at or below this share of the flow scale:
// the damped method's bounds keep a positive flow above a tenth of its old
// value and let none at zero fall further.
constexpr long double kZeroFlowShare = 1e-6L;

}  // namespace

ColumnDiagnosis Diagnose(const ColumnSolution& column, int n) {
  ColumnDiagnosis d;
  const TrayStateRecord& s = column.trays;
  const int top = column.inputs.TrayCount + 1;
  long double largest = -1;
  for (int j = 0; j <= top; ++j) {
    for (int p = 1; p <= n + 1; ++p) {
      const long double r = fabsl(column.residuals[(n + 1) * j + p]);
      if (r > largest) {
        largest = r;
        d.stage = j;
        d.balance = p;
        d.residual = column.residuals[(n + 1) * j + p];
      }
    }
  }
  const long double zero = kZeroFlowShare * fabsl(s.FlowScale);
  for (int j = 0; j <= top; ++j) {
    const bool liquid = !(s.LiquidFlow[j] > zero);
    if (liquid) d.flowsAtZero.push_back("L(" + std::to_string(j) + ")");
    // V(T + 1) is zero in every solved column: the dephlegmator condenses all.
    if (j < top && !(s.VapourFlow[j] > zero)) d.flowsAtZero.push_back("V(" + std::to_string(j) + ")");
    if (!liquid) continue;
    if (j == top && column.inputs.DrawFlow[top] > 0) d.distillateTooLarge = true;
    if (j > 0 && j < top && column.inputs.DrawFlow[j] > 0) d.drawsTooLarge.push_back(j);
  }
  return d;
}

}  // namespace rectify
