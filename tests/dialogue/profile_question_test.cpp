// The initial profile of a typed case: the profile question, the fractions
// of the stages, vapour flows from the boil-up of the cube, liquid flows from
// the top down, the live steam of the cube and the solver settings.

#include "column/initial_profile.h"
#include "dialogue/profile_question.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <memory>

#include "case/case_spec.h"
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
using testing::InputFeed;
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
  // 760 mm Hg, 6000 kg/hour of steam at about 3 kgf/cm2, the distillate
  // taken from the dephlegmator. The tray efficiency stays 0, as it is while
  // a typed case gets its profile.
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
    caseData = CaseSpec{};
    CaseSpec& c = caseData;
    c.Method = ActivityModel::Wilson;
    c.Units = UnitBasis::Mass;
    c.Heating = HeatingAnswerOf(heating);
    c.TrayCount = static_cast<std::uint16_t>(trays);
    c.ColumnPressure = 760 * 133.3L;
    c.SteamFlow = 6000.0L / 3600;
    c.SteamPressure = 3;
    c.SteamEnthalpy = 2725.5L;  // saturated steam near 3 kgf/cm2, kJ/kg
    c.SteamHeat = c.SteamFlow * c.SteamEnthalpy;
    c.CondensateHeat = c.DeadSteam() ? c.SteamFlow * 561.4L : 0;
    if (!c.DeadSteam()) {
      for (int i = 1; i <= n; ++i) c.VapourFeedComposition[i][0] = i == 2 ? 1 : 0;
    }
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
    flowScale = c.SteamFlow + c.TotalFeed;
  }

  ColumnModel& Model() {
    if (!model_) model_ = std::make_unique<ColumnModel>(mixture, caseData);
    return *model_;
  }
  TrayStateRecord& Trays() { return Model().Trays(); }

  int Build(const std::string& answer) {
    InputFeed input(answer + "\n");
    return StatusOf([&] { BuildInitialProfile(caseData, Model(), flowScale); });  // the scale the fixture gave
  }

  int Block(int j) const { return (mixture.ComponentCount + 1) * j; }
  long double L(int j) { return caseData.Unknowns[Block(j) + mixture.ComponentCount] * Trays().FlowScale; }
  long double V(int j) { return caseData.Unknowns[Block(j) + mixture.ComponentCount + 1] * Trays().FlowScale; }

  const PropertyDatabase db = BuiltinDatabase();
  Mixture mixture;
  CaseSpec caseData;
  long double flowScale = 0;

 private:
  std::unique_ptr<ColumnModel> model_;
};

const std::vector<TypedFeed> kOneFeed = {{5, 19690, 15}};

TEST_F(InitialProfileTest, AsksTheProfileQuestionAndKeepsTheAnswer) {
  struct Row {
    int language;
    const char* question;
  };
  const Row rows[] = {
      {1,
       "Select one of representation methods of initial values of components densities\n"
       "on column trays: 1- to take over all densities equal; 2- to take over densities\n"
       "of components to equal their values in a feed flow ? "},
      {2,
       "Выберите метод задания начальных значений концентраций компонентов на тарелках\n"
       "колонны: 1- принять все концентрации одинаковыми; 2- принять концентрации\n"
       "компонентов равными их значениям в потоке питания ? "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.language);
    MakeCase(2, 'd', kOneFeed);
    SetInterfaceLanguage(static_cast<std::uint8_t>(row.language));
    ConsoleCapture console;
    ASSERT_EQ(Build("2 and the rest of the line"), -1) << console.text();
    EXPECT_EQ(console.text(), row.question);
    EXPECT_EQ(Trays().LiquidFraction[1][0], caseData.FeedComposition[1][5]);  // the feed's composition
  }
}

