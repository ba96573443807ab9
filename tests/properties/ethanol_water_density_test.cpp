// The alcoholometric formula against the values it gives (OIML R 22, 1975;
// Council Directive 76/766/EEC): the check values published with its
// coefficients, and the strength by volume at 20 degC they give.

#include "properties/ethanol_water_density.h"

#include <gtest/gtest.h>

namespace rectify {
namespace {

struct CheckValue {
  long double p;        // mass fraction of ethanol
  long double t;        // degC
  long double density;  // kg/m3, to the 4 decimals given
};

// The check values given with the coefficients; the last three are the
// formula itself evaluated in exact decimal arithmetic, for its terms in
// the temperature at the ends of its range.
constexpr CheckValue kCheckValues[] = {
    {0, 20, 998.20123L},       {1, 20, 789.2391L},        {0, 4, 999.9688L},
    {0.10L, 20, 981.8478L},    {0.50L, 20, 913.7706L},    {0.90L, 20, 817.8833L},
    {0.9384L, 20, 807.4151L},  {0.5L, -20, 943.7616L},    {0.5L, 40, 897.4401L},
    {0.3L, 10, 959.7340L},
};

TEST(EthanolWaterDensity, GivesTheCheckValuesOfTheFormula) {
  for (const CheckValue& v : kCheckValues) {
    EXPECT_NEAR(EthanolWaterDensity(v.p, v.t), v.density, 0.5e-4L) << "p = " << v.p << ", t = " << v.t;
  }
}

TEST(EthanolWaterStrength, GivesTheStrengthsByVolumeOfTheCheckValues) {
  const struct {
    long double p;
    long double strength;  // % vol at 20 degC, to the 3 decimals given
  } rows[] = {{0, 0}, {1, 100}, {0.10L, 12.440L}, {0.50L, 57.889L}, {0.90L, 93.266L}, {0.9384L, 96.001L}};
  for (const auto& row : rows) EXPECT_NEAR(EthanolWaterStrength(row.p), row.strength, 0.5e-3L) << "p = " << row.p;
  // As the tables of alcoholic strength state them: 96.00 % vol for 93.84 %
  // ethanol by mass, 12.44 % vol for 10 %.
  EXPECT_NEAR(EthanolWaterStrength(0.9384L), 96.00L, 0.005L);
  EXPECT_NEAR(EthanolWaterStrength(0.10L), 12.44L, 0.005L);
}

TEST(EthanolWaterStrength, RisesWithTheMassFraction) {
  long double previous = -1;
  for (int k = 0; k <= 100; ++k) {
    const long double q = EthanolWaterStrength(k / 100.0L);
    EXPECT_GT(q, previous) << k;
    previous = q;
  }
}

}  // namespace
}  // namespace rectify
