// The initial profile of a typed case: the fractions of the stages, vapour
// flows from the boil-up of the cube, liquid flows from the top down, and
// the live steam of the cube.

#include "column/initial_profile.h"
#include "simulation/column_problem.h"
#include "simulation/solve_column.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <memory>
#include <optional>

#include "case/case_data.h"
#include "column/column_model.h"
#include "column/tray_state.h"
#include "equilibrium/activity_model_registry.h"
#include "equilibrium/mixture.h"
#include "platform/interface_language.h"
#include "platform/text.h"
#include "properties/builtin_data.h"
#include "properties/property_database.h"
#include "support/test_support.h"

namespace rectify {
namespace {

using testing::ConsoleCapture;
using testing::StatusOf;

// Wilson energies of ethanol (slot 1) and water (slot 2) as the program's
// Wilson.dat carries them: W(1,2) = 0.7043, W(2,1) = 1.7602 (scaled by the
// reduced temperature, 273.15 / T).
constexpr long double kWilsonEthanolWater = 0.7043L;
constexpr long double kWilsonWaterEthanol = 1.7602L;

struct TypedFeed {
  int stage;
  long double kgPerHour;
  long double ethanolPercent;  // the rest is water
};

class InitialProfileTest : public ::testing::Test {
 protected:
  // A Wilson case in mass units on the built-in components 1 .. n, 8 trays at
  // 760 mm Hg, 6000 kg/hour of steam at 3 kgf/cm2, the distillate taken
  // from the dephlegmator.
  void MakeCase(int n, char heating, const std::vector<TypedFeed>& feeds, int trays = 8) {
    SetInterfaceLanguage(1);
    ComponentArray<std::uint8_t> slots;
    for (int i = 1; i <= n; ++i) slots[i] = static_cast<std::uint8_t>(i);
    mixture = MixtureOfSlots(db, ActivityModel::Wilson, n, slots);
    mixture.Parameters.WilsonEnergy[1][2] = kWilsonEthanolWater;
    mixture.Parameters.WilsonEnergy[2][1] = kWilsonWaterEthanol;
    // Pairs with slot 3 have no energies here (W = 0): only the ratio of the
    // molar volumes is left in them, which is enough to find bubble points.
    model_.reset();
    problem.reset();
    caseData = CaseData{};
    CaseData& c = caseData;
    c.Method = ActivityModel::Wilson;
    c.Units = UnitBasis::Mass;
    c.Heating = HeatingAnswerOf(heating);
    c.TrayCount = static_cast<std::uint16_t>(trays);
    c.ColumnPressure = 760 * 133.3L;
    c.SteamFlow = 6000.0L / 3600;
    c.SteamPressure = 3;
    c.FeedCount = static_cast<std::uint8_t>(feeds.size());
    c.TotalFeed = 0;
    for (std::size_t k = 0; k < feeds.size(); ++k) {
      const TypedFeed& f = feeds[k];
      c.FeedTray[static_cast<int>(k) + 1] = static_cast<std::uint8_t>(f.stage);
      c.FeedFlow[f.stage] = f.kgPerHour / 3600;
      c.TotalFeed += c.FeedFlow[f.stage];
      c.FeedComposition[1][f.stage] = f.ethanolPercent / 100;
      c.FeedComposition[2][f.stage] = n == 1 ? 0 : (100 - f.ethanolPercent) / 100;
      for (int i = 3; i <= n; ++i) c.FeedComposition[i][f.stage] = 0;
    }
    c.DrawCount = 1;
    c.DrawTray[1] = static_cast<std::uint8_t>(trays + 1);
    c.DrawFlow[trays + 1] = 780.0L / 3600;
  }

  // The model of the column the profile is built on, which the test
  // evaluates itself to see the profile's tray state.
  ColumnModel& Model() {
    if (!model_) model_ = std::make_unique<ColumnModel>(mixture, problem->profileInputs());
    return *model_;
  }
  TrayStateRecord& Trays() { return Model().Trays(); }

  // The start of the case with every stage of equal fractions (1) or of the
  // largest feed's composition (2); the tray state of the test's own model
  // is that of the same profile.
  int Start(int profile) {
    return StatusOf([&] {
      problem.emplace(mixture, caseData, db);
      const bool equalFractions = profile == 1;
      start = ProfileStart(*problem, equalFractions, true);
      const Vector again =
          InitialProfileUnknowns(Model(), equalFractions, LargestFeedStage(caseData), problem->EnteringFlow());
      EXPECT_EQ(again, start.unknowns);
      ASSERT_TRUE(start.otherProfile.has_value());
      EXPECT_EQ(*start.otherProfile, ProfileStart(*problem, !equalFractions, false).unknowns);
    });
  }
  const ColumnInputs& Inputs() const { return problem->profileInputs(); }

