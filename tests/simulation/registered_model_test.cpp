// An activity model of the test's own, registered beside the built-in ones
// from test code alone: the ideal solution (Raoult's law, every activity
// coefficient 1) under its own letter, read from its own parameter file, and
// the ethanol-water column of the prompts' example solved under it by
// SolveColumn.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "equilibrium/activity_model_registry.h"
#include "equilibrium/equilibrium_work.h"
#include "equilibrium/mixture.h"
#include "equilibrium/parameter_file.h"
#include "properties/builtin_data.h"
#include "properties/interpolation.h"
#include "simulation/case_input.h"
#include "simulation/solve_column.h"
#include "support/test_support.h"

namespace rectify {
namespace {

constexpr ActivityModel kIdeal{'I'};
constexpr long double kAtmosphere = 760 * 133.3L;

void IdealCoefficients(const Mixture& mixture, ComponentTableReader&, EquilibriumWork& work, long double,
                       const ComponentArray<long double>&) {
  for (int i = 1; i <= mixture.ComponentCount; ++i) work.ActivityCoeff[i] = 1;
}

// The ideal solution has no parameters: its file holds the component count
// and the selection, as every parameter file does, and nothing after them.
void ReadNoParameters(ParameterRecords&, Mixture&) {}

constexpr ActivityModelEntry kIdealSolution{
    kIdeal, "Ideal", ReadNoParameters, nullptr, IdealCoefficients, false, {2e-5L, 2e-6L, 2e-5L, 2e-6L}};

// A parameter file of ethanol (slot 1) and water (slot 2): the count and the
// selection records.
void WriteIdealFile(const std::string& path) {
  std::string bytes(2 * kParameterRecordBytes, '\0');
  bytes[0] = 2;
  bytes[kParameterRecordBytes + 1] = '1';
  bytes[kParameterRecordBytes + 2] = '2';
  testing::WriteFileBytes(path, bytes);
}

// The prompts' example on the mixture: 8 trays, live steam, the feed on
// tray 5, the distillate and a side draw.
ColumnProblem PromptsExample(const Mixture& mixture) {
  return {mixture, CaseInput(mixture, UnitBasis::Mass, 'l')
                       .Trays(8).Steam(6000, 3).Feed(5, 19690, {15})
                       .Draw(9, 780).Draw(6, 2950).Pressure(760).Case()};
}

SolveResult Solve(const ColumnProblem& problem, SolveMethod method) {
  return SolveColumn(problem, ProfileStart(problem, true, true), SolveOptions{.method = method});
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

// The registered model reads its own file, and the column solves under it by
// either method, the search taking its target from the model's row: every
// stage boils by Raoult's law at the column pressure. NRTL without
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
  const ColumnProblem problem = PromptsExample(ideal);
  EXPECT_EQ(problem.caseData().Method, kIdeal);

  for (const SolveMethod method : {SolveMethod::Search, SolveMethod::DampedNewton}) {
    SCOPED_TRACE(method == SolveMethod::Search ? "search" : "damped");
    const SolveResult result = Solve(problem, method);
    ASSERT_TRUE(result.summary.Converged());
    const TrayStateRecord& trays = result.solution.trays;
    ComponentTableReader tables(ideal);
    for (int j = 0; j <= problem.TrayCount() + 1; ++j) {
      SCOPED_TRACE("stage " + std::to_string(j));
      const long double theta = trays.TrayTemperature[j];
      const long double t = case_units::CelsiusOf(theta);
      EXPECT_GT(t, 78.0L);  // between the boiling points of ethanol and water
      EXPECT_LT(t, 100.1L);
      // The liquid in mole fractions, and its vapour pressure by Raoult's law.
      long double moles = 0;
      for (int i = 1; i <= 2; ++i) moles += trays.LiquidFraction[i][j] / ideal.MolarMass[i];
      long double pressure = 0;
      for (int i = 1; i <= 2; ++i) {
        pressure += trays.LiquidFraction[i][j] / ideal.MolarMass[i] / moles * tables.VapourPressure(i, theta);
      }
      EXPECT_LT(fabsl(pressure / kAtmosphere - 1), 1e-5L);
    }
    // The light component goes up.
    EXPECT_GT(trays.LiquidFraction[1][problem.TrayCount() + 1], trays.LiquidFraction[1][0]);
  }

  const Mixture nrtl = MixtureOfSlots(db, ActivityModel::Nrtl, 2, ideal.Slot);
  const SolveResult solved = Solve(problem, SolveMethod::DampedNewton);
  const SolveResult reference = Solve(PromptsExample(nrtl), SolveMethod::DampedNewton);
  ASSERT_TRUE(reference.summary.Converged());
  EXPECT_EQ(solved.summary.Evaluations(), reference.summary.Evaluations());
  EXPECT_EQ(solved.solution.unknowns, reference.solution.unknowns);
  EXPECT_EQ(solved.solution.trays.TrayTemperature, reference.solution.trays.TrayTemperature);
}

}  // namespace
}  // namespace rectify
