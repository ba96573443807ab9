#pragma once
// Where the data of each case component sit in the property database: its
// slot and whether its vapour pressure is tabulated. Found once, when the
// mixture is chosen, so that the inner loop of the column reads the tables
// in place instead of comparing names at every lookup.

#include <cstdint>
#include <string_view>

#include "platform/indexed_array.h"

namespace rectify {

struct ComponentSlotTable {
  ComponentArray<std::uint8_t> Slot;                // database slot of case component i; 0: not resolved
  ComponentArray<bool> VapourPressureTabulated;     // named as slot 1 or 2, which carry vapour-pressure tables
  // Where the last interpolation in each of the component's four tables
  // (density, vapour pressure, liquid and vapour enthalpy) found its
  // bracket: the next search starts there, since successive temperatures lie close.
  ComponentArray<std::uint16_t[4]> LastBracket;
};

extern ComponentSlotTable ComponentSlots;

// Resolves case components 1 .. n from CaseData.ComponentName: the slot the
// lookup by name would choose (0 when none matches; such a component is
// then looked up by name and stops there) and the vapour-pressure source.
void ResolveComponentSlots(int n);

// Whether a component of this slot (0: a name of no slot) takes its vapour
// pressure from a table: slots 1 and 2 do.
bool HasVapourPressureTable(int slot);

}  // namespace rectify
