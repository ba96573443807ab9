#pragma once
// The trays as built, beyond the case: the Murphree vapour efficiency of
// each tray and the pressure drop from one stage to the next. Options of a
// run, not of the case: a case file holds neither, and a loaded case takes
// them like a typed one.

#include <string>
#include <vector>

#include "case/case_data.h"
#include "properties/component_properties.h"

namespace rectify {

// Trays from .. to (1 .. T) at one efficiency.
struct EfficiencyRange {
  int from = 1;
  int to = 1;
  long double efficiency = 1;

  friend bool operator==(const EfficiencyRange&, const EfficiencyRange&) = default;
};

struct TrayDesign {
  // Of every tray that no range names.
  long double efficiency = 1;
  // In ascending order, apart from each other.
  std::vector<EfficiencyRange> ranges;
  long double pressureDropMmHg = 0;  // per tray, not below 0

  long double EfficiencyOf(int tray) const;
  // The lowest and the highest efficiency of the trays 1 .. T.
  long double LowestEfficiency(int trays) const;
  long double HighestEfficiency(int trays) const;
  // Every tray an equilibrium stage and the whole column at one pressure:
  // the column of the case alone.
  bool Ideal(int trays) const;

  friend bool operator==(const TrayDesign&, const TrayDesign&) = default;
};

// The efficiency of every tray, or ranges of trays with the others at 1,
// admissible before the case is known: every efficiency above 0 and not
// above 1, every range from tray 1 or above to one not below it, the ranges
// apart; a pressure drop a finite number not below 0.
bool Admissible(const TrayDesign& design);

// The line (both languages) that refuses the design for the case, empty when
// it is admissible: a range beyond the column's trays, or a cube whose
// pressure, the top's and T + 1 drops, lies outside the pressures the
// mixture's data hold.
std::string TrayDesignError(const TrayDesign& design, const ComponentProperties& components, const CaseData& c);

// The efficiency adopted, as the dialogue and the report state it: "0.65",
// or its range "0.6 .. 1" where it varies over the trays 1 .. T.
std::string EfficiencyText(const TrayDesign& design, int trays);

}  // namespace rectify
