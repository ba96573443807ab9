#pragma once
// Targets of a column: a quantity of the solved column held to a value by
// freeing the heating-steam flow (one target) and the distillate as well
// (two). Every quantity is on the case's own basis, mass or molar, as the
// units of the case say.
//
// The residual of each is written linearly in the column's results and
// scaled, so that 1e-6 means a millionth of its size (never a log of a
// ratio, which breaks at a distillate of zero):
//   reflux ratio     (L(T+1) - R D) / D              R the value asked, D the top draw
//   condenser load   (Q - Q*) / Q*                   Q the heat the dephlegmator removes, kW
//   top recovery     (D x_D,K - r F_K) / F_K         r the share asked, F_K what enters of K
//   bottom recovery  (B x_B,K - r F_K) / F_K         B the bottoms, L(0)
//   top purity       x_D,K - x*                      above 99 %: ln(1 - x) - ln(1 - x*)
//   bottom purity    x_B,K - x*
//   top strength     (q_D - q*) / 100                q the strength by volume at 20 degC, % vol
//   bottom strength  (q_B - q*) / 100                (above 99 % vol as a purity is)

#include <string>

#include "column/column_products.h"

namespace rectify {

enum class TargetKind {
  RefluxRatio,
  CondenserLoad,
  TopPurity,
  BottomPurity,
  TopRecovery,
  BottomRecovery,
  TopStrength,
  BottomStrength,
};

struct Target {
  TargetKind kind = TargetKind::RefluxRatio;
  int component = 0;       // K, the database slot named comp.K (purities and recoveries)
  long double value = 0;  // the ratio, kW, per cent, or % vol
  std::string text;        // as the user gave it, NAME=VALUE
};

// Whether the target needs the distillate, the draw of the top stage
// (every one but the bottoms' own and the condenser load).
bool NeedsDistillate(TargetKind kind);
// The targets of one component, comp.K:P.
bool IsPurityOrRecovery(TargetKind kind);
// The strengths by volume, which need ethanol and water in the mixture.
bool IsStrength(TargetKind kind);

// Above this share the purity residual is taken on ln(1 - x): a purity near
// 1 changes by too little in x for the tolerance to mean anything.
constexpr long double kLogPurityAbove = 0.99L;

// The residual of the target for the column; `component` is the case
// index of its comp.K (unused for the others).
long double TargetResidual(const Target& target, int component, const ColumnProducts& column);

// The value of the targeted quantity in the column, in the unit of its
// target (ratio, kW, per cent, % vol).
long double AchievedValue(const Target& target, int component, const ColumnProducts& column);

}  // namespace rectify
