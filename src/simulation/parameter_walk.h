#pragma once
// A walk along a one-parameter family of columns: from a column solved at
// t = from to the column asked at t = 1, each step solved from the column
// of the step before, the step doubled after a step that solves and halved
// after one that does not. What the family is and how a step solves its
// column is the caller's: the damped method's walk to a case none of its
// starts reaches goes from a neighbour with smaller draws or leaner feeds
// (column_walk.h), a sweep from its last solved point to a point that
// failed (sweep.h).

#include <functional>

namespace rectify {

// A walk whose step has shrunk below this share of the family's parameter
// without reaching t = 1 gives up.
inline constexpr long double kSmallestWalkStep = 1e-3L;

// Solves the family's column at t from the column of the last step that
// solved, and keeps it as the start of the next step where it solves: true
// then.
using WalkStep = std::function<bool(long double t)>;

struct WalkEnd {
  bool reached = false;  // t = 1
  int steps = 0;         // the solves it took
};

// Walks from t = from to t = 1, the first step of firstStep, at most
// maxSteps steps, giving up earlier where its step falls below
// kSmallestWalkStep.
WalkEnd WalkAlong(long double from, long double firstStep, const WalkStep& step, int maxSteps);

}  // namespace rectify
