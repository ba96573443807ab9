#pragma once
// The built-in content of the property database: ethanol (slot 1), water
// (slot 2), methanol (slot 3) and ethyl acetate (slot 4), named in the
// dialogue and the report only by their database names (their substances
// are in substances.h), and the saturated-steam tables.

namespace rectify {

// Fills the database once at start-up, then converts the slot 1 vapour
// pressures from kPa to mm Hg.
void LoadBuiltinData();

}  // namespace rectify
