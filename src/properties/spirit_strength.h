#pragma once
// The alcoholic strength by volume at 20 degC of a liquid of the mixture, and
// what it holds of each other component per litre of absolute alcohol: the
// units spirit rectification states its products in. Both need ethanol and
// water in the mixture.
//
// A liquid of several components is counted per kg at 20 degC: its
// ethanol–water part takes the volume the alcoholometric formula gives at
// that part's own mass fraction of ethanol (ethanol_water_density.h), every
// other component the volume of its own density at 20 degC in the property
// tables, and the ethanol alone the volume of the formula at p = 1. The
// strength is 100 times the ethanol's volume over the sum of the others; a
// litre of absolute alcohol is the ethanol's volume, so a component's mg per
// litre is its mass over that.

#include <optional>

#include "case/case_data.h"
#include "platform/indexed_array.h"
#include "properties/component_properties.h"

namespace rectify {

// Below this strength (% vol) a liquid holds too little alcohol for its
// other components to be stated per litre of it.
inline constexpr long double kLeastStrengthPerAlcohol = 0.1L;

class SpiritStrength {
 public:
  // For the components of the mixture, whose fractions are by mass or by
  // moles as the units say.
  SpiritStrength(const ComponentProperties& components, UnitBasis units);

  // Whether the mixture holds ethanol and water; the other members need both.
  bool Applies() const { return ethanol_ != 0 && water_ != 0; }
  // The case indices of ethanol and water (0 where the mixture has none).
  int Ethanol() const { return ethanol_; }
  int Water() const { return water_; }

  // % vol at 20 degC of the liquid of these fractions (1 .. N). A fraction
  // below zero, a residue of the solution, counts as none.
  long double PercentByVolume(const ComponentArray<long double>& fractions) const;

  // mg of component i per litre of absolute alcohol in that liquid; none
  // where it holds less than kLeastStrengthPerAlcohol.
  std::optional<long double> PerLitreOfAlcohol(const ComponentArray<long double>& fractions, int i) const;

 private:
  // The volumes (m3) of the ethanol alone and of the whole liquid, and the
  // masses (kg) of its components, for one unit of the fractions' basis.
  struct Volumes {
    long double ethanol = 0;
    long double whole = 0;
    ComponentArray<long double> mass;
  };
  Volumes VolumesOf(const ComponentArray<long double>& fractions) const;

  int count_ = 0;
  int ethanol_ = 0;
  int water_ = 0;
  ComponentArray<long double> massPerUnit_;  // kg of one unit of the basis: 1, or the molar mass
  ComponentArray<long double> density20_;    // kg/m3 at 20 degC, from the property tables
};

}  // namespace rectify
