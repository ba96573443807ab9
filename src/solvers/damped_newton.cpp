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
  DampedIteration(const DampedNewtonOptions& options, const TrialResidualProc& residuals, const StepLimit& limit,
                  const EvaluationObserver& observer)
      : n_(options.n), residuals_(residuals), limit_(limit), observer_(observer),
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

  // Armijo backtracking along the step, once it has been limited to the
  // problem's bounds: alpha = 1 first; a point that cannot be evaluated
  // halves alpha, one that does not lower Phi enough takes the minimum of
  // the quadratic model Phi(a) = Phi(0) (1 - 2a) + c a^2 through Phi(alpha).
  Point LineSearch(const Vector& x, long double phi, Vector step) {
    if (limit_) limit_(x, step);
    Point trial;
    long double alpha = 1;
    for (int k = 1; k <= kMaxLineSearchTrials; ++k) {
      for (int i = 1; i <= n_; ++i) trial.x[i] = x[i] + alpha * step[i];
      if (!Evaluate(trial.x, trial.f)) {
        alpha /= 2;
        continue;
      }
      trial.merit = Merit(n_, trial.f);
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

  std::uint16_t iterations = 0;
  long double merit = kUnevaluable;
  long long evaluations = 0;

 private:
  std::uint16_t n_;
  const TrialResidualProc& residuals_;
  const StepLimit& limit_;
  const EvaluationObserver& observer_;
  std::unique_ptr<Matrix> jacobian_;
  std::unique_ptr<Matrix> work_;
};

}  // namespace

DampedResult DampedNewton(const DampedNewtonOptions& options, Vector& x, Vector& f, const TrialResidualProc& residuals,
                          const StepLimit& limit, const EvaluationObserver& observer) {
  const std::uint16_t n = options.n;
  DampedIteration it(options, residuals, limit, observer);
  const auto result = [&](DampedOutcome outcome) { return DampedResult{outcome, it.iterations, it.merit, it.evaluations}; };
  if (!it.Evaluate(x, f)) return result(DampedOutcome::Stalled);
  it.merit = Merit(n, f);

  // Phi of every iterate, for the test of progress over the last iterations.
  long double history[kMaxDampedIterations + 1];
  history[0] = it.merit;
  for (;;) {
    if (options.meritTarget > 0 && it.merit < options.meritTarget) return result(DampedOutcome::Converged);
    const int k = it.iterations;
    if (k >= kMaxDampedIterations) return result(DampedOutcome::Stalled);
    if (k >= kStallWindow && !(it.merit < (1 - kStallFall) * history[k - kStallWindow])) {
      return result(DampedOutcome::Stalled);
    }
    if (!it.FormJacobian(x, f)) return result(DampedOutcome::Stalled);

    Vector newton;
    const bool solved = it.NewtonStep(f, newton);
    if (solved && options.correctionTolerance > 0 && RootMeanSquare(n, newton) < options.correctionTolerance) {
      for (int i = 1; i <= n; ++i) x[i] += newton[i];
      return result(DampedOutcome::Converged);
    }
    Point next = solved ? it.LineSearch(x, it.merit, newton) : Point{};
    if (options.hybrid && !(next.found && next.merit <= (1 - kHybridGain) * it.merit)) {
      Vector marquardt;
      if (it.MarquardtStep(f, marquardt)) {
        Point other = it.LineSearch(x, it.merit, marquardt);
        if (other.found && other.merit < next.merit) next = other;
      }
    }
    if (!next.found) return result(DampedOutcome::Stalled);
    x = next.x;
    f = next.f;
    it.merit = next.merit;
    it.iterations = static_cast<std::uint16_t>(it.iterations + 1);
    history[it.iterations] = it.merit;
  }
}

}  // namespace rectify
