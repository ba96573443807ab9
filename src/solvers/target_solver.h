#pragma once
// Meeting one or two targets of a problem that is solved whole for
// every value of a few free parameters: p is the vector of free parameters
// (each scaled by its first estimate, so 1 is where it starts), and every
// evaluation solves the inner problem at p and returns the residuals of the
// targets, already scaled so that a target is met when its
// residual is below the tolerance in magnitude. The solver knows nothing of
// what p frees or what the targets measure.
//
// One target: a secant iteration kept inside a bracket once the
// residual has changed sign (the middle of the bracket where a secant step
// would leave it), its steps bounded to kMaxSecantGrowth times the last one.
// Two: Broyden's method from a forward-difference Jacobian, its steps
// shortened to stay inside the bounds and backtracked until the sum of the
// squared residuals (each weighed by its row of the difference Jacobian)
// falls; where no step does, the Jacobian is formed by
// differences again once before the iteration gives up.

#include <array>
#include <functional>
#include <optional>

namespace rectify {

constexpr int kMaxTargets = 2;
using TargetVector = std::array<long double, kMaxTargets>;

// The residuals at p, or none where the inner problem cannot be solved.
using TargetProc = std::function<std::optional<TargetVector>(const TargetVector& p)>;

// The first secant step, and the difference step of Broyden's first
// Jacobian: this share of the parameter (at least kFirstStep in p).
constexpr long double kFirstStep = 0.05L;
// A step of Broyden's method moves no parameter by more than this share of
// its value: two targets that depend on nearly the same thing (a
// reflux ratio and a top purity, both on the boil-up over the distillate)
// give a nearly singular Jacobian and Newton steps far too long.
constexpr long double kMaxStepShare = 0.5L;
// A secant step is at most this many times the step before it.
constexpr long double kMaxSecantGrowth = 10;
// The iteration stalls when this many inner solves in a row have not
// lowered the smallest sum of squared residuals by kLeastProgress of it (a
// target beyond what the parameters can reach, where the residual levels
// off, or one where the inner problem cannot be solved).
constexpr int kStallEvaluations = 6;
constexpr long double kLeastProgress = 0.01L;
// Halvings of a step whose inner problem cannot be solved, or (two
// targets) that does not lower the residuals.
constexpr int kMaxTargetHalvings = 8;

// Once the targets are met, up to kPolishingSolves more steps are
// taken while a residual is above kPolishingShare of the tolerance: a step
// costs one solve, and it makes the freed parameters far more exact than a
// residual of the tolerance would leave them where it changes slowly with
// them (a purity near its plateau).
constexpr long double kPolishingShare = 1e-4L;
constexpr int kPolishingSolves = 3;

struct TargetOptions {
  int count = 1;                   // 1 or 2 targets, as many free parameters
  TargetVector lower{};              // bounds of p
  TargetVector upper{};
  long double tolerance = 1e-6L;   // met once every |residual| < this
  int maxEvaluations = 40;         // inner solves in all
};

enum class TargetOutcome {
  Met,      // every residual below the tolerance
  AtBound,  // a parameter stands at its bound and the residuals ask it to go further
  Stalled,  // no acceptable step, an inner problem that cannot be solved, or too many solves
};

struct TargetResult {
  TargetOutcome outcome = TargetOutcome::Stalled;
  TargetVector p{};         // the best point evaluated (the one met)
  TargetVector residual{};  // its residuals
  bool evaluated = false;  // false when not even the start could be solved
  int evaluations = 0;
};

// Starts at p0, which must lie inside the bounds. When the targets are
// met, the last evaluation was made at result.p, so the problem is left in
// its state there; otherwise result.p is the point of the smallest residuals
// evaluated, and the problem's state is that of some other point.
TargetResult MeetTargets(const TargetOptions& options, const TargetVector& p0,
                         const TargetProc& residuals);

}  // namespace rectify
