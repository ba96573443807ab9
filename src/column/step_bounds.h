#pragma once
// How far one step of the damped Newton method may move the unknowns of a
// column (laid out as in column_model.h), so that its trial points stay
// where the stages can be evaluated and the iteration cannot run off to a
// liquid of negative fractions or to negative flows:
// - no liquid fraction of a stage, the last one (1 - the sum of the others)
//   included, below min(0.1 old, old - 1e-5) along a straight line;
// - no flow below 0.1 old where it is positive; a flow at or below zero does
//   not decrease;
// - the vapour leaving the dephlegmator, V(T + 1), is free.
// The whole step is shortened by one factor to meet the bounds of the flows,
// which keeps its direction; a trace component, a fraction within 1e-5 of
// zero, is cut at its bound on its own instead (the last fraction by
// shortening the fraction changes of its stage together).
//
// Any other fraction that the step would take below its bound, the last one
// included, does not shorten the step: it falls along its logarithm, to
// x exp(alpha dx / x) at the share alpha of its change dx, which stays above
// zero however far the step goes, and the fractions of its stage (the last
// one at 1 - x - alpha dx summed over the others where it falls straight)
// are then scaled to sum to one; they all stay above zero. A column that
// strips a component to traces needs its fractions to fall by a factor of
// ten and more from stage to stage, and the linear model of the Newton step
// drives them far below zero; a bound that shortened the whole step for
// them held the rest of the column to a thousandth of its step while each
// trace fell by one decade per iteration, and the method stalled. The last
// fraction is no exception: the component it stands for is whichever comes
// last in the mixture (ethyl acetate in the four-component one), and a
// column that strips that one held the method back just the same. Along
// their logarithms the traces fall by as many decades as the step asks, and
// the rest of the step is taken whole. The curve leaves the column in the
// direction of the step (the scale is 1 + O(alpha^2), since a stage's
// changes sum to zero), so that a step downhill stays downhill.

#include "platform/indexed_array.h"
#include "solvers/solver_types.h"
#include "solvers/step_rule.h"

namespace rectify {

// A fraction may keep this share of its old value at the least ...
constexpr long double kFractionKeptShare = 0.1L;
// ... and may always fall by this much (a fraction near zero may pass it).
constexpr long double kFractionFreeFall = 1e-5L;
// A positive flow may keep this share of its old value at the least.
constexpr long double kFlowKeptShare = 0.1L;

class ColumnStepRule final : public StepRule {
 public:
  ColumnStepRule(int componentCount, int trayCount) : n_(componentCount), trays_(trayCount) {}

  // Limits the step from u and notes which fractions fall along their
  // logarithms in it.
  void Limit(const Vector& u, Vector& step) override;

  // The point at the share alpha of the step Limit has just limited.
  void Point(std::uint16_t n, const Vector& u, const Vector& step, long double alpha, Vector& point) const override;

 private:
  long double LimitStageFractions(int j, const Vector& u, Vector& step, long double factor);
  void KeepStraightWhereBoundsHold(const Vector& u, const Vector& step);
  void CurveStageFractions(int j, const Vector& u, const Vector& step, long double alpha, Vector& point) const;

  int n_;
  int trays_;
  IndexedArray<bool, 1, kMaxUnknowns> logarithmic_{};  // the fractions of the last limited step that fall so
  StageArray<bool> lastLogarithmic_{};                 // the stages whose last fraction falls so in it
};

}  // namespace rectify
