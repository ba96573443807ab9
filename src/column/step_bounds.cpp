#include "column/step_bounds.h"

#include <cmath>

namespace rectify {
namespace {

long double FractionBound(long double old) { return fminl(kFractionKeptShare * old, old - kFractionFreeFall); }

// Near zero a fraction's bound is its free fall below the old value rather
// than a share of it.
bool NearZero(long double old) { return kFractionKeptShare * old > old - kFractionFreeFall; }

// The largest factor t <= longest with value + t * change >= bound.
long double FactorToBound(long double value, long double change, long double bound, long double longest) {
  if (!(change < 0) || value + longest * change >= bound) return longest;
  return fmaxl(0.0L, (bound - value) / change);
}

// The fractions of one stage. A fraction near zero is cut at its bound on
// its own (the last one by shortening the stage's fraction changes
// together), so that a trace component does not hold back the whole column;
// the others give the factor for the whole step.
long double LimitStageFractions(int componentCount, int b, const Vector& u, Vector& step, long double factor) {
  long double sum = 0;
  long double sumChange = 0;
  for (int i = 1; i <= componentCount - 1; ++i) {
    const long double old = u[b + i];
    if (NearZero(old)) {
      step[b + i] *= FactorToBound(old, step[b + i], FractionBound(old), 1);
    } else {
      factor = FactorToBound(old, step[b + i], FractionBound(old), factor);
    }
    sum += old;
    sumChange += step[b + i];
  }
  if (componentCount == 1) return factor;
  const long double last = 1 - sum;
  if (!NearZero(last)) return FactorToBound(last, -sumChange, FractionBound(last), factor);
  const long double share = FactorToBound(last, -sumChange, FractionBound(last), 1);
  for (int i = 1; i <= componentCount - 1; ++i) step[b + i] *= share;
  return factor;
}

}  // namespace

void LimitColumnStep(int componentCount, int trayCount, const Vector& u, Vector& step) {
  const int n = componentCount;
  const int top = trayCount + 1;
  long double factor = 1;
  for (int j = 0; j <= top; ++j) {
    const int b = (n + 1) * j;
    factor = LimitStageFractions(n, b, u, step, factor);
    for (int p = b + n; p <= b + n + 1; ++p) {
      if (j == top && p == b + n + 1) continue;  // V(T + 1) is free
      if (u[p] <= 0) {
        if (step[p] < 0) step[p] = 0;
      } else {
        factor = FactorToBound(u[p], step[p], kFlowKeptShare * u[p], factor);
      }
    }
  }
  const int unknowns = (n + 1) * (top + 1);
  for (int k = 1; k <= unknowns; ++k) step[k] *= factor;
}

}  // namespace rectify
