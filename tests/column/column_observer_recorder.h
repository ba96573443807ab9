#pragma once
// An observer of the column's evaluations that writes down what it is told,
// one line per call, for the tests of what a column tells its observer.

#include <string>
#include <vector>

#include "column/column_observer.h"

namespace rectify::column_testing {

class RecordingObserver : public ColumnObserver {
 public:
  void EvaluationStarts(int stages) override { calls.push_back("starts " + std::to_string(stages)); }
  void StageBalanced(int stage, const Vector& f, int block, int count) override {
    calls.push_back("stage " + std::to_string(stage));
    rows.push_back(std::vector<long double>(&f[block + 1], &f[block + 1] + count));
  }
  void StagesBalanced() override { calls.push_back("balanced"); }
  void EvaluationDone() override { calls.push_back("done"); }
  void TrialRejected() override { calls.push_back("rejected"); }

  std::vector<std::string> calls;
  std::vector<std::vector<long double>> rows;  // the unscaled residuals of each stage told
};

}  // namespace rectify::column_testing
