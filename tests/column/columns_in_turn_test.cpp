// Columns side by side in one process: each ColumnModel keeps its own tray
// state, bubble points, equilibrium work and table brackets, so that
// evaluating models of different mixtures and cases in turn gives each the
// residuals, bit for bit, that it gives alone.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "case/case_data.h"
#include "column/column_model.h"
#include "column/initial_profile.h"
#include "equilibrium/activity_model_registry.h"
#include "equilibrium/mixture.h"
#include "equilibrium/parameter_file.h"
#include "platform/interface_language.h"
#include "platform/text.h"
#include "properties/builtin_data.h"
#include "properties/property_database.h"
#include "solvers/solver_types.h"

namespace rectify {
namespace {

constexpr long double kAtmosphere = 760 * 133.3L;

// The vapour feed of the cube: the heating steam itself unless it heats
// through a closed coil.
void SetCubeVapourFeed(ColumnInputs& c) {
  c.VapourFeed[0] = c.DeadSteam() ? 0 : c.SteamFlow;
  c.VapourFeedHeat[0] = c.DeadSteam() ? 0 : c.SteamHeat;
}

// Ethanol and water under NRTL in mass units, heated by live steam: the
// prompts' example on 4 trays.
ColumnInputs LiveSteamMassCase() {
  ColumnInputs c;
  c.Units = UnitBasis::Mass;
  c.Heating = SteamHeating::Live;
  c.TrayCount = 4;
  c.ColumnPressure = kAtmosphere;
  c.SteamFlow = 6000.0L / 3600;
  c.SteamHeat = c.SteamFlow * 2725;
  c.VapourFeedComposition[2][0] = 1;  // water
  c.FeedFlow[2] = 19690.0L / 3600;
  c.FeedComposition[1][2] = 0.3L;
  c.FeedComposition[2][2] = 0.7L;
  c.TotalFeed = c.FeedFlow[2];
  c.DrawFlow[5] = 4000.0L / 3600;
  c.EveryTrayAt(1);
  SetCubeVapourFeed(c);
  return c;
}

// Ethanol and water under UNIQUAC in mass units, heated by dead steam, on 3
// trays: at equal fractions its stages hold the same liquids, at the same
// pressure, as those of the NRTL case, with other bubble points.
ColumnInputs DeadSteamMassCase() {
  ColumnInputs c = LiveSteamMassCase();
  c.Heating = SteamHeating::Dead;
  c.TrayCount = 3;
  c.VapourFeedComposition[2][0] = 0;
  c.CondensateHeat = c.SteamFlow * 560;
  c.DrawFlow[5] = 0;
  c.DrawFlow[4] = 4000.0L / 3600;
  SetCubeVapourFeed(c);
  return c;
}

// The four components under UNIFAC in molar units, heated by dead steam
// through the coil, on 3 trays.
ColumnInputs DeadSteamMolarCase() {
  ColumnInputs c;
  c.Units = UnitBasis::Molar;
  c.Heating = SteamHeating::Dead;
  c.TrayCount = 3;
  c.ColumnPressure = kAtmosphere;
  c.SteamFlow = 3000.0L / 18.015L / 3600;
  c.SteamHeat = c.SteamFlow * 49000;
  c.CondensateHeat = c.SteamFlow * 10000;
  c.FeedFlow[2] = 40.0L / 3600;
  for (int i = 1; i <= 4; ++i) c.FeedComposition[i][2] = 0.25L;
  c.TotalFeed = c.FeedFlow[2];
  c.DrawFlow[4] = 10.0L / 3600;
  c.EveryTrayAt(1);
  SetCubeVapourFeed(c);
  return c;
}

// What one evaluation gave: the residuals, whether a trial took the point,
// the mean square, and the stage temperatures it left.
struct Evaluation {
  Vector residuals;
  bool taken = true;
  std::optional<long double> measure;
  StageArray<long double> temperatures;

  bool operator==(const Evaluation&) const = default;
};

// One column and the points it is evaluated at: its initial profile of
// equal fractions moved a little further at every step, and, at step 2, a point no stage can be
// evaluated at (a liquid of fractions far above 1), which a trial rejects.
class ColumnUnderTest {
 public:
  ColumnUnderTest(const Mixture& mixture, const ColumnInputs& caseData) : model_(mixture, caseData) {
    start_ = InitialProfileUnknowns(model_, true, 2, caseData.SteamFlow + caseData.TotalFeed);
  }

