#pragma once
// The substances of the built-in components, by database slot: ethanol,
// water, methanol and ethyl acetate. The dialogue and the report name a
// component only by its database name (comp.1, комп.1); the results files,
// the picture and the data-file tool name its substance too.

#include <string>
#include <string_view>

#include "platform/text.h"

namespace rectify {

struct Substance {
  std::string_view identifier;  // ASCII, for the column names of the results files: "ethyl_acetate"
  Text name;                    // in the two interface languages: "ethyl acetate", "этилацетат"
};

// The substance of a database slot 1 .. 4; nullptr for any other slot.
const Substance* SubstanceOfSlot(int slot);

// The slot whose substance has this identifier; 0 when none has.
int SlotOfSubstance(std::string_view identifier);

// "comp.1 (ethanol)", "комп.1 (этанол)": a component's name as the database
// or a parameter file gives it, with the substance of its slot in the
// language (1 English, otherwise Russian); the name alone for a slot
// without a substance.
std::string NameWithSubstance(std::string_view componentName, int slot, int language);

}  // namespace rectify
