#pragma once
// The progress line of the solvers' first phase: after every 20th
// evaluation of the column (gradients and line searches included) the
// solver's own iteration count and its current value, drawn over the line
// before.

#include "column/column_observer.h"
#include "solvers/solver_types.h"

namespace rectify {

constexpr int kProgressInterval = 20;

class ProgressLine : public ColumnObserver {
 public:
  // The global search's measure of the column.
  void MeasureEvaluated(const SearchProgress& progress) override { CountEvaluation(progress); }
  // One evaluation more, by a solver that does not go through the measure
  // (the damped Newton method).
  void CountEvaluation(const SearchProgress& progress);

 private:
  int evaluations_ = 0;  // since the last line
};

}  // namespace rectify
