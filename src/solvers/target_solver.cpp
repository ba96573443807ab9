#include "solvers/target_solver.h"

#include <cmath>
#include <limits>

namespace rectify {
namespace {

long double SumOfSquares(const TargetVector& r, int n) {
  long double sum = 0;
  for (int k = 0; k < n; ++k) sum += r[k] * r[k];
  return sum;
}

// Every evaluation of the inner problem goes through here: it counts them,
// keeps the point of the smallest residuals, and the best point that meets
// the tolerance, to which an iteration that cannot go on returns.
class Evaluations {
 public:
  Evaluations(const TargetOptions& options, const TargetProc& residuals)
      : options_(options), residuals_(residuals) {
    best_.residual.fill(std::numeric_limits<long double>::infinity());
  }

  std::optional<TargetVector> At(const TargetVector& p) {
    ++best_.evaluations;
    last_ = p;
    const std::optional<TargetVector> r = residuals_(p);
    const long double bestSum = SumOfSquares(best_.residual, options_.count);
    ++sinceProgress_;
    if (r && !(SumOfSquares(*r, options_.count) >= bestSum)) {
      if (!(SumOfSquares(*r, options_.count) >= (1 - kLeastProgress) * bestSum)) sinceProgress_ = 0;
      best_.p = p;
      best_.residual = *r;
      best_.evaluated = true;
    }
    if (r && Met(*r) && (!met_ || SumOfSquares(*r, options_.count) < SumOfSquares(met_->residual, options_.count))) {
      met_ = best_;
      met_->p = p;
      met_->residual = *r;
    }
    return r;
  }

  bool Met(const TargetVector& r) const { return Below(r, options_.tolerance); }
  // Met, and either polished to kPolishingShare of the tolerance or out of
  // polishing steps: the iteration ends here, at the point just evaluated.
  bool Done(const TargetVector& r) {
    if (!Met(r)) return false;
    return Below(r, kPolishingShare * options_.tolerance) || polishing_++ >= kPolishingSolves;
  }
  // Out of inner solves, or too many in a row without progress.
  bool Exhausted() const {
    return best_.evaluations >= options_.maxEvaluations || sinceProgress_ >= kStallEvaluations;
  }

  // The end of the iteration at the point just evaluated, met.
  TargetResult MetHere() const {
    TargetResult result = best_;
    result.outcome = TargetOutcome::Met;
    result.p = last_;
    result.residual = met_->residual;
    return result;
  }
  // The end of an iteration that cannot go on: met after all where a point
  // met the tolerance (evaluated once more, so that the problem is left
  // there), otherwise the outcome at the best point.
  TargetResult End(TargetOutcome outcome) {
    if (!met_) {
      TargetResult result = best_;
      result.outcome = outcome;
      return result;
    }
    if (last_ != met_->p) At(met_->p);
    TargetResult result = *met_;
    result.outcome = TargetOutcome::Met;
    result.evaluations = best_.evaluations;
    return result;
  }

 private:
  bool Below(const TargetVector& r, long double level) const {
    for (int k = 0; k < options_.count; ++k) {
      if (!(fabsl(r[k]) < level)) return false;
    }
    return true;
  }

