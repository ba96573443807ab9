#include "simulation/solve_options.h"

namespace rectify {

bool SolveOptions::IsValid() const {
  GlobalOptions searchSettings = search;
  if (searchSettings.globalTolerance == 0) searchSettings.globalTolerance = 1;
  if (searchSettings.convergenceConstant == 0) searchSettings.convergenceConstant = 1;
  DampedNewtonOptions firstPhase = damped;
  firstPhase.meritTarget = searchSettings.globalTolerance;
  DampedNewtonOptions secondPhase = damped;
  secondPhase.correctionTolerance = newton.correctionTolerance;
  const bool solvers = method == SolveMethod::Search ? searchSettings.IsValid() && newton.IsValid()
                                                     : firstPhase.IsValid() && secondPhase.IsValid();
  const bool targetsSolvable = targets.empty() || method == SolveMethod::DampedNewton;
  return solvers && targetsSolvable && static_cast<int>(targets.size()) <= kMaxTargets;
}

}  // namespace rectify