  Evaluation Step(int k) {
    Vector u = start_;
    for (int p = 1; p <= model_.Unknowns(); ++p) u[p] *= 1 + 0.002L * k * std::sin(static_cast<long double>(p));
    Evaluation e;
    if (k == 2) {
      for (int p = 1; p <= model_.ComponentCount() - 1; ++p) u[p] = 40;
      e.taken = model_.TryResiduals(u, e.residuals);
    } else if (k % 2 == 0) {
      e.measure = model_.TryMeanSquare(u);
    } else {
      model_.Residuals(u, e.residuals);
    }
    e.temperatures = model_.Trays().TrayTemperature;
    return e;
  }

  const ColumnModel& model() const { return model_; }

 private:
  ColumnModel model_;
  Vector start_;
};

constexpr int kSteps = 7;

// The steps of one column evaluated alone, and what it counted.
struct AloneRun {
  std::vector<Evaluation> steps;
  EvaluationCounts counts;
};

AloneRun Alone(const Mixture& mixture, const ColumnInputs& caseData) {
  ColumnUnderTest column(mixture, caseData);
  AloneRun run;
  for (int k = 0; k < kSteps; ++k) run.steps.push_back(column.Step(k));
  run.counts = column.model().Counts();
  return run;
}

void ExpectSameCounts(const EvaluationCounts& counts, const EvaluationCounts& alone) {
  EXPECT_EQ(counts.evaluations, alone.evaluations);
  EXPECT_EQ(counts.bubblePoints, alone.bubblePoints);
}

// Two ethanol-water columns of the same pressure whose stages start from the
// same liquids (a bubble point remembered by one is not the other's), and a
// four-component column of other tables and another unit basis.
TEST(ColumnsInTurn, EvaluatedInTurnEachGivesWhatItGivesAlone) {
  SetInterfaceLanguage(1);
  const PropertyDatabase db = BuiltinDatabase();
  const std::string examples = RECTIFY_EXAMPLES_DIR;
  const Mixture nrtl = ReadParameterFile(db, ActivityModel::Nrtl, examples + "/ethanol-water");
  const Mixture uniquac = ReadParameterFile(db, ActivityModel::Uniquac, examples + "/ethanol-water");
  const Mixture unifac = ReadParameterFile(db, ActivityModel::Unifac, examples + "/four-component");
  const ColumnInputs live = LiveSteamMassCase();
  const ColumnInputs dead = DeadSteamMassCase();
  const ColumnInputs molar = DeadSteamMolarCase();
  const std::vector<std::pair<const Mixture*, const ColumnInputs*>> columns = {
      {&nrtl, &live}, {&uniquac, &dead}, {&unifac, &molar}};

  std::vector<AloneRun> alone;
  for (const auto& [mixture, caseData] : columns) alone.push_back(Alone(*mixture, *caseData));
  for (const AloneRun& run : alone) {
    EXPECT_FALSE(run.steps[2].taken) << "the trial point is rejected";
    EXPECT_TRUE(run.steps[0].measure.has_value()) << "the mean square of the profile";
    EXPECT_EQ(run.counts.evaluations, kSteps);
  }
  ASSERT_NE(alone[0].steps[1].temperatures[0], alone[1].steps[1].temperatures[0]);

  std::vector<std::unique_ptr<ColumnUnderTest>> inTurn;
  for (const auto& [mixture, caseData] : columns) {
    inTurn.push_back(std::make_unique<ColumnUnderTest>(*mixture, *caseData));
  }
  for (int k = 0; k < kSteps; ++k) {
    for (std::size_t c = 0; c < columns.size(); ++c) {
      SCOPED_TRACE("step " + std::to_string(k) + ", column " + std::to_string(c));
      EXPECT_TRUE(inTurn[c]->Step(k) == alone[c].steps[k]);
    }
  }
  for (std::size_t c = 0; c < columns.size(); ++c) ExpectSameCounts(inTurn[c]->model().Counts(), alone[c].counts);
}

}  // namespace
}  // namespace rectify