  const TargetOptions& options_;
  const TargetProc& residuals_;
  TargetResult best_;
  std::optional<TargetResult> met_;
  TargetVector last_{};
  int polishing_ = 0;
  int sinceProgress_ = 0;
};

constexpr long double kNegligibleStep = 1e-12L;

long double Clamp(long double x, long double low, long double high) { return fminl(fmaxl(x, low), high); }

// The first step from p: kFirstStep of it outwards, or inwards from the upper bound.
long double FirstStep(long double p, long double upper) {
  const long double h = kFirstStep * fmaxl(fabsl(p), kFirstStep);
  return p + h <= upper ? h : -h;
}

// p where the residual is r, for the secant iteration; a bracket of opposite
// signs once one is found.
struct SecantPoint {
  long double p;
  long double r;
};

TargetResult MeetOne(const TargetOptions& o, const TargetVector& p0, Evaluations& e) {
  const auto at = [&](long double p) { return e.At({p, 0}); };
  std::optional<TargetVector> r = at(p0[0]);
  if (!r) return e.End(TargetOutcome::Stalled);
  if (e.Done(*r)) return e.MetHere();
  SecantPoint last{p0[0], (*r)[0]};
  long double next = last.p + FirstStep(last.p, o.upper[0]);
  std::optional<SecantPoint> low, high;  // residual below and above zero
  const auto remember = [&](SecantPoint s) {
    if (s.r < 0) low = s;
    if (s.r > 0) high = s;
  };
  remember(last);
  for (;;) {
    if (e.Exhausted()) return e.End(TargetOutcome::Stalled);
    r = at(next);
    for (int halving = 0; !r && halving < kMaxTargetHalvings && !e.Exhausted(); ++halving) {
      next = (last.p + next) / 2;
      r = at(next);
    }
    if (!r) return e.End(TargetOutcome::Stalled);
    if (e.Done(*r)) return e.MetHere();
    const SecantPoint current{next, (*r)[0]};
    remember(current);
    const bool bracketed = low && high;
    if (current.r == last.r && !bracketed) return e.End(TargetOutcome::Stalled);
    long double step = current.r == last.r ? 0 : -current.r * (current.p - last.p) / (current.r - last.r);
    const long double longest = kMaxSecantGrowth * fabsl(current.p - last.p);
    if (fabsl(step) > longest) step = std::copysign(longest, step);
    next = current.p + step;
    if (bracketed) {
      const long double a = fminl(low->p, high->p), b = fmaxl(low->p, high->p);
      if (!(next > a && next < b)) next = (a + b) / 2;
    }
    next = Clamp(next, o.lower[0], o.upper[0]);
    if (next == current.p) return e.End(TargetOutcome::AtBound);
    last = current;
  }
}

// Broyden's method on two parameters.
class TwoParameters {
 public:
  TwoParameters(const TargetOptions& o, Evaluations& e) : o_(o), e_(e) {}

  TargetResult Meet(TargetVector p) {
    std::optional<TargetVector> r = e_.At(p);
    if (!r) return e_.End(TargetOutcome::Stalled);
    if (e_.Done(*r)) return e_.MetHere();
    if (!DifferenceJacobian(p, *r)) return e_.End(TargetOutcome::Stalled);
    bool fresh = true;  // the Jacobian is the difference one of this point
    for (;;) {
      if (e_.Exhausted()) return e_.End(TargetOutcome::Stalled);
      TargetVector step{};
      bool pushed = false;
      std::optional<TargetVector> next;
      if (NewtonStep(*r, step)) {
        pushed = KeepInside(p, step);
        // Every parameter the step would move stands at its bound.
        if (step[0] == 0 && step[1] == 0) return e_.End(TargetOutcome::AtBound);
        next = Backtrack(p, *r, step);
      }
      if (!next) {
        // Broyden's updates may have led the Jacobian astray: one more try
        // from differences at this point before giving up.
        if (fresh) return e_.End(pushed ? TargetOutcome::AtBound : TargetOutcome::Stalled);
        if (!DifferenceJacobian(p, *r)) return e_.End(TargetOutcome::Stalled);
        fresh = true;
        continue;
      }
      const TargetVector moved{p[0] + step[0], p[1] + step[1]};
      Update(step, {(*next)[0] - (*r)[0], (*next)[1] - (*r)[1]});
      fresh = false;
      p = moved;
      r = next;
      if (e_.Done(*r)) return e_.MetHere();
    }
  }

 private:
  // J(i, k) = dr_i / dp_k by forward differences (backward from an upper bound).
  bool DifferenceJacobian(const TargetVector& p, const TargetVector& r) {
    for (int k = 0; k < 2; ++k) {
      TargetVector moved = p;
      const long double h = FirstStep(p[k], o_.upper[k]);
      moved[k] += h;
      const std::optional<TargetVector> shifted = e_.At(moved);
      if (!shifted) return false;
      for (int i = 0; i < 2; ++i) j_[i][k] = ((*shifted)[i] - r[i]) / h;
    }
    for (int i = 0; i < 2; ++i) {
      const long double largest = fmaxl(fabsl(j_[i][0]), fabsl(j_[i][1]));
      weight_[i] = largest > 0 ? 1 / largest : 1;
    }
    return true;
  }

