#include "solvers/global_method.h"

#include <cmath>
#include <limits>
#include <optional>


namespace rectify {

namespace {

// Step length before the first line search: the first gradient uses the
// difference step 0.2 / 100.
constexpr long double kFirstStepLength = 0.2L;
// The gradient difference step is the last step length over this.
constexpr long double kGradientStepDivisor = 100;
// The golden-section factors, as six-decimal values.
constexpr long double kGoldenShort = 0.381966L;
constexpr long double kGoldenLong = 0.618034L;

// to := from + step * d, over the n unknowns.
void StepAlong(std::uint16_t n, const Vector& from, long double step, const Vector& d, Vector& to) {
  for (int i = 1; i <= n; ++i) to[i] = from[i] + step * d[i];
}

void CopyUnknowns(std::uint16_t n, const Vector& from, Vector& to) {
  for (int i = 1; i <= n; ++i) to[i] = from[i];
}

// The value of a trial point that cannot be evaluated.
constexpr long double kRejected = std::numeric_limits<long double>::infinity();

// The objective as the search uses it: plainly where the point must be
// evaluated, as a trial where the search chose the point itself and can do
// without it. Every value obtained is told to the callbacks with where the
// search stands: its iteration count and its current value.
struct Objective {
  const ObjectiveFunc& plain;
  const TrialObjectiveFunc& trial;
  SolverCallbacks& callbacks;
  const std::uint16_t& iterations;
  const long double& phi;

  void Told() const {
    ++evaluations;
    callbacks.Evaluated({iterations, phi});
  }
  long double operator()(const Vector& x) const {
    const long double value = plain(x);
    Told();
    return value;
  }
  // No value where the point cannot be evaluated or its value is not finite.
  std::optional<long double> TryAt(const Vector& x) const {
    if (!trial) return (*this)(x);
    const std::optional<long double> value = trial(x);
    if (!value) return std::nullopt;
    Told();
    if (!std::isfinite(*value)) return std::nullopt;
    return value;
  }
  // kRejected where the point cannot be evaluated: worse than every point.
  long double Trial(const Vector& x) const {
    const std::optional<long double> value = TryAt(x);
    if (!value) ++rejections;
    return value.value_or(kRejected);
  }

