#pragma once
// How the steps of the damped Newton method move the unknowns of a problem
// that has bounds. The method limits each step once, before its line
// search, and asks for the trial points along it; the problem may move an
// unknown along a curve rather than the straight line (a fraction falling
// along its logarithm, say), as long as the curve leaves x in the direction
// of the limited step, so that a step downhill stays downhill.

#include "solvers/solver_types.h"

namespace rectify {

class StepRule {
 public:
  virtual ~StepRule() = default;

  // Shortens or reshapes the step from x in place, so that the points along
  // it stay where the problem holds soundly.
  virtual void Limit(const Vector& x, Vector& step) = 0;

  // The trial point at the share alpha (0 < alpha <= 1) of a step that Limit
  // has just limited: x + alpha step, unless the problem curves it; its
  // derivative in alpha at 0 is the step.
  virtual void Point(std::uint16_t n, const Vector& x, const Vector& step, long double alpha, Vector& point) const {
    for (int i = 1; i <= n; ++i) point[i] = x[i] + alpha * step[i];
  }
};

}  // namespace rectify
