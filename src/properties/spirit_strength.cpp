/*
 * Converts a liquid's composition into strength by volume and content per litre of alcohol. The
 * constructor reads the component tables once and keeps masses per unit and densities, so later
 * calls do not need them; both results then rest on VolumesOf, whose volumes stay zero when
 * ethanol or water is absent.
 */
#include "properties/spirit_strength.h"

#include <cmath>

#include "properties/ethanol_water_density.h"
#include "properties/interpolation.h"
#include "properties/property_database.h"

namespace rectify {
namespace {

constexpr long double kPercent = 100.0L;
constexpr long double kMgPerKg = 1e6L;
constexpr long double kLitresPerCubicMetre = 1e3L;

}  // namespace

SpiritStrength::SpiritStrength(const ComponentProperties& components, UnitBasis units)
    : count_(components.ComponentCount) {
  ComponentTableReader tables(components);
  for (int i = 1; i <= count_; ++i) {
    if (components.Slot[i] == kEthanolSlot) ethanol_ = i;
    if (components.Slot[i] == kWaterSlot) water_ = i;
    massPerUnit_[i] = units == UnitBasis::Mass ? 1.0L : components.MolarMass[i];
    density20_[i] = tables.Interpolate(i, ComponentTable::Density, kStrengthReference);
  }
}

SpiritStrength::Volumes SpiritStrength::VolumesOf(const ComponentArray<long double>& fractions) const {
  Volumes v;
  if (!Applies()) return v;
  for (int i = 1; i <= count_; ++i) v.mass[i] = fmaxl(fractions[i], 0.0L) * massPerUnit_[i];
  const long double ethanol = v.mass[ethanol_];
  const long double part = ethanol + v.mass[water_];
  v.ethanol = ethanol / EthanolWaterDensity(1, kStrengthReference);
  // The test avoids 0/0 when neither is present. Masses of 0.4 ethanol, 0.5 water and 0.1 other
  // give the formula 0.4 / 0.9 = 0.444, not 0.4.
  if (part > 0) v.whole = part / EthanolWaterDensity(ethanol / part, kStrengthReference);
  for (int i = 1; i <= count_; ++i) {
    if (i != ethanol_ && i != water_) v.whole += v.mass[i] / density20_[i];
  }
  return v;
}

long double SpiritStrength::PercentByVolume(const ComponentArray<long double>& fractions) const {
  const Volumes v = VolumesOf(fractions);
  return v.whole > 0 ? kPercent * v.ethanol / v.whole : 0.0L;
}

std::optional<long double> SpiritStrength::PerLitreOfAlcohol(const ComponentArray<long double>& fractions,
                                                             int i) const {
  const Volumes v = VolumesOf(fractions);
  // Passing this test also means v.ethanol is above zero, so the division below is defined.
  if (!(v.whole > 0 && kPercent * v.ethanol / v.whole >= kLeastStrengthPerAlcohol)) return std::nullopt;
  // For example, 0.001 kg beside 0.0005 m3 of ethanol is 1000 mg over 0.5 l, or 2000.
  return v.mass[i] * kMgPerKg / (v.ethanol * kLitresPerCubicMetre);
}

}  // namespace rectify
