#pragma once
// The mixture of a run, as its interaction-parameter file defines it: the
// method, the case components with their data from the property database,
// the model's parameters and the span of temperatures its bubble points keep
// to. A value: reading the parameter file returns it (parameter_file.h).

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "case/case_spec.h"
#include "platform/indexed_array.h"
#include "platform/short_string.h"
#include "properties/component_properties.h"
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
};

// The case components' data (names, constants, tables; per kg) with what the
// models add to them.
struct Mixture : ComponentProperties {
  ActivityModel Method = ActivityModel::Wilson;
  std::string MethodName;                  // "Wilson", "NRTL", "UNIQUAC", "UNIFAC"
  ComponentArray<long double> ComponentR;  // volume parameter r (group sums)
  ComponentArray<long double> ComponentQ;  // surface-area parameter q
  EquilibriumParameters Parameters;
  // The scaled temperatures inside every table that the bubble point of the
  // mixture reads (SetBubbleTemperatureSpan); unbounded until it is set.
  long double BubbleLow = -std::numeric_limits<long double>::infinity();
  long double BubbleHigh = std::numeric_limits<long double>::infinity();
};

// "Wilson", "NRTL", "UNIQUAC", "UNIFAC": the name of the method and of its
// parameter file.
std::string MethodNameOf(ActivityModel method);

// The mixture of database slots slots[1 .. n] under the method, as the
// selection of a parameter file makes it: the components' data of the slots
// with their names in both languages, r and q from the group sums of the slots'
// records, and the bubble-point span. The model's parameters are left zero
// (the UNIFAC tables allocated), for the file to fill.
Mixture MixtureOfSlots(const PropertyDatabase& db, ActivityModel method, int n,
                       const ComponentArray<std::uint8_t>& slots);

}  // namespace rectify
