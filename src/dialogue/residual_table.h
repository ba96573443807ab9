#pragma once
// The residual table of the Newton phase, drawn in place by every
// evaluation of the column: per stage its number and its unscaled
// residuals, each line cleared to its end. A table taller than the terminal
// keeps the rows that fit and one line that counts the rest. After an
// evaluation the cursor stands on the table's first row again, so that the
// next evaluation draws over it.

#include "column/column_observer.h"

namespace rectify {

class ResidualTable : public ColumnObserver {
 public:
  void EvaluationStarts(int stages) override;
  void StageBalanced(int stage, const Vector& f, int block, int count) override;
  void StagesBalanced() override;
  void EvaluationDone() override;
  // The rows of a rejected trial are drawn over by the next evaluation.
  void TrialRejected() override;

  // Lines of the table as last drawn: the cursor goes this many lines down
  // to leave it.
  int Lines() const { return lines_; }

 private:
  int stages_ = 0;
  int shown_ = 0;      // rows drawn of the evaluation under way
  int rowsDrawn_ = 0;  // rows the evaluation under way has drawn so far
  int lines_ = 0;
};

}  // namespace rectify
