#pragma once
// How a column is solved: the method, the settings of each solver it runs
// (tolerances, budgets, the attempts of the damped method and its hybrid
// step), and the targets the column is to meet; each default is given here
// once, and IsValid says whether a set of options can be used.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "column/column_target.h"
#include "solvers/damped_newton.h"
#include "solvers/global_method.h"
#include "solvers/newton_solver.h"
#include "solvers/target_solver.h"

namespace rectify {

enum class SolveMethod {
  Search,        // the conjugate-gradient search towards the global target, then Newton's method
  DampedNewton,  // the damped Newton method in two phases, restarted where it stalls
};

// A method as the command line names it.
struct SolveMethodEntry {
  SolveMethod method;
  std::string_view name;  // --solver=NAME
};
// Every method, the default first.
std::span<const SolveMethodEntry> SolveMethods();
std::optional<SolveMethod> SolveMethodNamed(std::string_view name);

struct SolveOptions {
  SolveMethod method = SolveMethod::Search;

  // The search: its target (the mean square of the residuals) and its
  // convergence constant are the case's own (a typed case's initial ones,
  // or those a case file keeps); a golden section ends when (B - a) times
  // (sum d_i^2)^2 is at most 1e-7.
  GlobalOptions search{.lineSearchTolerance = 1e-7L};
  // Newton's method stops when the root mean square of a correction is
  // below 6e-8; the damped method's second phase takes the same test.
  NewtonOptions newton{.correctionTolerance = 6e-8L};
  // The damped method: its first phase goes to the search's target, its
  // second to Newton's test; its other settings are its own defaults.
  DampedNewtonOptions damped;
  // After every start plainly, every start again with the hybrid step.
  bool hybridAttempts = true;

  // Up to two targets: the steam flow (and with a second the distillate)
  // freed so that the solved column meets them, each step a whole solve by
  // the damped method.
  std::vector<Target> targets;
  TargetOptions targetSettings;

  bool IsValid() const;
};

}  // namespace rectify
