#include "solvers/damped_newton.h"

#include <cmath>
#include <limits>
#include <vector>

#include "solvers/jacobian.h"
#include "solvers/jacobian_structure.h"
#include "solvers/step_rule.h"

namespace rectify {
namespace {

constexpr long double kUnevaluable = std::numeric_limits<long double>::infinity();

long double Merit(std::uint16_t n, const Vector& f) {
  long double sum = 0;
  for (int i = 1; i <= n; ++i) sum += f[i] * f[i];
  return sum / n;
}

long double RootMeanSquare(std::uint16_t n, const Vector& v) { return sqrtl(Merit(n, v)); }

// A point the line search has accepted, at the share alpha of its step.
struct Point {
  bool found = false;
  Vector x;
  Vector f;
  long double merit = kUnevaluable;
  long double alpha = 0;
};

// The state of one solve: the problem, the counters the callbacks see, the
// Jacobian, allocated once, and the damping of the Marquardt step.
class DampedIteration {
 public:
  DampedIteration(const DampedNewtonOptions& options, const EquationSystem& system, SolverCallbacks& callbacks)
      : options_(options), n_(system.n), residuals_(system.trialResiduals), rule_(system.steps),
        structure_(system.structure), callbacks_(callbacks), jacobian_(system.n, system.structure),
        damping_(options) {}

  bool Evaluate(const Vector& point, Vector& out) {
    const bool evaluated = residuals_(point, out);
    Counted(evaluated, out);
    return evaluated;
  }

  // J(i, j) = dF_i / dx_j by a forward difference, backward where the
  // forward point cannot be evaluated; false where neither can. Where the
  // problem knows its structure, a column evaluates only the rows its
  // unknown reaches.
  bool FormJacobian(const Vector& x, Vector& f) {
    if (structure_ != nullptr && !structure_->BeginColumns(x, f)) return false;
    Vector moved = x;
    Vector shifted;
    for (int j = 1; j <= n_; ++j) {
      const long double h = options_.jacobianStep * fmaxl(1.0L, fabsl(x[j]));
      moved[j] = x[j] + h;
      long double step = moved[j] - x[j];  // the step as the unknown holds it
      bool evaluated = EvaluateMoved(moved, j, shifted);
      if (!evaluated) {
        moved[j] = x[j] - h;
        step = moved[j] - x[j];
        evaluated = EvaluateMoved(moved, j, shifted);
      }
      moved[j] = x[j];
      if (!evaluated) return false;
      jacobian_.SetColumn(j, shifted, f, step);
    }
    return true;
  }

  // The Newton step J d = -F.
  bool NewtonStep(const Vector& f, Vector& step) { return jacobian_.NewtonStep(f, step); }

  // The last correction, small enough to end the solve, and one more with
  // the same Jacobian from the point it gives. The test of the correction
  // is absolute, so that a trace of 1e-8 would carry the error of the last
  // step (about 1e-15) whole; after the second correction the column no
  // longer depends, even in its traces, on where the iteration came from.
  // Where that point cannot be evaluated or the second correction is not
  // finite, the solve ends at the first.
  void Polish(Vector& x, const Vector& correction) {
    for (int i = 1; i <= n_; ++i) x[i] += correction[i];
    Vector f;
    Vector more;
    if (!Evaluate(x, f) || !NewtonStep(f, more)) return;
    for (int i = 1; i <= n_; ++i) x[i] += more[i];
  }

  // The Marquardt step (J^T J + lambda diag(J^T J)) d = -J^T F at the
  // damping of the moment, which its outcome adapts.
  bool MarquardtStep(const Vector& f, Vector& step) { return jacobian_.MarquardtStep(f, damping_.Value(), step); }
  void MarquardtOutcome(bool wholeStepTaken) { damping_.After(wholeStepTaken); }

  // Armijo backtracking along the step, once the step rule has limited it:
  // alpha = 1 first; a point that cannot be evaluated halves alpha, one that
  // does not lower Phi enough takes the minimum of the quadratic model
  // Phi(a) = Phi(0) (1 - 2a) + c a^2 through Phi(alpha), and the search
  // gives up after maxBacktracks of those. The point of the whole step,
  // where it can be evaluated, goes to `whole`.
  Point LineSearch(const Vector& x, long double phi, Vector step, Point* whole = nullptr) {
    if (rule_ != nullptr) rule_->Limit(x, step);
    Point trial;
    long double alpha = 1;
    int backtracks = 0;
    for (int k = 1; k <= options_.maxLineSearchTrials; ++k) {
      if (!EvaluateAlong(x, step, alpha, trial)) {
        alpha /= 2;
        continue;
      }
      if (alpha == 1 && whole != nullptr) {
        *whole = trial;
        whole->found = true;
      }
      if (trial.merit <= (1 - 2 * options_.armijoSlope * alpha) * phi) {
        trial.found = true;
        return trial;
      }
      if (++backtracks >= options_.maxBacktracks) break;
      const long double curvature = trial.merit - phi + 2 * phi * alpha;  // c alpha^2, positive here
      const long double minimum = phi * alpha * alpha / curvature;
      alpha = fminl(fmaxl(std::isfinite(minimum) ? minimum : 0, options_.shortestBacktrack * alpha),
                    options_.longestBacktrack * alpha);
    }
    return {};
  }

