#pragma once
// The trays as built on the command line:
//   --efficiency=E                 every tray at E
//   --efficiency=FROM-TO:E,...     trays FROM .. TO at E, the others at 1
//   --pressure-drop=D              D mm Hg from one stage to the next
// read and checked as far as they can be before the case is known (the
// case's own checks: TrayDesignError).

#include <optional>
#include <string>
#include <string_view>

#include "simulation/tray_design.h"

namespace rectify {

// Takes the value of --efficiency into the design; the line (both
// languages) that refuses it otherwise: not a number nor a list of ranges,
// an efficiency not above 0 or above 1, a range that starts below tray 1 or
// ends before it starts, ranges that overlap.
std::optional<std::string> TakeEfficiency(std::string_view value, TrayDesign& design);

// Takes the value of --pressure-drop; the refusal of a value that is not a
// number of 0 or more.
std::optional<std::string> TakePressureDrop(std::string_view value, TrayDesign& design);

}  // namespace rectify
