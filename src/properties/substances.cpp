/*
 * Maps slot numbers to substances and back through one constant table whose order is the slot
 * order.
 */
#include "properties/substances.h"

#include <iterator>

namespace rectify {
namespace {

// Slot 1 .. 4 of the built-in database (builtin_data.cpp).
constexpr Substance kSubstances[] = {
    {"ethanol", {"ethanol", "этанол"}},
    {"water", {"water", "вода"}},
    {"methanol", {"methanol", "метанол"}},
    {"ethyl_acetate", {"ethyl acetate", "этилацетат"}},
};

}  // namespace

const Substance* SubstanceOfSlot(int slot) {
  if (slot < 1 || slot > static_cast<int>(std::size(kSubstances))) return nullptr;
  // Slots count from 1, the array from 0: slot 3 reads entry 2, methanol.
  return &kSubstances[slot - 1];
}

// The match is exact: "ethyl_acetate" gives 4, "ethyl acetate" with a space gives 0.
int SlotOfSubstance(std::string_view identifier) {
  for (int slot = 1; slot <= static_cast<int>(std::size(kSubstances)); ++slot) {
    if (kSubstances[slot - 1].identifier == identifier) return slot;
  }
  return 0;
}

std::string NameWithSubstance(std::string_view componentName, int slot, int language) {
  const Substance* substance = SubstanceOfSlot(slot);
  // Slot 0, a name that matched nothing, ends here too.
  if (substance == nullptr) return std::string(componentName);
  return std::string(componentName) + " (" + std::string(Pick(substance->name, language)) + ")";
}

}  // namespace rectify
