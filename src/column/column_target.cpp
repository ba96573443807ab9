/*
 * Measures a solved column against one target. The residual compares percentages as fractions and
 * comes out dimensionless, while the achieved value is taken from the same streams but keeps the
 * target's own unit. Both depend only on their arguments, so the products must be those of the
 * column being judged.
 */
#include "column/column_target.h"

#include <cmath>

namespace rectify {
namespace {

constexpr long double kPercent = 100;

// 1 - x, kept above zero so that its log stays finite for a purity the
// column has overshot.
long double Impurity(long double x) { return fmaxl(1 - x, 1e-300L); }

// The sign turns over between the branches: a purity short of its target gives a negative
// difference but a positive log residual. For x = 0.99 and target 0.995 the result is ln(0.01 /
// 0.005), about 0.69. The log branch needs a target below 1.
long double PurityResidual(long double x, long double target) {
  if (target <= kLogPurityAbove) return x - target;
  return logl(Impurity(x)) - logl(1 - target);
}

}  // namespace

bool NeedsDistillate(TargetKind kind) {
  return kind == TargetKind::RefluxRatio || kind == TargetKind::TopPurity || kind == TargetKind::TopRecovery ||
         kind == TargetKind::TopStrength;
}

// Defined by exclusion: a kind added to the enum counts as a purity or recovery until it is ruled
// out here.
bool IsPurityOrRecovery(TargetKind kind) {
  return kind != TargetKind::RefluxRatio && kind != TargetKind::CondenserLoad && !IsStrength(kind);
}

bool IsStrength(TargetKind kind) { return kind == TargetKind::TopStrength || kind == TargetKind::BottomStrength; }

long double TargetResidual(const Target& target, int i, const ColumnProducts& c) {
  const long double share = target.value / kPercent;
  switch (target.kind) {
    case TargetKind::RefluxRatio:
      return (c.reflux - target.value * c.distillate) / c.distillate;
    case TargetKind::CondenserLoad:
      return (c.load - target.value) / target.value;
    case TargetKind::TopPurity:
      return PurityResidual(c.topFraction[i], share);
    case TargetKind::BottomPurity:
      return PurityResidual(c.bottomFraction[i], share);
    case TargetKind::TopRecovery:
      // Needs a component that enters the column, since its inflow is the divisor.
      return (c.distillate * c.topFraction[i] - share * c.entering[i]) / c.entering[i];
    case TargetKind::BottomRecovery:
      return (c.bottoms * c.bottomFraction[i] - share * c.entering[i]) / c.entering[i];
    case TargetKind::TopStrength:
      return PurityResidual(c.topStrength / kPercent, share);
    case TargetKind::BottomStrength:
      return PurityResidual(c.bottomStrength / kPercent, share);
  }
  return 0;
}

long double AchievedValue(const Target& target, int i, const ColumnProducts& c) {
  switch (target.kind) {
    case TargetKind::RefluxRatio:
      return c.reflux / c.distillate;
    case TargetKind::CondenserLoad:
      return c.load;
    case TargetKind::TopPurity:
      return kPercent * c.topFraction[i];
    case TargetKind::BottomPurity:
      return kPercent * c.bottomFraction[i];
    case TargetKind::TopRecovery:
      return kPercent * c.distillate * c.topFraction[i] / c.entering[i];
    case TargetKind::BottomRecovery:
      // Bottoms 4 at fraction 0.2 with 1 entering give 80 per cent.
      return kPercent * c.bottoms * c.bottomFraction[i] / c.entering[i];
    case TargetKind::TopStrength:
      return c.topStrength;
    case TargetKind::BottomStrength:
      return c.bottomStrength;
  }
  return 0;
}

}  // namespace rectify
