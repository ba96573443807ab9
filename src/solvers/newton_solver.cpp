#include "solvers/newton_solver.h"

#include <cmath>
#include <memory>

#include "solvers/matrix_inversion.h"

namespace rectify {

namespace {

// Starting difference scale of every unknown; the difference step is a tenth
// of the scale, so the first Jacobian uses steps of 0.01.
constexpr long double kFirstDifferenceScale = 0.1L;

// Central-difference Jacobian at x, whose residuals are f: column j from the
// residuals at x with unknown j moved by +h and by -h, h = D_j / 10, the +
// side evaluated first. With a trial procedure a side that cannot be
// evaluated leaves the one-sided difference of the other with f; where
// neither can, both are evaluated by residuals itself, which ends the run in
// the problem's own way. Works on its own copies; x is not changed.
void NumericJacobian(std::uint16_t n, const Vector& x, const Vector& f, const Vector& differenceScale,
                     const ResidualProc& residuals, const TrialResidualProc& trialResiduals, Matrix& jacobian,
                     long long& evaluations) {
  Vector xPlus = x;
  Vector xMinus = x;
  Vector fPlus;
  Vector fMinus;
  const auto evaluate = [&](const Vector& point, Vector& out) {
    ++evaluations;
    if (trialResiduals) return trialResiduals(point, out);
    residuals(point, out);
    return true;
  };
  for (int j = 1; j <= n; ++j) {
    const long double h = differenceScale[j] / 10;
    xPlus[j] = x[j] + h;
    xMinus[j] = x[j] - h;
    const bool plus = evaluate(xPlus, fPlus);
    const bool minus = evaluate(xMinus, fMinus);
    if (plus && minus) {
      for (int i = 1; i <= n; ++i) jacobian(i, j) = (fPlus[i] - fMinus[i]) / (h * 2);
    } else if (plus) {
      for (int i = 1; i <= n; ++i) jacobian(i, j) = (fPlus[i] - f[i]) / h;
    } else if (minus) {
      for (int i = 1; i <= n; ++i) jacobian(i, j) = (f[i] - fMinus[i]) / h;
    } else {
      evaluations += 2;
      residuals(xPlus, fPlus);
      residuals(xMinus, fMinus);
      for (int i = 1; i <= n; ++i) jacobian(i, j) = (fPlus[i] - fMinus[i]) / (h * 2);
    }
    xPlus[j] = x[j];
    xMinus[j] = x[j];
  }
}

// Evaluates f at the iterate x = previous + step. Where the trial procedure
// cannot evaluate it, the step is halved (x and step follow) until an
// iterate can be evaluated; after maxHalvings halvings the whole
// step is evaluated by residuals.
void EvaluateIterate(std::uint16_t n, int maxHalvings, const Vector& previous, Vector& x, Vector& step, Vector& f,
                     const ResidualProc& residuals, const TrialResidualProc& trialResiduals, long long& evaluations) {
  ++evaluations;
  if (!trialResiduals) {
    residuals(x, f);
    return;
  }
  if (trialResiduals(x, f)) return;
  const Vector whole = x;
  const Vector wholeStep = step;
  for (int halving = 1; halving <= maxHalvings; ++halving) {
    for (int i = 1; i <= n; ++i) {
      step[i] = step[i] / 2;
      x[i] = previous[i] + step[i];
    }
    ++evaluations;
    if (trialResiduals(x, f)) return;
  }
  x = whole;
  step = wholeStep;
  ++evaluations;
  residuals(x, f);
}

long double Merit(std::uint16_t n, const Vector& f) {
  long double sum = 0;
  for (int i = 1; i <= n; ++i) sum += f[i] * f[i];
  return sum / n;
}

}  // namespace

SolverSummary NewtonSolve(const NewtonOptions& options, const EquationSystem& system, Vector& x, Vector& f,
                          SolverCallbacks& callbacks) {
  const std::uint16_t n = system.n;
  const long double tolerance = options.correctionTolerance;
  const ResidualProc& residuals = system.residuals;
  const TrialResidualProc& trialResiduals = system.trialResiduals;
  SolverSummary summary;
  const auto result = [&](SolverTermination termination) {
    summary.termination = termination;
    summary.totalIterations = summary.iterations;
    summary.merit = Merit(n, f);
    return summary;
  };
  // The one large block of the solver, overwritten by its own inverse.
  Matrix jacobian(n);

  // D_j: the scale of the difference step of unknown j; L_j: the latest
  // correction of unknown j.
  Vector DifferenceScale;
  Vector LastStep;
  for (int j = 1; j <= n; ++j) DifferenceScale[j] = kFirstDifferenceScale;
  LastStep = DifferenceScale;

  Vector previous;
  ++summary.evaluations;
  residuals(x, f);
  for (;;) {
    NumericJacobian(n, x, f, DifferenceScale, residuals, trialResiduals, jacobian, summary.evaluations);
    if (!InvertMatrix(n, SingularPivotTolerance, jacobian)) return result(SolverTermination::SingularJacobian);

    // Full Newton correction x := x - J^-1 f, one product at a time.
    long double meanSquare = 0;
    previous = x;
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) x[i] = x[i] - jacobian(i, j) * f[j];
      LastStep[i] = x[i] - previous[i];
      meanSquare = meanSquare + LastStep[i] * LastStep[i];
    }
    meanSquare = meanSquare / n;
    summary.iterations = static_cast<std::uint16_t>(summary.iterations + 1);

    bool finite = std::isfinite(meanSquare);
    for (int i = 1; i <= n && finite; ++i) finite = std::isfinite(x[i]);
    if (!finite) return result(SolverTermination::NonFiniteCorrection);
    // The correction is made; f is still that of the iterate it started from.
    if (callbacks.IterationDone({summary.iterations, Merit(n, f)}) == SolverControl::Abort) {
      return result(SolverTermination::Aborted);
    }

    // Stop on the root mean square of the correction (strictly below).
    if (sqrtl(meanSquare) < tolerance) return result(SolverTermination::Converged);
    if (summary.iterations >= options.maxCorrections) return result(SolverTermination::IterationLimit);

    EvaluateIterate(n, options.maxCorrectionHalvings, previous, x, LastStep, f, residuals, trialResiduals,
                    summary.evaluations);

    // The scale only shrinks: it follows the latest correction, with its
    // sign, but never below the tolerance in magnitude.
    for (int j = 1; j <= n; ++j) {
      if (fabsl(DifferenceScale[j]) > fabsl(LastStep[j])) {
        DifferenceScale[j] = fabsl(LastStep[j]) >= tolerance ? LastStep[j] : tolerance;
      }
    }
  }
}

}  // namespace rectify
