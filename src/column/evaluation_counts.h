#pragma once
// What a column model has evaluated since it was built: the tray equations
// (each evaluation, trials and the measure of the search included) and the
// bubble points it found (not those a stage recalled).

namespace rectify {

struct EvaluationCounts {
  long long evaluations = 0;
  long long bubblePoints = 0;

  EvaluationCounts& operator+=(const EvaluationCounts& more) {
    evaluations += more.evaluations;
    bubblePoints += more.bubblePoints;
    return *this;
  }
};

}  // namespace rectify
