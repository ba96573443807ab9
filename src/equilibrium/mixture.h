#pragma once
// The mixture of a run, as its interaction-parameter file defines it: the
// activity model, the case components with their data from the property
// database, the model's parameters and the span of temperatures its bubble
// points keep to. A value: reading the parameter file returns it
// (parameter_file.h).

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "case/case_data.h"
#include "equilibrium/activity_model.h"
#include "platform/indexed_array.h"
#include "platform/short_string.h"
#include "properties/component_properties.h"
#include "properties/component_record.h"

namespace rectify {

using ComponentMatrix = ComponentArray<ComponentArray<long double>>;  // [i][j]

// The two UNIFAC tables, allocated once by the reader of the UNIFAC file.
struct UnifacTables {
  ComponentArray<ComponentRecord> UnifacRecords;  // group make-up of case component i
  GroupMatrix GroupInteraction;                   // a(g, h) between mixture groups
};

// The parameters of the built-in models, each read by its model's reader.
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
};

// The case components' data (names, constants, tables; per kg) with what the
// models add to them.
struct Mixture : ComponentProperties {
  ActivityModelEntry Model;                // the activity model of the liquid
  ComponentArray<long double> ComponentR;  // volume parameter r (group sums)
  ComponentArray<long double> ComponentQ;  // surface-area parameter q
  EquilibriumParameters Parameters;
  // The scaled temperatures inside every table that the bubble point of the
  // mixture reads (SetBubbleTemperatureSpan); unbounded until it is set.
  long double BubbleLow = -std::numeric_limits<long double>::infinity();
  long double BubbleHigh = std::numeric_limits<long double>::infinity();
};

// The mixture of database slots slots[1 .. n] under the model, as the
// selection of a parameter file makes it: the components' data of the slots
// with their names in both languages, r and q from the group sums of the
// slots' records, and the bubble-point span. The model's parameters are left
// zero, for its reader to fill.
Mixture MixtureOfSlots(const PropertyDatabase& db, const ActivityModelEntry& model, int n,
                       const ComponentArray<std::uint8_t>& slots);

// mixture.BubbleLow .. BubbleHigh: the scaled temperatures inside every
// table that the equilibrium reads for the mixture's components and model,
// the vapour-pressure tables and, for a model of the molar volumes, the
// density tables. A start of the refinement of a bubble point outside that
// span begins at its nearest end instead, and one later estimate that
// leaves it is pulled back to the end; a difference probe that leaves it is
// taken on the other side of its estimate (PhaseEquilibrium::BubblePoint).
void SetBubbleTemperatureSpan(Mixture& mixture);

}  // namespace rectify
