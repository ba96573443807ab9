// Columns whose trays are as built, solved: every stage closes its
// component balances, boils at its own pressure, and each tray's vapour is
// its efficiency's blend of its equilibrium vapour and the vapour from
// below; efficiency 1 and no drop are the column of the case alone, bit for
// bit; a design the column cannot have is refused; a column too tall for
// the search goes to the damped method under the default.

#include "simulation/tray_design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "equilibrium/phase_equilibrium.h"
#include "simulation/case_input.h"
#include "simulation/column_problem.h"
#include "simulation/mixture_of_folder.h"
#include "simulation/solve_column.h"

namespace rectify {
namespace {

const std::string kExamples = RECTIFY_EXAMPLES_DIR;

// The four components of the shipped example, Wilson, molar units: a column
// of T trays fed on tray T / 2 + 1, its distillate drawn from the top.
struct FourComponents {
  Mixture mixture = ReadMixture(ActivityModel::Wilson, kExamples + "/four-component");
  CaseData Column(int trays) const {
    return CaseInput(mixture, UnitBasis::Molar, 'l')
        .Trays(trays).Steam(6000, 3).Feed(trays / 2 + 1, 400, {30, 40, 15})
        .Draw(trays + 1, 120).Pressure(760).Case();
  }
};

SolveResult SolveDamped(const ColumnProblem& problem) {
  return SolveColumn(problem, ProfileStart(problem, true, true), SolveOptions{.method = SolveMethod::DampedNewton});
}

// The stage's liquid in mole fractions, for the equilibrium.
void PutLiquid(PhaseEquilibrium& equilibrium, const TrayStateRecord& trays, int n, int j) {
  for (int i = 1; i <= n; ++i) equilibrium.Work().MolarLiquid[i] = trays.LiquidFraction[i][j];
}

TEST(TrayDesign, ASolvedColumnOfTraysAsBuiltClosesEveryStage) {
  const FourComponents four;
  const int n = 4, trays = 8, top = trays + 1;
  TrayDesign design;
  design.ranges = {{1, 4, 0.55L}, {6, 8, 0.8L}};
  design.pressureDropMmHg = 6;
  const ColumnProblem problem(four.mixture, four.Column(trays), design);
  const SolveResult result = SolveDamped(problem);
  ASSERT_TRUE(result.summary.Converged());
  const TrayStateRecord& s = result.solution.trays;
  const ColumnInputs& in = result.solution.inputs;
  EXPECT_NEAR(in.StagePressure(0) / case_units::kPascalPerMmHg, 760 + 9 * 6, 1e-9L);

  PhaseEquilibrium equilibrium(four.mixture);
  for (int j = 0; j <= top; ++j) {
    SCOPED_TRACE("stage " + std::to_string(j));
    // The stage boils at its own pressure: its equilibrium vapour there sums to 1.
    PutLiquid(equilibrium, s, n, j);
    EXPECT_NEAR(equilibrium.EquilibriumFunction(s.TrayTemperature[j], in.StagePressure(j)), 0, 1e-9L);
    const auto& ystar = equilibrium.Work().EquilibriumVapour;
    long double sumY = 0;
    for (int i = 1; i <= n; ++i) {
      sumY += s.VapourFraction[i][j];
      // The cube an equilibrium stage, each tray its efficiency's blend.
      if (j == 0) {
        EXPECT_NEAR(s.VapourFraction[i][0], ystar[i], 1e-12L);
      }
      if (j >= 1 && j <= trays) {
        const long double below = s.VapourFraction[i][j - 1];
        EXPECT_NEAR(s.VapourFraction[i][j], below + design.EfficiencyOf(j) * (ystar[i] - below), 1e-12L);
      }
    }
    if (j < top) {
      EXPECT_NEAR(sumY, 1, 1e-9L);
    }

    // What enters the stage of each component leaves it.
    for (int i = 1; i <= n; ++i) {
      const long double fromBelow = j == 0 ? 0 : s.VapourFlow[j - 1] * s.VapourFraction[i][j - 1];
      const long double fromAbove = j == top ? 0 : s.LiquidFlow[j + 1] * s.LiquidFraction[i][j + 1];
      const long double in_ = fromBelow + fromAbove + in.FeedFlow[j] * in.FeedComposition[i][j] +
                              in.VapourFeed[j] * in.VapourFeedComposition[i][j];
      const long double out = (s.LiquidFlow[j] + in.DrawFlow[j]) * s.LiquidFraction[i][j] +
                              s.VapourFlow[j] * s.VapourFraction[i][j];
      EXPECT_NEAR(in_, out, 1e-9L * s.FlowScale) << "component " << i;
    }
  }
}

// Efficiency 1 given for every tray or for ranges of them, and no drop, are
// the column of the case alone, bit for bit.
TEST(TrayDesign, EfficiencyOneAndNoDropAreTheColumnOfTheCase) {
  const FourComponents four;
  const CaseData c = four.Column(6);
  const SolveResult alone = SolveDamped(ColumnProblem(four.mixture, c));
  ASSERT_TRUE(alone.summary.Converged());
  TrayDesign ranges;
  ranges.ranges = {{2, 5, 1}};
  for (const TrayDesign& design : {TrayDesign{}, ranges}) {
    EXPECT_TRUE(design.Ideal(6));
    const SolveResult same = SolveDamped(ColumnProblem(four.mixture, c, design));
    EXPECT_EQ(same.solution.unknowns, alone.solution.unknowns);
    EXPECT_EQ(same.solution.trays.TrayTemperature, alone.solution.trays.TrayTemperature);
    EXPECT_EQ(same.solution.trays.VapourFraction, alone.solution.trays.VapourFraction);
  }
}

TEST(TrayDesign, ADesignTheColumnCannotHaveIsRefused) {
  const FourComponents four;
  const CaseData c = four.Column(6);
  struct Row {
    const char* what;
    TrayDesign design;
    bool admissible;  // before the case is known
  };
  const Row rows[] = {
      {"an efficiency of 0", {0, {}, 0}, false},
      {"an efficiency above 1", {1.2L, {}, 0}, false},
      {"ranges that overlap", {1, {{1, 3, 0.5L}, {3, 4, 0.5L}}, 0}, false},
      {"a range that ends before it starts", {1, {{4, 3, 0.5L}}, 0}, false},
      {"a negative drop", {1, {}, -1}, false},
      {"a range beyond the trays", {1, {{5, 7, 0.5L}}, 0}, true},
      {"a cube beyond the mixture's pressures", {1, {}, 5000}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Admissible(row.design), row.admissible);
    if (row.admissible) {
      EXPECT_NE(TrayDesignError(row.design, four.mixture, c), "");
    }
    EXPECT_THROW(ColumnProblem(four.mixture, c, row.design), std::invalid_argument);
  }
  EXPECT_EQ(TrayDesignError(TrayDesign{0.6L, {}, 5}, four.mixture, c), "");
  EXPECT_EQ(EfficiencyText(TrayDesign{0.65L, {}, 0}, 6), "0.65");
  EXPECT_EQ(EfficiencyText(TrayDesign{1, {{2, 3, 0.6L}}, 0}, 6), "0.6 .. 1");
  EXPECT_EQ(EfficiencyText(TrayDesign{1, {{1, 6, 0.6L}}, 0}, 6), "0.6");
}

// A column of more unknowns than the search is made for (here 5 x 18 = 90)
// goes to the damped method under the default, without a search or a
// hand-over; the search still runs on it when asked for.
TEST(TrayDesign, AColumnTooTallForTheSearchGoesToTheDampedMethod) {
  const FourComponents four;
  const ColumnProblem problem(four.mixture, four.Column(16));
  ASSERT_GT(problem.Unknowns(), SolveOptions{}.largestSearchedColumn);
  const SolveResult byDefault = SolveColumn(problem, ProfileStart(problem, true, true), SolveOptions{});
  ASSERT_TRUE(byDefault.summary.Converged());
  EXPECT_EQ(byDefault.summary.solvedBy, SolveMethod::DampedNewton);
  EXPECT_FALSE(byDefault.summary.handOver.has_value());
  const SolveResult damped = SolveDamped(problem);
  EXPECT_EQ(byDefault.solution.unknowns, damped.solution.unknowns);
}

}  // namespace
}  // namespace rectify
