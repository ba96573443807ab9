#include "column/stage_enthalpies.h"

#include "column/tray_state.h"
#include "dialogue/case_data.h"
#include "equilibrium/bubble_point.h"
#include "equilibrium/equilibrium_data.h"
#include "platform/stop.h"
#include "properties/interpolation.h"

namespace rectify {
namespace {

// The starting parabola of every bubble point spans these scaled
// temperatures (2.73 .. 54.63 degC), whatever the stage.
constexpr long double kBubbleLow = 1.01L;
constexpr long double kBubbleHigh = 1.2L;

// The dephlegmator's fixed Murphree efficiency: its vapour is mostly the
// vapour of the top tray passing through.
constexpr long double kDephlegmatorEfficiency = 0.005L;
constexpr long double kDephlegmatorPassThrough = 0.995L;

// The component's enthalpy table of the given property interpolated at t degC.
long double ComponentEnthalpy(int i, const char* property, long double t) {
  return InterpolateProperty(CaseData.ComponentName[i], property, t);
}

}  // namespace

void StageEnthalpies(std::uint16_t j, long double& hL, long double& hF, long double& hV) {
  const EvaluatedStage evaluated(j);  // named by the detail of a range stop
  const int n = CaseData.ComponentCount;
  const int top = CaseData.TrayCount + 1;  // the dephlegmator
  const bool massUnits = CaseData.Units == 1;
  const auto& mass = CaseData.MolarMass;
  const auto& x = TrayState.LiquidFraction;
  const auto& z = CaseData.FeedComposition;
  auto& y = TrayState.VapourFraction;
  auto& molar = Equilibrium.MolarLiquid;
  auto& ystar = Equilibrium.EquilibriumVapour;

  // The equilibrium works in mole fractions.
  if (massUnits) {
    long double s = 0;
    for (int i = 1; i <= n; ++i) s += x[i][j] / mass[i];
    for (int i = 1; i <= n; ++i) molar[i] = (x[i][j] / mass[i]) / s;
  } else {
    for (int i = 1; i <= n; ++i) molar[i] = x[i][j];
  }

  BubblePoint(n, kBubbleLow, kBubbleHigh, TrayState.TrayTemperature[j], CaseData.ColumnPressure);
  const long double t = case_units::CelsiusOf(TrayState.TrayTemperature[j]);

  // Back to mass fractions; this also normalises the vapour to a sum of 1.
  if (massUnits) {
    long double s = 0;
    for (int i = 1; i <= n; ++i) s += ystar[i] * mass[i];
    for (int i = 1; i <= n; ++i) ystar[i] = ystar[i] * mass[i] / s;
  }

  // Vapour leaving the stage by the Murphree vapour efficiency, built on the
  // vapour of stage j - 1, which must have been evaluated before.
  hV = 0;
  for (int i = 1; i <= n; ++i) {
    long double yi;
    if (j == 0) {
      yi = ystar[i];  // the cube is an equilibrium stage
    } else if (j == top) {
      yi = kDephlegmatorPassThrough * y[i][j - 1] + kDephlegmatorEfficiency * ystar[i];
    } else {
      yi = y[i][j - 1] + CaseData.TrayEfficiency * (ystar[i] - y[i][j - 1]);
    }
    y[i][j] = yi;
    hV += yi * ComponentEnthalpy(i, "enthalp_v", t);
  }

  // The feed is taken as liquid at the stage temperature.
  hL = 0;
  hF = 0;
  for (int i = 1; i <= n; ++i) {
    const long double h = ComponentEnthalpy(i, "enthalp_l", t);
    hL += x[i][j] * h;
    hF += z[i][j] * h;
  }
}

}  // namespace rectify
