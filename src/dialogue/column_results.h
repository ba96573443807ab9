#pragma once
// The numbers of a solved column that its results files hold: the case as
// typed, every stage, and the products. Built once from the case and the
// tray state, then only read, by the writers of Trayex.csv and
// Trayex.summary.csv. Flows are per second in the case's units (kg/s or
// kmol/s), fractions by mass or by moles, temperatures in °C, heats in kW.

#include <optional>
#include <string>
#include <vector>

#include "case/case_data.h"
#include "column/column_inputs.h"
#include "column/tray_state.h"
#include "equilibrium/mixture.h"
#include "platform/indexed_array.h"
#include "simulation/tray_design.h"
#include "solvers/solver_types.h"

namespace rectify {

struct StageResult {
  long double temperature = 0;
  long double liquid = 0, vapour = 0;  // leaving the stage
  ComponentArray<long double> x, y;
  long double feed = 0;
  ComponentArray<long double> z;  // of the feed; zeros on a stage without one
  long double steam = 0;          // live steam blown in (the cube's vapour feed)
  long double draw = 0;           // liquid drawn off
  long double strength = 0;       // of the liquid, % vol at 20 degC (spirit only)
  long double pressureMmHg = 0;   // of the stage
};

// A liquid product of a spirit column (a mixture holding ethanol and water):
// its alcoholic strength by volume at 20 degC and the other components (not
// ethanol, not water) in mg per litre of absolute alcohol, none where it
// holds too little alcohol (properties/spirit_strength.h).
struct SpiritProduct {
  std::string name;  // "distillate", "bottoms", "draw_2": as the summary names it
  long double strength = 0;
  ComponentArray<std::optional<long double>> perLitreOfAlcohol;
};

// A feed or a draw of the case, as typed.
struct CaseStream {
  int stage = 0;
  long double flow = 0;
  ComponentArray<long double> composition;  // of a feed; zeros for a draw
};

struct ColumnResults {
  // The case.
  int language = 1;  // of the run: 1 English, otherwise Russian
  std::string method;
  bool massUnits = true;
  bool deadSteam = false;
  int componentCount = 0;
  ComponentArray<int> slot;  // database slot of each component: its substance
  int steamComponent = 0;    // the component the live steam is; 0 with dead steam
  int trays = 0;
  long double columnPressureMmHg = 0;  // the dephlegmator's
  // The trays as built; where they are not ideal (an efficiency other than
  // 1 or a pressure drop) the results state them.
  TrayDesign trayDesign;
  bool traysAsBuilt = false;
  long double bottomPressureMmHg = 0;  // the cube's
  long double steamFlowKgPerHour = 0;  // kg/h in both unit systems
  long double steamPressure = 0;       // kgf/cm2
  std::vector<CaseStream> feeds, draws;
  long double totalFeed = 0;
  long double flowScale = 0;  // the column's flow scale: flows far below it are zero

  std::vector<StageResult> stages;  // 0 (the cube) .. T + 1 (the dephlegmator)

  // The products. The dephlegmator is a total condenser: what enters leaves
  // as distillate, side draws and bottoms, all liquid.
  long double heatRemoved = 0;   // by the dephlegmator, positive when it cools
  long double reboilerHeat = 0;  // what the steam gives the cube
  long double refluxRatio = 0;
  long double distillate = 0, sideDraws = 0, bottoms = 0;
  ComponentArray<long double> distillateX, bottomsX;
  // The share of what enters of a component (feeds and live steam) that
  // leaves with each product; the three sum to 1.
  ComponentArray<long double> recoveryDistillate, recoverySideDraws, recoveryBottoms;
  long double largestResidual = 0;  // scaled, over every unknown: 0 for an exact solution

  // With ethanol and water in the mixture: the strength of each stage's
  // liquid (StageResult::strength) and of the products, the distillate, the
  // bottoms and each side draw, in that order.
  bool spirit = false;
  ComponentArray<bool> impurity{};  // the components stated per litre of absolute alcohol
  std::vector<SpiritProduct> spiritProducts;
};

// What the results are made of: the mixture, the case, the inputs of its
// column, the tray state of the solved column and its scaled residuals, and
// the trays as built.
struct SolvedColumn {
  const Mixture& mixture;
  const CaseData& caseData;
  const ColumnInputs& inputs;
  const TrayStateRecord& trays;
  const Vector& residuals;
  const TrayDesign& trayDesign;
};

// The results of the solved column, in the interface language of the run.
ColumnResults ResultsOfColumn(const SolvedColumn& column);

}  // namespace rectify
