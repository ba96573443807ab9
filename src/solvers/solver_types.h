#pragma once
// The solvers' own types: systems of at most 80 equations in 80 unknowns, and
// the callables through which the solvers see a problem. The solvers know
// nothing of the column.

#include <functional>

#include "platform/indexed_array.h"

namespace rectify {

constexpr int kMaxUnknowns = 80;

// 80 extended reals indexed from 1.
using Vector = IndexedArray<long double, 1, kMaxUnknowns>;

// 80 x 80 extended reals, rows and columns indexed from 1, stored row by row.
struct Matrix {
  long double elements[kMaxUnknowns][kMaxUnknowns]{};
  long double& operator()(int row, int column) { return elements[row - 1][column - 1]; }
  const long double& operator()(int row, int column) const { return elements[row - 1][column - 1]; }
};

// Fills residuals with the n residuals of a system at the unknowns.
using ResidualProc = std::function<void(const Vector& unknowns, Vector& residuals)>;
// A scalar function of the unknowns (the objective of the global search).
using ObjectiveFunc = std::function<long double(const Vector& unknowns)>;

}  // namespace rectify
