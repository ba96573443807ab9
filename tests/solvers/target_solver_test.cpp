// Meeting one or two targets by moving free parameters around an
// inner problem: the secant iteration and its bracket, Broyden's method, the
// bounds, and the ways it ends without meeting them.

#include "solvers/target_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace rectify {
namespace {

TargetOptions One(long double lower, long double upper) {
  TargetOptions o;
  o.count = 1;
  o.lower = {lower, 0};
  o.upper = {upper, 0};
  return o;
}

// A monotone, curved residual as a target gives it (a reflux ratio
// over the steam flow, say): met within the tolerance in a handful of inner
// solves, and the problem left at the point met.
TEST(MeetTargets, OneTargetIsMetBySecantSteps) {
  struct Case {
    const char* name;
    std::function<long double(long double)> r;
    long double start, root;
  };
  const Case cases[] = {
      {"square root", [](long double p) { return (p * p - 2) / 2; }, 1, sqrtl(2.0L)},
      {"from above", [](long double p) { return (p * p - 2) / 2; }, 2.5L, sqrtl(2.0L)},
      {"saturating", [](long double p) { return 1 - expl(-3 * p) - 0.9L; }, 1.3L, logl(10.0L) / 3},
      {"a steep start", [](long double p) { return atanl(10 * (p - 0.7L)); }, 1, 0.7L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<long double> points;
    const TargetResult result = MeetTargets(One(0, 10), {c.start, 0}, [&](const TargetVector& p) {
      points.push_back(p[0]);
      return std::optional<TargetVector>({c.r(p[0]), 0});
    });
    ASSERT_EQ(result.outcome, TargetOutcome::Met);
    EXPECT_LT(fabsl(c.r(result.p[0])), 1e-6L);
    EXPECT_NEAR(result.p[0], c.root, 1e-5L);
    EXPECT_EQ(points.back(), result.p[0]);
    EXPECT_LE(result.evaluations, 10);
  }
}

// A target no parameter inside the bounds reaches: the secant steps run
// into the bound and stop there.
TEST(MeetTargets, ATargetBeyondTheBoundEndsThere) {
  const TargetResult low = MeetTargets(One(0, 10), {1, 0}, [](const TargetVector& p) {
    return std::optional<TargetVector>({p[0] + 5, 0});
  });
  EXPECT_EQ(low.outcome, TargetOutcome::AtBound);
  EXPECT_EQ(low.p[0], 0);
  EXPECT_EQ(low.residual[0], 5);
  const TargetResult high = MeetTargets(One(0, 3), {1, 0}, [](const TargetVector& p) {
    return std::optional<TargetVector>({1 - expl(-p[0]) - 0.99L, 0});  // met at 4.6
  });
  EXPECT_EQ(high.outcome, TargetOutcome::AtBound);
  EXPECT_EQ(high.p[0], 3);
}

// Where the inner problem cannot be solved the step is halved back; a
// residual that does not depend on the parameter stalls the iteration; so
// does a start that cannot be solved.
TEST(MeetTargets, WithoutAUsableStepItStalls) {
  std::vector<long double> points;
  const TargetResult halved = MeetTargets(One(0, 10), {1, 0}, [&](const TargetVector& p) {
    points.push_back(p[0]);
    if (p[0] > 1.6L) return std::optional<TargetVector>();
    return std::optional<TargetVector>({(p[0] * p[0] - 2) / 2, 0});
  });
  EXPECT_EQ(halved.outcome, TargetOutcome::Met);
  for (std::size_t k = 1; k < points.size(); ++k) {
    if (points[k - 1] > 1.6L) {
      EXPECT_LT(points[k], points[k - 1]) << "halved back from " << points[k - 1];
    }
  }

  const TargetResult flat =
      MeetTargets(One(0, 10), {1, 0}, [](const TargetVector&) { return std::optional<TargetVector>({0.3L, 0}); });
  EXPECT_EQ(flat.outcome, TargetOutcome::Stalled);
  EXPECT_EQ(flat.residual[0], 0.3L);

  const TargetResult never =
      MeetTargets(One(0, 10), {1, 0}, [](const TargetVector&) { return std::optional<TargetVector>(); });
  EXPECT_EQ(never.outcome, TargetOutcome::Stalled);
  EXPECT_FALSE(never.evaluated);
}

TargetOptions Two() {
  TargetOptions o;
  o.count = 2;
  o.lower = {0, 0};
  o.upper = {10, 10};
  return o;
}

// Two targets coupled as a reflux ratio and a purity are coupled to
// the steam flow and the distillate: Broyden's method meets both.
TEST(MeetTargets, TwoTargetsAreMetByBroydensMethod) {
  const auto r = [](const TargetVector& p) {
    return TargetVector{p[0] / p[1] - 2.5L, 1 - expl(-p[0] + 0.3L * p[1]) - 0.8L};
  };
  std::vector<TargetVector> points;
  const TargetResult result = MeetTargets(Two(), {1, 1}, [&](const TargetVector& p) {
    points.push_back(p);
    return std::optional<TargetVector>(r(p));
  });
  ASSERT_EQ(result.outcome, TargetOutcome::Met);
  EXPECT_LT(fabsl(r(result.p)[0]), 1e-6L);
  EXPECT_LT(fabsl(r(result.p)[1]), 1e-6L);
  EXPECT_EQ(points.back(), result.p);
  EXPECT_LE(result.evaluations, 20);
}

// One of the two parameters held at its bound by the target: the method
// says so rather than stalling.
TEST(MeetTargets, TwoTargetsThatNeedAParameterBeyondItsBound) {
  const TargetResult result = MeetTargets(Two(), {1, 1}, [](const TargetVector& p) {
    return std::optional<TargetVector>({p[0] - 20, p[1] - 2});
  });
  EXPECT_EQ(result.outcome, TargetOutcome::AtBound);
  EXPECT_EQ(result.p[0], 10);
  EXPECT_NEAR(result.p[1], 2, 1e-6L);
}

}  // namespace
}  // namespace rectify
