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

// A fraction that the change would take below its bound, away from zero:
// it falls along its logarithm instead of shortening the step.
bool FallsAlongItsLogarithm(long double old, long double change) {
  return !NearZero(old) && !(old + change >= FractionBound(old));
}

// The sum of the n - 1 fractions (or of their changes) of the stage whose
// unknowns follow b.
long double FractionSum(const Vector& v, int b, int n) {
  long double sum = 0;
  for (int i = 1; i <= n - 1; ++i) sum += v[b + i];
  return sum;
}

}  // namespace

// The fractions of one stage. A fraction near zero is cut at its bound on
// its own (the last one by shortening the stage's fraction changes
// together), so that a trace component does not hold back the whole column;
// one that would fall below its bound, the last one included, is noted to
// fall along its logarithm; the others keep the factor for the whole step.
long double ColumnStepRule::LimitStageFractions(int j, const Vector& u, Vector& step, long double factor) {
  const int b = (n_ + 1) * j;
  long double sum = 0;
  long double sumChange = 0;
  for (int i = 1; i <= n_ - 1; ++i) {
    const long double old = u[b + i];
    if (NearZero(old)) {
      step[b + i] *= FactorToBound(old, step[b + i], FractionBound(old), 1);
    } else if (FallsAlongItsLogarithm(old, step[b + i])) {
      logarithmic_[b + i] = true;
    } else {
      factor = FactorToBound(old, step[b + i], FractionBound(old), factor);
    }
    sum += old;
    sumChange += step[b + i];
  }
  if (n_ == 1) return factor;
  const long double last = 1 - sum;
  if (!NearZero(last)) {
    lastLogarithmic_[j] = FallsAlongItsLogarithm(last, -sumChange);
    return factor;
  }
  const long double share = FactorToBound(last, -sumChange, FractionBound(last), 1);
  for (int i = 1; i <= n_ - 1; ++i) step[b + i] *= share;
  return factor;
}

// A fraction whose change, once the whole step is shortened, keeps its
// bound moves along the straight line after all.
void ColumnStepRule::KeepStraightWhereBoundsHold(const Vector& u, const Vector& step) {
  for (int k = 1; k <= kMaxUnknowns; ++k) {
    if (logarithmic_[k] && !FallsAlongItsLogarithm(u[k], step[k])) logarithmic_[k] = false;
  }
  for (int j = 0; j <= trays_ + 1; ++j) {
    const int b = (n_ + 1) * j;
    lastLogarithmic_[j] =
        lastLogarithmic_[j] && FallsAlongItsLogarithm(1 - FractionSum(u, b, n_), -FractionSum(step, b, n_));
  }
}

void ColumnStepRule::Limit(const Vector& u, Vector& step) {
  const int n = n_;
  const int top = trays_ + 1;
  logarithmic_ = {};
  lastLogarithmic_ = {};
  long double factor = 1;
  for (int j = 0; j <= top; ++j) {
    const int b = (n + 1) * j;
    factor = LimitStageFractions(j, u, step, factor);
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
  KeepStraightWhereBoundsHold(u, step);
}

// A stage with a fraction that falls along its logarithm: that fraction at
// u exp(alpha du / u), the others along their lines, the last one too (at
// 1 - the sum of the others, falling along its own logarithm where it is
// noted to), all of them scaled to sum to one (the scale is
// 1 + O(alpha^2), since the changes of a stage's fractions sum to zero).
void ColumnStepRule::CurveStageFractions(int j, const Vector& u, const Vector& step, long double alpha,
                                         Vector& point) const {
  const int b = (n_ + 1) * j;
  long double sum = 0;
  long double sumChange = 0;
  long double total = 0;
  for (int i = 1; i <= n_ - 1; ++i) {
    const int k = b + i;
    if (logarithmic_[k]) point[k] = u[k] * expl(alpha * step[k] / u[k]);
    sum += u[k];
    sumChange += step[k];
    total += point[k];
  }
  const long double last = 1 - sum;
  total += lastLogarithmic_[j] ? last * expl(-alpha * sumChange / last) : last - alpha * sumChange;
  for (int i = 1; i <= n_ - 1; ++i) point[b + i] /= total;
}

void ColumnStepRule::Point(std::uint16_t n, const Vector& u, const Vector& step, long double alpha,
                           Vector& point) const {
  StepRule::Point(n, u, step, alpha, point);
  for (int j = 0; j <= trays_ + 1; ++j) {
    const int b = (n_ + 1) * j;
    bool curved = lastLogarithmic_[j];
    for (int i = 1; i <= n_ - 1; ++i) curved = curved || logarithmic_[b + i];
    if (curved) CurveStageFractions(j, u, step, alpha, point);
  }
}

}  // namespace rectify
