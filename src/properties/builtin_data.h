#pragma once
// The built-in content of the property database: ethanol (slot 1), water
// (slot 2), methanol (slot 3) and ethyl acetate (slot 4), named in the
// dialogue and the report only by their database names (their substances
// are in substances.h), and the saturated-steam tables.

#include "properties/property_database.h"

namespace rectify {

// The database of the built-in data, the slot 1 vapour pressures converted
// from kPa to mm Hg.
PropertyDatabase BuiltinDatabase();

}  // namespace rectify
