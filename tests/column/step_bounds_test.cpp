// The bounds of a damped Newton step in the unknowns of a column: fractions,
// the last one (1 - the others) included, flows, and the free vapour of the
// dephlegmator; and the fractions that fall along their logarithms instead
// of shortening the step.

#include "column/step_bounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace rectify {
namespace {

// Two components, no trays: stages 0 and 1 with (x1, L, V) each, so u[1..3]
// is the cube and u[4..6] the dephlegmator, whose V (u[6]) is free.
Vector Column(long double x1cube, long double lcube, long double vcube, long double x1top, long double ltop,
              long double vtop) {
  Vector u;
  u[1] = x1cube;
  u[2] = lcube;
  u[3] = vcube;
  u[4] = x1top;
  u[5] = ltop;
  u[6] = vtop;
  return u;
}

// The point at the share alpha of a step the rule has just limited.
Vector PointAt(const ColumnStepRule& rule, const Vector& u, const Vector& step, long double alpha) {
  Vector point;
  rule.Point(kMaxUnknowns, u, step, alpha, point);
  return point;
}

TEST(ColumnStepRule, ShortensTheWholeStepToTheFirstBoundItWouldPass) {
  struct Case {
    const char* name;
    Vector u;
    Vector step;
    long double factor;  // the whole step is multiplied by this
  };
  const Vector u = Column(0.5L, 1, 1, 0.5L, 1, 0);
  const Case cases[] = {
      {"within every bound", u, Column(-0.4L, -0.8L, 0.5L, 0.4L, 0, -3), 1},
      {"a positive flow keeps a tenth", u, Column(0, -2, 0, 0, 0, 0), 0.45L},  // 1 - 2 t = 0.1
      // The fraction would fall below a tenth of itself, but the shortened
      // step keeps it above: 0.5 - 0.45 * 0.9 = 0.095.
      {"a flow's bound shortens a falling fraction too", u, Column(-0.9L, -2, 0, 0, 0, 0), 0.45L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vector step = c.step;
    ColumnStepRule rule(2, 0);
    rule.Limit(c.u, step);
    for (int k = 1; k <= 6; ++k) EXPECT_NEAR(step[k], c.factor * c.step[k], 1e-18L) << k;
    // Along the straight line.
    const Vector half = PointAt(rule, c.u, step, 0.5L);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(half[k], c.u[k] + 0.5L * step[k]) << k;
  }
}

// A fraction the step would take below a tenth of itself does not shorten
// the step: it falls along its logarithm, and the fractions of its stage are
// scaled to sum to one. The cube's ethanol of 0.5 with a change of -0.9
// (-0.4 on the straight line) is 0.5 e^-1.8 = 0.0826 before the scaling;
// the water, 1.4 on the line, makes the sum 1.4826. The point leaves the
// column in the direction of the step, and the other stage and the flows
// move along their lines.
TEST(ColumnStepRule, AFractionTheStepWouldTakeBelowATenthFallsAlongItsLogarithm) {
  const Vector u = Column(0.5L, 1, 1, 0.5L, 1, 0);
  const Vector whole = Column(-0.9L, 0.5L, -0.5L, 0.3L, 0, 1);
  Vector step = whole;
  ColumnStepRule rule(2, 0);
  rule.Limit(u, step);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(step[k], whole[k]) << k;

  const Vector point = PointAt(rule, u, step, 1);
  const long double falling = 0.5L * expl(-1.8L);
  EXPECT_NEAR(point[1], falling / (falling + 1.4L), 1e-18L);
  for (int k = 2; k <= 6; ++k) EXPECT_EQ(point[k], u[k] + step[k]) << k;
  for (const long double alpha : {1.0L, 0.5L, 1e-3L}) {
    EXPECT_GT(PointAt(rule, u, step, alpha)[1], 0) << static_cast<double>(alpha);
  }
  constexpr long double kAlpha = 1e-9L;
  EXPECT_NEAR((PointAt(rule, u, step, kAlpha)[1] - u[1]) / kAlpha, step[1], 1e-6L);
}

// The last fraction of a stage (1 - the others), the one the unknowns do not
// hold, falls along its logarithm as the others do, and the rest of the
// step is taken whole. Ethyl acetate, the last of the four components, is
// stripped to about 1e-11 in the cube of a tall column under NRTL; a bound
// that shortened the whole step instead, to keep it above a tenth of
// itself, held the column to a thousandth of each Newton step while its
// ester fell by a decade, and the method stalled at a mean square of 4e-11.
// The dephlegmator's water of 0.5, falling by 0.9, is 0.5 e^-1.8 before
// the scaling; the ethanol rises to 1.4 on its line.
TEST(ColumnStepRule, TheLastFractionFallsAlongItsLogarithmToo) {
  const Vector u = Column(0.5L, 1, 1, 0.5L, 1, 0);
  const Vector whole = Column(0, -0.5L, 0.5L, 0.9L, -0.5L, 1);
  Vector step = whole;
  ColumnStepRule rule(2, 0);
  rule.Limit(u, step);
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(step[k], whole[k]) << k;

  const Vector point = PointAt(rule, u, step, 1);
  const long double water = 0.5L * expl(-1.8L);
  EXPECT_NEAR(point[4], 1.4L / (1.4L + water), 1e-18L);
  EXPECT_NEAR(1 - point[4], water / (1.4L + water), 1e-18L);
  for (const int k : {1, 2, 3, 5, 6}) EXPECT_EQ(point[k], u[k] + step[k]) << k;
  for (const long double alpha : {1.0L, 0.5L, 1e-3L}) {
    EXPECT_GT(1 - PointAt(rule, u, step, alpha)[4], 0) << static_cast<double>(alpha);
  }
  constexpr long double kAlpha = 1e-9L;
  EXPECT_NEAR((PointAt(rule, u, step, kAlpha)[4] - u[4]) / kAlpha, step[4], 1e-6L);
}

// Three components: the ethanol of a stage falls along its logarithm while
// the methanol and the last fraction rise along their lines; the three are
// scaled together, so that the point's fractions sum to one and keep their
// order.
TEST(ColumnStepRule, TheFractionsOfACurvedStageSumToOne) {
  Vector u;  // (x1, x2, L, V) of the cube and of the dephlegmator
  const long double stage[] = {0.4L, 0.3L, 1, 1};
  for (int k = 1; k <= 8; ++k) u[k] = stage[(k - 1) % 4];
  Vector step;
  step[1] = -1.0L;
  step[2] = 0.2L;
  ColumnStepRule rule(3, 0);
  rule.Limit(u, step);
  EXPECT_EQ(step[1], -1.0L);
  const Vector point = PointAt(rule, u, step, 1);
  const long double ethanol = 0.4L * expl(-2.5L);
  const long double total = ethanol + 0.5L + 1.1L;
  EXPECT_NEAR(point[1], ethanol / total, 1e-18L);
  EXPECT_NEAR(point[2], 0.5L / total, 1e-18L);
  EXPECT_NEAR(1 - point[1] - point[2], 1.1L / total, 1e-18L);
  for (int k = 5; k <= 8; ++k) EXPECT_EQ(point[k], u[k]) << k;  // the dephlegmator does not move
}

// A trace component, a fraction within 1e-5 of zero, may fall by 1e-5 and
// no more; its change is cut on its own (the last fraction's by shortening
// the fraction changes of its stage), and the rest of the step is taken
// whole, so that a trace does not hold back the whole column.
TEST(ColumnStepRule, ATraceFractionIsCutOnItsOwn) {
  Vector step = Column(-1, 0.5L, 0.5L, 0.3L, -0.5L, 0);
  ColumnStepRule(2, 0).Limit(Column(1e-7L, 1, 1, 0.5L, 1, 0), step);
  EXPECT_NEAR(step[1], -1e-5L, 1e-20L);
  EXPECT_EQ(step[2], 0.5L);
  EXPECT_EQ(step[4], 0.3L);
  EXPECT_EQ(step[5], -0.5L);

  // The last fraction of the cube is 1 - 0.999998 = 2e-6, which may fall by
  // 1e-5: x1 grows by that much, and the other unknowns' changes stay.
  step = Column(0.5L, 0.5L, 0, -0.2L, 0, 0);
  ColumnStepRule(2, 0).Limit(Column(0.999998L, 1, 1, 0.5L, 1, 0), step);
  EXPECT_NEAR(step[1], 1e-5L, 1e-15L);
  EXPECT_EQ(step[2], 0.5L);
  EXPECT_EQ(step[4], -0.2L);
}

TEST(ColumnStepRule, AFlowAtOrBelowZeroDoesNotDecreaseAndTheTopVapourIsFree) {
  const Vector u = Column(0.5L, 0, -1e-9L, 0.5L, 1, 0);
  Vector step = Column(0.1L, -1, -1, 0, 0.5L, -7);
  ColumnStepRule(2, 0).Limit(u, step);
  EXPECT_EQ(step[1], 0.1L);  // the rest of the step is taken whole
  EXPECT_EQ(step[2], 0);     // L(0) at zero
  EXPECT_EQ(step[3], 0);     // V(0) below zero
  EXPECT_EQ(step[5], 0.5L);
  EXPECT_EQ(step[6], -7);    // V(T + 1)
  Vector up = Column(0, 1, 1, 0, 0, 0);
  ColumnStepRule(2, 0).Limit(u, up);
  EXPECT_EQ(up[2], 1);  // a flow at zero may grow
}

// Whatever the step, every flow of the points along it keeps its bound, and
// so does every fraction, the last one included, of a stage whose fractions
// the limited step keeps above their bounds; in a stage where one falls
// along its logarithm (the last one included), every fraction stays above
// zero: four components, two trays.
TEST(ColumnStepRule, NoBoundIsPassedByAnyStep) {
  constexpr int kComponents = 4;
  constexpr int kTrays = 2;
  constexpr int kBlock = kComponents + 1;
  constexpr int kUnknowns = kBlock * (kTrays + 2);
  std::mt19937_64 random(17);
  std::uniform_real_distribution<double> fraction(0.0, 0.3), flow(0.0, 2.0), change(-3.0, 3.0);
  const auto bound = [](long double old) { return fminl(0.1L * old, old - 1e-5L); };
  int curvedStages = 0;
  for (int trial = 0; trial < 2000; ++trial) {
    Vector u, step;
    for (int k = 1; k <= kUnknowns; ++k) {
      const int p = (k - 1) % kBlock + 1;
      u[k] = p < kComponents ? fraction(random) : flow(random);
      step[k] = change(random) * (trial % 3 == 0 ? 1e-3 : 1);
    }
    Vector limited = step;
    ColumnStepRule rule(kComponents, kTrays);
    rule.Limit(u, limited);
    for (const long double alpha : {1.0L, 0.3L}) {
      const Vector point = PointAt(rule, u, limited, alpha);
      for (int j = 0; j <= kTrays + 1; ++j) {
        const int b = kBlock * j;
        bool curved = false;
        long double before = 0, after = 0;
        for (int i = 1; i < kComponents; ++i) {
          curved = curved || u[b + i] + limited[b + i] < bound(u[b + i]);
          before += u[b + i];
          after += point[b + i];
        }
        long double change = 0;
        for (int i = 1; i < kComponents; ++i) change += limited[b + i];
        curved = curved || 1 - before - change < bound(1 - before);
        if (alpha == 1 && curved) ++curvedStages;
        for (int i = 1; i < kComponents; ++i) {
          const long double least = curved ? fminl(0.0L, bound(u[b + i])) : bound(u[b + i]);
          EXPECT_GE(point[b + i], least - 1e-18L) << "stage " << j << " fraction " << i;
        }
        const long double last = curved ? 0.0L : bound(1 - before);
        EXPECT_GT(1 - after, last - 1e-15L) << "the last fraction of stage " << j;
        for (int p = b + kComponents; p <= b + kBlock; ++p) {
          if (p == kUnknowns) continue;  // V(T + 1)
          EXPECT_GE(point[p], 0.1L * u[p] - 1e-18L);
        }
      }
    }
  }
  EXPECT_GT(curvedStages, 100);  // the falls along logarithms were tried
}

}  // namespace
}  // namespace rectify
