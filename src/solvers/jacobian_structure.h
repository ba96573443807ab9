#pragma once
// What a problem may tell the damped Newton method of its Jacobian: which
// residuals each unknown reaches (the others do not depend on it), and the
// residuals at a point that differs from the Jacobian's point in one unknown
// alone, which the problem may find by evaluating only what that unknown
// reaches. Without it every unknown reaches every residual and every column
// is a whole evaluation.

#include <cstdint>
#include <vector>

#include "solvers/solver_types.h"

namespace rectify {

class JacobianStructure {
 public:
  virtual ~JacobianStructure() = default;

  // The residuals (1 .. n, ascending) that the unknown may change; the
  // same for every point of a solve.
  virtual void RowsReached(int unknown, std::vector<std::uint16_t>& rows) const = 0;

  // The columns of a Jacobian at x, whose residuals are f, begin: each
  // moved point after this call differs from x in one unknown. The problem
  // may evaluate x again, into f (the same residuals within its own
  // accuracy). False where x cannot be evaluated.
  virtual bool BeginColumns(const Vector& x, Vector& f) = 0;

  // The residuals of the rows the unknown reaches, at a point that differs
  // from the x of BeginColumns in that unknown alone (the other rows of f
  // may hold anything); false where the point cannot be evaluated.
  virtual bool MovedResiduals(const Vector& point, int unknown, Vector& f) = 0;
};

}  // namespace rectify
