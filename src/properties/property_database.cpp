#include "properties/property_database.h"

#include <string>

#include "platform/stop.h"
#include "properties/texts.h"

namespace rectify {

PropertyDatabase Database;
LookupBuffers Lookup;

namespace {

// The property names; the position in the list is the property's number.
enum PropertyNumber : int {
  kNoProperty = 0,
  kAll = 1,
  kDensity = 2,
  kVapPress = 3,
  kLiquidEnthalpy = 4,
  kVapourEnthalpy = 5,
  kCondensateEnthalpy = 6,
  kSteamEnthalpy = 7,
};

constexpr std::string_view kPropertyNames[] = {"all",       "density",   "vap_press", "enthalp_l",
                                               "enthalp_v", "enthalp_c", "enthalp_s"};

// Exact comparison: same length, same bytes, case distinct, no trimming.
int PropertyNumberOf(std::string_view name) {
  int number = kNoProperty;
  for (int p = 0; p < 7; ++p) {
    if (name == kPropertyNames[p]) number = p + 1;
  }
  return number;
}

// The slot whose English or Russian name equals `name`; the highest slot wins
// if several match. 0 when none matches.
int SlotOf(std::string_view name) {
  int slot = 0;
  for (int k = 1; k <= kSlots; ++k) {
    if (name == Database.DbComponentNameEn[k].view() || name == Database.DbComponentNameRu[k].view()) slot = k;
  }
  return slot;
}

[[noreturn]] void StopNotInDatabase(std::string_view before, std::string_view name) {
  std::string message(before);
  message += name;
  message += properties_texts::kNotInDatabaseAfter;
  StopWithMessage(message);
}

void CopyGrid(const GridTable& from_x, const GridTable& from_y, std::uint16_t first, std::uint16_t last, LookupTable& x,
              LookupTable& y) {
  for (int i = first; i <= last; ++i) {
    x[i] = from_x[i];
    y[i] = from_y[i];
  }
}

}  // namespace

void ResetPropertyDatabase() {
  Database = PropertyDatabase{};
  Lookup = LookupBuffers{};
}

void LookupProperty(std::string_view componentName, std::string_view propertyName, LookupTable& x, LookupTable& y,
                    std::uint16_t& first, std::uint16_t& last, ComponentRecord& record, long double& a,
                    long double& b, long double& c, long double& m) {
  const int property = PropertyNumberOf(propertyName);
  if (property == kNoProperty) StopNotInDatabase(properties_texts::kUnknownPropertyBefore, propertyName);

  // The steam tables belong to no slot: any component name is accepted.
  if (property == kCondensateEnthalpy || property == kSteamEnthalpy) {
    const SteamTable& enthalpy =
        property == kSteamEnthalpy ? Database.SteamTableEnthalpy : Database.CondensateTableEnthalpy;
    first = 1;
    last = kSteamPoints;
    for (int i = first; i <= last; ++i) {
      x[i] = Database.SteamTablePressure[i];
      y[i] = enthalpy[i];
    }
    return;
  }

  const int k = SlotOf(componentName);
  if (k == 0) StopNotInDatabase(properties_texts::kUnknownComponentBefore, componentName);

  switch (property) {
    case kAll:
      record = Database.DbRecord[k];
      a = Database.DbAntoineA[k];
      b = Database.DbAntoineB[k];
      c = Database.DbAntoineC[k];
      m = Database.DbMolarMass[k];
      break;
    case kDensity:
      first = 0;
      last = Database.DbGridLast[k];
      CopyGrid(Database.DbGridTemp[k], Database.DbDensity[k], first, last, x, y);
      break;
    case kVapPress:
      first = 0;
      last = Database.DbVapPressLast[k];
      for (int i = first; i <= last; ++i) {
        x[i] = Database.DbVapPressTemp[k][i];
        y[i] = Database.DbVapPress[k][i];
      }
      break;
    case kLiquidEnthalpy:
      first = 0;
      last = Database.DbGridLast[k];
      CopyGrid(Database.DbGridTemp[k], Database.DbLiquidEnthalpy[k], first, last, x, y);
      break;
    case kVapourEnthalpy:
      first = 0;
      last = Database.DbGridLast[k];
      CopyGrid(Database.DbGridTemp[k], Database.DbVapourEnthalpy[k], first, last, x, y);
      break;
    default:
      break;
  }
}

void ConvertEnthalpiesToMolar() {
  for (int k = 1; k <= kSlots; ++k) {
    for (int i = 0; i <= Database.DbGridLast[k]; ++i) {
      Database.DbLiquidEnthalpy[k][i] *= Database.DbMolarMass[k];
      Database.DbVapourEnthalpy[k][i] *= Database.DbMolarMass[k];
    }
  }
  // Slot 2 is water: the heating steam and its condensate.
  for (int i = 1; i <= kSteamPoints; ++i) {
    Database.SteamTableEnthalpy[i] *= Database.DbMolarMass[2];
    Database.CondensateTableEnthalpy[i] *= Database.DbMolarMass[2];
  }
}

}  // namespace rectify
