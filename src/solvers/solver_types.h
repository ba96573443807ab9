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

// Fills residuals with the n residuals of a system at the unknowns; a point
// it cannot evaluate ends the solve in the problem's own way (it throws).
using ResidualProc = std::function<void(const Vector& unknowns, Vector& residuals)>;
// A scalar function of the unknowns (the objective of the global search).
using ObjectiveFunc = std::function<long double(const Vector& unknowns)>;

// The same evaluations at points a solver chose itself (trial points), which
// the problem may be unable to evaluate: the objective then gives no value,
// the residual procedure false, and nothing has been printed. A solver that
// cannot do without such a point evaluates it again by the plain callable,
// which ends the solve in the problem's own way. A trial objective may give
// a value that is not finite: the solver counts it as evaluated and rejects
// the point.
using TrialObjectiveFunc = std::function<std::optional<long double>(const Vector& unknowns)>;
using TrialResidualProc = std::function<bool(const Vector& unknowns, Vector& residuals)>;

// Shortens or projects a step from x in place, so that x + step stays where
// the problem holds soundly (fractions and flows of a column not driven far
// below zero, say). No limit: the step is taken as it is.
using StepLimit = std::function<void(const Vector& x, Vector& step)>;

// A system of n equations F(x) = 0 as the solvers see it: its residuals,
// plainly and at trial points, the bounds of a step, and, for the global
// search, the scalar measure it minimises (without one, the mean square of
// the residuals, sum F_i^2 / n).
struct EquationSystem {
  std::uint16_t n = 0;  // unknowns and equations, 1 .. 80
  ResidualProc residuals;
  TrialResidualProc trialResiduals;
  StepLimit limit;
  ObjectiveFunc objective;
  TrialObjectiveFunc trialObjective;
};

}  // namespace rectify
