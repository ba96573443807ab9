#include "column/residual_measure.h"

#include <cmath>

#include "column/column_residuals.h"
#include "column/texts.h"
#include "column/tray_state.h"
#include "case/case_data.h"
#include "platform/console.h"
#include "platform/program_error.h"

namespace rectify {
namespace {

// A progress line after every this many evaluations, gradients and line
// searches included.
constexpr int kProgressInterval = 20;
constexpr int kMeasureWidth = 10;
constexpr int kMeasureDecimals = 8;

// Shows the search's own iteration count and its current function value, and
// leaves the cursor in column 1 so that the next line overwrites this one;
// the line is cleared to its end, so no tail of a longer line stays.
void WriteProgressLine(const SearchProgress& progress) {
  Write(column_texts::kProgressIteration);
  WriteInteger(progress.iterations, 0);
  Write(column_texts::kProgressDiscrepancy);
  WriteReal(progress.measure, kMeasureWidth, kMeasureDecimals);
  ClearToLineEnd();
  CarriageReturn();
}

}  // namespace

long double MeanSquareResidual(const Vector& x, const SearchProgress& progress) {
  ColumnResiduals(x, CaseData.Residuals);

  const int n = CaseData.ComponentCount;
  const int stages = CaseData.TrayCount + 2;
  long double s = 0;
  for (int j = 0; j < stages; ++j) {
    for (int i = 1; i <= n + 1; ++i) {
      const long double r = CaseData.Residuals[(n + 1) * j + i];
      s += r * r;
    }
  }
  const long double measure = s / ((n + 1) * stages);
  CountEvaluationForProgress(progress);
  return measure;
}

void CountEvaluationForProgress(const SearchProgress& progress) {
  ++TrayState.ProgressCounter;
  if (TrayState.ProgressCounter >= kProgressInterval) {
    WriteProgressLine(progress);
    TrayState.ProgressCounter = 0;
  }
}

std::optional<long double> TryMeanSquareResidual(const Vector& x, const SearchProgress& progress) {
  try {
    const long double measure = MeanSquareResidual(x, progress);
    if (!std::isfinite(measure)) return std::nullopt;
    return measure;
  } catch (const EvaluationError&) {
    return std::nullopt;
  }
}

}  // namespace rectify
