#pragma once
// The solvers' own types: systems of at most 80 equations in 80 unknowns, and
// the callables through which the solvers see a problem. The solvers know
// nothing of the column.

#include <cstdint>
#include <functional>
#include <optional>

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
// Where a search stands when it asks for a value: its own iteration count
// and its current value of the objective, for a problem that shows them (a
// progress line).
struct SearchProgress {
  std::uint16_t iterations = 0;
  long double measure = 0;
};

// A scalar function of the unknowns (the objective of the global search).
using ObjectiveFunc = std::function<long double(const Vector& unknowns, const SearchProgress& progress)>;

// The same evaluations at points a solver chose itself (trial points), which
// the problem may be unable to evaluate: the objective then gives no value,
// the residual procedure false, and nothing has been printed. A solver that
// cannot do without such a point evaluates it again by the plain callable,
// which ends the run in the problem's own way.
using TrialObjectiveFunc =
    std::function<std::optional<long double>(const Vector& unknowns, const SearchProgress& progress)>;
using TrialResidualProc = std::function<bool(const Vector& unknowns, Vector& residuals)>;

}  // namespace rectify
