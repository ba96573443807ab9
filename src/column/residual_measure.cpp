// The objective of the global search: the mean square of the scaled tray
// residuals.

#include "column/column_model.h"
#include "platform/program_error.h"

namespace rectify {

long double ColumnModel::MeanSquare(const Vector& u, ColumnObserver* observer) {
  Residuals(u, measureResiduals_, observer);

  const int n = mixture_.ComponentCount;
  const int stages = inputs_.TrayCount + 2;
  long double s = 0;
  for (int j = 0; j < stages; ++j) {
    for (int i = 1; i <= n + 1; ++i) {
      const long double r = measureResiduals_[(n + 1) * j + i];
      s += r * r;
    }
  }
  return s / ((n + 1) * stages);
}

std::optional<long double> ColumnModel::TryMeanSquare(const Vector& u, ColumnObserver* observer) {
  try {
    return MeanSquare(u, observer);
  } catch (const EvaluationError&) {
    if (observer != nullptr) observer->TrialRejected();
    return std::nullopt;
  }
}

}  // namespace rectify
