// Meeting one or two specifications by moving free parameters around an
// inner problem: the secant iteration and its bracket, Broyden's method, the
// bounds, and the ways it ends without meeting them.

#include "solvers/specification_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace rectify {
namespace {

SpecificationOptions One(long double lower, long double upper) {
  SpecificationOptions o;
  o.count = 1;
  o.lower = {lower, 0};
  o.upper = {upper, 0};
  return o;
}

// A monotone, curved residual as a specification gives it (a reflux ratio
// over the steam flow, say): met within the tolerance in a handful of inner
// solves, and the problem left at the point met.
TEST(MeetSpecifications, OneSpecificationIsMetBySecantSteps) {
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
    const SpecificationResult result = MeetSpecifications(One(0, 10), {c.start, 0}, [&](const SpecVector& p) {
      points.push_back(p[0]);
      return std::optional<SpecVector>({c.r(p[0]), 0});
    });
    ASSERT_EQ(result.outcome, SpecificationOutcome::Met);
    EXPECT_LT(fabsl(c.r(result.p[0])), 1e-6L);
    EXPECT_NEAR(result.p[0], c.root, 1e-5L);
    EXPECT_EQ(points.back(), result.p[0]);
    EXPECT_LE(result.evaluations, 10);
  }
}

// A target no parameter inside the bounds reaches: the secant steps run
// into the bound and stop there.
TEST(MeetSpecifications, ATargetBeyondTheBoundEndsThere) {
  const SpecificationResult low = MeetSpecifications(One(0, 10), {1, 0}, [](const SpecVector& p) {
    return std::optional<SpecVector>({p[0] + 5, 0});
  });
  EXPECT_EQ(low.outcome, SpecificationOutcome::AtBound);
  EXPECT_EQ(low.p[0], 0);
  EXPECT_EQ(low.residual[0], 5);
  const SpecificationResult high = MeetSpecifications(One(0, 3), {1, 0}, [](const SpecVector& p) {
    return std::optional<SpecVector>({1 - expl(-p[0]) - 0.99L, 0});  // met at 4.6
  });
  EXPECT_EQ(high.outcome, SpecificationOutcome::AtBound);
  EXPECT_EQ(high.p[0], 3);
}

// Where the inner problem cannot be solved the step is halved back; a
// residual that does not depend on the parameter stalls the iteration; so
// does a start that cannot be solved.
TEST(MeetSpecifications, WithoutAUsableStepItStalls) {
  std::vector<long double> points;
  const SpecificationResult halved = MeetSpecifications(One(0, 10), {1, 0}, [&](const SpecVector& p) {
    points.push_back(p[0]);
    if (p[0] > 1.6L) return std::optional<SpecVector>();
    return std::optional<SpecVector>({(p[0] * p[0] - 2) / 2, 0});
  });
  EXPECT_EQ(halved.outcome, SpecificationOutcome::Met);
  for (std::size_t k = 1; k < points.size(); ++k) {
    if (points[k - 1] > 1.6L) {
      EXPECT_LT(points[k], points[k - 1]) << "halved back from " << points[k - 1];
    }
  }

  const SpecificationResult flat =
      MeetSpecifications(One(0, 10), {1, 0}, [](const SpecVector&) { return std::optional<SpecVector>({0.3L, 0}); });
  EXPECT_EQ(flat.outcome, SpecificationOutcome::Stalled);
  EXPECT_EQ(flat.residual[0], 0.3L);

  const SpecificationResult never =
      MeetSpecifications(One(0, 10), {1, 0}, [](const SpecVector&) { return std::optional<SpecVector>(); });
  EXPECT_EQ(never.outcome, SpecificationOutcome::Stalled);
  EXPECT_FALSE(never.evaluated);
}

SpecificationOptions Two() {
  SpecificationOptions o;
  o.count = 2;
  o.lower = {0, 0};
  o.upper = {10, 10};
  return o;
}

// Two specifications coupled as a reflux ratio and a purity are coupled to
// the steam flow and the distillate: Broyden's method meets both.
TEST(MeetSpecifications, TwoSpecificationsAreMetByBroydensMethod) {
  const auto r = [](const SpecVector& p) {
    return SpecVector{p[0] / p[1] - 2.5L, 1 - expl(-p[0] + 0.3L * p[1]) - 0.8L};
  };
  std::vector<SpecVector> points;
  const SpecificationResult result = MeetSpecifications(Two(), {1, 1}, [&](const SpecVector& p) {
    points.push_back(p);
    return std::optional<SpecVector>(r(p));
  });
  ASSERT_EQ(result.outcome, SpecificationOutcome::Met);
  EXPECT_LT(fabsl(r(result.p)[0]), 1e-6L);
  EXPECT_LT(fabsl(r(result.p)[1]), 1e-6L);
  EXPECT_EQ(points.back(), result.p);
  EXPECT_LE(result.evaluations, 20);
}

// One of the two parameters held at its bound by the target: the method
// says so rather than stalling.
TEST(MeetSpecifications, TwoSpecificationsThatNeedAParameterBeyondItsBound) {
  const SpecificationResult result = MeetSpecifications(Two(), {1, 1}, [](const SpecVector& p) {
    return std::optional<SpecVector>({p[0] - 20, p[1] - 2});
  });
  EXPECT_EQ(result.outcome, SpecificationOutcome::AtBound);
  EXPECT_EQ(result.p[0], 10);
  EXPECT_NEAR(result.p[1], 2, 1e-6L);
}

}  // namespace
}  // namespace rectify
