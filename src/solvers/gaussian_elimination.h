#pragma once
// Solving a linear system A d = b by Gaussian elimination with partial
// (row) pivoting, for the damped Newton method: unlike the inversion of the
// locally converging method, a system it cannot solve is an outcome, not a
// stop.

#include <cstdint>

#include "solvers/solver_types.h"

namespace rectify {

// A pivot whose magnitude is at most this share of the largest element of
// the matrix counts as zero: the system is taken as singular.
constexpr long double kRelativePivotTolerance = 1e-15L;

// Overwrites b[1..n] with the solution d of A d = b, using the leading n x n
// block of a as work space (it is destroyed). False, with b undefined, when
// a pivot is relatively tiny or the solution is not finite.
bool SolveLinearSystem(std::uint16_t n, Matrix& a, Vector& b);

}  // namespace rectify
