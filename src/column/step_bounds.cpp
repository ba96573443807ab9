#include "column/step_bounds.h"

#include <cmath>

#include "case/case_data.h"

namespace rectify {
namespace {

// The largest factor t <= longest with value + t * change >= bound.
long double FactorToBound(long double value, long double change, long double bound, long double longest) {
  if (!(change < 0) || value + longest * change >= bound) return longest;
  return fmaxl(0.0L, (bound - value) / change);
}

long double FractionBound(long double old) { return fminl(kFractionKeptShare * old, old - kFractionFreeFall); }

}  // namespace

void LimitColumnStep(int componentCount, int trayCount, const Vector& u, Vector& step) {
  const int n = componentCount;
  const int top = trayCount + 1;
  long double factor = 1;
  for (int j = 0; j <= top; ++j) {
    const int b = (n + 1) * j;
    long double sum = 0;
    long double sumChange = 0;
    for (int i = 1; i <= n - 1; ++i) {
      factor = FactorToBound(u[b + i], step[b + i], FractionBound(u[b + i]), factor);
      sum += u[b + i];
      sumChange += step[b + i];
    }
    if (n > 1) factor = FactorToBound(1 - sum, -sumChange, FractionBound(1 - sum), factor);
    for (int p = b + n; p <= b + n + 1; ++p) {
      if (j == top && p == b + n + 1) continue;  // V(T + 1) is free
      if (u[p] <= 0) {
        if (step[p] < 0) step[p] = 0;
      } else {
        factor = FactorToBound(u[p], step[p], kFlowKeptShare * u[p], factor);
      }
    }
  }
  const int unknowns = UnknownCount(n, trayCount);
  for (int k = 1; k <= unknowns; ++k) step[k] *= factor;
}

}  // namespace rectify
