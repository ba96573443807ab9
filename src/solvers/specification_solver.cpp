#include "solvers/specification_solver.h"

#include <cmath>
#include <limits>

namespace rectify {
namespace {

long double SumOfSquares(const SpecVector& r, int n) {
  long double sum = 0;
  for (int k = 0; k < n; ++k) sum += r[k] * r[k];
  return sum;
}

// Every evaluation of the inner problem goes through here: it counts them
// and keeps the point of the smallest residuals.
class Evaluations {
 public:
  Evaluations(const SpecificationOptions& options, const SpecificationProc& residuals)
      : options_(options), residuals_(residuals) {
    best_.residual.fill(std::numeric_limits<long double>::infinity());
  }

  std::optional<SpecVector> At(const SpecVector& p) {
    ++best_.evaluations;
    const std::optional<SpecVector> r = residuals_(p);
    if (r && !(SumOfSquares(*r, options_.count) >= SumOfSquares(best_.residual, options_.count))) {
      best_.p = p;
      best_.residual = *r;
      best_.evaluated = true;
    }
    return r;
  }

  bool Met(const SpecVector& r) const {
    for (int k = 0; k < options_.count; ++k) {
      if (!(fabsl(r[k]) < options_.tolerance)) return false;
    }
    return true;
  }
  bool Exhausted() const { return best_.evaluations >= options_.maxEvaluations; }

  SpecificationResult End(SpecificationOutcome outcome) const {
    SpecificationResult result = best_;
    result.outcome = outcome;
    return result;
  }
  SpecificationResult Met(const SpecVector& p, const SpecVector& r) const {
    SpecificationResult result = best_;
    result.outcome = SpecificationOutcome::Met;
    result.p = p;
    result.residual = r;
    return result;
  }

 private:
  const SpecificationOptions& options_;
  const SpecificationProc& residuals_;
  SpecificationResult best_;
};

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

SpecificationResult MeetOne(const SpecificationOptions& o, const SpecVector& p0, Evaluations& e) {
  const auto at = [&](long double p) { return e.At({p, 0}); };
  std::optional<SpecVector> r = at(p0[0]);
  if (!r) return e.End(SpecificationOutcome::Stalled);
  if (e.Met(*r)) return e.Met(p0, *r);
  SecantPoint last{p0[0], (*r)[0]};
  long double next = last.p + FirstStep(last.p, o.upper[0]);
  std::optional<SecantPoint> low, high;  // residual below and above zero
  const auto remember = [&](SecantPoint s) {
    if (s.r < 0) low = s;
    if (s.r > 0) high = s;
  };
  remember(last);
  for (;;) {
    if (e.Exhausted()) return e.End(SpecificationOutcome::Stalled);
    r = at(next);
    for (int halving = 0; !r && halving < kMaxSpecificationHalvings && !e.Exhausted(); ++halving) {
      next = (last.p + next) / 2;
      r = at(next);
    }
    if (!r) return e.End(SpecificationOutcome::Stalled);
    if (e.Met(*r)) return e.Met({next, 0}, *r);
    const SecantPoint current{next, (*r)[0]};
    remember(current);
    const bool bracketed = low && high;
    if (current.r == last.r && !bracketed) return e.End(SpecificationOutcome::Stalled);
    long double step = current.r == last.r ? 0 : -current.r * (current.p - last.p) / (current.r - last.r);
    const long double longest = kMaxSecantGrowth * fabsl(current.p - last.p);
    if (fabsl(step) > longest) step = std::copysign(longest, step);
    next = current.p + step;
    if (bracketed) {
      const long double a = fminl(low->p, high->p), b = fmaxl(low->p, high->p);
      if (!(next > a && next < b)) next = (a + b) / 2;
    }
    next = Clamp(next, o.lower[0], o.upper[0]);
    if (next == current.p) return e.End(SpecificationOutcome::AtBound);
    last = current;
  }
}

// Broyden's method on two parameters.
class TwoParameters {
 public:
  TwoParameters(const SpecificationOptions& o, Evaluations& e) : o_(o), e_(e) {}

