#pragma once
// The progress line of the solvers' first phase: after every 20th
// evaluation of the column (gradients and line searches included) the
// solver's own iteration count and its current value, drawn over the line
// before.

#include "solvers/solver_callbacks.h"

namespace rectify {

constexpr int kProgressInterval = 20;

class ProgressLine {
 public:
  // One evaluation more, with where its solver stands.
  void CountEvaluation(const SolverProgress& progress);

 private:
  int evaluations_ = 0;  // since the last line
};

}  // namespace rectify
