/*
 * Moves t towards 1, where a failed step leaves t in place but still counts against maxSteps.
 */
#include "simulation/parameter_walk.h"

namespace rectify {

WalkEnd WalkAlong(long double from, long double firstStep, const WalkStep& step, int maxSteps) {
  WalkEnd end;
  long double t = from;
  long double length = firstStep;
  while (t < 1 && end.steps < maxSteps && length >= kSmallestWalkStep) {
    // Lands exactly on 1: at t = 0.75 with length 0.5, next is 1, not 1.25.
    const long double next = t + length < 1 ? t + length : 1;
    ++end.steps;
    if (step(next)) {
      t = next;
      length *= 2;
    } else {
      length /= 2;
    }
  }
  end.reached = t >= 1;
  return end;
}

}  // namespace rectify