  mutable int rejections = 0;  // of the trial points of the current line search
  mutable long long evaluations = 0;
};

// The point of a golden-section search with the least value.
struct BestSection {
  long double step = 0;
  long double value = kRejected;
  void Offer(long double lambda, long double F) {
    if (F < value) {
      step = lambda;
      value = F;
    }
  }
};

// Central-difference gradient of the objective at p with one step h for all
// unknowns: Phi(p+) before Phi(p-) for each unknown in turn. A side that
// cannot be evaluated leaves the one-sided difference of the other with
// Phi(p) (centre, evaluated when first needed unless the caller knows it).
// Where both sides fail, or p itself, the gradient is incomplete: false is
// returned at once, unless plainly is set; then both sides are evaluated by
// the plain objective, as if nothing could be rejected.
bool NumericGradient(std::uint16_t n, const Vector& p, long double h, const Objective& objective,
                     std::optional<long double>& centre, bool plainly, Vector& gradient) {
  Vector plus = p;
  Vector minus = p;
  for (int j = 1; j <= n; ++j) {
    plus[j] = p[j] + h;
    minus[j] = p[j] - h;
    const std::optional<long double> fPlus = objective.TryAt(plus);
    const std::optional<long double> fMinus = objective.TryAt(minus);
    if (fPlus && fMinus) {
      gradient[j] = (*fPlus - *fMinus) / (h * 2);
    } else {
      if ((fPlus || fMinus) && !centre) centre = objective.TryAt(p);
      if (fPlus && centre) {
        gradient[j] = (*fPlus - *centre) / h;
      } else if (fMinus && centre) {
        gradient[j] = (*centre - *fMinus) / h;
      } else if (plainly) {
        const long double plainPlus = objective(plus);
        gradient[j] = (plainPlus - objective(minus)) / (h * 2);
      } else {
        return false;
      }
    }
    plus[j] = p[j];
    minus[j] = p[j];
  }
  return true;
}

// Golden-section search of Phi(base + lambda * d) for lambda in [0, B]; the
// midpoint of the final bracket replaces B. The bracket is shrunk while its
// width times (sum of d_i^2)^2 exceeds the tolerance, and while it still
// shrinks (kMaxSectionsWithoutShrinking, kMaxGoldenSections); a tie keeps the
// left part, and so does a nearer point that was rejected. best gets the
// evaluated point of least value; trial is scratch space for the points.
void GoldenSectionSearch(long double tolerance, long double& B, const Vector& base, const Vector& d, std::uint16_t n,
                         const Objective& objective, Vector& trial, BestSection& best) {
  long double a = 0;
  long double l1 = kGoldenShort * B;
  long double l2 = kGoldenLong * B;
  long double sumSquares = 0;
  for (int i = 1; i <= n; ++i) sumSquares = sumSquares + d[i] * d[i];
  const long double N = sumSquares * sumSquares;

  StepAlong(n, base, l2, d, trial);
  long double F2 = objective.Trial(trial);
  best.Offer(l2, F2);
  StepAlong(n, base, l1, d, trial);
  long double F1 = objective.Trial(trial);
  best.Offer(l1, F1);
  int sections = 0;
  int withoutShrinking = 0;
  while ((B - a) * N > tolerance && sections < kMaxGoldenSections &&
         withoutShrinking < kMaxSectionsWithoutShrinking) {
    const long double width = B - a;
    // A rejected nearer point bounds the region that can be evaluated from
    // the base on: the search keeps the part towards the base.
    if (F2 >= F1 || F1 == kRejected) {
      B = l2;
      l2 = l1;
      F2 = F1;
      l1 = B - kGoldenLong * (B - a);
      StepAlong(n, base, l1, d, trial);
      F1 = objective.Trial(trial);
      best.Offer(l1, F1);
    } else {
      a = l1;
      l1 = l2;
      F1 = F2;
      l2 = a + kGoldenLong * (B - a);
      StepAlong(n, base, l2, d, trial);
      F2 = objective.Trial(trial);
      best.Offer(l2, F2);
    }
    ++sections;
    withoutShrinking = B - a == width ? withoutShrinking + 1 : 0;
  }
  B = (a + B) / 2;
}

// The unit step xt := x + d and, when it does not make Phi worse, further unit
// steps while each trial xt2 := xt + d is strictly lower than the one before;
// every accepted step moves x and phi on, and after kMaxExpansionSteps of
// them the expansion ends. Returns the bracket end of the line search: C
// after a failed unit step, 2C otherwise.
long double ExpandAlongDirection(std::uint16_t n, long double C, const Vector& d, const Objective& objective,
                                 Vector& x, long double& phi, Vector& xt, Vector& xt2) {
  StepAlong(n, x, 1, d, xt);
  long double Ft = objective.Trial(xt);
  if (Ft > phi) return C;
  StepAlong(n, xt, 1, d, xt2);
  long double F2 = objective.Trial(xt2);
  int accepted = 0;
  while (F2 < Ft) {
    CopyUnknowns(n, xt, x);
    CopyUnknowns(n, xt2, xt);
    phi = Ft;
    Ft = F2;
    if (++accepted == kMaxExpansionSteps) break;
    StepAlong(n, xt, 1, d, xt2);
    F2 = objective.Trial(xt2);
  }
  return 2 * C;
}

// The new point xt = x + S d of an iteration and the gradient there. Where
// the gradient cannot be formed at xt (xt itself, or both sides of a
// difference, cannot be evaluated: the line search ended on the edge of the
// region the objective can evaluate), S is halved, up to kMaxStepHalvings
// times, until it can. Returns false when it cannot be formed at any of
// these points. centre holds Phi(xt) where it is known.
bool GradientAtNewPoint(std::uint16_t n, const Vector& x, const Vector& d, const Objective& objective,
                        long double& S, Vector& xt, std::optional<long double>& centre, Vector& gradient) {
  StepAlong(n, x, S, d, xt);
  if (NumericGradient(n, xt, S / kGradientStepDivisor, objective, centre, false, gradient)) return true;
  for (int halving = 1; halving <= kMaxStepHalvings; ++halving) {
    S = S / 2;
    StepAlong(n, x, S, d, xt);
    centre = objective.TryAt(xt);
    if (centre && NumericGradient(n, xt, S / kGradientStepDivisor, objective, centre, false, gradient)) return true;
  }
  return false;
}

// Polak-Ribiere: beta = sum (g'_i - g_i) g'_i, divided once by gg of the
// previous gradient g. The directions restart as steepest descent (beta = 0)
// when the iteration count is a multiple of n, and after a zero gradient.
long double PolakRibiere(std::uint16_t n, std::uint16_t iterations, const Vector& gNew, const Vector& g,
                         long double gg) {
  if (n == 0 || iterations % n == 0 || gg == 0) return 0;
  long double sum = 0;
  for (int i = 1; i <= n; ++i) sum = sum + (gNew[i] - g[i]) * gNew[i];
  return sum / gg;
}

// The mean square of the residuals, sum F_i^2 / n, plainly and at trial
// points, where the system gives no objective of its own.
long double MeanSquare(std::uint16_t n, const Vector& f) {
  long double sum = 0;
  for (int i = 1; i <= n; ++i) sum += f[i] * f[i];
  return sum / n;
}

ObjectiveFunc MeanSquareOf(const EquationSystem& system) {
  if (system.objective) return system.objective;
  return [&system](const Vector& x) {
    Vector f;
    system.residuals(x, f);
    return MeanSquare(system.n, f);
  };
}

TrialObjectiveFunc TrialMeanSquareOf(const EquationSystem& system) {
  if (system.trialObjective || !system.trialResiduals) return system.trialObjective;
  return [&system](const Vector& x) -> std::optional<long double> {
    Vector f;
    if (!system.trialResiduals(x, f)) return std::nullopt;
    return MeanSquare(system.n, f);
  };
}

}  // namespace

// Polak-Ribiere conjugate gradients. Each iteration tries a unit step along
// d, goes on by unit steps while Phi keeps falling strictly, searches the
// bracket [0, S] (S = C after a failed unit step, 2C otherwise) by golden
// sections, and takes the gradient at the new point with the step S / 100.
// The directions restart as steepest descent every n iterations.
SolverSummary GlobalMethod(const GlobalOptions& options, const EquationSystem& system, Vector& x,
                           SolverCallbacks& callbacks) {
  const std::uint16_t n = system.n;
  const ObjectiveFunc plainObjective = MeanSquareOf(system);
  const TrialObjectiveFunc trialObjective = TrialMeanSquareOf(system);
  const long double lineSearchTolerance = options.lineSearchTolerance;
  const long double globalTolerance = options.globalTolerance;
  std::uint16_t iterations = 0;
  long long totalIterations = 0;
  long double phi = 0;
  const Objective objective{plainObjective, trialObjective, callbacks, iterations, phi};
  const auto result = [&](SolverTermination termination) {
    return SolverSummary{termination, iterations, totalIterations, objective.evaluations, phi};
  };
  long double C = options.convergenceConstant;  // the dialogue changes this copy only
  std::uint16_t IterationBudget = options.firstIterationBudget;
  long double StepLength = kFirstStepLength;
  Vector g;         // gradient at x
  Vector gNew;      // gradient at the new point
  Vector d;         // search direction
  Vector xt = x;    // trial points along d
  Vector xt2 = x;

  phi = objective(x);
  long double lowest = phi;  // Phi where the search last made progress
  int withoutProgress = 0;
  // Since the first convergence dialogue (-1 before it), against the lowest
  // Phi at the last iteration that counted as progress there.
  int withoutProgressSinceDialogue = -1;
  long double lowestSinceDialogue = 0;
  std::optional<long double> centre = phi;  // Phi at the point of the gradient
  NumericGradient(n, x, StepLength / kGradientStepDivisor, objective, centre, true, g);
  long double gg = 0;
  for (int i = 1; i <= n; ++i) {
    d[i] = -g[i];
    gg = gg + g[i] * g[i];
  }

  for (;;) {
    bool done = true;

    objective.rejections = 0;
    StepLength = ExpandAlongDirection(n, C, d, objective, x, phi, xt, xt2);
    BestSection best;
    GoldenSectionSearch(lineSearchTolerance, StepLength, x, d, n, objective, xt2, best);
    centre.reset();
    // Beside points that cannot be evaluated the value along d need not be
    // unimodal, and the middle of the last bracket may lie anywhere: the
    // search then takes the best point it has evaluated.
    if (objective.rejections > 0 && best.value != kRejected) {
      StepLength = best.step;
      centre = best.value;
    }
    if (!GradientAtNewPoint(n, x, d, objective, StepLength, xt, centre, gNew)) {
      // No new point: the iteration stays at x with the gradient it began
      // with, and the next one starts from there as steepest descent.
      CopyUnknowns(n, x, xt);
      gNew = g;
      centre = phi;
    }
    phi = centre ? *centre : objective(xt);
    iterations = static_cast<std::uint16_t>(iterations + 1);
    ++totalIterations;

    const bool progress = phi < lowest * (1 - options.smallestProgress);
    if (progress) {
      lowest = phi;
      withoutProgress = 0;
    } else {
      ++withoutProgress;
    }
    if (withoutProgressSinceDialogue >= 0) {
      if (phi < lowestSinceDialogue * (1 - options.progressAfterDialogue)) {
        lowestSinceDialogue = phi;
        withoutProgressSinceDialogue = 0;
      } else {
        ++withoutProgressSinceDialogue;
      }
    }
    const int windowAfterDialogue = options.maxIterationsWithoutProgressAfterDialogue;
    const bool stalled = withoutProgress >= options.maxIterationsWithoutProgress;
    const bool slowAfterDialogue = windowAfterDialogue > 0 && withoutProgressSinceDialogue >= windowAfterDialogue;
    if ((stalled || slowAfterDialogue) && !(fabsl(phi) < globalTolerance)) {
      CopyUnknowns(n, xt, x);
      return result(SolverTermination::NoProgress);
    }
    if (callbacks.IterationDone({iterations, phi}) == SolverControl::Abort) {
      CopyUnknowns(n, xt, x);
      return result(SolverTermination::Aborted);
    }

    if (iterations > IterationBudget) {
      const ConvergenceDecision decision = callbacks.BudgetSpent(C, IterationBudget);
      if (decision.saveCheckpoint) {
        // The checkpoint keeps the point the last line search started from;
        // the search returns the point it found.
        callbacks.PointKept(C, globalTolerance, x);
        CopyUnknowns(n, xt, x);
        return result(SolverTermination::PointKept);
      }
      C = decision.convergenceConstant;
      IterationBudget = decision.iterationBudget;
      iterations = 0;
      if (withoutProgressSinceDialogue < 0) {
        withoutProgressSinceDialogue = 0;
        lowestSinceDialogue = lowest;
      }
    }

    // After a dialogue the count is 0: a restart.
    const long double beta = PolakRibiere(n, iterations, gNew, g, gg);
    if (fabsl(phi) >= globalTolerance) done = false;
    gg = 0;
    for (int i = 1; i <= n; ++i) gg = gg + gNew[i] * gNew[i];
    for (int i = 1; i <= n; ++i) {
      d[i] = -gNew[i] + beta * d[i];
      x[i] = xt[i];
      g[i] = gNew[i];
    }
    if (done) return result(SolverTermination::Converged);
  }
}

}  // namespace rectify
