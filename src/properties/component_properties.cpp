/*
 * Gathers the chosen components' data from the database slots into one set numbered by case
 * component, and can restate its enthalpies per kmol.
 */
#include "properties/component_properties.h"

namespace rectify {

ComponentProperties PropertiesOfSlots(const PropertyDatabase& db, int n, const ComponentArray<std::uint8_t>& slots) {
  ComponentProperties c;
  c.ComponentCount = static_cast<std::uint8_t>(n);
  for (int i = 1; i <= n; ++i) {
    // The slot is used as an index unchecked, so it must be 1 .. 4; with slots 2, 1 the water data
    // land at i = 1.
    const int k = slots[i];
    c.ComponentNames[i] = {db.DbComponentNameEn[k], db.DbComponentNameRu[k]};
    c.Slot[i] = static_cast<std::uint8_t>(k);
    c.AntoineA[i] = db.DbAntoineA[k];
    c.AntoineB[i] = db.DbAntoineB[k];
    c.AntoineC[i] = db.DbAntoineC[k];
    c.MolarMass[i] = db.DbMolarMass[k];
    c.GridTemp[i] = db.DbGridTemp[k];
    c.Density[i] = db.DbDensity[k];
    c.LiquidEnthalpy[i] = db.DbLiquidEnthalpy[k];
    c.VapourEnthalpy[i] = db.DbVapourEnthalpy[k];
    c.GridLast[i] = db.DbGridLast[k];
    c.VapPressTemp[i] = db.DbVapPressTemp[k];
    c.VapPress[i] = db.DbVapPress[k];
    c.VapPressLast[i] = db.DbVapPressLast[k];
    c.VapourPressureTabulated[i] = HasVapourPressureTable(k);
  }
  return c;
}

ComponentProperties InMolarBasis(ComponentProperties components) {
  for (int i = 1; i <= components.ComponentCount; ++i) {
    for (int k = 0; k <= components.GridLast[i]; ++k) {
      // Nothing records the basis, so a second pass would multiply again. Ethanol's liquid at 20
      // degC: 51.08 kJ/kg * 46.069 = 2353.2 kJ/kmol.
      components.LiquidEnthalpy[i][k] *= components.MolarMass[i];
      components.VapourEnthalpy[i][k] *= components.MolarMass[i];
    }
  }
  return components;
}

}  // namespace rectify
