#include "properties/component_slots.h"

#include "dialogue/case_data.h"
#include "properties/property_database.h"

namespace rectify {

ComponentSlotTable ComponentSlots;

int DatabaseSlotOf(std::string_view name) {
  for (int k = kSlots; k >= 1; --k) {
    if (name == Database.DbComponentNameEn[k].view() || name == Database.DbComponentNameRu[k].view()) return k;
  }
  return 0;
}

bool HasVapourPressureTable(std::string_view name) {
  return name == Database.DbComponentNameEn[1].view() || name == Database.DbComponentNameEn[2].view() ||
         name == Database.DbComponentNameRu[1].view() || name == Database.DbComponentNameRu[2].view();
}

void ResolveComponentSlots(int n) {
  ComponentSlots = ComponentSlotTable{};
  for (int i = 1; i <= n && i <= kMaxComponents; ++i) {
    const std::string_view name = CaseData.ComponentName[i].view();
    ComponentSlots.Slot[i] = static_cast<std::uint8_t>(DatabaseSlotOf(name));
    ComponentSlots.VapourPressureTabulated[i] = HasVapourPressureTable(name);
  }
}

}  // namespace rectify