  int Block(int j) const { return (mixture.ComponentCount + 1) * j; }
  long double L(int j) { return start.unknowns[Block(j) + mixture.ComponentCount] * Trays().FlowScale; }
  long double V(int j) { return start.unknowns[Block(j) + mixture.ComponentCount + 1] * Trays().FlowScale; }

  const PropertyDatabase db = BuiltinDatabase();
  Mixture mixture;
  CaseData caseData;
  std::optional<ColumnProblem> problem;
  SolveStart start;

 private:
  std::unique_ptr<ColumnModel> model_;
};

const std::vector<TypedFeed> kOneFeed = {{5, 19690, 15}};

TEST_F(InitialProfileTest, OptionOneGivesEqualFractionsOnEveryStage) {
  MakeCase(3, 'd', kOneFeed);
  ConsoleCapture console;
  ASSERT_EQ(Start(1), -1) << console.text();
  const long double third = 1.0L / 3;
  for (int j = 0; j <= caseData.TrayCount + 1; ++j) {
    SCOPED_TRACE("stage " + std::to_string(j));
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(Trays().LiquidFraction[i][j], third);
    // Only the first N - 1 fractions are unknowns; then L and V.
    EXPECT_EQ(start.unknowns[Block(j) + 1], third);
    EXPECT_EQ(start.unknowns[Block(j) + 2], third);
    EXPECT_NE(start.unknowns[Block(j) + 3], third);
  }
}

TEST_F(InitialProfileTest, OtherAnswersTakeTheCompositionOfTheLargestFeed) {
  struct Row {
    const char* name;
    std::vector<TypedFeed> feeds;
    std::string answer;
    int expectedStage;
  };
  const Row rows[] = {
      // 100, 250 and 250 kg/hour: the first of the two largest.
      {"ties keep the earlier feed", {{2, 100, 10}, {4, 250, 20}, {6, 250, 30}}, "2", 4},
      {"earlier in typing order, not in stage order", {{6, 250, 30}, {2, 100, 10}, {4, 250, 20}}, "2", 6},
      {"the first feed is the largest", {{2, 900, 12}, {4, 50, 40}}, "2", 2},
      {"a single feed", {{3, 500, 25}}, "2", 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MakeCase(2, 'd', row.feeds);
    ConsoleCapture console;
    ASSERT_EQ(Start(2), -1) << console.text();
    const long double ethanol = caseData.FeedComposition[1][row.expectedStage];
    const long double water = caseData.FeedComposition[2][row.expectedStage];
    for (int j = 0; j <= caseData.TrayCount + 1; ++j) {
      EXPECT_EQ(Trays().LiquidFraction[1][j], ethanol) << "stage " << j;
      EXPECT_EQ(Trays().LiquidFraction[2][j], water) << "stage " << j;
      EXPECT_EQ(start.unknowns[Block(j) + 1], ethanol) << "stage " << j;
    }
  }
}

TEST_F(InitialProfileTest, DeadSteamFlowsFollowTheBoilUpAndTheFeed) {
  MakeCase(2, 'd', kOneFeed);
  caseData.VapourFeed[0] = 5;  // whatever stood there before
  caseData.VapourFeedHeat[0] = 5;
  ConsoleCapture console;
  ASSERT_EQ(Start(1), -1) << console.text();

  const ColumnInputs& c = Inputs();
  const int top = c.TrayCount + 1, k = 5;
  EXPECT_EQ(c.VapourFeed[0], 0);
  EXPECT_EQ(c.VapourFeedHeat[0], 0);
  EXPECT_EQ(problem->caseData().VapourFeed[0], 0);

  // The boil-up: the heat of the coil over the latent heat of the cube.
  long double hL = 0, hF = 0, hV = 0;
  Model().StageEnthalpies(0, hL, hF, hV);
  const long double v0 = (c.SteamHeat - c.CondensateHeat) / (hV - hL);
  EXPECT_GT(v0, 0);
  EXPECT_NEAR(V(0), v0, 1e-15L);
  EXPECT_EQ(Trays().VapourFlow[0], v0);
  for (int j = 1; j <= c.TrayCount; ++j) EXPECT_EQ(Trays().VapourFlow[j], v0) << "tray " << j;
  EXPECT_EQ(Trays().VapourFlow[top], 0);
  EXPECT_EQ(start.unknowns[Block(top) + 3], 0);
  for (int j = 0; j <= top; ++j) EXPECT_EQ(start.unknowns[Block(j) + 3], Trays().VapourFlow[j] / Trays().FlowScale);

  // Reflux is V(T) less the distillate; below the feed tray the liquid
  // carries the feed as well; the cube passes on L(1) less its boil-up.
  const long double reflux = v0 - c.DrawFlow[top];
  EXPECT_NEAR(L(top), reflux, 1e-15L);
  for (int j = c.TrayCount; j > k; --j) EXPECT_NEAR(L(j), reflux, 1e-15L) << "tray " << j;
  for (int j = k; j >= 1; --j) EXPECT_NEAR(L(j), reflux + c.FeedFlow[k], 1e-15L) << "tray " << j;
  EXPECT_NEAR(L(0), reflux + c.FeedFlow[k] - v0, 1e-15L);

  // The tray state's liquid flows are not set here, and the trays have no
  // efficiency yet while the profile is built (the column is solved with 1).
  for (int j = 0; j <= top; ++j) EXPECT_EQ(Trays().LiquidFlow[j], 0);
  for (int j = 1; j <= c.TrayCount; ++j) {
    EXPECT_EQ(c.TrayEfficiency[j], 0);
    EXPECT_EQ(problem->inputs().TrayEfficiency[j], 1);
  }
}

TEST_F(InitialProfileTest, SideDrawsLeaveTheLiquidOfTheirTray) {
  MakeCase(2, 'd', kOneFeed);
  caseData.DrawCount = 2;
  caseData.DrawTray[2] = 3;
  caseData.DrawFlow[3] = 1000.0L / 3600;
  caseData.DrawFlow[0] = 400.0L / 3600;  // stage 0 does not enter the cube estimate
  ConsoleCapture console;
  ASSERT_EQ(Start(1), -1) << console.text();
  const CaseData& c = caseData;
  const long double v0 = V(0), reflux = v0 - c.DrawFlow[c.TrayCount + 1];
  EXPECT_NEAR(L(4), reflux + c.FeedFlow[5], 1e-15L);
  EXPECT_NEAR(L(3), reflux + c.FeedFlow[5] - c.DrawFlow[3], 1e-15L);
  EXPECT_NEAR(L(1), L(3), 1e-15L);
  EXPECT_NEAR(L(0), L(1) - v0, 1e-15L);
}

TEST_F(InitialProfileTest, LiveSteamEntersTheCubeBesideItsOwnFeed) {
  // The heating answers that mean live steam give the same profile.
  long double firstV0 = 0;
  for (const char heating : {'L', 'l', '1'}) {
    SCOPED_TRACE(std::string("heating ") + heating);
    // A feed on the cube itself, besides the feed tray.
    MakeCase(2, heating, {{5, 19690, 15}, {0, 1000, 30}});
    ConsoleCapture console;
    ASSERT_EQ(Start(1), -1) << console.text();
    const ColumnInputs& c = Inputs();

    EXPECT_EQ(c.VapourFeed[0], c.SteamFlow);
    EXPECT_EQ(c.VapourFeedHeat[0], c.SteamHeat);
    EXPECT_EQ(c.VapourFeedComposition[2][0], 1);  // live steam is water
    // The cube's feed keeps its composition where the column is solved.
    EXPECT_EQ(problem->inputs().FeedComposition[1][0], 0.30L);
    EXPECT_EQ(problem->caseData().FeedComposition[1][0], 0.30L);

    // V(0) took the enthalpy of the cube's feed as typed for the condensed
    // steam; the column itself takes that of the condensed steam.
    EXPECT_EQ(c.FeedComposition[1][0], 0.30L);
    long double hL = 0, hF = 0, hV = 0;
    Model().StageEnthalpies(0, hL, hF, hV);
    const long double v0 = (c.SteamHeat - c.SteamFlow * hF) / (hV - hL);
    EXPECT_NEAR(V(0), v0, 1e-15L);
    ColumnModel solved(mixture, problem->inputs());
    solved.Trays().LiquidFraction = Trays().LiquidFraction;
    solved.StageEnthalpies(0, hL, hF, hV);
    EXPECT_NE(solved.CondensedSteamEnthalpy(), hF);
    EXPECT_GT(std::fabs(V(0) - (c.SteamHeat - c.SteamFlow * solved.CondensedSteamEnthalpy()) / (hV - hL)), 1e-6L);

    for (int j = 1; j <= c.TrayCount; ++j) EXPECT_EQ(Trays().VapourFlow[j], Trays().VapourFlow[0]) << j;
    EXPECT_EQ(Trays().VapourFlow[c.TrayCount + 1], 0);
    // The cube estimate takes out the boil-up and the steam, not its own feed.
    EXPECT_NEAR(L(0), L(1) - V(0) - c.SteamFlow, 1e-15L);

    if (heating == 'L') firstV0 = Trays().VapourFlow[0];
    EXPECT_EQ(Trays().VapourFlow[0], firstV0);
  }
}

TEST_F(InitialProfileTest, GlobalToleranceByUnitsMethodAndTrayCount) {
  constexpr UnitBasis kMass = UnitBasis::Mass, kMolar = UnitBasis::Molar;
  struct Row {
    UnitBasis units;
    ActivityModel method;
    long double fewTrays, manyTrays;
  };
  const Row rows[] = {
      {kMass, ActivityModel::Wilson, 6e-06L, 1.55e-06L}, {kMass, ActivityModel::Nrtl, 2e-05L, 1.19e-06L},
      {kMass, ActivityModel::Uniquac, 4e-05L, 2.2e-06L},  {kMass, ActivityModel::Unifac, 2e-06L, 2e-06L},
      {kMolar, ActivityModel::Wilson, 1e-05L, 1.5e-06L},  {kMolar, ActivityModel::Nrtl, 1e-05L, 1e-07L},
      {kMolar, ActivityModel::Uniquac, 4e-06L, 4e-06L},   {kMolar, ActivityModel::Unifac, 2e-05L, 2.2e-06L},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.units == kMass ? "mass" : "molar") + ", " + MethodNameOf(row.method));
    const ActivityModelEntry& model = BuiltinActivityModel(row.method);
    EXPECT_EQ(InitialGlobalTolerance(row.units, model, 0), row.fewTrays);
    EXPECT_EQ(InitialGlobalTolerance(row.units, model, 9), row.fewTrays);
    EXPECT_EQ(InitialGlobalTolerance(row.units, model, 10), row.manyTrays);
    EXPECT_EQ(InitialGlobalTolerance(row.units, model, 24), row.manyTrays);
  }
}

TEST_F(InitialProfileTest, ZeroFlowScaleStopsWithItsMessage) {
  struct Row {
    int language;
    const char* message;
  };
  for (const Row& row :
       {Row{1, "The flow scale of a column is zero\n"}, Row{2, "Масштаб расходов колонны равен нулю\n"}}) {
    MakeCase(2, 'd', kOneFeed);
    SetInterfaceLanguage(static_cast<std::uint8_t>(row.language));
    // Nothing enters the column: no steam, no feed.
    caseData.SteamFlow = 0;
    caseData.FeedFlow = {};
    caseData.TotalFeed = 0;
    ConsoleCapture console;
    EXPECT_EQ(Start(1), 1);
    const std::string text = console.text();
    ASSERT_GE(text.size(), std::string(row.message).size());
    EXPECT_EQ(text.substr(text.size() - std::string(row.message).size()), row.message);
  }
}

TEST_F(InitialProfileTest, CubeWithoutLatentHeatStopsWithItsMessage) {
  // Water alone, its vapour given the enthalpy of its liquid.
  MakeCase(1, 'd', {{4, 1000, 0}});
  ComponentArray<std::uint8_t> water;
  water[1] = 2;
  mixture = MixtureOfSlots(db, ActivityModel::Wilson, 1, water);
  mixture.VapourEnthalpy[1] = mixture.LiquidEnthalpy[1];
  caseData.FeedComposition[1][4] = 1;
  caseData.FeedComposition[2][4] = 0;
  ConsoleCapture console;
  EXPECT_EQ(Start(1), 1);
  const std::string message = "There is no latent heat in the cube of a column\n";
  const std::string text = console.text();
  ASSERT_GE(text.size(), message.size());
  EXPECT_EQ(text.substr(text.size() - message.size()), message);
}

}  // namespace
}  // namespace rectify
