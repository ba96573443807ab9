// The bounds of a damped Newton step in the unknowns of a column: fractions,
// the last one (1 - the others) included, flows, and the free vapour of the
// dephlegmator.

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

TEST(LimitColumnStep, ShortensTheWholeStepToTheFirstBoundItWouldPass) {
  struct Case {
    const char* name;
    Vector u;
    Vector step;
    long double factor;  // the whole step is multiplied by this
  };
  const Vector u = Column(0.5L, 1, 1, 0.5L, 1, 0);
  const Case cases[] = {
      {"within every bound", u, Column(-0.4L, -0.8L, 0.5L, 0.4L, 0, -3), 1},
      {"a fraction keeps a tenth", u, Column(-0.9L, 0, 0, 0, 0, 0), 0.5L},  // 0.5 - 0.9 t = 0.05
      {"the last fraction keeps a tenth", u, Column(0, 0, 0, 0.9L, 0, 0), 0.5L},
      {"a positive flow keeps a tenth", u, Column(0, -2, 0, 0, 0, 0), 0.45L},  // 1 - 2 t = 0.1
      {"the nearest bound wins", u, Column(-0.9L, -2, 0, 0, 0, 0), 0.45L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vector step = c.step;
    LimitColumnStep(2, 0, c.u, step);
    for (int k = 1; k <= 6; ++k) EXPECT_NEAR(step[k], c.factor * c.step[k], 1e-18L) << k;
  }
}

// A trace component, a fraction within 1e-5 of zero, may fall by 1e-5 and
// no more; its change is cut on its own (the last fraction's by shortening
// the fraction changes of its stage), and the rest of the step is taken
// whole, so that a trace does not hold back the whole column.
TEST(LimitColumnStep, ATraceFractionIsCutOnItsOwn) {
  Vector step = Column(-1, 0.5L, 0.5L, 0.3L, -0.5L, 0);
  LimitColumnStep(2, 0, Column(1e-7L, 1, 1, 0.5L, 1, 0), step);
  EXPECT_NEAR(step[1], -1e-5L, 1e-20L);
  EXPECT_EQ(step[2], 0.5L);
  EXPECT_EQ(step[4], 0.3L);
  EXPECT_EQ(step[5], -0.5L);

  // The last fraction of the cube is 1 - 0.999998 = 2e-6, which may fall by
  // 1e-5: x1 grows by that much, and the other unknowns' changes stay.
  step = Column(0.5L, 0.5L, 0, -0.2L, 0, 0);
  LimitColumnStep(2, 0, Column(0.999998L, 1, 1, 0.5L, 1, 0), step);
  EXPECT_NEAR(step[1], 1e-5L, 1e-15L);
  EXPECT_EQ(step[2], 0.5L);
  EXPECT_EQ(step[4], -0.2L);
}

TEST(LimitColumnStep, AFlowAtOrBelowZeroDoesNotDecreaseAndTheTopVapourIsFree) {
  const Vector u = Column(0.5L, 0, -1e-9L, 0.5L, 1, 0);
  Vector step = Column(0.1L, -1, -1, 0, 0.5L, -7);
  LimitColumnStep(2, 0, u, step);
  EXPECT_EQ(step[1], 0.1L);  // the rest of the step is taken whole
  EXPECT_EQ(step[2], 0);     // L(0) at zero
  EXPECT_EQ(step[3], 0);     // V(0) below zero
  EXPECT_EQ(step[5], 0.5L);
  EXPECT_EQ(step[6], -7);    // V(T + 1)
  Vector up = Column(0, 1, 1, 0, 0, 0);
  LimitColumnStep(2, 0, u, up);
  EXPECT_EQ(up[2], 1);  // a flow at zero may grow
}

// Whatever the step, every fraction of the limited point, the last one
// included, and every flow keep their bounds: four components, two trays.
TEST(LimitColumnStep, NoBoundIsPassedByAnyStep) {
  constexpr int kComponents = 4;
  constexpr int kTrays = 2;
  constexpr int kBlock = kComponents + 1;
  constexpr int kUnknowns = kBlock * (kTrays + 2);
  std::mt19937_64 random(17);
  std::uniform_real_distribution<double> fraction(0.0, 0.3), flow(0.0, 2.0), change(-3.0, 3.0);
  for (int trial = 0; trial < 2000; ++trial) {
    Vector u, step;
    for (int k = 1; k <= kUnknowns; ++k) {
      const int p = (k - 1) % kBlock + 1;
      u[k] = p < kComponents ? fraction(random) : flow(random);
      step[k] = change(random) * (trial % 3 == 0 ? 1e-3 : 1);
    }
    Vector limited = step;
    LimitColumnStep(kComponents, kTrays, u, limited);
    const auto bound = [](long double old) { return fminl(0.1L * old, old - 1e-5L); };
    for (int j = 0; j <= kTrays + 1; ++j) {
      const int b = kBlock * j;
      long double before = 0, after = 0;
      for (int i = 1; i < kComponents; ++i) {
        EXPECT_GE(u[b + i] + limited[b + i], bound(u[b + i]) - 1e-18L);
        before += u[b + i];
        after += u[b + i] + limited[b + i];
      }
      EXPECT_GE(1 - after, bound(1 - before) - 1e-15L) << "the last fraction of stage " << j;
      for (int p = b + kComponents; p <= b + kBlock; ++p) {
        if (p == kUnknowns) continue;  // V(T + 1)
        EXPECT_GE(u[p] + limited[p], 0.1L * u[p] - 1e-18L);
      }
    }
  }
}

}  // namespace
}  // namespace rectify
