#pragma once
// The solvers' own types: systems of at most 355 equations in as many
// unknowns, and the callables through which the solvers see a problem. The solvers know
// nothing of the column.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/indexed_array.h"

namespace rectify {

// The unknowns of the largest system: the N + 1 unknowns of each of the 71
// stages of a column of four components and 69 trays.
constexpr int kMaxUnknowns = (kMaxComponents + 1) * (kMaxStage + 1);

// Up to kMaxUnknowns extended reals indexed from 1; a system of n unknowns
// uses the first n.
using Vector = IndexedArray<long double, 1, kMaxUnknowns>;

// A square matrix of extended reals of the size it is made with (at most
// kMaxUnknowns), rows and columns indexed from 1, stored row by row.
class Matrix {
 public:
  explicit Matrix(int size = kMaxUnknowns)
      : size_(size), elements_(static_cast<std::size_t>(size) * static_cast<std::size_t>(size)) {}
  int size() const { return size_; }
  long double& operator()(int row, int column) { return elements_[Index(row, column)]; }
  const long double& operator()(int row, int column) const { return elements_[Index(row, column)]; }
  long double* data() { return elements_.data(); }

 private:
  std::size_t Index(int row, int column) const {
    return static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(size_) + static_cast<std::size_t>(column - 1);
  }
  int size_;
  std::vector<long double> elements_;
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

// How the damped method's steps move the unknowns of a problem with bounds
// (step_rule.h).
class StepRule;

// A system of n equations F(x) = 0 as the solvers see it: its residuals,
// plainly and at trial points, the rule of a step of the damped method (the
// caller's, none: steps taken as they are), and, for the global search, the
// scalar measure it minimises (without one, the mean square of the
// residuals, sum F_i^2 / n).
struct EquationSystem {
  std::uint16_t n = 0;  // unknowns and equations, 1 .. kMaxUnknowns
  ResidualProc residuals;
  TrialResidualProc trialResiduals;
  StepRule* steps = nullptr;
  ObjectiveFunc objective;
  TrialObjectiveFunc trialObjective;
};

}  // namespace rectify
