#pragma once
// Small columns for the tests of the column model: a mixture of components
// of the built-in database under the Wilson model, the case filled directly
// (no dialogue, no parameter file), and the model of both.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>
#include <string_view>

#include "case/case_data.h"
#include "column/column_inputs.h"
#include "column/column_model.h"
#include "column/tray_state.h"
#include "equilibrium/activity_model_registry.h"
#include "equilibrium/mixture.h"
#include "equilibrium/phase_equilibrium.h"
#include "platform/interface_language.h"
#include "platform/text.h"
#include "properties/builtin_data.h"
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

inline long double Celsius(long double theta) { return (theta - 1) * 273.15L; }

// The mixture of the given database slots (in case order) under the method,
// the run's texts in English; under Wilson with the ethanol-water parameters
// for that pair.
inline Mixture ColumnMixture(const PropertyDatabase& db, std::initializer_list<int> slots,
                             ActivityModel method = ActivityModel::Wilson) {
  ComponentArray<std::uint8_t> chosen;
  int n = 0;
  for (int slot : slots) chosen[++n] = static_cast<std::uint8_t>(slot);
  SetInterfaceLanguage(1);
  Mixture mixture = MixtureOfSlots(db, method, n, chosen);
  if (n == 2 && chosen[1] == kEthanol && chosen[2] == kWater) {
    mixture.Parameters.WilsonEnergy[1][2] = kWilsonEthanolWater;
    mixture.Parameters.WilsonEnergy[2][1] = kWilsonWaterEthanol;
  }
  return mixture;
}

// A column of T trays at 760 mm Hg, mass units, tray efficiency 1: the
// inputs a test then fills in.
inline ColumnInputs SampleColumnInputs(int trays, char heating) {
  ColumnInputs caseData;
  caseData.Units = UnitBasis::Mass;
  caseData.Heating = HeatingAnswerOf(heating).steam;
  caseData.TrayCount = static_cast<std::uint16_t>(trays);
  caseData.ColumnPressure = kAtmosphere;
  caseData.EveryTrayAt(1);
  return caseData;
}

// The tests of one column: English texts, the mixture and the case of
// SetUpColumn, and the model of both, made when the test first asks for it,
// once the case is filled in (its unit basis is fixed then).
class ColumnTest : public ::testing::Test {
 protected:
  void SetUpColumn(std::initializer_list<int> slots, int trays, char heating,
                   ActivityModel method = ActivityModel::Wilson) {
    model_.reset();
    mixture = ColumnMixture(db, slots, method);
    caseData = SampleColumnInputs(trays, heating);
  }

  // Ethanol-water with 8 trays (30 unknowns) and dead steam, and a point far
  // from its balance.
  Vector SetUpEightTrayColumn() {
    SetUpColumn({kEthanol, kWater}, 8, 'd');
    caseData.SteamHeat = 900;
    caseData.CondensateHeat = 100;
    caseData.FeedFlow[4] = 0.3L;
    caseData.FeedComposition[1][4] = 0.1L;
    caseData.FeedComposition[2][4] = 0.9L;
    caseData.TotalFeed = 0.3L;
    caseData.DrawFlow[9] = 0.05L;
    Vector u;
    for (int j = 0; j <= 9; ++j) {
      u[Block(j) + 1] = 0.05L + 0.08L * j;
      u[Block(j) + 2] = 0.4L + 0.01L * j;
      u[Block(j) + 3] = 0.35L - 0.02L * j;
    }
    return u;
  }

  // The model of the inputs as they stand: a test that changes them after
  // an evaluation gets a model of the new inputs, with the tray state the
  // old one left.
  ColumnModel& Model() {
    if (model_ && modelled_ == caseData) return *model_;
    std::optional<TrayStateRecord> kept;
    if (model_) kept = model_->Trays();
    model_ = std::make_unique<ColumnModel>(mixture, caseData);
    modelled_ = caseData;
    if (kept) model_->Trays() = *kept;
    return *model_;
  }
  // A new model of the case as it stands (after a change of its units).
  void RebuildModel() { model_.reset(); }
  TrayStateRecord& Trays() { return Model().Trays(); }

  int ComponentCount() const { return mixture.ComponentCount; }
  int TopStage() const { return caseData.TrayCount + 1; }
  int UnknownCount() const { return (ComponentCount() + 1) * (TopStage() + 1); }
  // Position before the block of stage j in the vectors of unknowns and residuals.
  int Block(int j) const { return (ComponentCount() + 1) * j; }

  // Enthalpy per kg ("enthalp_l" or "enthalp_v") of case component i at t
  // degC, read from the database independently of the column model.
  long double ComponentEnthalpy(int i, std::string_view property, long double t) const {
    LookupTable x, y;
    std::uint16_t first = 0, last = 0;
    ComponentRecord record;
    long double a = 0, b = 0, c = 0, m = 0;
    LookupProperty(db, mixture.ComponentNames[i].en, property, x, y, first, last, record, a, b, c, m);
    return Interpolate(first, last, x, y, t);
  }

  // The equilibrium vapour of stage j's liquid at the stage's pressure,
  // found independently of the stage evaluation and given in the case's
  // fractions.
  ComponentArray<long double> EquilibriumVapourOf(int j) {
    const int n = ComponentCount();
    const bool mass = caseData.MassUnits();
    const auto& x = Trays().LiquidFraction;
    const auto& m = mixture.MolarMass;
    PhaseEquilibrium equilibrium(mixture);
    long double s = 0;
    for (int i = 1; i <= n; ++i) s += x[i][j] / m[i];
    for (int i = 1; i <= n; ++i) equilibrium.Work().MolarLiquid[i] = mass ? (x[i][j] / m[i]) / s : x[i][j];
    long double theta = 0;
    equilibrium.BubblePoint(1.01L, 1.2L, theta, caseData.StagePressure(j));
    const auto& ystar = equilibrium.Work().EquilibriumVapour;
    long double sum = 0;
    for (int i = 1; i <= n; ++i) sum += ystar[i] * m[i];
    ComponentArray<long double> y;
    for (int i = 1; i <= n; ++i) y[i] = mass ? ystar[i] * m[i] / sum : ystar[i];
    return y;
  }

  const PropertyDatabase db = BuiltinDatabase();
  Mixture mixture;
  ColumnInputs caseData;

 private:
  std::unique_ptr<ColumnModel> model_;
  ColumnInputs modelled_;  // the inputs of model_
};

}  // namespace rectify::column_testing
