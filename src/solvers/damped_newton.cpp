#include "solvers/damped_newton.h"

#include <cmath>
#include <limits>
#include <memory>

#include "solvers/gaussian_elimination.h"

namespace rectify {
namespace {

constexpr long double kUnevaluable = std::numeric_limits<long double>::infinity();

long double Merit(std::uint16_t n, const Vector& f) {
  long double sum = 0;
  for (int i = 1; i <= n; ++i) sum += f[i] * f[i];
  return sum / n;
}

long double RootMeanSquare(std::uint16_t n, const Vector& v) { return sqrtl(Merit(n, v)); }

// A point the line search has accepted.
struct Point {
  bool found = false;
  Vector x;
  Vector f;
  long double merit = kUnevaluable;
};

// The state of one solve: the problem, the counters the observer sees and
// the Jacobian, allocated once.
class DampedIteration {
 public:
  DampedIteration(const DampedNewtonOptions& options, const TrialResidualProc& residuals, StepRule* rule,
                  const EvaluationObserver& observer)
      : n_(options.n), residuals_(residuals), rule_(rule), observer_(observer),
        jacobian_(std::make_unique<Matrix>()), work_(std::make_unique<Matrix>()) {}

  bool Evaluate(const Vector& point, Vector& out) {
    ++evaluations;
    const bool evaluated = residuals_(point, out);
    // The start's own value stands for it until the iteration has one.
    const long double shown = std::isfinite(merit) || !evaluated ? merit : Merit(n_, out);
    if (observer_) observer_({iterations, shown});
    return evaluated;
  }

  // J(i, j) = dF_i / dx_j by a forward difference, backward where the
  // forward point cannot be evaluated; false where neither can.
  bool FormJacobian(const Vector& x, const Vector& f) {
    Vector moved = x;
    Vector shifted;
    for (int j = 1; j <= n_; ++j) {
      const long double h = kJacobianStep * fmaxl(1.0L, fabsl(x[j]));
      moved[j] = x[j] + h;
      long double step = moved[j] - x[j];  // the step as the unknown holds it
      bool evaluated = Evaluate(moved, shifted);
      if (!evaluated) {
        moved[j] = x[j] - h;
        step = moved[j] - x[j];
        evaluated = Evaluate(moved, shifted);
      }
      moved[j] = x[j];
      if (!evaluated) return false;
      for (int i = 1; i <= n_; ++i) (*jacobian_)(i, j) = (shifted[i] - f[i]) / step;
    }
    return true;
  }

  // The Newton step J d = -F.
  bool NewtonStep(const Vector& f, Vector& step) {
    *work_ = *jacobian_;
    for (int i = 1; i <= n_; ++i) step[i] = -f[i];
    return SolveLinearSystem(n_, *work_, step);
  }

  // The Marquardt step (J^T J + lambda diag(J^T J)) d = -J^T F.
  bool MarquardtStep(const Vector& f, Vector& step) {
    const Matrix& J = *jacobian_;
    Matrix& normal = *work_;
    for (int i = 1; i <= n_; ++i) {
      for (int j = 1; j <= n_; ++j) {
        long double sum = 0;
        for (int k = 1; k <= n_; ++k) sum += J(k, i) * J(k, j);
        normal(i, j) = sum;
      }
      long double gradient = 0;
      for (int k = 1; k <= n_; ++k) gradient += J(k, i) * f[k];
      step[i] = -gradient;
    }
    for (int i = 1; i <= n_; ++i) normal(i, i) += kMarquardtDamping * normal(i, i);
    return SolveLinearSystem(n_, normal, step);
  }

