#include "properties/property_database.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "properties/property_errors.h"

namespace rectify {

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
// The property names differ from one another, so the first match is the only one.
int PropertyNumberOf(std::string_view name) {
  for (int p = 0; p < static_cast<int>(std::size(kPropertyNames)); ++p) {
    if (name == kPropertyNames[p]) return p + 1;
  }
  return kNoProperty;
}

using Subject = NotInDatabaseError::Subject;

// Copies entries first .. last of a database table into the lookup buffers
// and sets the range; the other buffer entries keep what they held.
template <class Table>
void CopyTable(const Table& from_x, const Table& from_y, std::uint16_t from, std::uint16_t to, std::uint16_t& first,
               std::uint16_t& last, LookupTable& x, LookupTable& y) {
  first = from;
  last = to;
  if (first > last) return;
  // Whole entries byte for byte (a plain element loop goes through the x87
  // registers, one 80-bit load and store per entry).
  std::copy(&from_x[first], &from_x[last] + 1, &x[first]);
  std::copy(&from_y[first], &from_y[last] + 1, &y[first]);
}

}  // namespace

int SlotOf(const PropertyDatabase& db, std::string_view name) {
  for (int k = kSlots; k >= 1; --k) {
    if (name == db.DbComponentNameEn[k].view() || name == db.DbComponentNameRu[k].view()) return k;
  }
  return 0;
}

bool HasVapourPressureTable(int slot) { return slot == 1 || slot == 2; }

void LookupProperty(const PropertyDatabase& db, std::string_view componentName, std::string_view propertyName,
                    LookupTable& x, LookupTable& y, std::uint16_t& first, std::uint16_t& last,
                    ComponentRecord& record, long double& a, long double& b, long double& c, long double& m) {
  const int property = PropertyNumberOf(propertyName);
  if (property == kNoProperty) throw NotInDatabaseError(Subject::Property, propertyName);

  // The steam tables belong to no slot: any component name is accepted.
  if (property == kCondensateEnthalpy || property == kSteamEnthalpy) {
    const SteamTable& enthalpy =
        property == kSteamEnthalpy ? db.SteamTableEnthalpy : db.CondensateTableEnthalpy;
    CopyTable(db.SteamTablePressure, enthalpy, 1, kSteamPoints, first, last, x, y);
    return;
  }

  const int k = SlotOf(db, componentName);
  if (k == 0) throw NotInDatabaseError(Subject::Component, componentName);

  switch (property) {
    case kAll:
      record = db.DbRecord[k];
      a = db.DbAntoineA[k];
      b = db.DbAntoineB[k];
      c = db.DbAntoineC[k];
      m = db.DbMolarMass[k];
      break;
    case kDensity:
      CopyTable(db.DbGridTemp[k], db.DbDensity[k], 0, db.DbGridLast[k], first, last, x, y);
      break;
    case kVapPress:
      CopyTable(db.DbVapPressTemp[k], db.DbVapPress[k], 0, db.DbVapPressLast[k], first, last, x, y);
      break;
    case kLiquidEnthalpy:
      CopyTable(db.DbGridTemp[k], db.DbLiquidEnthalpy[k], 0, db.DbGridLast[k], first, last, x, y);
      break;
    case kVapourEnthalpy:
      CopyTable(db.DbGridTemp[k], db.DbVapourEnthalpy[k], 0, db.DbGridLast[k], first, last, x, y);
      break;
    default:
      break;
  }
}

PropertyDatabase InMolarBasis(PropertyDatabase db) {
  for (int k = 1; k <= kSlots; ++k) {
    for (int i = 0; i <= db.DbGridLast[k]; ++i) {
      db.DbLiquidEnthalpy[k][i] *= db.DbMolarMass[k];
      db.DbVapourEnthalpy[k][i] *= db.DbMolarMass[k];
    }
  }
  // Slot 2 is water: the heating steam and its condensate.
  for (int i = 1; i <= kSteamPoints; ++i) {
    db.SteamTableEnthalpy[i] *= db.DbMolarMass[kWaterSlot];
    db.CondensateTableEnthalpy[i] *= db.DbMolarMass[kWaterSlot];
  }
  return db;
}

}  // namespace rectify
