#pragma once
// Shared set-up of the equilibrium tests: a mixture of built-in database
// slots as the parameter-file reader makes it, the equilibrium calculations
// on it, and a UNIFAC group table for slots 1 .. 4.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "case/case_data.h"
#include "equilibrium/activity_model_registry.h"
#include "equilibrium/equilibrium_work.h"
#include "equilibrium/mixture.h"
#include "equilibrium/phase_equilibrium.h"
#include "platform/interface_language.h"
#include "platform/text.h"
#include "properties/builtin_data.h"
#include "properties/interpolation.h"
#include "properties/property_database.h"

namespace rectify::testing {

constexpr ActivityModel kWilson = ActivityModel::Wilson;
constexpr ActivityModel kNrtl = ActivityModel::Nrtl;
constexpr ActivityModel kUniquac = ActivityModel::Uniquac;
constexpr ActivityModel kUnifac = ActivityModel::Unifac;
constexpr ActivityModel kMethods[] = {kWilson, kNrtl, kUniquac, kUnifac};

// The mixture of the given database slots (in case order) under the method,
// with the names, constants, group sums and bubble-point span the
// parameter-file reader gives it; the model's parameters zero.
inline Mixture MixtureOfTestSlots(const PropertyDatabase& db, ActivityModel method, std::initializer_list<int> slots) {
  ComponentArray<std::uint8_t> chosen;
  int n = 0;
  for (int slot : slots) chosen[++n] = static_cast<std::uint8_t>(slot);
  return MixtureOfSlots(db, method, n, chosen);
}

// The database, English texts, and the mixture the test sets with the
// equilibrium calculations and a table reader on it.
class EquilibriumTest : public ::testing::Test {
 protected:
  void SetUp() override { SetInterfaceLanguage(1); }

  // Case components 1 .. N are the given database slots.
  void SetMixture(ActivityModel method, std::initializer_list<int> slots) {
    mixture = MixtureOfTestSlots(db, method, slots);
  }
  EquilibriumWork& Work() { return equilibrium.Work(); }

  const PropertyDatabase db = BuiltinDatabase();
  Mixture mixture;
  PhaseEquilibrium equilibrium{mixture};
  ComponentTableReader tables{mixture};
};

// The groups of the four built-in components: (main group, subgroup letter,
// Q) as they stand in the database records of slots 1 .. 4.
struct TestGroup {
  std::uint8_t main;
  char letter;
  long double q;
};
inline constexpr TestGroup kTestGroups[6] = {
    {1, 'A', 0.848L}, {1, 'B', 0.54L}, {5, 'A', 1.124L}, {5, 'B', 1.432L}, {6, ' ', 1.4L}, {10, ' ', 0.88L},
};

// Interaction parameters a(g, h) of the test table, in the program's scaled
// units (divided by theta); made-up values of the size of real ones, with
// a(g, h) != a(h, g), nonzero diagonal (which must not matter).
inline constexpr long double kTestInteraction[6][6] = {
    {0.30L, 0.00L, 3.60L, 2.40L, 5.00L, 0.85L},  {0.00L, -0.20L, 3.60L, 2.40L, 5.00L, 0.85L},
    {0.57L, 0.57L, 0.10L, -0.50L, 1.30L, 0.90L}, {0.06L, 0.06L, 0.50L, 0.40L, -0.66L, 0.99L},
    {1.10L, 1.10L, -0.80L, 1.05L, 0.70L, 0.70L}, {0.42L, 0.42L, 0.65L, 0.70L, 1.40L, -0.30L},
};

// Position (0 .. 5) of a group in the test table.
inline int TestGroupIndex(std::uint8_t main, char letter) {
  for (int g = 0; g < 6; ++g) {
    if (kTestGroups[g].main == main && kTestGroups[g].letter == letter) return g;
  }
  return -1;
}

// UNIFAC tables for the components of the mixture (slots in the same order):
// the mixture table holds the given test groups (indices into kTestGroups,
// in this order), every component record is its database record with the
// pure-component group fractions and interactions that agree with the
// mixture table.
inline void SetUnifacTables(const PropertyDatabase& db, Mixture& mixture, std::initializer_list<int> slots,
                            std::initializer_list<int> groups) {
  EquilibriumParameters& p = mixture.Parameters;
  p.Unifac = std::make_unique<UnifacTables>();
  int g = 0;
  for (int k : groups) {
    ++g;
    p.MixtureMainGroup[g] = kTestGroups[k].main;
    p.MixtureSubgroupLetter[g] = kTestGroups[k].letter;
    p.MixtureGroupQ[g] = kTestGroups[k].q;
    int h = 0;
    for (int l : groups) p.Unifac->GroupInteraction[g][++h] = kTestInteraction[k][l];
  }
  p.MixtureGroupCount = static_cast<std::uint8_t>(g);
  int i = 0;
  for (int slot : slots) {
    ComponentRecord record = db.DbRecord[slot];
    long double total = 0;
    for (int s = 1; s <= record.GroupCount; ++s) total += record.GroupMultiplicity[s];
    for (int s = 1; s <= record.GroupCount; ++s) {
      record.PureGroupFraction[s] = record.GroupMultiplicity[s] / total;
      for (int t = 1; t <= record.GroupCount; ++t) {
        const int a = TestGroupIndex(record.MainGroup[s], record.SubgroupLetter[s]);
        const int b = TestGroupIndex(record.MainGroup[t], record.SubgroupLetter[t]);
        record.PureGroupInteraction[s][t] = kTestInteraction[a][b];
      }
    }
    p.Unifac->UnifacRecords[++i] = record;
  }
}

}  // namespace rectify::testing
