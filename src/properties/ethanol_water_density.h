#pragma once
// The density of ethanol–water mixtures as a function of the mass fraction
// of ethanol and the temperature: the international alcoholometric formula
// of OIML R 22 (1975), the same as in the Annex of Council Directive
// 76/766/EEC, valid from -20 to +40 degC for every mass fraction 0 .. 1.
// The alcoholic strength by volume at 20 degC of such a mixture follows
// from it: the volume the ethanol it holds takes alone at 20 degC over the
// volume of the mixture at 20 degC.

namespace rectify {

// The temperatures the formula is valid for, degC.
inline constexpr long double kAlcoholometricLowest = -20.0L;
inline constexpr long double kAlcoholometricHighest = 40.0L;
// The reference temperature of the alcoholic strength by volume, degC.
inline constexpr long double kStrengthReference = 20.0L;

// rho(p, t) in kg/m3 of a mixture of mass fraction p of ethanol (0 .. 1) at
// t degC (kAlcoholometricLowest .. kAlcoholometricHighest); outside those
// the polynomial is evaluated as it stands and means nothing.
long double EthanolWaterDensity(long double massFraction, long double celsius);

// The alcoholic strength by volume at 20 degC, % vol, of the ethanol–water
// mixture of mass fraction p: 100 p rho(p, 20) / rho(1, 20).
long double EthanolWaterStrength(long double massFraction);

}  // namespace rectify
