#pragma once
// The mixture's model parameters (filled once by the parameter file) and the
// work arrays of the equilibrium calculation (shared between the models and
// the bubble point, rewritten by every evaluation).

#include <cstdint>
#include <limits>
#include <memory>

#include "platform/indexed_array.h"
#include "platform/short_string.h"
#include "properties/component_record.h"

namespace rectify {

using ComponentMatrix = ComponentArray<ComponentArray<long double>>;  // [i][j]

// The two UNIFAC tables, allocated once when the method is UNIFAC.
struct UnifacTables {
  ComponentArray<ComponentRecord> UnifacRecords;  // group make-up of case component i
  GroupMatrix GroupInteraction;                   // a(g, h) between mixture groups
};

struct EquilibriumParameters {
  ShortString<31> ComponentSelection;  // character i: database slot of component i
  ComponentMatrix WilsonEnergy;        // W(i, j)
  ComponentMatrix NrtlEnergy;          // E(i, j)
  ComponentMatrix NrtlAlpha;           // alpha(i, j)
  GroupMatrix UniquacEnergy;           // U(i, j), rows and columns 1 .. N used
  std::uint8_t MixtureGroupCount = 0;  // G
  GroupArray<std::uint8_t> MixtureMainGroup;
  GroupArray<char> MixtureSubgroupLetter;
  GroupArray<long double> MixtureGroupQ;
  std::unique_ptr<UnifacTables> Unifac;  // null unless the method is UNIFAC
  // The scaled temperatures inside every table that the bubble point of the
  // mixture reads (SetBubbleTemperatureSpan); unbounded until it is set.
  long double BubbleLow = -std::numeric_limits<long double>::infinity();
  long double BubbleHigh = std::numeric_limits<long double>::infinity();
};

extern EquilibriumParameters Parameters;

struct EquilibriumWork {
  ComponentArray<long double> MolarLiquid;         // x(i) of the liquid, mole fractions
  ComponentArray<long double> EquilibriumVapour;   // y(i) of the last g(theta)
  ComponentArray<long double> ActivityCoeff;       // gamma(i) of the last evaluation
  ComponentArray<long double> CombinatorialCoeff;  // gammaC(i) of UNIQUAC / UNIFAC
  GroupArray<long double> GroupFraction;           // X(g) of the liquid (UNIFAC)
};

extern EquilibriumWork Equilibrium;

// Back to program start: parameters zero, UNIFAC tables released.
void ResetEquilibrium();

}  // namespace rectify
