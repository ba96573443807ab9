#pragma once
// The property data of the case components i = 1 .. N, copied out of the
// database by the slots the parameter file chose: their names, constants and
// tables. The stages read these tables in place instead of comparing names
// at every lookup.

#include <cstdint>

#include "platform/indexed_array.h"
#include "platform/short_string.h"
#include "properties/component_name.h"
#include "properties/property_database.h"

namespace rectify {

struct ComponentProperties {
  std::uint8_t ComponentCount = 0;
  ComponentArray<ComponentName> ComponentNames;
  ComponentArray<std::uint8_t> Slot;              // the database slot
  ComponentArray<long double> AntoineA;           // ln p[mm Hg] = A - B / (T[K] + C)
  ComponentArray<long double> AntoineB;
  ComponentArray<long double> AntoineC;
  ComponentArray<long double> MolarMass;          // kg/kmol
  // The tables of the slot: the temperature grid of the density (kg/m3) and
  // of the enthalpies (kJ/kg, or kJ/kmol in the molar basis), and the
  // vapour-pressure table (mm Hg), in degrees Celsius.
  ComponentArray<GridTable> GridTemp;
  ComponentArray<GridTable> Density;
  ComponentArray<GridTable> LiquidEnthalpy;
  ComponentArray<GridTable> VapourEnthalpy;
  ComponentArray<std::uint16_t> GridLast;
  ComponentArray<VapPressTable> VapPressTemp;
  ComponentArray<VapPressTable> VapPress;
  ComponentArray<std::uint16_t> VapPressLast;
  ComponentArray<bool> VapourPressureTabulated;  // slots 1 and 2; the others use Antoine
};

// The components of database slots slots[1 .. n] (each 1 .. 4), with their
// names in both languages.
ComponentProperties PropertiesOfSlots(const PropertyDatabase& db, int n, const ComponentArray<std::uint8_t>& slots);

// The same components in the molar basis: every enthalpy table times the
// component's molar mass.
ComponentProperties InMolarBasis(ComponentProperties components);

// The case component i of database slot `slot`; 0 when the components hold
// none of it.
inline int CaseIndexOfSlot(const ComponentProperties& components, int slot) {
  for (int i = 1; i <= components.ComponentCount; ++i) {
    if (components.Slot[i] == slot) return i;
  }
  return 0;
}

// Whether case component i is the program's water, slot 2 of the database.
inline bool IsWater(const ComponentProperties& components, int i) { return components.Slot[i] == kWaterSlot; }

}  // namespace rectify
