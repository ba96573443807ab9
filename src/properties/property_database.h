#pragma once
// The property database: four built-in component slots and the
// saturated-steam tables, a value built from the built-in data
// (builtin_data.h). Tables are in degrees Celsius; enthalpies per kg (per
// kmol in a copy converted to the molar basis).

#include <cstdint>
#include <string_view>

#include "platform/indexed_array.h"
#include "platform/short_string.h"
#include "properties/component_record.h"

namespace rectify {

constexpr int kSlots = 4;
// Slot 1 is the program's ethanol, whose strength by volume the results
// state. Slot 2 is the program's water: the heating steam, its condensate and
// the molar basis of the steam tables.
constexpr int kEthanolSlot = 1;
constexpr int kWaterSlot = 2;
constexpr int kGridCapacity = 13;      // indices 0 .. 12
constexpr int kVapPressCapacity = 95;  // indices 0 .. 94
constexpr int kSteamPoints = 14;       // indices 1 .. 14

template <class T>
using SlotArray = IndexedArray<T, 1, kSlots>;
using GridTable = IndexedArray<long double, 0, kGridCapacity - 1>;
using VapPressTable = IndexedArray<long double, 0, kVapPressCapacity - 1>;
using SteamTable = IndexedArray<long double, 0, kSteamPoints>;  // entry 0 unused (zero)
using LookupTable = IndexedArray<long double, 0, kVapPressCapacity - 1>;

struct PropertyDatabase {
  SlotArray<ShortString<20>> DbComponentNameEn;
  SlotArray<ShortString<20>> DbComponentNameRu;
  SlotArray<long double> DbAntoineA;
  SlotArray<long double> DbAntoineB;
  SlotArray<long double> DbAntoineC;
  SlotArray<long double> DbMolarMass;
  SlotArray<ComponentRecord> DbRecord;
  SlotArray<GridTable> DbGridTemp;
  SlotArray<GridTable> DbDensity;         // kg/m3
  SlotArray<GridTable> DbLiquidEnthalpy;  // zero at 0 degC
  SlotArray<GridTable> DbVapourEnthalpy;
  SlotArray<std::uint16_t> DbGridLast;
  SlotArray<VapPressTable> DbVapPressTemp;
  SlotArray<VapPressTable> DbVapPress;  // mm Hg after start-up
  SlotArray<std::uint16_t> DbVapPressLast;
  SteamTable SteamTablePressure;       // kgf/cm2
  SteamTable SteamTableEnthalpy;       // saturated steam
  SteamTable CondensateTableEnthalpy;  // condensate
};

// The slot whose English or Russian name equals `name` (exact match); the
// highest slot wins if several match. 0 when none matches.
int SlotOf(const PropertyDatabase& db, std::string_view name);

// Whether a component of this slot (0: a name of no slot) takes its vapour
// pressure from a table: slots 1 and 2 do.
bool HasVapourPressureTable(int slot);

// Looks up property `propertyName` ("all", "density", "vap_press",
// "enthalp_l", "enthalp_v", "enthalp_c", "enthalp_s") of the slot named
// `componentName` (English or Russian database name, exact match) into the
// caller's buffers. Which outputs are written depends on the property. An
// unknown property name, or a component name that matches no slot where a
// slot is needed, is a NotInDatabaseError (property_errors.h), whose message
// is the database's Russian one.
void LookupProperty(const PropertyDatabase& db, std::string_view componentName, std::string_view propertyName,
                    LookupTable& x, LookupTable& y, std::uint16_t& first, std::uint16_t& last,
                    ComponentRecord& record, long double& a, long double& b, long double& c, long double& m);

// The database in the molar basis: the enthalpy tables of all slots times
// their molar mass, the steam tables times the molar mass of slot 2 (water).
PropertyDatabase InMolarBasis(PropertyDatabase db);

}  // namespace rectify
