#include "equilibrium/unifac.h"

namespace rectify {

namespace {

bool SameGroup(const EquilibriumParameters& p, const ComponentRecord& record, int s, int g) {
  return record.MainGroup[s] == p.MixtureMainGroup[g] && record.SubgroupLetter[s] == p.MixtureSubgroupLetter[g];
}

}  // namespace

// X(g) = sum_i x(i) sum_{s of i in group g} nu(i, s) / sum_i x(i) sum_s nu(i, s);
// a group is its main-group number together with its subgroup letter.
void UnifacGroupFractions(int n, const EquilibriumParameters& p, const ComponentVector& x, GroupVector& fractions) {
  const int g = p.MixtureGroupCount;
  const ComponentArray<ComponentRecord>& records = p.Unifac->UnifacRecords;
  long double total = 0;
  for (int i = 1; i <= n; ++i) {
    long double groups = 0;
    for (int s = 1; s <= records[i].GroupCount; ++s) groups += records[i].GroupMultiplicity[s];
    total += x[i] * groups;
  }
  for (int k = 1; k <= g; ++k) {
    long double sum = 0;
    for (int i = 1; i <= n; ++i) {
      long double groups = 0;
      for (int s = 1; s <= records[i].GroupCount; ++s) {
        if (SameGroup(p, records[i], s, k)) groups += records[i].GroupMultiplicity[s];
      }
      sum += x[i] * groups;
    }
    fractions[k] = sum / total;
  }
}

// ln gamma(i) = ln gammaC(i) + sum_s nu(i, s) [ln Gamma(g(s)) - ln Gamma(i; s)],
// Gamma of the mixture groups and Gamma(i; s) of the pure component's own
// groups from the residual part in UNIQUAC form (Gamma(i; 1) = 1 for a
// molecule of one kind of group); a slot whose group is not in the mixture
// table contributes nothing.
void UnifacGamma(int n, const EquilibriumParameters& p, long double theta, const GroupVector& groupFraction,
                 const ComponentVector& combinatorialCoeff, ComponentVector& gamma) {
  const int g = p.MixtureGroupCount;
  const ComponentArray<ComponentRecord>& records = p.Unifac->UnifacRecords;
  GroupVector mixture;
  UniquacResidual(g, theta, p.MixtureGroupQ, groupFraction, p.Unifac->GroupInteraction, mixture);
  for (int i = 1; i <= n; ++i) {
    const ComponentRecord& record = records[i];
    const int m = record.GroupCount;
    GroupVector pure;
    if (m == 1) {
      pure[1] = 1;
    } else {
      UniquacResidual(m, theta, record.GroupQ, record.PureGroupFraction, record.PureGroupInteraction, pure);
    }
    long double product = 1;
    for (int s = 1; s <= m; ++s) {
      for (int k = 1; k <= g; ++k) {
        if (SameGroup(p, record, s, k)) product *= Power(mixture[k] / pure[s], record.GroupMultiplicity[s]);
      }
    }
    gamma[i] = product * combinatorialCoeff[i];
  }
}

// Group fractions first, then the combinatorial part, as the bubble point
// has always taken them.
void PrepareUnifacLiquid(const Mixture& mixture, EquilibriumWork& work) {
  const int n = mixture.ComponentCount;
  UnifacGroupFractions(n, mixture.Parameters, work.MolarLiquid, work.GroupFraction);
  UniquacCombinatorial(n, mixture.ComponentQ, mixture.ComponentR, work.MolarLiquid, work.CombinatorialCoeff);
}

void UnifacCoefficients(const Mixture& mixture, ComponentTableReader&, EquilibriumWork& work, long double theta,
                        const ComponentVector&) {
  UnifacGamma(mixture.ComponentCount, mixture.Parameters, theta, work.GroupFraction, work.CombinatorialCoeff,
              work.ActivityCoeff);
}

}  // namespace rectify
