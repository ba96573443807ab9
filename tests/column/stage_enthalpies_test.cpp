// One stage of the column: its bubble point, the vapour leaving it and the
// enthalpies of its streams.

#include "column/column_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "column/tray_state.h"
#include "column/column_case.h"
#include "case/case_data.h"
#include "platform/interface_language.h"
#include "platform/program_error.h"
#include "platform/text.h"
#include "properties/property_database.h"
#include "properties/property_errors.h"

namespace rectify {
namespace {

using namespace column_testing;

struct Enthalpies {
  long double hL = 0, hF = 0, hV = 0;
};

class StageEnthalpies : public ColumnTest {
 protected:
  Enthalpies Evaluate(int j) {
    Enthalpies h;
    Model().StageEnthalpies(j, h.hL, h.hF, h.hV);
    return h;
  }
};

// Pure water at 760 mm Hg boils at 100 degC; its latent heat there is
// 2257 kJ/kg (steam tables), 2260 kJ/kg in the built-in tables; in molar
// units the enthalpies are per kmol, times 18.015 kg/kmol.
TEST_F(StageEnthalpies, PureWaterBoilsAtItsNormalBoilingPointInBothUnitSystems) {
  for (const UnitBasis units : {UnitBasis::Mass, UnitBasis::Molar}) {
    SCOPED_TRACE(units == UnitBasis::Mass ? "mass" : "molar");
    SetUpColumn({kWater}, 0, 'd');
    caseData.Units = units;
    Trays().LiquidFraction[1][0] = 1;
    caseData.FeedComposition[1][0] = 1;
    const Enthalpies h = Evaluate(0);
    EXPECT_EQ(Model().Equilibrium().MolarLiquid[1], 1.0L);
    // The stage keeps the bubble point, the root of its refinement.
    EXPECT_NEAR(static_cast<double>(Celsius(Trays().TrayTemperature[0])), 100.0, 0.01);
    const long double perKg = units == UnitBasis::Mass ? 1 : mixture.MolarMass[1];
    EXPECT_NEAR(static_cast<double>(h.hL / perKg), 419.0, 0.1);
    EXPECT_NEAR(static_cast<double>(h.hV / Trays().VapourFraction[1][0] / perKg), 2679.0, 0.1);
    EXPECT_EQ(h.hF, h.hL);  // the feed has the liquid's composition
    if (units == UnitBasis::Mass) {
      EXPECT_EQ(Trays().VapourFraction[1][0], 1.0L);  // mass fractions are normalised
    } else {
      // Molar vapour keeps the sum the bubble point left, 1 + g at the root.
      EXPECT_NEAR(static_cast<double>(Trays().VapourFraction[1][0]), 1.0, 1e-9);
    }
  }
}

// Rieder and Thompson (Ind. Eng. Chem. 1949, 41, 2905), ethanol-water at
// 1.013 bar: x1 = 0.2060 boils at 83.40 degC to a vapour of y1 = 0.530 (mole
// fractions). The same liquid typed as mass fractions must give the same
// stage: the same temperature and the same vapour, converted to mass.
TEST_F(StageEnthalpies, EthanolWaterLiquidGivesTheMeasuredBubblePointInBothUnitSystems) {
  constexpr long double kX1 = 0.2060L;
  SetUpColumn({kEthanol, kWater}, 0, 'd');
  const long double m1 = mixture.MolarMass[1], m2 = mixture.MolarMass[2];

  caseData.Units = UnitBasis::Molar;
  Trays().LiquidFraction[1][0] = kX1;
  Trays().LiquidFraction[2][0] = 1 - kX1;
  Evaluate(0);
  EXPECT_EQ(Model().Equilibrium().MolarLiquid[1], kX1);
  const long double molarTheta = Trays().TrayTemperature[0];
  const long double y1 = Trays().VapourFraction[1][0];
  const long double y2 = Trays().VapourFraction[2][0];
  EXPECT_NEAR(static_cast<double>(Celsius(molarTheta)), 83.40, 1.0);
  EXPECT_NEAR(static_cast<double>(y1 / (y1 + y2)), 0.530, 0.02);

  caseData.Units = UnitBasis::Mass;
  RebuildModel();
  const long double w1 = kX1 * m1 / (kX1 * m1 + (1 - kX1) * m2);
  Trays().LiquidFraction[1][0] = w1;
  Trays().LiquidFraction[2][0] = 1 - w1;
  Evaluate(0);
  EXPECT_NEAR(static_cast<double>(Model().Equilibrium().MolarLiquid[1]), static_cast<double>(kX1), 1e-15);
  EXPECT_NEAR(static_cast<double>(Trays().TrayTemperature[0]), static_cast<double>(molarTheta), 1e-9);
  const long double massY1 = y1 * m1 / (y1 * m1 + y2 * m2);
  EXPECT_NEAR(static_cast<double>(Trays().VapourFraction[1][0]), static_cast<double>(massY1), 1e-9);
  EXPECT_NEAR(static_cast<double>(Trays().VapourFraction[1][0] + Trays().VapourFraction[2][0]), 1.0, 1e-15);
}

// hL and hV are the fraction-weighted component enthalpies at the stage
// temperature; hF weighs the same liquid enthalpies by the feed composition.
TEST_F(StageEnthalpies, EnthalpiesWeighTheComponentTablesAtTheStageTemperature) {
  struct Case {
    const char* name;
    long double z1, z2;  // feed composition of the stage
  };
  const Case cases[] = {
      {"no feed composition", 0, 0},
      {"feed of pure water (condensed live steam)", 0, 1},
      {"feed of the stage liquid", 0.3L, 0.7L},
      {"feed of pure ethanol", 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUpColumn({kEthanol, kWater}, 0, 'd');
    Trays().LiquidFraction[1][0] = 0.3L;
    Trays().LiquidFraction[2][0] = 0.7L;
    caseData.FeedComposition[1][0] = c.z1;
    caseData.FeedComposition[2][0] = c.z2;
    const Enthalpies h = Evaluate(0);
    const long double t = Celsius(Trays().TrayTemperature[0]);
    const long double hl1 = ComponentEnthalpy(1, "enthalp_l", t), hl2 = ComponentEnthalpy(2, "enthalp_l", t);
    const long double hv1 = ComponentEnthalpy(1, "enthalp_v", t), hv2 = ComponentEnthalpy(2, "enthalp_v", t);
    const auto& y = Trays().VapourFraction;
    EXPECT_NEAR(static_cast<double>(h.hL), static_cast<double>(0.3L * hl1 + 0.7L * hl2), 1e-12);
    EXPECT_NEAR(static_cast<double>(h.hV), static_cast<double>(y[1][0] * hv1 + y[2][0] * hv2), 1e-12);
    EXPECT_NEAR(static_cast<double>(h.hF), static_cast<double>(c.z1 * hl1 + c.z2 * hl2), 1e-12);
  }
  // A stage without feed composition has no feed enthalpy at all.
  SetUpColumn({kEthanol, kWater}, 0, 'd');
  Trays().LiquidFraction[1][0] = 0.3L;
  Trays().LiquidFraction[2][0] = 0.7L;
  EXPECT_EQ(Evaluate(0).hF, 0.0L);
}

// The vapour of a tray is built on the vapour of the tray below by the
// tray's own Murphree efficiency; the dephlegmator passes 99.5 % of the top
// tray's vapour through; the cube is an equilibrium stage. With a pressure
// drop each stage's equilibrium is at its own pressure.
TEST_F(StageEnthalpies, VapourFollowsTheMurphreeEfficiencyFromTheCubeUpwards) {
  const long double liquid[] = {0.05L, 0.2L, 0.45L, 0.7L};  // ethanol, stages 0 .. 3
  struct Row {
    long double tray1, tray2;
    long double dropMmHg;
  };
  for (const Row row : {Row{1, 1, 0}, Row{0.5L, 0.5L, 0}, Row{0.8L, 0.8L, 0}, Row{0.5L, 0.9L, 60}}) {
    SCOPED_TRACE(testing::Message() << row.tray1 << " " << row.tray2 << " " << row.dropMmHg);
    SetUpColumn({kEthanol, kWater}, 2, 'd');
    caseData.TrayEfficiency[1] = row.tray1;
    caseData.TrayEfficiency[2] = row.tray2;
    caseData.PressureDrop = row.dropMmHg * case_units::kPascalPerMmHg;
    for (int j = 0; j <= 3; ++j) {
      Trays().LiquidFraction[1][j] = liquid[j];
      Trays().LiquidFraction[2][j] = 1 - liquid[j];
    }
    for (int j = 0; j <= 3; ++j) Evaluate(j);
    const auto y = Trays().VapourFraction;  // a copy: the checks below rerun bubble points

    for (int i = 1; i <= 2; ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(static_cast<double>(y[i][0]), static_cast<double>(EquilibriumVapourOf(0)[i]), 1e-15);
      for (int j = 1; j <= 2; ++j) {
        const long double e = j == 1 ? row.tray1 : row.tray2;
        const long double expected = y[i][j - 1] + e * (EquilibriumVapourOf(j)[i] - y[i][j - 1]);
        EXPECT_NEAR(static_cast<double>(y[i][j]), static_cast<double>(expected), 1e-15) << "tray " << j;
      }
      const long double top = 0.995L * y[i][2] + 0.005L * EquilibriumVapourOf(3)[i];
      EXPECT_NEAR(static_cast<double>(y[i][3]), static_cast<double>(top), 1e-15);
      // The dephlegmator's vapour stays within 0.5 % of the top tray's.
      EXPECT_LE(fabsl(y[i][3] - y[i][2]), 0.005L * fabsl(y[i][2]) + 1e-18L);
    }
  }
}

// With a drop of 100 mm Hg per tray the stages of a two-tray column lie at
// 1060, 960, 860 and 760 mm Hg from the cube up, and water boils on each at
// its own pressure: 109.6, 106.6, 103.5 and 100.0 degC (saturated steam
// tables). The built-in vapour pressure of water runs straight from 100 to
// 110 degC, which puts the boiling points between them up to 0.35 K low.
TEST_F(StageEnthalpies, EachStageBoilsAtItsOwnPressure) {
  SetUpColumn({kEthanol, kWater}, 2, 'd');
  caseData.PressureDrop = 100 * case_units::kPascalPerMmHg;
  const long double boiling[] = {109.6L, 106.6L, 103.5L, 100.0L};
  for (int j = 0; j <= 3; ++j) {
    Trays().LiquidFraction[1][j] = 0;
    Trays().LiquidFraction[2][j] = 1;
  }
  for (int j = 0; j <= 3; ++j) {
    Evaluate(j);
    EXPECT_NEAR(case_units::CelsiusOf(Trays().TrayTemperature[j]), boiling[j], 0.4L) << "stage " << j;
  }
}

// With efficiency 1 every tray is an equilibrium stage, whatever the vapour
// the stage below left behind.
TEST_F(StageEnthalpies, TraysWithEfficiencyOneCarryTheirEquilibriumVapour) {
  SetUpColumn({kEthanol, kWater}, 1, 'd');
  Trays().LiquidFraction[1][1] = 0.4L;
  Trays().LiquidFraction[2][1] = 0.6L;
  Trays().VapourFraction[1][0] = 0.9L;  // a stale vapour below
  Trays().VapourFraction[2][0] = 0.1L;
  Evaluate(1);
  const auto y = Trays().VapourFraction;
  const auto expected = EquilibriumVapourOf(1);
  for (int i = 1; i <= 2; ++i) EXPECT_NEAR(static_cast<double>(y[i][1]), static_cast<double>(expected[i]), 1e-15);
}

// The liquid goes to mole fractions as (x / M) / s with s = sum of x / M,
// and the cube's equilibrium vapour back to mass fractions as y* M / s with
// s = sum of y* M, to the last bit (the same stage must come out the same in
// every run and from every build).
TEST_F(StageEnthalpies, MassUnitsConvertTheFractionsByTheMolarMassesExactly) {
  const long double liquid[] = {0.0137L, 0.3L, 0.77L, 0.991L};  // mass fraction of ethanol
  for (long double w1 : liquid) {
    SCOPED_TRACE(static_cast<double>(w1));
    SetUpColumn({kEthanol, kWater}, 0, 'd');
    const auto& m = mixture.MolarMass;
    auto& x = Trays().LiquidFraction;
    x[1][0] = w1;
    x[2][0] = 1 - w1;
    Evaluate(0);
    long double s = 0;
    for (int i = 1; i <= 2; ++i) s += x[i][0] / m[i];
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(Model().Equilibrium().MolarLiquid[i], (x[i][0] / m[i]) / s) << i;
    const auto y = Trays().VapourFraction;  // EquilibriumVapourOf reruns the bubble point
    const auto expected = EquilibriumVapourOf(0);
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(y[i][0], expected[i]) << i;
  }
}

// Methanol alone at 20000 mm Hg boils above 140 degC, where its density
// table ends: the bubble point of the stage leaves the table, and the
// failure's detail says on which stage.
TEST_F(StageEnthalpies, APropertyTableLeftOnAStageNamesTheStage) {
  SetUpColumn({kMethanol}, 1, 'd');
  caseData.ColumnPressure = 20000 * 133.3L;
  Trays().LiquidFraction[1][1] = 1;
  try {
    Evaluate(1);
    ADD_FAILURE() << "the stage was evaluated";
  } catch (const OutsideTableError& error) {
    EXPECT_EQ(error.stage(), 1);
    EXPECT_EQ(error.property(), "density");
    EXPECT_EQ(error.component(), (ComponentName{"comp.3", "комп.3"}));
    EXPECT_EQ(error.end(), 140);
    EXPECT_GT(error.argument(), 140);
    for (const auto& [language, detail] : {std::pair{1, "stage 1: liquid density of comp.3 needed at "},
                                           std::pair{2, "ступень 1: плотность жидкости для комп.3 требуется при "}}) {
      EXPECT_EQ(error.detail(language).rfind(detail, 0), 0u) << error.detail(language);
      EXPECT_NE(error.detail(language).find(" 140 °C"), std::string::npos) << error.detail(language);
    }
  }
}

}  // namespace
}  // namespace rectify
