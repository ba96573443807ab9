#pragma once
// A case built in code rather than typed: the same values the dialogue asks
// for, in the units of its prompts (flows per hour, percentages, mm Hg),
// each held to what the dialogue admits (casefile/case_limits.h) as it is
// given, and converted to the case's internal units. A value outside is an
// error that names it. With the mixture it is computed for:
//
//   const CaseData c = CaseInput(mixture, UnitBasis::Mass, 'l')
//                          .Trays(8).Steam(6000, 3).Feed(5, 19690, {15})
//                          .Draw(9, 780).Draw(6, 2950).Pressure(760).Case();

#include <initializer_list>

#include "case/case_data.h"
#include "equilibrium/mixture.h"
#include "properties/property_database.h"

namespace rectify {

class CaseInput {
 public:
  // heating as the dialogue takes it: 'L', 'l', '1' live steam, 'd', 'D'
  // dead steam (a mixture without water is heated by dead steam).
  CaseInput(const Mixture& mixture, UnitBasis units, char heating);
  CaseInput(const Mixture& mixture, UnitBasis units, char heating, const PropertyDatabase& db);
  CaseInput(Mixture&&, UnitBasis, char) = delete;

  CaseInput& Trays(int count);
  // kg/hour in both unit systems, and kgf/cm2.
  CaseInput& Steam(long double kgPerHour, long double kgfPerCm2);
  // A feed on a stage 0 .. T + 1, per hour in the case's units, with the per
  // cent of every component but the last, which makes up 100.
  CaseInput& Feed(int stage, long double perHour, std::initializer_list<long double> percents);
  // A liquid draw from a stage (the distillate from T + 1), per hour.
  CaseInput& Draw(int stage, long double perHour);
  CaseInput& Pressure(long double mmHg);

  const CaseData& Case() const { return case_; }

 private:
  const Mixture& mixture_;
  PropertyDatabase db_;
  CaseData case_;
};

}  // namespace rectify
