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

// The slot whose English or Russian name is `name`, the highest one when
// several match; 0 when none does.
int DatabaseSlotOf(std::string_view name);

// Whether a component of this name takes its vapour pressure from a table:
// it bears the English or Russian name of slot 1 or slot 2.
bool HasVapourPressureTable(std::string_view name);

}  // namespace rectify