TEST_F(InitialProfileTest, OptionOneGivesEqualFractionsOnEveryStage) {
  MakeCase(3, 'd', kOneFeed);
  ConsoleCapture console;
  ASSERT_EQ(Build("1"), -1) << console.text();
  const long double third = 1.0L / 3;
  for (int j = 0; j <= caseData.TrayCount + 1; ++j) {
    SCOPED_TRACE("stage " + std::to_string(j));
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(Trays().LiquidFraction[i][j], third);
    // Only the first N - 1 fractions are unknowns; then L and V.
    EXPECT_EQ(caseData.Unknowns[Block(j) + 1], third);
    EXPECT_EQ(caseData.Unknowns[Block(j) + 2], third);
    EXPECT_NE(caseData.Unknowns[Block(j) + 3], third);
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
      {"any other character", {{2, 100, 10}, {7, 300, 35}}, "x", 7},
      {"an empty answer", {{2, 100, 10}, {7, 300, 35}}, "", 7},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MakeCase(2, 'd', row.feeds);
    ConsoleCapture console;
    ASSERT_EQ(Build(row.answer), -1) << console.text();
    const long double ethanol = caseData.FeedComposition[1][row.expectedStage];
    const long double water = caseData.FeedComposition[2][row.expectedStage];
    for (int j = 0; j <= caseData.TrayCount + 1; ++j) {
      EXPECT_EQ(Trays().LiquidFraction[1][j], ethanol) << "stage " << j;
      EXPECT_EQ(Trays().LiquidFraction[2][j], water) << "stage " << j;
      EXPECT_EQ(caseData.Unknowns[Block(j) + 1], ethanol) << "stage " << j;
    }
  }
}

TEST_F(InitialProfileTest, DeadSteamFlowsFollowTheBoilUpAndTheFeed) {
  MakeCase(2, 'd', kOneFeed);
  caseData.VapourFeed[0] = 5;  // whatever stood there before
  caseData.VapourFeedHeat[0] = 5;
  ConsoleCapture console;
  ASSERT_EQ(Build("1"), -1) << console.text();

  const CaseSpec& c = caseData;
  const int top = c.TrayCount + 1, k = 5;
  EXPECT_EQ(c.VapourFeed[0], 0);
  EXPECT_EQ(c.VapourFeedHeat[0], 0);

  // The boil-up: the heat of the coil over the latent heat of the cube.
  long double hL = 0, hF = 0, hV = 0;
  Model().StageEnthalpies(0, hL, hF, hV);
  const long double v0 = (c.SteamHeat - c.CondensateHeat) / (hV - hL);
  EXPECT_GT(v0, 0);
  EXPECT_NEAR(V(0), v0, 1e-15L);
  EXPECT_EQ(Trays().VapourFlow[0], v0);
  for (int j = 1; j <= c.TrayCount; ++j) EXPECT_EQ(Trays().VapourFlow[j], v0) << "tray " << j;
  EXPECT_EQ(Trays().VapourFlow[top], 0);
  EXPECT_EQ(c.Unknowns[Block(top) + 3], 0);
  for (int j = 0; j <= top; ++j) EXPECT_EQ(c.Unknowns[Block(j) + 3], Trays().VapourFlow[j] / Trays().FlowScale);

  // Reflux is V(T) less the distillate; below the feed tray the liquid
  // carries the feed as well; the cube passes on L(1) less its boil-up.
  const long double reflux = v0 - c.DrawFlow[top];
  EXPECT_NEAR(L(top), reflux, 1e-15L);
  for (int j = c.TrayCount; j > k; --j) EXPECT_NEAR(L(j), reflux, 1e-15L) << "tray " << j;
  for (int j = k; j >= 1; --j) EXPECT_NEAR(L(j), reflux + c.FeedFlow[k], 1e-15L) << "tray " << j;
  EXPECT_NEAR(L(0), reflux + c.FeedFlow[k] - v0, 1e-15L);

  // Neither the tray state's liquid flows nor the tray efficiency are set here.
  for (int j = 0; j <= top; ++j) EXPECT_EQ(Trays().LiquidFlow[j], 0);
  EXPECT_EQ(c.TrayEfficiency, 0);
  EXPECT_EQ(c.GlobalTolerance, 6e-06L);
  EXPECT_EQ(c.ConvergenceConstant, 0.6L);
}

