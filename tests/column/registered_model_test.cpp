// An activity model of the test's own, registered beside the built-in ones
// from test code alone: the ideal solution (Raoult's law, every activity
// coefficient 1) under its own letter, read from its own parameter file and
// solving the ethanol-water column of the prompts' example by the damped
// Newton method.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "case/case_spec.h"
#include "column/column_case.h"
#include "column/column_model.h"
#include "column/initial_profile.h"
#include "column/step_bounds.h"
#include "equilibrium/activity_model_registry.h"
#include "equilibrium/equilibrium_work.h"
#include "equilibrium/mixture.h"
#include "equilibrium/parameter_file.h"
#include "properties/builtin_data.h"
#include "properties/interpolation.h"
#include "solvers/damped_newton.h"
#include "support/test_support.h"

namespace rectify {
namespace {

constexpr ActivityModel kIdeal{'I'};

void IdealCoefficients(const Mixture& mixture, ComponentTableReader&, EquilibriumWork& work, long double,
                       const ComponentArray<long double>&) {
  for (int i = 1; i <= mixture.ComponentCount; ++i) work.ActivityCoeff[i] = 1;
}

// The ideal solution has no parameters: its file holds the component count
// and the selection, as every parameter file does, and nothing after them.
void ReadNoParameters(ParameterRecords&, Mixture&) {}

constexpr ActivityModelEntry kIdealSolution{
    kIdeal, "Ideal", ReadNoParameters, nullptr, IdealCoefficients, false, {1e-5L, 1e-6L, 1e-5L, 1e-6L}};

// A parameter file of ethanol (slot 1) and water (slot 2): the count and the
// selection records.
void WriteIdealFile(const std::string& path) {
  std::string bytes(2 * kParameterRecordBytes, '\0');
  bytes[0] = 2;
  bytes[kParameterRecordBytes + 1] = '1';
  bytes[kParameterRecordBytes + 2] = '2';
  testing::WriteFileBytes(path, bytes);
}

struct SolvedColumn {
  DampedResult result;
  Vector unknowns;
  TrayStateRecord trays;
};

// The column of the case on the mixture, solved by the damped Newton method
// from the profile of equal fractions to the locally converging test.
SolvedColumn Solve(const Mixture& mixture, const CaseSpec& caseData) {
  ColumnModel model(mixture, caseData);
  SolvedColumn solved;
  solved.unknowns = InitialProfileUnknowns(model, true, caseData.SteamFlow + caseData.TotalFeed);
  DampedNewtonOptions options;
  options.n = model.Unknowns();
  options.correctionTolerance = 6e-8L;
  const int n = mixture.ComponentCount, trays = caseData.TrayCount;
  Vector f;
  solved.result = DampedNewton(
      options, solved.unknowns, f, [&model](const Vector& x, Vector& r) { return model.TryResiduals(x, r); },
      [n, trays](const Vector& u, Vector& step) { LimitColumnStep(n, trays, u, step); });
  model.Residuals(solved.unknowns, f);
  solved.trays = model.Trays();
  return solved;
}

TEST(RegisteredModel, TakesItsOwnLetterBesideTheBuiltinOnes) {
  ActivityModelRegistry registry = ActivityModelRegistry::Builtin();
  std::string letters;
  for (const ActivityModelEntry& model : registry.Models()) letters += static_cast<char>(model.method);
  EXPECT_EQ(letters, "WNQF");
  EXPECT_EQ(registry.Find(kIdeal), nullptr);

  ASSERT_TRUE(registry.Register(kIdealSolution));
  ASSERT_NE(registry.Find(kIdeal), nullptr);
  EXPECT_EQ(registry.Find(kIdeal)->name, "Ideal");
  EXPECT_EQ(registry.Models().back().method, kIdeal);
  EXPECT_EQ(registry.Find(ActivityModel::Nrtl)->name, "NRTL");

  // A letter or a name taken already, or a model that cannot be computed, is refused.
  ActivityModelEntry clash = kIdealSolution;
  EXPECT_FALSE(registry.Register(clash));
  clash.method = ActivityModel::Wilson;
  clash.name = "Ideal2";
  EXPECT_FALSE(registry.Register(clash));
  clash.method = ActivityModel{'J'};
  clash.name = "UNIFAC";
  EXPECT_FALSE(registry.Register(clash));
  clash.name = "Ideal2";
  clash.coefficients = nullptr;
  EXPECT_FALSE(registry.Register(clash));
  EXPECT_EQ(registry.Models().size(), 5u);

  // The built-in registry itself stays as it was.
  EXPECT_EQ(ActivityModelRegistry::Builtin().Find(kIdeal), nullptr);
  EXPECT_THROW(BuiltinActivityModel(kIdeal), std::invalid_argument);
}

// The registered model reads its own file, and the column solves under it:
// every stage boils by Raoult's law at the column pressure. NRTL without
// interactions (every tau zero) is the ideal solution too, and the column
// solves under it to the same numbers, bit for bit.
TEST(RegisteredModel, SolvesAColumnOfItsOwn) {
  ActivityModelRegistry registry = ActivityModelRegistry::Builtin();
  ASSERT_TRUE(registry.Register(kIdealSolution));
  testing::TempDir dir;
  WriteIdealFile(dir.file("Ideal.dat"));
  const PropertyDatabase db = BuiltinDatabase();
  const Mixture ideal = ReadParameterFile(db, *registry.Find(kIdeal), dir.path().string());
  ASSERT_EQ(ideal.ComponentCount, 2);
  EXPECT_EQ(ideal.Model.name, "Ideal");
  EXPECT_EQ(ideal.ComponentNames[2].en, "comp.2");
  EXPECT_EQ(InitialGlobalTolerance(UnitBasis::Molar, ideal.Model, 12), 1e-6L);

  const CaseSpec caseData = column_testing::LiveSteamEthanolWater(kIdeal);
  const SolvedColumn solved = Solve(ideal, caseData);
  ASSERT_EQ(solved.result.outcome, DampedOutcome::Converged);

  ComponentTableReader tables(ideal);
  for (int j = 0; j <= caseData.TrayCount + 1; ++j) {
    SCOPED_TRACE("stage " + std::to_string(j));
    const long double theta = solved.trays.TrayTemperature[j];
    const long double t = case_units::CelsiusOf(theta);
    EXPECT_GT(t, 78.0L);  // between the boiling points of ethanol and water
    EXPECT_LT(t, 100.1L);
    // The liquid in mole fractions, and its vapour pressure by Raoult's law.
    long double moles = 0;
    for (int i = 1; i <= 2; ++i) moles += solved.trays.LiquidFraction[i][j] / ideal.MolarMass[i];
    long double pressure = 0;
    for (int i = 1; i <= 2; ++i) {
      pressure += solved.trays.LiquidFraction[i][j] / ideal.MolarMass[i] / moles * tables.VapourPressure(i, theta);
    }
    EXPECT_LT(fabsl(pressure / column_testing::kAtmosphere - 1), 1e-5L);
  }
  // The light component goes up.
  EXPECT_GT(solved.trays.LiquidFraction[1][caseData.TrayCount + 1], solved.trays.LiquidFraction[1][0]);

  Mixture nrtl = MixtureOfSlots(db, ActivityModel::Nrtl, 2, ideal.Slot);
  const SolvedColumn reference = Solve(nrtl, column_testing::LiveSteamEthanolWater(ActivityModel::Nrtl));
  ASSERT_EQ(reference.result.outcome, DampedOutcome::Converged);
  EXPECT_EQ(solved.result.iterations, reference.result.iterations);
  EXPECT_EQ(solved.result.evaluations, reference.result.evaluations);
  for (int k = 1; k <= UnknownCount(2, caseData.TrayCount); ++k) {
    EXPECT_EQ(solved.unknowns[k], reference.unknowns[k]) << "unknown " << k;
  }
}

}  // namespace
}  // namespace rectify
