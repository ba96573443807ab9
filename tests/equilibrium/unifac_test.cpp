// The UNIFAC group-contribution model: group fractions of the liquid (a group
// is its main group and its subgroup letter together) and the residual
// factors of single-group and multi-group molecules.

#include "equilibrium/unifac.h"

#include <gtest/gtest.h>

#include <cmath>

#include "equilibrium_test_mixture.h"

namespace rectify {
namespace {

constexpr long double kTheta = 1.15L;

using testing::kUnifac;

class UnifacTest : public testing::EquilibriumTest {
 protected:
  // Group fractions, combinatorial factors and gamma for the liquid x.
  void Evaluate(const ComponentVector& x, long double theta = kTheta) {
    const int n = mixture.ComponentCount;
    UnifacGroupFractions(n, mixture.Parameters, x, Work().GroupFraction);
    UniquacCombinatorial(n, mixture.ComponentQ, mixture.ComponentR, x, Work().CombinatorialCoeff);
    UnifacGamma(n, mixture.Parameters, theta, Work().GroupFraction, Work().CombinatorialCoeff, Work().ActivityCoeff);
  }
  // Gamma(g) of the mixture groups for the current group fractions.
  GroupVector MixtureGroupCoefficients(long double theta = kTheta) {
    GroupVector gamma;
    UniquacResidual(mixture.Parameters.MixtureGroupCount, theta, mixture.Parameters.MixtureGroupQ, Work().GroupFraction,
                    mixture.Parameters.Unifac->GroupInteraction, gamma);
    return gamma;
  }
};

// Slot 4 has the groups 2 x (1, 'A'), 1 x (1, 'B'), 1 x (10, ' '); slot 1 has
// (1, 'A') and (5, 'A'). With x = (0.4, 0.6) the liquid holds
// 0.4 * 2 + 0.6 * 4 = 3.2 groups per mole.
TEST_F(UnifacTest, GroupFractionsTellSubgroupsApart) {
  SetMixture(kUnifac, {1, 4});
  const ComponentVector x{{0.4L, 0.6L}};
  struct Case {
    const char* what;
    std::initializer_list<int> groups;  // indices of the test table
    long double expected[6];
  };
  const Case cases[] = {
      // CH3 1A, CH2 1B, OH 5A, CH3COO 10: every slot present, the fractions sum to 1.
      {"all groups", {0, 1, 2, 5}, {1.6L / 3.2L, 0.6L / 3.2L, 0.4L / 3.2L, 0.6L / 3.2L}},
      // The same groups in another order.
      {"other order", {5, 2, 1, 0}, {0.6L / 3.2L, 0.4L / 3.2L, 0.6L / 3.2L, 1.6L / 3.2L}},
      // Missing groups are still counted among all groups.
      {"1A and 5A only", {0, 2}, {1.6L / 3.2L, 0.4L / 3.2L}},
      // A group of the right main group but the wrong letter matches nothing.
      {"5B instead of 5A", {0, 3}, {1.6L / 3.2L, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::SetUnifacTables(db, mixture, {1, 4}, c.groups);
    Work().GroupFraction = GroupVector{};
    UnifacGroupFractions(2, mixture.Parameters, x, Work().GroupFraction);
    for (int g = 1; g <= mixture.Parameters.MixtureGroupCount; ++g) {
      EXPECT_LT(fabsl(Work().GroupFraction[g] - c.expected[g - 1]), 1e-18L) << g;
    }
    EXPECT_EQ(Work().GroupFraction[mixture.Parameters.MixtureGroupCount + 1], 0.0L);
  }
}

TEST_F(UnifacTest, GroupFractionsOfAllSlotsSumToOne) {
  SetMixture(kUnifac, {3, 1, 4, 2});
  testing::SetUnifacTables(db, mixture, {3, 1, 4, 2}, {4, 3, 5, 2, 1, 0});
  UnifacGroupFractions(4, mixture.Parameters, ComponentVector{{0.15L, 0.35L, 0.2L, 0.3L}}, Work().GroupFraction);
  long double sum = 0;
  for (int g = 1; g <= 6; ++g) sum += Work().GroupFraction[g];
  EXPECT_LT(fabsl(sum - 1), 1e-18L);
}

// Two single-group molecules without interactions: all Psi = 1, all Gamma = 1,
// so only the combinatorial part is left.
TEST_F(UnifacTest, SingleGroupComponentsWithoutInteractionsAreCombinatorialOnly) {
  SetMixture(kUnifac, {2, 3});
  testing::SetUnifacTables(db, mixture, {2, 3}, {4, 3});
  mixture.Parameters.Unifac->GroupInteraction = GroupMatrix{};
  const ComponentVector x{{0.3L, 0.7L}};
  Evaluate(x);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_LT(fabsl(Work().ActivityCoeff[i] / Work().CombinatorialCoeff[i] - 1), 1e-18L) << i;
    EXPECT_GT(fabsl(Work().CombinatorialCoeff[i] - 1), 1e-3L) << i;  // r and q differ
  }
}

// A molecule of one kind of group has Gamma(i; 1) = 1, so its residual factor
// is Gamma(g)^nu for its group g, wherever it stands in the list.
TEST_F(UnifacTest, SingleGroupMoleculeHasTheMixtureGroupFactor) {
  const int orders[3][3] = {{2, 1, 4}, {1, 2, 4}, {1, 4, 2}};  // water (slot 2) first, second, third
  for (int position = 1; position <= 3; ++position) {
    SCOPED_TRACE(position);
    const int* slots = orders[position - 1];
    SetMixture(kUnifac, {slots[0], slots[1], slots[2]});
    testing::SetUnifacTables(db, mixture, {slots[0], slots[1], slots[2]}, {0, 1, 2, 4, 5});
    // Water (group 6) taken as three groups of its kind, to show the power.
    mixture.Parameters.Unifac->UnifacRecords[position].GroupMultiplicity[1] = 3;
    Evaluate(ComponentVector{{0.2L, 0.5L, 0.3L}});
    const GroupVector groups = MixtureGroupCoefficients();
    const long double expected = powl(groups[4], 3) * Work().CombinatorialCoeff[position];
    EXPECT_LT(fabsl(Work().ActivityCoeff[position] / expected - 1), 1e-17L);
    EXPECT_GT(fabsl(groups[4] - 1), 1e-2L);
  }
}

// A multi-group molecule: ln gamma = ln gammaC + sum_s nu(s) [ln Gamma(g(s)) - ln Gamma(i; s)],
// Gamma(i; s) from the molecule's own groups; a slot whose group is not in the
// mixture table contributes nothing.
TEST_F(UnifacTest, MultiGroupMoleculeAndMissingGroup) {
  SetMixture(kUnifac, {4, 2});
  testing::SetUnifacTables(db, mixture, {4, 2}, {0, 1, 5, 4});
  const ComponentVector x{{0.45L, 0.55L}};
  const ComponentRecord& acetate = mixture.Parameters.Unifac->UnifacRecords[1];
  GroupVector pure;
  UniquacResidual(3, kTheta, acetate.GroupQ, acetate.PureGroupFraction, acetate.PureGroupInteraction, pure);

  Evaluate(x);
  GroupVector groups = MixtureGroupCoefficients();
  // Slots of ethyl acetate: (1 A) x 2 -> group 1, (1 B) -> group 2, (10) -> group 3.
  long double ln = logl(Work().CombinatorialCoeff[1]) + 2 * (logl(groups[1]) - logl(pure[1])) +
                   (logl(groups[2]) - logl(pure[2])) + (logl(groups[3]) - logl(pure[3]));
  EXPECT_LT(fabsl(logl(Work().ActivityCoeff[1]) - ln), 1e-16L);

  // Without the CH3COO group in the table its slot gives no factor.
  testing::SetUnifacTables(db, mixture, {4, 2}, {0, 1, 4});
  Evaluate(x);
  groups = MixtureGroupCoefficients();
  ln = logl(Work().CombinatorialCoeff[1]) + 2 * (logl(groups[1]) - logl(pure[1])) +
       (logl(groups[2]) - logl(pure[2]));
  EXPECT_LT(fabsl(logl(Work().ActivityCoeff[1]) - ln), 1e-16L);
}

// For a pure liquid the mixture groups are the molecule's own groups, and the
// records agree with the mixture table: gamma(k) = gammaC(k) = 1.
TEST_F(UnifacTest, PureMultiGroupLiquid) {
  SetMixture(kUnifac, {2, 4, 1});
  testing::SetUnifacTables(db, mixture, {2, 4, 1}, {0, 1, 2, 4, 5});
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    ComponentVector x;
    x[k] = 1;
    for (long double theta : {1.05L, 1.3L}) {
      Evaluate(x, theta);
      EXPECT_LT(fabsl(Work().ActivityCoeff[k] - 1), 1e-17L);
    }
  }
}

// The interaction parameters enter as a / theta.
TEST_F(UnifacTest, InteractionsScaleWithTheta) {
  SetMixture(kUnifac, {1, 2});
  testing::SetUnifacTables(db, mixture, {1, 2}, {0, 2, 4});
  const ComponentVector x{{0.3L, 0.7L}};
  Evaluate(x, 1.2L);
  const ComponentVector warm = Work().ActivityCoeff;
  for (int g = 1; g <= 3; ++g) {
    for (int h = 1; h <= 3; ++h) mixture.Parameters.Unifac->GroupInteraction[g][h] *= 0.5L;
  }
  for (int i = 1; i <= 2; ++i) {
    ComponentRecord& record = mixture.Parameters.Unifac->UnifacRecords[i];
    for (int s = 1; s <= 2; ++s) {
      for (int t = 1; t <= 2; ++t) record.PureGroupInteraction[s][t] *= 0.5L;
    }
  }
  Evaluate(x, 0.6L);
  for (int i = 1; i <= 2; ++i) EXPECT_LT(fabsl(Work().ActivityCoeff[i] / warm[i] - 1), 1e-17L) << i;
}

}  // namespace
}  // namespace rectify
