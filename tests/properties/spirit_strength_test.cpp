// The strength by volume of a liquid of the mixture and its other components
// per litre of absolute alcohol: an ethanol–water liquid is the formula
// itself in either basis; one of four components counts each other
// component by its own density at 20 degC.

#include "properties/spirit_strength.h"

#include <gtest/gtest.h>

#include "properties/builtin_data.h"
#include "properties/component_properties.h"
#include "properties/ethanol_water_density.h"

namespace rectify {
namespace {

ComponentProperties Components(std::initializer_list<std::uint8_t> slots) {
  ComponentArray<std::uint8_t> s;
  int n = 0;
  for (const std::uint8_t slot : slots) s[++n] = slot;
  return PropertiesOfSlots(BuiltinDatabase(), n, s);
}

ComponentArray<long double> Fractions(std::initializer_list<long double> values) {
  ComponentArray<long double> x;
  int i = 0;
  for (const long double v : values) x[++i] = v;
  return x;
}

TEST(SpiritStrength, OfEthanolAndWaterIsTheFormulaAtTheMassFraction) {
  const ComponentProperties water = Components({2, 1});  // water first, ethanol second
  const SpiritStrength byMass(water, UnitBasis::Mass);
  ASSERT_TRUE(byMass.Applies());
  EXPECT_EQ(byMass.Ethanol(), 2);
  for (const long double p : {0.0L, 0.1L, 0.5L, 0.9384L, 1.0L}) {
    EXPECT_NEAR(byMass.PercentByVolume(Fractions({1 - p, p})), EthanolWaterStrength(p), 1e-12L) << p;
  }
  // By moles: 0.2 mol of ethanol per mol is 0.2 * 46.069 kg against 0.8 * 18.015 kg of water.
  const SpiritStrength byMoles(water, UnitBasis::Molar);
  const long double w = 0.2L * 46.069L / (0.2L * 46.069L + 0.8L * 18.015L);
  EXPECT_NEAR(byMoles.PercentByVolume(Fractions({0.8L, 0.2L})), EthanolWaterStrength(w), 1e-12L);
}

TEST(SpiritStrength, CountsEachOtherComponentByItsDensityAt20C) {
  const SpiritStrength spirit(Components({1, 2, 3, 4}), UnitBasis::Mass);
  // 0.5 kg ethanol, 0.3 kg water, 0.1 kg methanol (792 kg/m3 at 20 degC)
  // and 0.1 kg ethyl acetate (901 kg/m3): the ethanol–water part of mass
  // fraction 0.625 by the formula. Evaluated in exact decimal arithmetic.
  const ComponentArray<long double> x = Fractions({0.5L, 0.3L, 0.1L, 0.1L});
  EXPECT_NEAR(spirit.PercentByVolume(x), 55.528092258796058L, 1e-12L);
  // 0.1 kg in 0.5 / 789.2391233 m3 of absolute alcohol.
  EXPECT_NEAR(*spirit.PerLitreOfAlcohol(x, 3), 157847.82466L, 1e-7L);
  EXPECT_NEAR(*spirit.PerLitreOfAlcohol(x, 4), 157847.82466L, 1e-7L);
  // A residue below zero counts as none.
  EXPECT_EQ(spirit.PercentByVolume(Fractions({0.5L, 0.3L, 0.2L, -1e-18L})),
            spirit.PercentByVolume(Fractions({0.5L, 0.3L, 0.2L, 0})));
}

TEST(SpiritStrength, StatesNothingPerLitreOfTooLittleAlcohol) {
  const SpiritStrength spirit(Components({1, 2, 3}), UnitBasis::Mass);
  EXPECT_EQ(spirit.PercentByVolume(Fractions({0, 0.99L, 0.01L})), 0);
  EXPECT_FALSE(spirit.PerLitreOfAlcohol(Fractions({0, 0.99L, 0.01L}), 3));
  // 0.0007 kg of ethanol per kg is about 0.09 % vol, 0.0009 about 0.11.
  EXPECT_FALSE(spirit.PerLitreOfAlcohol(Fractions({0.0007L, 0.9893L, 0.01L}), 3));
  EXPECT_TRUE(spirit.PerLitreOfAlcohol(Fractions({0.0009L, 0.9891L, 0.01L}), 3));
}

TEST(SpiritStrength, NeedsEthanolAndWater) {
  EXPECT_FALSE(SpiritStrength(Components({1, 3, 4}), UnitBasis::Mass).Applies());
  EXPECT_FALSE(SpiritStrength(Components({2, 3}), UnitBasis::Molar).Applies());
  const SpiritStrength none(Components({1, 3}), UnitBasis::Mass);
  EXPECT_EQ(none.PercentByVolume(Fractions({0.5L, 0.5L})), 0);
  EXPECT_FALSE(none.PerLitreOfAlcohol(Fractions({0.5L, 0.5L}), 2));
}

}  // namespace
}  // namespace rectify
