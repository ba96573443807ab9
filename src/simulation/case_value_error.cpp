/*
 * Builds the message of a value outside its range by filling a template, picked by language, with
 * the value and its bounds.
 */
#include "simulation/case_value_error.h"

#include <cstdio>

#include "simulation/texts.h"

namespace rectify {
namespace {

std::string Number(long double v) {
  char buffer[64];
  // At most ten significant digits and no trailing zeros: 99.0 gives 99.
  std::snprintf(buffer, sizeof buffer, "%.10Lg", v);
  return buffer;
}

}  // namespace

std::string CaseValueError::message(int language) const {
  return Fill(Pick(simulation_texts::kValueOutside, language),
              {Pick(quantity_, language), Number(value_), Number(low_), Number(high_), Pick(unit_, language)});
}

}  // namespace rectify