  // The point of the whole step, once limited, or where it cannot be
  // evaluated of the longest share of it that can (halving), whatever its
  // merit: a step of the watchdog.
  Point WholeStep(const Vector& x, Vector step) {
    if (rule_ != nullptr) rule_->Limit(x, step);
    Point trial;
    long double alpha = 1;
    for (int k = 1; k <= options_.maxLineSearchTrials; ++k, alpha /= 2) {
      if (EvaluateAlong(x, step, alpha, trial)) {
        trial.found = true;
        return trial;
      }
    }
    return {};
  }

  std::uint16_t iterations = 0;
  long double merit = kUnevaluable;
  long long evaluations = 0;

 private:
  void Counted(bool evaluated, const Vector& out) {
    ++evaluations;
    // The start's own value stands for it until the iteration has one.
    const long double shown = std::isfinite(merit) || !evaluated ? merit : Merit(n_, out);
    callbacks_.Evaluated({iterations, shown});
  }

  // A Jacobian point, moved from the Jacobian's in unknown j alone.
  bool EvaluateMoved(const Vector& point, int j, Vector& out) {
    if (structure_ == nullptr) return Evaluate(point, out);
    const bool evaluated = structure_->MovedResiduals(point, j, out);
    ++evaluations;
    callbacks_.Evaluated({iterations, merit});
    return evaluated;
  }

  // The trial point at the share alpha of a limited step, evaluated: false
  // where it cannot be.
  bool EvaluateAlong(const Vector& x, const Vector& step, long double alpha, Point& trial) {
    if (rule_ != nullptr) {
      rule_->Point(n_, x, step, alpha, trial.x);
    } else {
      for (int i = 1; i <= n_; ++i) trial.x[i] = x[i] + alpha * step[i];
    }
    if (!Evaluate(trial.x, trial.f)) return false;
    trial.merit = Merit(n_, trial.f);
    trial.alpha = alpha;
    return true;
  }

  const DampedNewtonOptions& options_;
  std::uint16_t n_;
  const TrialResidualProc& residuals_;
  StepRule* rule_;
  JacobianStructure* structure_;
  SolverCallbacks& callbacks_;
  Jacobian jacobian_;
  MarquardtDamping damping_;
};

// The iterate of a solve: x, its residuals f and its merit.
struct Iterate {
  Vector& x;
  Vector& f;
  long double& merit;
};

// The watch over whole steps (watchdogSteps): where it began, and the point
// the line search found there, to go back to.
class Watchdog {
 public:
  Watchdog(const DampedNewtonOptions& options) : options_(options) {}

  bool Watching() const { return stepsLeft_ > 0; }
  // The merit where the watch began, which its whole steps have not yet
  // beaten.
  long double Reference() const { return merit_; }

  // Whether a watch begins at `at`, where the line search shortened the
  // Newton step whose whole step `whole` could be evaluated and failed
  // Armijo's test; `shortened` is the point it took instead. Not right after
  // a watch that went back.
  bool Begins(const Iterate& at, const Point& shortened, const Point& whole) {
    const bool failed = whole.found && !(whole.merit <= (1 - 2 * options_.armijoSlope) * at.merit);
    const bool begins = failed && !wentBack_ && options_.watchdogSteps > 0;
    wentBack_ = false;
    if (!begins) return false;
    stepsLeft_ = options_.watchdogSteps;
    x_ = at.x;
    f_ = at.f;
    merit_ = at.merit;
    shortened_ = shortened;
    return true;
  }

  // The point to take after the whole step `whole` of the watch (none where
  // it could not be formed): the whole step while the watch goes on or once
  // it has paid off, the shortened step where the watch began once it has
  // failed (the iterate goes back there).
  Point Next(const Point& whole, const Iterate& at) {
    if (whole.found && whole.merit <= (1 - 2 * options_.armijoSlope) * merit_) {
      stepsLeft_ = 0;
      return whole;
    }
    if (whole.found && --stepsLeft_ > 0) return whole;
    GoBack(at);
    return shortened_;
  }

  // Where a solve ends during a watch: back to the lowest point, where the
  // watch began.
  void Close(const Iterate& at) {
    if (Watching()) GoBack(at);
  }

 private:
  void GoBack(const Iterate& at) {
    at.x = x_;
    at.f = f_;
    at.merit = merit_;
    stepsLeft_ = 0;
    wentBack_ = true;
  }