TEST_F(InitialProfileTest, SideDrawsLeaveTheLiquidOfTheirTray) {
  MakeCase(2, 'd', kOneFeed);
  caseData.DrawCount = 2;
  caseData.DrawTray[2] = 3;
  caseData.DrawFlow[3] = 1000.0L / 3600;
  caseData.DrawFlow[0] = 400.0L / 3600;  // stage 0 does not enter the cube estimate
  ConsoleCapture console;
  ASSERT_EQ(Build("1"), -1) << console.text();
  const CaseSpec& c = caseData;
  const long double v0 = V(0), reflux = v0 - c.DrawFlow[c.TrayCount + 1];
  EXPECT_NEAR(L(4), reflux + c.FeedFlow[5], 1e-15L);
  EXPECT_NEAR(L(3), reflux + c.FeedFlow[5] - c.DrawFlow[3], 1e-15L);
  EXPECT_NEAR(L(1), L(3), 1e-15L);
  EXPECT_NEAR(L(0), L(1) - v0, 1e-15L);
}

TEST_F(InitialProfileTest, LiveSteamEntersTheCubeAndBecomesItsFeedAfterTheStages) {
  // The heating answers that mean live steam give the same profile.
  long double firstV0 = 0;
  for (const char heating : {'L', 'l', '1'}) {
    SCOPED_TRACE(std::string("heating ") + heating);
    // A feed on the cube itself, besides the feed tray.
    MakeCase(2, heating, {{5, 19690, 15}, {0, 1000, 30}});
    ConsoleCapture console;
    ASSERT_EQ(Build("1"), -1) << console.text();
    CaseSpec& c = caseData;

    EXPECT_EQ(c.VapourFeed[0], c.SteamFlow);
    EXPECT_EQ(c.VapourFeedHeat[0], c.SteamHeat);
    // The cube's feed is now the steam.
    EXPECT_EQ(c.FeedComposition[1][0], 0);
    EXPECT_EQ(c.FeedComposition[2][0], 1);

    // V(0) used the feed enthalpy of the composition typed for stage 0.
    c.FeedComposition[1][0] = 0.30L;
    c.FeedComposition[2][0] = 0.70L;
    long double hL = 0, hF = 0, hV = 0;
    Model().StageEnthalpies(0, hL, hF, hV);
    const long double v0 = (c.SteamHeat - c.SteamFlow * hF) / (hV - hL);
    EXPECT_NEAR(V(0), v0, 1e-15L);
    c.FeedComposition[1][0] = 0;
    c.FeedComposition[2][0] = 1;
    Model().StageEnthalpies(0, hL, hF, hV);
    EXPECT_GT(std::fabs(V(0) - (c.SteamHeat - c.SteamFlow * hF) / (hV - hL)), 1e-6L);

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

TEST_F(InitialProfileTest, ProfileSetsTheToleranceOfItsCase) {
  MakeCase(2, 'd', kOneFeed, 10);
  caseData.Units = UnitBasis::Molar;  // the table row changes (the flows stay plausible)
  ConsoleCapture console;
  ASSERT_EQ(Build("1"), -1) << console.text();
  EXPECT_EQ(caseData.GlobalTolerance, 1.5e-06L);
  EXPECT_EQ(caseData.ConvergenceConstant, 0.6L);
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
    flowScale = 0;
    ConsoleCapture console;
    EXPECT_EQ(Build("1"), 1);
    const std::string text = console.text();
    ASSERT_GE(text.size(), std::string(row.message).size());
    EXPECT_EQ(text.substr(text.size() - std::string(row.message).size()), row.message);
    for (int k = 1; k <= 80; ++k) EXPECT_EQ(caseData.Unknowns[k], 0) << "unknown " << k;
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
  ConsoleCapture console;
  EXPECT_EQ(Build("1"), 1);
  const std::string message = "There is no latent heat in the cube of a column\n";
  const std::string text = console.text();
  ASSERT_GE(text.size(), message.size());
  EXPECT_EQ(text.substr(text.size() - message.size()), message);
}

}  // namespace
}  // namespace rectify
