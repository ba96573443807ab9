#pragma once
// A value of a case built in code (CaseInput) outside what the dialogue's
// question of it admits: what the value is, the value and the range, in the
// units of the prompt. "The tray count 99 lies outside 0 .. 24".

#include <string>

#include "platform/program_error.h"
#include "platform/text.h"

namespace rectify {

class CaseValueError : public ProgramError {
 public:
  // `quantity` and `unit` are texts of static storage (the unit with its
  // blank, or empty).
  CaseValueError(const Text& quantity, long double value, long double low, long double high, const Text& unit)
      : ProgramError(ErrorKind::ValueOutsideRange),
        quantity_(quantity),
        value_(value),
        low_(low),
        high_(high),
        unit_(unit) {}

  const Text& quantity() const { return quantity_; }
  long double value() const { return value_; }
  long double low() const { return low_; }
  long double high() const { return high_; }

  std::string message(int language) const override;

 private:
  Text quantity_;
  long double value_;
  long double low_;
  long double high_;
  Text unit_;
};

}  // namespace rectify
