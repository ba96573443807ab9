/*
 * Rebuilds the global slot table from the component names in CaseData, which must therefore be
 * filled in first.
 */
#include "properties/component_slots.h"

#include "case/case_data.h"
#include "properties/property_database.h"

namespace rectify {

ComponentSlotTable ComponentSlots;

bool HasVapourPressureTable(int slot) { return slot == 1 || slot == 2; }

void ResolveComponentSlots(int n) {
  // Drops slots and brackets of an earlier mixture, which a smaller n would leave behind.
  ComponentSlots = ComponentSlotTable{};
  for (int i = 1; i <= n && i <= kMaxComponents; ++i) {
    const int slot = SlotOf(CaseData.ComponentName[i].view());
    ComponentSlots.Slot[i] = static_cast<std::uint8_t>(slot);
    ComponentSlots.VapourPressureTabulated[i] = HasVapourPressureTable(slot);
  }
}

}  // namespace rectify
