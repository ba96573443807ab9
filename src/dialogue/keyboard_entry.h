#pragma once
// The column and its streams typed at the keyboard, converted to internal
// units as soon as they are read.

#include <string_view>

#include "case/case_data.h"
#include "equilibrium/mixture.h"
#include "properties/property_database.h"
#include "simulation/tray_design.h"

namespace rectify {

// Fills the typed case c (its units and heating already chosen) for the
// mixture; the steam pressure is held to the steam tables of the database.
// The line after the tray count states the trays' efficiency.
void EnterCaseFromKeyboard(CaseData& c, const PropertyDatabase& db, const Mixture& mixture,
                           const TrayDesign& trays = {});

// The unit texts of the prompts: ", mass flow, kg/hour;" and ", % mass;", or
// their molar counterparts, in the interface language.
std::string_view FlowUnitText(UnitBasis units);
std::string_view FractionUnitText(UnitBasis units);

}  // namespace rectify