  SpecificationResult Meet(SpecVector p) {
    std::optional<SpecVector> r = e_.At(p);
    if (!r) return e_.End(SpecificationOutcome::Stalled);
    if (e_.Met(*r)) return e_.Met(p, *r);
    if (!FirstJacobian(p, *r)) return e_.End(SpecificationOutcome::Stalled);
    for (;;) {
      if (e_.Exhausted()) return e_.End(SpecificationOutcome::Stalled);
      SpecVector step;
      if (!NewtonStep(*r, step)) return e_.End(SpecificationOutcome::Stalled);
      const bool pushed = KeepInside(p, step);
      if (step[0] == 0 && step[1] == 0) return e_.End(SpecificationOutcome::AtBound);
      const std::optional<SpecVector> next = Backtrack(p, *r, step);
      if (!next) return e_.End(pushed ? SpecificationOutcome::AtBound : SpecificationOutcome::Stalled);
      const SpecVector moved{p[0] + step[0], p[1] + step[1]};
      Update(step, {(*next)[0] - (*r)[0], (*next)[1] - (*r)[1]});
      p = moved;
      r = next;
      if (e_.Met(*r)) return e_.Met(p, *r);
    }
  }

 private:
  // J(i, k) = dr_i / dp_k by forward differences (backward from an upper bound).
  bool FirstJacobian(const SpecVector& p, const SpecVector& r) {
    for (int k = 0; k < 2; ++k) {
      SpecVector moved = p;
      const long double h = FirstStep(p[k], o_.upper[k]);
      moved[k] += h;
      const std::optional<SpecVector> shifted = e_.At(moved);
      if (!shifted) return false;
      for (int i = 0; i < 2; ++i) j_[i][k] = ((*shifted)[i] - r[i]) / h;
    }
    return true;
  }

  // J step = -r by Cramer's rule; false for a singular J.
  bool NewtonStep(const SpecVector& r, SpecVector& step) const {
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
  bool KeepInside(const SpecVector& p, SpecVector& step) const {
    bool pushed = false;
    long double factor = 1;
    for (int k = 0; k < 2; ++k) {
      const long double to = p[k] + step[k];
      if ((to < o_.lower[k] && p[k] <= o_.lower[k]) || (to > o_.upper[k] && p[k] >= o_.upper[k])) {
        step[k] = 0;
        pushed = true;
      } else if (to < o_.lower[k]) {
        factor = fminl(factor, (o_.lower[k] - p[k]) / step[k]);
      } else if (to > o_.upper[k]) {
        factor = fminl(factor, (o_.upper[k] - p[k]) / step[k]);
      }
    }
    for (long double& s : step) s *= factor;
    return pushed;
  }

  // The step, halved until the inner problem can be solved and the squared
  // residuals fall; the residuals there, none when no halving does.
  std::optional<SpecVector> Backtrack(const SpecVector& p, const SpecVector& r, SpecVector& step) {
    for (int halving = 0; halving <= kMaxSpecificationHalvings && !e_.Exhausted(); ++halving) {
      const std::optional<SpecVector> next = e_.At({p[0] + step[0], p[1] + step[1]});
      if (next && SumOfSquares(*next, 2) < SumOfSquares(r, 2)) return next;
      step[0] /= 2;
      step[1] /= 2;
    }
    return std::nullopt;
  }

  // Broyden's update: J += (y - J s) s^T / (s^T s).
  void Update(const SpecVector& s, const SpecVector& y) {
    const long double ss = s[0] * s[0] + s[1] * s[1];
    if (!(ss > 0)) return;
    for (int i = 0; i < 2; ++i) {
      const long double miss = y[i] - (j_[i][0] * s[0] + j_[i][1] * s[1]);
      for (int k = 0; k < 2; ++k) j_[i][k] += miss * s[k] / ss;
    }
  }

  const SpecificationOptions& o_;
  Evaluations& e_;
  long double j_[2][2]{};
};

}  // namespace

SpecificationResult MeetSpecifications(const SpecificationOptions& options, const SpecVector& p0,
                                       const SpecificationProc& residuals) {
  Evaluations evaluations(options, residuals);
  if (options.count == 1) return MeetOne(options, p0, evaluations);
  TwoParameters two(options, evaluations);
  return two.Meet(p0);
}

}  // namespace rectify
