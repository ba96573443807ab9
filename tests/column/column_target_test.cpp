// The residuals of the targets: linear in the column's
// results and scaled, the purity above 99 % on ln(1 - x), and the achieved
// value in the unit of the target.

#include "column/column_target.h"

#include <gtest/gtest.h>

#include <cmath>

namespace rectify {
namespace {

// A column of two components: 3 kg/s of reflux over 1 kg/s of distillate
// at 88 % of component 1, 5 kg/s of bottoms at 2 %, 2000 kW removed, and
// 1.2 kg/s of component 1 entering with the feed; the distillate of 92.5 %
// vol, the bottoms of 2.5 % vol.
ColumnProducts Column() {
  ColumnProducts c;
  c.reflux = 3;
  c.distillate = 1;
  c.bottoms = 5;
  c.load = 2000;
  c.topFraction[1] = 0.88L;
  c.topFraction[2] = 0.12L;
  c.bottomFraction[1] = 0.02L;
  c.bottomFraction[2] = 0.98L;
  c.entering[1] = 0.98L;
  c.entering[2] = 5.02L;
  c.topStrength = 92.5L;
  c.bottomStrength = 2.5L;
  return c;
}

TEST(TargetResidual, IsLinearAndScaledAndZeroWhereTheTargetIsMet) {
  struct Row {
    TargetKind kind;
    int component;
    long double target;
    long double residual;
    long double achieved;
  };
  const Row rows[] = {
      {TargetKind::RefluxRatio, 0, 3, 0, 3},
      {TargetKind::RefluxRatio, 0, 2.5L, 0.5L, 3},
      {TargetKind::CondenserLoad, 0, 2500, -0.2L, 2000},
      {TargetKind::TopPurity, 1, 88, 0, 88},
      {TargetKind::TopPurity, 1, 90, -0.02L, 88},
      {TargetKind::BottomPurity, 2, 98, 0, 98},
      {TargetKind::TopRecovery, 1, 50, (0.88L - 0.49L) / 0.98L, 100 * 0.88L / 0.98L},
      {TargetKind::BottomRecovery, 2, 90, (4.9L - 0.9L * 5.02L) / 5.02L, 100 * 4.9L / 5.02L},
      {TargetKind::TopStrength, 0, 90, 0.025L, 92.5L},
      {TargetKind::BottomStrength, 0, 2.5L, 0, 2.5L},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.kind));
    const Target target{row.kind, row.component, row.target, "target"};
    EXPECT_NEAR(TargetResidual(target, row.component, Column()), row.residual, 1e-15L);
    EXPECT_NEAR(AchievedValue(target, row.component, Column()), row.achieved, 1e-12L);
  }
}

// Above 99 % a purity is held on its impurity: ln(1 - x) against
// ln(1 - x*), which still tells 99.9 % from 99.99 %; a column past the
// target, even at x = 1, gives a finite residual.
TEST(TargetResidual, APurityAbove99PerCentIsHeldOnItsImpurity) {
  ColumnProducts c = Column();
  c.bottomFraction[2] = 0.999L;
  const Target target{TargetKind::BottomPurity, 2, 99.99L, "bottom-purity=comp.2:99.99"};
  EXPECT_NEAR(TargetResidual(target, 2, c), logl(0.001L) - logl(0.0001L), 1e-12L);
  c.bottomFraction[2] = 1;
  EXPECT_TRUE(std::isfinite(TargetResidual(target, 2, c)));
  EXPECT_GT(TargetResidual(target, 2, c), -1e4L);
}

}  // namespace
}  // namespace rectify
