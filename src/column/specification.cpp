/*
 * Turns a product specification into a residual that is zero when the column meets it, and into
 * the achieved value in the target's own units. Both functions switch over the same kinds and read
 * the same ColumnProducts, so a new kind needs a case in each: the fall-through 0 would read as a
 * met specification.
 */
#include "column/specification.h"

#include <cmath>

namespace rectify {
namespace {

constexpr long double kPercent = 100;

// 1 - x, kept above zero so that its log stays finite for a purity the
// column has overshot.
long double Impurity(long double x) { return fmaxl(1 - x, 1e-300L); }

// Above the threshold the impurities are compared by logarithm, because x - target nearly vanishes
// there. For a target of 0.999 treated this way, x = 0.99 gives ln(0.01 / 0.001) = 2.3 instead of
// -0.009.
long double PurityResidual(long double x, long double target) {
  if (target <= kLogPurityAbove) return x - target;
  return logl(Impurity(x)) - logl(1 - target);
}

}  // namespace

bool NeedsDistillate(SpecificationKind kind) {
  return kind == SpecificationKind::RefluxRatio || kind == SpecificationKind::TopPurity ||
         kind == SpecificationKind::TopRecovery;
}

bool IsPurityOrRecovery(SpecificationKind kind) {
  return kind != SpecificationKind::RefluxRatio && kind != SpecificationKind::CondenserLoad;
}

// Purity and recovery targets are percentages, so 95 becomes a share of 0.95; the other kinds use
// spec.target unscaled and ignore i.
long double SpecificationResidual(const Specification& spec, int i, const ColumnProducts& c) {
  const long double share = spec.target / kPercent;
  switch (spec.kind) {
    case SpecificationKind::RefluxRatio:
      return (c.reflux - spec.target * c.distillate) / c.distillate;
    case SpecificationKind::CondenserLoad:
      return (c.load - spec.target) / spec.target;
    case SpecificationKind::TopPurity:
      return PurityResidual(c.topFraction[i], share);
    case SpecificationKind::BottomPurity:
      return PurityResidual(c.bottomFraction[i], share);
    case SpecificationKind::TopRecovery:
      return (c.distillate * c.topFraction[i] - share * c.entering[i]) / c.entering[i];
    case SpecificationKind::BottomRecovery:
      return (c.bottoms * c.bottomFraction[i] - share * c.entering[i]) / c.entering[i];
  }
  return 0;
}

long double AchievedValue(const Specification& spec, int i, const ColumnProducts& c) {
  switch (spec.kind) {
    case SpecificationKind::RefluxRatio:
      return c.reflux / c.distillate;
    case SpecificationKind::CondenserLoad:
      return c.load;
    case SpecificationKind::TopPurity:
      return kPercent * c.topFraction[i];
    case SpecificationKind::BottomPurity:
      return kPercent * c.bottomFraction[i];
    case SpecificationKind::TopRecovery:
      return kPercent * c.distillate * c.topFraction[i] / c.entering[i];
    case SpecificationKind::BottomRecovery:
      return kPercent * c.bottoms * c.bottomFraction[i] / c.entering[i];
  }
  return 0;
}

}  // namespace rectify
