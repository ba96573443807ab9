// The shipped four-component parameter files in the program's own
// equilibrium calculation: every liquid of a 0.1 composition grid has a
// bubble point at 760 mm Hg, in the boiling range of the four components and
// their minimum-boiling mixtures, and a pure component boils where its vapour
// pressure is 760 mm Hg whichever model is used (gamma = 1), so the
// selection of the file puts every component in its slot.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "case/case_data.h"
#include "equilibrium/activity_model_registry.h"
#include "equilibrium/parameter_file.h"
#include "equilibrium/phase_equilibrium.h"
#include "platform/interface_language.h"
#include "platform/text.h"
#include "properties/builtin_data.h"
#include "properties/property_database.h"
#include "support/test_support.h"

namespace rectify {
namespace {

namespace fs = std::filesystem;

constexpr long double kPressure = 760 * 133.3L;  // Pa

// Normal boiling points from the built-in data at 760 mm Hg (133.3 Pa per
// mm Hg): ethanol and water from their vapour-pressure tables (78.32 degC at
// 101.31 kPa, 100 degC at 760 mm Hg), methanol and ethyl acetate from their
// Antoine constants, T = B / (A - ln 760) - C.
struct PureComponent {
  int slot;
  long double t;  // K
};
const PureComponent kPure[] = {
    {1, 351.47L},
    {2, 373.15L},
    {3, 3626.55L / (18.5875L - logl(760)) + 34.29L},
    {4, 2790.5L / (16.1516L - logl(760)) + 57.15L},
};

class FourComponentExample : public ::testing::TestWithParam<ActivityModel> {
 protected:
  void SetUp() override {
    SetInterfaceLanguage(1);
    const std::string folder = (fs::path(RECTIFY_EXAMPLES_DIR) / "four-component").string();
    ASSERT_EQ(testing::StatusOf([&] { mixture = ReadParameterFile(BuiltinDatabase(), GetParam(), folder); }), -1);
    ASSERT_EQ(mixture.ComponentCount, 4);
  }

  // Bubble point in K of the liquid x(1..4), -1 when the program stops.
  long double Bubble(const long double (&x)[4]) {
    for (int i = 1; i <= 4; ++i) equilibrium.Work().MolarLiquid[i] = x[i - 1];
    long double theta = 0;
    if (testing::StatusOf([&] { equilibrium.BubblePoint(1.01L, 1.2L, theta, kPressure); }) != -1) return -1;
    return theta * 273.15L;
  }
  const EquilibriumWork& Work() const { return equilibrium.Work(); }

  Mixture mixture;
  PhaseEquilibrium equilibrium{mixture};
};

TEST_P(FourComponentExample, EveryLiquidOfAGridHasABubblePoint) {
  int points = 0;
  for (int a = 0; a <= 10; ++a) {
    for (int b = 0; a + b <= 10; ++b) {
      for (int c = 0; a + b + c <= 10; ++c) {
        const long double x[4] = {a / 10.0L, b / 10.0L, c / 10.0L, (10 - a - b - c) / 10.0L};
        const long double t = Bubble(x);
        // Between the lowest-boiling binary azeotrope (methanol-ethyl
        // acetate, near 335 K) less the models' scatter, and water.
        EXPECT_GE(t, 330.0L) << a << " " << b << " " << c;
        EXPECT_LE(t, 373.2L) << a << " " << b << " " << c;
        long double sum = 0;
        for (int i = 1; i <= 4; ++i) {
          EXPECT_GE(Work().EquilibriumVapour[i], 0.0L);
          sum += Work().EquilibriumVapour[i];
        }
        EXPECT_NEAR(sum, 1.0L, 0.003L) << "the last probe point lies near the root";
        ++points;
      }
    }
  }
  EXPECT_EQ(points, 286);
}

TEST_P(FourComponentExample, PureComponentsBoilAtTheirNormalBoilingPoints) {
  for (const PureComponent& pure : kPure) {
    long double x[4] = {0, 0, 0, 0};
    x[pure.slot - 1] = 1;
    EXPECT_NEAR(Bubble(x), pure.t, 0.1L) << "comp." << pure.slot;
    EXPECT_NEAR(Work().ActivityCoeff[pure.slot], 1.0L, 1e-12L) << "comp." << pure.slot;
  }
}

INSTANTIATE_TEST_SUITE_P(Methods, FourComponentExample,
                         ::testing::Values(ActivityModel::Wilson, ActivityModel::Nrtl, ActivityModel::Uniquac,
                                           ActivityModel::Unifac),
                         [](const ::testing::TestParamInfo<ActivityModel>& info) { return MethodNameOf(info.param); });

}  // namespace
}  // namespace rectify
