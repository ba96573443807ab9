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
  Auto,          // the search and Newton's method, handing over to the damped method where they end without a column
  Search,        // the conjugate-gradient search towards the global target, then Newton's method
  DampedNewton,  // the damped Newton method in two phases, restarted where it stalls
};

class ColumnProblem;
struct SolveOptions;
struct SolveResult;
struct SolveStart;
class SolveListener;

// A method: its name on the command line and the solve it makes (into the
// result, whose summary says how it ended). Adding a method is a function
// and its entry in the table (solve_column.cpp).
struct SolveMethodEntry {
  SolveMethod method;
  std::string_view name;  // --solver=NAME
  void (*solve)(const ColumnProblem& problem, const SolveStart& start, const SolveOptions& options,
                SolveListener& listener, SolveResult& result);
};
// Every method, the default first.
std::span<const SolveMethodEntry> SolveMethods();
std::optional<SolveMethod> SolveMethodNamed(std::string_view name);

struct SolveOptions {
  SolveMethod method = SolveMethod::Auto;

  // The search: its target (the mean square of the residuals) and its
  // convergence constant are the case's own, those its case file keeps; left
  // 0 they are a typed case's initial ones (0.6, and the target of the
  // units, method and tray count). A golden section ends when (B - a) times
  // (sum d_i^2)^2 is at most 1e-7.
  GlobalOptions search{.lineSearchTolerance = 1e-7L};
  // Newton's method stops when the root mean square of a correction is
  // below 6e-8; the damped method's second phase takes the same test.
  NewtonOptions newton{.correctionTolerance = 6e-8L};
  // The damped method: its first phase goes to the search's target, its
  // second to Newton's test; its other settings are its own defaults.
  DampedNewtonOptions damped{};
  // After every start plainly, every start again with the hybrid step.
  bool hybridAttempts = true;
  // The default method's search hands over to the damped method once it has
  // made no progress for this many iterations after its first convergence
  // dialogue (as well as wherever it ends without a column).
  int handOverAfterDialogue = 40;
  // The largest column the default method searches first: the search's
  // gradient costs an evaluation per unknown each iteration, and it was made
  // for columns of up to 80 unknowns. A taller column goes straight to the
  // damped method (--solver=search runs the search on any column).
  int largestSearchedColumn = 80;

  // Up to two targets: the steam flow (and with a second the distillate)
  // freed so that the solved column meets them, each step a whole solve by
  // the damped method.
  std::vector<Target> targets{};
  TargetOptions targetSettings{};

  // Whether the options can be used, once the search's settings left 0 are
  // given those of a typed case.
  bool IsValid() const;
};

}  // namespace rectify
