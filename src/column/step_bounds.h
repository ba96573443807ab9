#pragma once
// How far one step of the damped Newton method may move the unknowns of a
// column (laid out as in column_model.h), so that its trial points stay
// where the stages can be evaluated and the iteration cannot run off to a
// liquid of negative fractions or to negative flows:
// - no liquid fraction of a stage, the last one (1 - the sum of the others)
//   included, below min(0.1 old, old - 1e-5);
// - no flow below 0.1 old where it is positive; a flow at or below zero does
//   not decrease;
// - the vapour leaving the dephlegmator, V(T + 1), is free.
// The whole step is shortened by one factor to meet the first two kinds of
// bound, which keeps its direction; a trace component, a fraction within
// 1e-5 of zero, is cut at its bound on its own instead (the last fraction by
// shortening the fraction changes of its stage together), since a trace that
// the linear model drives far below zero would otherwise hold the whole
// column back to steps of a few 1e-4. The third kind is met by leaving those
// flows where they are.

#include "solvers/solver_types.h"

namespace rectify {

// A fraction may keep this share of its old value at the least ...
constexpr long double kFractionKeptShare = 0.1L;
// ... and may always fall by this much (a fraction near zero may pass it).
constexpr long double kFractionFreeFall = 1e-5L;
// A positive flow may keep this share of its old value at the least.
constexpr long double kFlowKeptShare = 0.1L;

void LimitColumnStep(int componentCount, int trayCount, const Vector& u, Vector& step);

}  // namespace rectify
