#pragma once
// The questions the global search asks when a budget of iterations has
// passed: whether to keep the current approximation in the case file (only
// when the case has one), or a new convergence constant and a new budget.

#include <cstdint>

#include "solvers/global_method.h"

namespace rectify {

// Ends the progress line, asks, and returns the answers. A constant that is
// not positive and a budget outside 0 .. 65535 (tested as typed) are asked
// again.
ConvergenceDecision AskConvergence(long double convergenceConstant, std::uint16_t iterationBudget);

}  // namespace rectify