  // J step = -r by Cramer's rule; false for a singular J.
  bool NewtonStep(const TargetVector& r, TargetVector& step) const {
    const long double det = j_[0][0] * j_[1][1] - j_[0][1] * j_[1][0];
    const long double scale = fabsl(j_[0][0] * j_[1][1]) + fabsl(j_[0][1] * j_[1][0]);
    if (!(fabsl(det) > 1e-14L * scale)) return false;
    step[0] = (-r[0] * j_[1][1] + r[1] * j_[0][1]) / det;
    step[1] = (-r[1] * j_[0][0] + r[0] * j_[1][0]) / det;
    return std::isfinite(step[0]) && std::isfinite(step[1]);
  }

  // A parameter at its bound that the step pushes further out keeps its
  // place; the rest of the step is shortened to end inside the bounds.
  // Returns whether a bound was pushed against.
  bool KeepInside(const TargetVector& p, TargetVector& step) const {
    bool pushed = false;
    for (int k = 0; k < 2; ++k) {
      const long double to = p[k] + step[k];
      if ((to < o_.lower[k] && p[k] <= o_.lower[k]) || (to > o_.upper[k] && p[k] >= o_.upper[k])) {
        step[k] = 0;
        pushed = true;
      }
    }
    long double factor = 1;
    for (int k = 0; k < 2; ++k) {
      const long double longest = kMaxStepShare * fabsl(p[k]);
      if (fabsl(step[k]) > longest && longest > 0) factor = fminl(factor, longest / fabsl(step[k]));
    }
    for (int k = 0; k < 2; ++k) {
      const long double to = p[k] + step[k];
      if (to < o_.lower[k]) {
        factor = fminl(factor, (o_.lower[k] - p[k]) / step[k]);
      } else if (to > o_.upper[k]) {
        factor = fminl(factor, (o_.upper[k] - p[k]) / step[k]);
      }
    }
    for (int k = 0; k < 2; ++k) {
      step[k] *= factor;
      // A change below the last digits of the parameter moves nothing.
      if (fabsl(step[k]) <= kNegligibleStep * fmaxl(1.0L, fabsl(p[k]))) step[k] = 0;
    }
    return pushed;
  }

  // The sum of the squared residuals, each over the largest entry of its row
  // of the difference Jacobian: two targets of very different size
  // (a reflux ratio off by 0.1, a purity off by 0.001) weigh alike.
  long double Weighted(const TargetVector& r) const {
    long double sum = 0;
    for (int i = 0; i < 2; ++i) {
      const long double scaled = r[i] * weight_[i];
      sum += scaled * scaled;
    }
    return sum;
  }

  // The step, halved until the inner problem can be solved and the weighted
  // squared residuals fall; the residuals there, none when no halving does.
  std::optional<TargetVector> Backtrack(const TargetVector& p, const TargetVector& r, TargetVector& step) {
    for (int halving = 0; halving <= kMaxTargetHalvings && !e_.Exhausted(); ++halving) {
      const std::optional<TargetVector> next = e_.At({p[0] + step[0], p[1] + step[1]});
      if (next && Weighted(*next) < Weighted(r)) return next;
      step[0] /= 2;
      step[1] /= 2;
    }
    return std::nullopt;
  }

  // Broyden's update: J += (y - J s) s^T / (s^T s).
  void Update(const TargetVector& s, const TargetVector& y) {
    const long double ss = s[0] * s[0] + s[1] * s[1];
    if (!(ss > 0)) return;
    for (int i = 0; i < 2; ++i) {
      const long double miss = y[i] - (j_[i][0] * s[0] + j_[i][1] * s[1]);
      for (int k = 0; k < 2; ++k) j_[i][k] += miss * s[k] / ss;
    }
  }

  const TargetOptions& o_;
  Evaluations& e_;
  long double j_[2][2]{};
  long double weight_[2] = {1, 1};
};

}  // namespace

TargetResult MeetTargets(const TargetOptions& options, const TargetVector& p0,
                         const TargetProc& residuals) {
  Evaluations evaluations(options, residuals);
  if (options.count == 1) return MeetOne(options, p0, evaluations);
  TwoParameters two(options, evaluations);
  return two.Meet(p0);
}

}  // namespace rectify
