#pragma once
// What a caller sees of the evaluations of a column while they run: each
// stage's balances as they are found, the end of the evaluation, and a trial
// evaluation rejected. The column draws nothing itself; the run of the
// program draws its residual table from these calls.

#include "solvers/solver_types.h"

namespace rectify {

class ColumnObserver {
 public:
  virtual ~ColumnObserver() = default;

  // An evaluation of the T + 2 stages begins.
  virtual void EvaluationStarts(int stages) { (void)stages; }
  // The balances of stage j, not yet scaled, stand at f[block + 1] ..
  // f[block + count]; the stages come in ascending order.
  virtual void StageBalanced(int stage, const Vector& f, int block, int count) {
    (void)stage, (void)f, (void)block, (void)count;
  }
  // Every stage is balanced; the scales of the residuals are tested next.
  virtual void StagesBalanced() {}
  // The evaluation is complete.
  virtual void EvaluationDone() {}
  // A trial evaluation failed at its point: the point is rejected.
  virtual void TrialRejected() {}
};

}  // namespace rectify
