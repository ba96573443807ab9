/*
 * Checks the settings as the solvers will receive them, on copies, so the caller's options stay
 * unchanged.
 */
#include "simulation/solve_options.h"

namespace rectify {

bool SolveOptions::IsValid() const {
  GlobalOptions searchSettings = search;
  // A 0 here means the typed case's value, which SolveColumn fills in only after this check; 1
  // keeps the unset field from being judged.
  if (searchSettings.globalTolerance == 0) searchSettings.globalTolerance = 1;
  if (searchSettings.convergenceConstant == 0) searchSettings.convergenceConstant = 1;
  DampedNewtonOptions firstPhase = damped;
  firstPhase.meritTarget = searchSettings.globalTolerance;
  DampedNewtonOptions secondPhase = damped;
  secondPhase.correctionTolerance = newton.correctionTolerance;
  const bool search = searchSettings.IsValid() && newton.IsValid();
  const bool damped = firstPhase.IsValid() && secondPhase.IsValid();
  // Auto may run either method, so it needs both sets of settings valid.
  const bool solvers = method == SolveMethod::Search ? search : method == SolveMethod::DampedNewton ? damped
                                                                                                       : search && damped;
  // The targets' solves are those of the damped method.
  const bool targetsSolvable = targets.empty() || (method != SolveMethod::Search && damped);
  return solvers && targetsSolvable && static_cast<int>(targets.size()) <= kMaxTargets && handOverAfterDialogue >= 0;
}

}  // namespace rectify