  const DampedNewtonOptions& options_;
  int stepsLeft_ = 0;
  bool wentBack_ = false;
  Vector x_;
  Vector f_;
  long double merit_ = kUnevaluable;
  Point shortened_;
};

// The step of an iteration outside a watch: the line search along the
// Newton step and, in the hybrid method, along the Marquardt step where the
// Newton step is weak; the whole Newton step goes to `whole`. `stepped`:
// whether a step could be solved for at all.
Point SearchedStep(DampedIteration& it, const DampedNewtonOptions& options, const Iterate& at, const Vector* newton,
                   Point& whole, bool& stepped) {
  Point next = newton != nullptr ? it.LineSearch(at.x, at.merit, *newton, &whole) : Point{};
  stepped = newton != nullptr;
  if (options.hybrid && !(next.found && next.merit <= (1 - options.hybridGain) * at.merit)) {
    Vector marquardt;
    bool taken = false;
    if (it.MarquardtStep(at.f, marquardt)) {
      stepped = true;
      Point other = it.LineSearch(at.x, at.merit, marquardt);
      taken = other.found && other.merit < next.merit;
      if (taken) next = other;
    }
    it.MarquardtOutcome(taken && next.alpha == 1);
  }
  return next;
}

}  // namespace

void MarquardtDamping::After(bool wholeStepTaken) {
  value_ = wholeStepTaken ? fmaxl(value_ * options_.marquardtLower, options_.smallestDamping)
                          : fminl(value_ * options_.marquardtRaise, options_.largestDamping);
}

bool DampedNewtonOptions::IsValid() const {
  const auto share = [](long double v) { return v > 0 && v < 1; };
  return (meritTarget > 0 || correctionTolerance > 0) && meritTarget >= 0 && correctionTolerance >= 0 &&
         jacobianStep > 0 && share(armijoSlope) && share(shortestBacktrack) && share(longestBacktrack) &&
         shortestBacktrack <= longestBacktrack && maxLineSearchTrials > 0 && maxIterations > 0 &&
         maxIterations <= UINT16_MAX && stallWindow > 0 && share(stallFall) && share(hybridGain) &&
         maxBacktracks > 0 && smallestDamping > 0 && smallestDamping <= marquardtDamping &&
         marquardtDamping <= largestDamping && share(marquardtLower) && marquardtRaise > 1 && watchdogSteps >= 0;
}

SolverSummary DampedNewton(const DampedNewtonOptions& options, const EquationSystem& system, Vector& x, Vector& f,
                           SolverCallbacks& callbacks) {
  const std::uint16_t n = system.n;
  DampedIteration it(options, system, callbacks);
  const Iterate at{x, f, it.merit};
  Watchdog watchdog(options);
  const auto result = [&](SolverTermination termination) {
    if (termination != SolverTermination::Converged) watchdog.Close(at);
    return SolverSummary{termination, it.iterations, it.iterations, it.evaluations, it.merit};
  };
  if (!it.Evaluate(x, f)) return result(SolverTermination::UnevaluableStart);
  it.merit = Merit(n, f);

  // Phi of every iterate, for the test of progress over the last iterations;
  // a whole step of a watch counts with the merit where the watch began.
  std::vector<long double> history(static_cast<std::size_t>(options.maxIterations) + 1);
  history[0] = it.merit;
  for (;;) {
    if (options.meritTarget > 0 && it.merit < options.meritTarget) return result(SolverTermination::Converged);
    const int k = it.iterations;
    if (k >= options.maxIterations) return result(SolverTermination::IterationLimit);
    if (!watchdog.Watching() && k >= options.stallWindow && !(it.merit < (1 - options.stallFall) * history[k - options.stallWindow])) {
      return result(SolverTermination::NoFall);
    }
    if (!it.FormJacobian(x, f)) return result(SolverTermination::UnevaluableJacobian);

    Vector newton;
    const bool solved = it.NewtonStep(f, newton);
    if (solved && options.correctionTolerance > 0 && RootMeanSquare(n, newton) < options.correctionTolerance) {
      it.Polish(x, newton);
      return result(SolverTermination::Converged);
    }
    Point next;
    if (watchdog.Watching()) {
      next = watchdog.Next(solved ? it.WholeStep(x, newton) : Point{}, at);
    } else {
      Point whole;
      bool stepped = false;
      next = SearchedStep(it, options, at, solved ? &newton : nullptr, whole, stepped);
      if (!next.found) {
        return result(stepped ? SolverTermination::LineSearchFailed : SolverTermination::SingularJacobian);
      }
      if (watchdog.Begins(at, next, whole)) next = watchdog.Next(whole, at);
    }
    x = next.x;
    f = next.f;
    it.merit = next.merit;
    it.iterations = static_cast<std::uint16_t>(it.iterations + 1);
    history[it.iterations] = watchdog.Watching() ? watchdog.Reference() : it.merit;
    if (callbacks.IterationDone({it.iterations, it.merit}) == SolverControl::Abort) {
      return result(SolverTermination::Aborted);
    }
  }
}

}  // namespace rectify
