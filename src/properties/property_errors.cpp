/*
 * Words a failed property lookup for the user: an argument outside a table, or a name the database
 * lacks. The errors keep the raw values they were thrown with and build the text on request, so
 * one range error can be worded in either language, as a short general message and a separate
 * detail.
 */
#include "properties/property_errors.h"

#include <cstdio>

#include "platform/text.h"
#include "properties/texts.h"

namespace rectify {
namespace {

namespace texts = properties_texts;

// snprintf cuts a result longer than 63 characters, so a huge argument is shortened instead of
// overrunning the buffer.
std::string DetailNumber(const char* format, long double v) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, format, v);
  return buffer;
}

}  // namespace

// The empty property name marks an unnamed table: OwnDetail then returns no text.
OutsideTableError::OutsideTableError(long double argument, long double start, long double end)
    : OutsideTableError({}, {}, argument, start, end) {}

OutsideTableError::OutsideTableError(std::string_view property, const ComponentName& component, long double argument,
                                     long double start, long double end)
    : EvaluationError(ErrorKind::OutsideTable),
      property_(property),
      component_(component),
      argument_(argument),
      start_(start),
      end_(end) {}

bool OutsideTableError::SteamTable() const { return property_ == "enthalp_c" || property_ == "enthalp_s"; }

std::string OutsideTableError::message(int language) const { return std::string(Pick(texts::kOutOfTable, language)); }

// "<quantity>[ of <component>] needed at <argument>, table ends at <end>"; the
// column puts the stage it evaluates before it.
std::string OutsideTableError::OwnDetail(int language) const {
  if (property_.empty()) return {};
  const bool steam = SteamTable();
  std::string detail;
  // A key missing from kQuantityNames is printed as it stands.
  std::string_view quantity = property_;
  for (const auto& q : texts::kQuantityNames) {
    if (q.property == property_) quantity = Pick(q.name, language);
  }
  detail += quantity;
  if (!steam) {
    detail += Pick(texts::kDetailOf, language);
    detail += component_.In(language);
  }
  const std::string_view unit = Pick(steam ? texts::kDetailSteamPressure : texts::kDetailCelsius, language);
  // A NaN compares false here and is reported against the table's end. For a table from 0 to 100,
  // -5 gives "starts at 0" and 120 gives "ends at 100".
  const bool below = argument_ < start_;
  detail += Pick(texts::kDetailNeededAt, language);
  detail += DetailNumber("%.1Lf", argument_);
  detail += unit;
  detail += Pick(below ? texts::kDetailTableStarts : texts::kDetailTableEnds, language);
  detail += DetailNumber("%.6Lg", below ? start_ : end_);
  detail += unit;
  return detail;
}

std::string NotInDatabaseError::message(int) const {
  std::string message(subject_ == Subject::Property ? texts::kUnknownPropertyBefore : texts::kUnknownComponentBefore);
  message += name_;
  message += texts::kNotInDatabaseAfter;
  return message;
}

}  // namespace rectify
