#pragma once
// Small columns for the tests of the column model: the case record filled
// directly (no dialogue, no parameter file) with components of the built-in
// database and the Wilson model.

#include <initializer_list>
#include <string_view>

#include "column/tray_state.h"
#include "case/case_data.h"
#include "equilibrium/bubble_point.h"
#include "equilibrium/equilibrium_data.h"
#include "platform/text.h"
#include "properties/builtin_data.h"
#include "properties/component_slots.h"
#include "properties/interpolation.h"
#include "properties/property_database.h"
#include "solvers/solver_types.h"

namespace rectify::column_testing {

// Database slots of the built-in components.
constexpr int kEthanol = 1;
constexpr int kWater = 2;
constexpr int kMethanol = 3;

// Wilson parameters of ethanol(1)-water(2), W(i, j) = Aij / (R x 273.15) with
// A12 = 382.30 and A21 = 955.45 cal/mol from the ChemSep Wilson databank
// (Kooijman and Taylor, "WILSON parameters at P=1atm").
constexpr long double kWilsonEthanolWater = 0.704305L;
constexpr long double kWilsonWaterEthanol = 1.760209L;

// 760 mm Hg in Pa, with the program's factor 133.3.
constexpr long double kAtmosphere = 760 * 133.3L;

inline void ResetGlobals() {
  ResetCaseData();
  ResetTrayState();
  ResetPropertyDatabase();
  ResetEquilibrium();
  LoadBuiltinData();
}

// A column of the given database slots (in case order) with T trays at
// 760 mm Hg, mass units, English texts, tray efficiency 1, global phase.
inline void SetUpColumn(std::initializer_list<int> slots, int trays, char heating) {
  ResetGlobals();
  SetInterfaceLanguage(1);
  CaseData.Method = 'W';
  CaseData.Units = 1;
  CaseData.HeatingMode = heating;
  CaseData.TrayCount = static_cast<std::uint16_t>(trays);
  CaseData.ColumnPressure = kAtmosphere;
  CaseData.TrayEfficiency = 1;
  CaseData.NewtonPhase = 0;
  int i = 0;
  for (int slot : slots) {
    ++i;
    CaseData.ComponentName[i] = Database.DbComponentNameEn[slot].view();
    CaseData.MolarMass[i] = Database.DbMolarMass[slot];
    CaseData.AntoineA[i] = Database.DbAntoineA[slot];
    CaseData.AntoineB[i] = Database.DbAntoineB[slot];
    CaseData.AntoineC[i] = Database.DbAntoineC[slot];
  }
  CaseData.ComponentCount = static_cast<std::uint8_t>(i);
  ResolveComponentSlots(i);
  if (i == 2 && slots.begin()[0] == kEthanol && slots.begin()[1] == kWater) {
    Parameters.WilsonEnergy[1][2] = kWilsonEthanolWater;
    Parameters.WilsonEnergy[2][1] = kWilsonWaterEthanol;
  }
}

inline int ComponentCount() { return CaseData.ComponentCount; }
inline int TopStage() { return CaseData.TrayCount + 1; }
inline int UnknownCount() { return (ComponentCount() + 1) * (TopStage() + 1); }
// Position before the block of stage j in the vectors of unknowns and residuals.
inline int Block(int j) { return (ComponentCount() + 1) * j; }

// Enthalpy per kg ("enthalp_l" or "enthalp_v") of case component i at t degC,
// read from the database independently of the column model.
inline long double ComponentEnthalpy(int i, std::string_view property, long double t) {
  LookupTable x, y;
  std::uint16_t first = 0, last = 0;
  ComponentRecord record;
  long double a = 0, b = 0, c = 0, m = 0;
  LookupProperty(CaseData.ComponentName[i], property, x, y, first, last, record, a, b, c, m);
  return Interpolate(InterfaceLanguage(), first, last, x, y, t);
}

inline long double Celsius(long double theta) { return (theta - 1) * 273.15L; }

// The equilibrium vapour of stage j's liquid, found independently of the
// stage evaluation and given in the case's fractions.
inline ComponentArray<long double> EquilibriumVapourOf(int j) {
  const int n = ComponentCount();
  const bool mass = CaseData.Units == 1;
  const auto& x = TrayState.LiquidFraction;
  const auto& m = CaseData.MolarMass;
  long double s = 0;
  for (int i = 1; i <= n; ++i) s += x[i][j] / m[i];
  for (int i = 1; i <= n; ++i) Equilibrium.MolarLiquid[i] = mass ? (x[i][j] / m[i]) / s : x[i][j];
  long double theta = 0;
  BubblePoint(n, 1.01L, 1.2L, theta, CaseData.ColumnPressure);
  const auto& ystar = Equilibrium.EquilibriumVapour;
  long double sum = 0;
  for (int i = 1; i <= n; ++i) sum += ystar[i] * m[i];
  ComponentArray<long double> y;
  for (int i = 1; i <= n; ++i) y[i] = mass ? ystar[i] * m[i] / sum : ystar[i];
  return y;
}

}  // namespace rectify::column_testing
