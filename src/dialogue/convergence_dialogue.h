#pragma once
// The questions the global search asks when a budget of iterations has
// passed: whether to keep the current approximation in the case file (only
// when the case has one), or a new convergence constant and a new budget.

#include <cstdint>

#include "platform/text.h"
#include "solvers/solver_callbacks.h"

namespace rectify {

// Ends the progress line, asks, and returns the answers; keeping the current
// approximation is offered only for a case that has its case file
// (caseStored). A constant that is not positive and a budget outside
// 0 .. 65535 (tested as typed) are asked again. With a hint, it goes first,
// one line on standard error (that the damped method solves without this
// dialogue, or takes over where the search makes no progress).
ConvergenceDecision AskConvergence(long double convergenceConstant, std::uint16_t iterationBudget, bool caseStored,
                                   const Text* hint = nullptr);

}  // namespace rectify
