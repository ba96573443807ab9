#include "simulation/solve_options.h"

#include <iterator>

namespace rectify {
namespace {

constexpr SolveMethodEntry kSolveMethods[] = {
    {SolveMethod::Search, "search"},
    {SolveMethod::DampedNewton, "newton"},
};

}  // namespace

std::span<const SolveMethodEntry> SolveMethods() { return kSolveMethods; }

std::optional<SolveMethod> SolveMethodNamed(std::string_view name) {
  for (const SolveMethodEntry& entry : kSolveMethods) {
    if (entry.name == name) return entry.method;
  }
  return std::nullopt;
}

bool SolveOptions::IsValid() const {
  DampedNewtonOptions firstPhase = damped;
  firstPhase.meritTarget = search.globalTolerance;
  DampedNewtonOptions secondPhase = damped;
  secondPhase.correctionTolerance = newton.correctionTolerance;
  const bool solvers = method == SolveMethod::Search ? search.IsValid() && newton.IsValid()
                                                     : firstPhase.IsValid() && secondPhase.IsValid();
  const bool targetsSolvable = targets.empty() || method == SolveMethod::DampedNewton;
  return solvers && targetsSolvable && static_cast<int>(targets.size()) <= kMaxTargets;
}

}  // namespace rectify
