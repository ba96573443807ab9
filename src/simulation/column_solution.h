#pragma once
// A solved column as a value: the case and inputs of the column solved (for
// targets, with the flows they freed), the tray state of its final
// evaluation, its unknowns and scaled residuals, and its products. No later
// evaluation of any column changes it.

#include "case/case_data.h"
#include "column/column_inputs.h"
#include "column/column_products.h"
#include "column/tray_state.h"
#include "solvers/solver_types.h"

namespace rectify {

struct ColumnSolution {
  CaseData caseData;
  ColumnInputs inputs;
  TrayStateRecord trays;
  Vector unknowns;
  Vector residuals;
  ColumnProducts products;

  // The temperature of stage j, degC.
  long double Celsius(int stage) const { return case_units::CelsiusOf(trays.TrayTemperature[stage]); }
};

}  // namespace rectify
