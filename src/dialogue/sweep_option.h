#pragma once
// The sweep of the command line, --sweep NAME=FROM:TO:COUNT, NAME one of
// steam-flow, draw-K, feed-K, column-pressure, efficiency, target-K, read
// and checked as far as it can be before the case is known (the case's own
// checks: SweepCaseError of simulation/sweep.h).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "column/column_target.h"
#include "simulation/solve_options.h"
#include "simulation/sweep.h"

namespace rectify {

// Takes the value of --sweep; the line (both languages) that refuses it
// otherwise: not NAME=FROM:TO:COUNT with a NAME it knows, FROM and TO
// numbers, COUNT a whole number.
std::optional<std::string> TakeSweep(std::string_view value, std::optional<Sweep>& sweep);

// The line that refuses the sweep with the rest of the command line, empty
// when they go together: the search alone (the points are solved by the
// damped method), a sweep of what the command line does not admit
// (SweepOptionError), a target's value outside what --target admits for it.
std::string SweepWithOptionsError(const Sweep& sweep, SolveMethod solver, const std::vector<Target>& targets);

}  // namespace rectify