  // Armijo backtracking along the step, once the step rule has limited it:
  // alpha = 1 first; a point that cannot be evaluated halves alpha, one that
  // does not lower Phi enough takes the minimum of the quadratic model
  // Phi(a) = Phi(0) (1 - 2a) + c a^2 through Phi(alpha). The point of the
  // whole step, where it can be evaluated, goes to `whole`.
  Point LineSearch(const Vector& x, long double phi, Vector step, Point* whole = nullptr) {
    if (rule_ != nullptr) rule_->Limit(x, step);
    Point trial;
    long double alpha = 1;
    for (int k = 1; k <= kMaxLineSearchTrials; ++k) {
      if (!EvaluateAlong(x, step, alpha, trial)) {
        alpha /= 2;
        continue;
      }
      if (alpha == 1 && whole != nullptr) {
        *whole = trial;
        whole->found = true;
      }
      if (trial.merit <= (1 - 2 * kArmijoSlope * alpha) * phi) {
        trial.found = true;
        return trial;
      }
      const long double curvature = trial.merit - phi + 2 * phi * alpha;  // c alpha^2, positive here
      const long double minimum = phi * alpha * alpha / curvature;
      alpha = fminl(fmaxl(std::isfinite(minimum) ? minimum : 0, kShortestBacktrack * alpha), kLongestBacktrack * alpha);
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
    for (int k = 1; k <= kMaxLineSearchTrials; ++k, alpha /= 2) {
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
    return true;
  }

  std::uint16_t n_;
  const TrialResidualProc& residuals_;
  StepRule* rule_;
  const EvaluationObserver& observer_;
  std::unique_ptr<Matrix> jacobian_;
  std::unique_ptr<Matrix> work_;
};

// The iterate of a solve: x, its residuals f and its merit.
struct Iterate {
  Vector& x;
  Vector& f;
  long double& merit;
};

// The watch over whole steps (kWatchdogSteps): where it began, and the
// point the line search found there, to go back to.
class Watchdog {
 public:
  bool Watching() const { return stepsLeft_ > 0; }
  // The merit where the watch began, which its whole steps have not yet
  // beaten.
  long double Reference() const { return merit_; }

  // Whether a watch begins at `at`, where the line search shortened the
  // Newton step whose whole step `whole` could be evaluated and failed
  // Armijo's test; `shortened` is the point it took instead. Not right after
  // a watch that went back.
  bool Begins(const Iterate& at, const Point& shortened, const Point& whole) {
    const bool failed = whole.found && !(whole.merit <= (1 - 2 * kArmijoSlope) * at.merit);
    const bool begins = failed && !wentBack_;
    wentBack_ = false;
    if (!begins) return false;
    stepsLeft_ = kWatchdogSteps;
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
    if (whole.found && whole.merit <= (1 - 2 * kArmijoSlope) * merit_) {
      stepsLeft_ = 0;
      return whole;
    }
    if (whole.found && --stepsLeft_ > 0) return whole;
    GoBack(at);
    return shortened_;
  }

  // Where a solve ends during a watch: back to the lowest point, where the
  // watch began.
  void End(const Iterate& at) {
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

  int stepsLeft_ = 0;
  bool wentBack_ = false;
  Vector x_;
  Vector f_;
  long double merit_ = kUnevaluable;
  Point shortened_;
};

// The step of an iteration outside a watch: the line search along the
// Newton step and, in the hybrid method, along the Marquardt step where the
// Newton step is weak; the whole Newton step goes to `whole`.
Point SearchedStep(DampedIteration& it, bool hybrid, const Iterate& at, const Vector* newton, Point& whole) {
  Point next = newton != nullptr ? it.LineSearch(at.x, at.merit, *newton, &whole) : Point{};
  if (hybrid && !(next.found && next.merit <= (1 - kHybridGain) * at.merit)) {
    Vector marquardt;
    if (it.MarquardtStep(at.f, marquardt)) {
      Point other = it.LineSearch(at.x, at.merit, marquardt);
      if (other.found && other.merit < next.merit) next = other;
    }
  }
  return next;
}

}  // namespace

DampedResult DampedNewton(const DampedNewtonOptions& options, Vector& x, Vector& f, const TrialResidualProc& residuals,
                          StepRule* rule, const EvaluationObserver& observer) {
  const std::uint16_t n = options.n;
  DampedIteration it(options, residuals, rule, observer);
  const Iterate at{x, f, it.merit};
  Watchdog watchdog;
  const auto result = [&](DampedOutcome outcome) {
    if (outcome == DampedOutcome::Stalled) watchdog.End(at);
    return DampedResult{outcome, it.iterations, it.merit, it.evaluations};
  };
  if (!it.Evaluate(x, f)) return result(DampedOutcome::Stalled);
  it.merit = Merit(n, f);

  // Phi of every iterate, for the test of progress over the last iterations;
  // a whole step of a watch counts with the merit where the watch began.
  long double history[kMaxDampedIterations + 1];
  history[0] = it.merit;
  for (;;) {
    if (options.meritTarget > 0 && it.merit < options.meritTarget) return result(DampedOutcome::Converged);
    const int k = it.iterations;
    if (k >= kMaxDampedIterations) return result(DampedOutcome::Stalled);
    if (!watchdog.Watching() && k >= kStallWindow && !(it.merit < (1 - kStallFall) * history[k - kStallWindow])) {
      return result(DampedOutcome::Stalled);
    }
    if (!it.FormJacobian(x, f)) return result(DampedOutcome::Stalled);

    Vector newton;
    const bool solved = it.NewtonStep(f, newton);
    if (solved && options.correctionTolerance > 0 && RootMeanSquare(n, newton) < options.correctionTolerance) {
      for (int i = 1; i <= n; ++i) x[i] += newton[i];
      return result(DampedOutcome::Converged);
    }
    Point next;
    if (watchdog.Watching()) {
      next = watchdog.Next(solved ? it.WholeStep(x, newton) : Point{}, at);
    } else {
      Point whole;
      next = SearchedStep(it, options.hybrid, at, solved ? &newton : nullptr, whole);
      if (!next.found) return result(DampedOutcome::Stalled);
      if (watchdog.Begins(at, next, whole)) next = watchdog.Next(whole, at);
    }
    x = next.x;
    f = next.f;
    it.merit = next.merit;
    it.iterations = static_cast<std::uint16_t>(it.iterations + 1);
    history[it.iterations] = watchdog.Watching() ? watchdog.Reference() : it.merit;
  }
}

}  // namespace rectify
