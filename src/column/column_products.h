#pragma once
// The products of a solved column, as the results files and the targets
// of the column read them.

#include "column/column_inputs.h"
#include "column/tray_state.h"
#include "platform/indexed_array.h"
#include "properties/component_properties.h"

namespace rectify {

// What a solved column delivers, per second in the case's
// units: the reflux L(T + 1), the distillate D, the bottoms B = L(0), the
// heat Q the dephlegmator removes (kW), the fractions of the distillate and
// of the bottoms, and what enters of each component (feeds and live steam),
// all by case component i; with ethanol and water in the mixture, the
// alcoholic strength by volume at 20 degC of the distillate and of the
// bottoms (properties/spirit_strength.h), 0 otherwise.
struct ColumnProducts {
  long double reflux = 0;
  long double distillate = 0;
  long double bottoms = 0;
  long double load = 0;
  ComponentArray<long double> topFraction;
  ComponentArray<long double> bottomFraction;
  ComponentArray<long double> entering;
  long double topStrength = 0;
  long double bottomStrength = 0;
};

// The products of the column the tray state holds for the inputs, of the
// mixture's components; what enters counts every feed and vapour feed (the
// live steam among them) with the composition the tray equations balance.
ColumnProducts ColumnProductsOf(const ColumnInputs& c, const TrayStateRecord& trays,
                                const ComponentProperties& components);

}  // namespace rectify
