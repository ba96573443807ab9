#pragma once
// In-place Gauss-Jordan inversion with complete pivoting.

#include <cstdint>

#include "solvers/solver_types.h"

namespace rectify {

// The pivot tolerance the Newton solver uses: |pivot| < 1e-8 is singular.
constexpr long double SingularPivotTolerance = 1e-8L;

// Replaces the leading n x n block of matrix by its inverse. A pivot of
// magnitude below tolerance makes the matrix singular: false, with the block
// left part way through the elimination.
[[nodiscard]] bool InvertMatrix(std::uint16_t n, long double tolerance, Matrix& matrix);

}  // namespace rectify
