// The damped method's sparse and dense linear algebra, its Jacobian
// columns over the stages an unknown reaches and its bubble points started
// from the stages' last temperatures, on whole columns: a column whose trays
// are below equilibrium (dense Jacobians) and one of equilibrium trays
// (sparse ones) solved to the same column as the search's, which keeps the
// program's first method of solving.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "column/column_model.h"
#include "simulation/case_input.h"
#include "simulation/mixture_of_folder.h"
#include "simulation/solve_column.h"
#include "solvers/jacobian.h"

namespace rectify {
namespace {

const std::string kExamples = RECTIFY_EXAMPLES_DIR;

// The share of the Jacobian's entries that the column's structure leaves
// free to be non-zero.
long double StructureShare(const ColumnProblem& problem) {
  const ColumnModel model(problem.mixture(), problem.inputs());
  const int n = model.Unknowns();
  long long entries = 0;
  std::vector<std::uint16_t> rows;
  for (int p = 1; p <= n; ++p) {
    model.RowsReached(p, rows);
    entries += static_cast<long long>(rows.size());
  }
  return static_cast<long double>(entries) / (static_cast<long double>(n) * n);
}

struct SearchAnswers : SolveListener {
  ConvergenceDecision SearchIsSlow(long double constant, std::uint16_t) override { return {false, constant, 65535}; }
};

// The same column within 1e-8 relative: the search's bubble points, from
// their fixed bracket, are exact to about 1e-10, and its column no closer.
void ExpectSameColumn(const ColumnSolution& a, const ColumnSolution& b, int components, int trays) {
  const auto near = [](long double x, long double y) { return fabsl(x - y) <= 1e-8L * fmaxl(fabsl(x), fabsl(y)) + 1e-15L; };
  for (int j = 0; j <= trays + 1; ++j) {
    SCOPED_TRACE("stage " + std::to_string(j));
    EXPECT_PRED2(near, a.trays.TrayTemperature[j], b.trays.TrayTemperature[j]);
    EXPECT_PRED2(near, a.trays.LiquidFlow[j], b.trays.LiquidFlow[j]);
    EXPECT_PRED2(near, a.trays.VapourFlow[j], b.trays.VapourFlow[j]);
    for (int i = 1; i <= components; ++i) {
      EXPECT_PRED2(near, a.trays.LiquidFraction[i][j], b.trays.LiquidFraction[i][j]);
      EXPECT_PRED2(near, a.trays.VapourFraction[i][j], b.trays.VapourFraction[i][j]);
    }
  }
  EXPECT_PRED2(near, a.trays.DephlegmatorLoad, b.trays.DephlegmatorLoad);
}

TEST(DampedStructure, DenseAndSparseJacobiansSolveTheColumnTheSearchSolves) {
  const Mixture water = ReadMixture(ActivityModel::Wilson, kExamples + "/ethanol-water");
  const Mixture four = ReadMixture(ActivityModel::Wilson, kExamples + "/four-component");
  TrayDesign belowEquilibrium;
  belowEquilibrium.efficiency = 0.7L;
  struct Case {
    const char* name;
    ColumnProblem problem;
    bool sparse;
  };
  const Case cases[] = {
      {"ethanol-water, trays at 0.7: 30 unknowns, dense",
       ColumnProblem(water, CaseInput(water, UnitBasis::Mass, 'l').Trays(8).Steam(6000, 3).Feed(5, 19690, {15})
                                .Draw(9, 780).Draw(6, 2950).Pressure(760).Case(),
                     belowEquilibrium),
       false},
      {"four components, equilibrium trays: 50 unknowns, sparse",
       ColumnProblem(four, CaseInput(four, UnitBasis::Molar, 'l').Trays(8).Steam(6000, 3).Feed(5, 400, {30, 40, 15})
                               .Draw(9, 120).Pressure(760).Case()),
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int n = c.problem.Unknowns();
    EXPECT_EQ(n >= kSmallestSparseJacobian && StructureShare(c.problem) <= kSparseJacobianShare, c.sparse);
    SearchAnswers answers;
    const SolveResult search = SolveColumn(c.problem, ProfileStart(c.problem, true, true),
                                           SolveOptions{.method = SolveMethod::Search}, answers);
    const SolveResult damped = SolveColumn(c.problem, ProfileStart(c.problem, true, true),
                                           SolveOptions{.method = SolveMethod::DampedNewton});
    ASSERT_TRUE(search.summary.Converged());
    ASSERT_TRUE(damped.summary.Converged());
    ExpectSameColumn(damped.solution, search.solution, c.problem.ComponentCount(), c.problem.TrayCount());
    // Fewer bubble points than evaluations: a Jacobian column finds at most
    // its own stage's.
    EXPECT_LT(damped.summary.counts.bubblePoints, damped.summary.counts.evaluations);
  }
}

}  // namespace
}  // namespace rectify
