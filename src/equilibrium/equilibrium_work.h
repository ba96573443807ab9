#pragma once
// The work arrays of the equilibrium calculation of one liquid, shared by
// the activity models and the bubble point and rewritten by every
// evaluation; they belong to whoever evaluates (PhaseEquilibrium).

#include "platform/indexed_array.h"
#include "properties/component_record.h"

namespace rectify {

struct EquilibriumWork {
  ComponentArray<long double> MolarLiquid;         // x(i) of the liquid, mole fractions
  ComponentArray<long double> EquilibriumVapour;   // y(i) of the last g(theta)
  ComponentArray<long double> ActivityCoeff;       // gamma(i) of the last evaluation
  ComponentArray<long double> CombinatorialCoeff;  // gammaC(i) of UNIQUAC / UNIFAC
  GroupArray<long double> GroupFraction;           // X(g) of the liquid (UNIFAC)
};

}  // namespace rectify
