#include "column/stage_enthalpies.h"

#include <cstring>
#include <limits>
#include <string>

#include "column/texts.h"
#include "column/tray_state.h"
#include "case/case_data.h"
#include "equilibrium/bubble_point.h"
#include "equilibrium/equilibrium_data.h"
#include "platform/program_error.h"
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

constexpr ComponentTable kVapour = ComponentTable::VapourEnthalpy;
constexpr ComponentTable kLiquid = ComponentTable::LiquidEnthalpy;

// Bytes that hold the value of a long double (the x87 format leaves the rest
// of its 16 bytes unused).
constexpr std::size_t kValueBytes = std::numeric_limits<long double>::digits == 64 ? 10 : sizeof(long double);

bool SameBits(const long double& a, const long double& b) { return std::memcmp(&a, &b, kValueBytes) == 0; }

// The stage's remembered bubble point of the liquid now in
// Equilibrium.MolarLiquid at this pressure, or null.
const BubblePointMemoEntry* RememberedBubblePoint(const StageBubblePointMemo& memo, int n, long double pressure) {
  for (const BubblePointMemoEntry& entry : memo.Entries) {
    if (!entry.Valid || entry.ComponentCount != n || !SameBits(entry.Pressure, pressure)) continue;
    bool same = true;
    for (int i = 1; i <= n && same; ++i) same = SameBits(entry.Work.MolarLiquid[i], Equilibrium.MolarLiquid[i]);
    if (same) return &entry;
  }
  return nullptr;
}

// What the bubble point of a remembered liquid leaves behind, as it left it.
void Recall(const BubblePointMemoEntry& entry, long double& theta) {
  theta = entry.Temperature;
  Equilibrium.EquilibriumVapour = entry.Work.EquilibriumVapour;
  Equilibrium.ActivityCoeff = entry.Work.ActivityCoeff;
  Equilibrium.CombinatorialCoeff = entry.Work.CombinatorialCoeff;
  Equilibrium.GroupFraction = entry.Work.GroupFraction;
}

// The entry that takes the bubble point just found; it counts only once the
// stage has been evaluated to the end (a stop on the way leaves it unused).
BubblePointMemoEntry& Remember(StageBubblePointMemo& memo, int n, long double pressure, long double theta) {
  BubblePointMemoEntry& entry = memo.Entries[memo.Next];
  entry.Valid = false;
  entry.ComponentCount = n;
  entry.Pressure = pressure;
  entry.Work = Equilibrium;
  entry.Temperature = theta;
  return entry;
}

void Complete(StageBubblePointMemo& memo, BubblePointMemoEntry& entry) {
  entry.Valid = true;
  memo.Next = static_cast<std::uint8_t>((memo.Next + 1) % kBubblePointMemoEntries);
}

// The stage evaluated by the bubble point, the vapour and the enthalpies.
void EvaluateStage(std::uint16_t j, long double& hL, long double& hF, long double& hV) {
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

  // A liquid the stage has had before at this pressure has the same bubble
  // point and enthalpies, bit for bit: they are recalled, not recomputed.
  StageBubblePointMemo& memo = TrayState.BubblePoints[j];
  const long double pressure = CaseData.ColumnPressure;
  const BubblePointMemoEntry* known = RememberedBubblePoint(memo, n, pressure);
  BubblePointMemoEntry* fresh = nullptr;
  if (known != nullptr) {
    Recall(*known, TrayState.TrayTemperature[j]);
  } else {
    BubblePoint(n, kBubbleLow, kBubbleHigh, TrayState.TrayTemperature[j], pressure);
    fresh = &Remember(memo, n, pressure, TrayState.TrayTemperature[j]);
  }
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
    const long double h = known != nullptr ? known->VapourEnthalpy[i] : InterpolateComponent(i, kVapour, t);
    if (fresh != nullptr) fresh->VapourEnthalpy[i] = h;
    hV += yi * h;
  }

  // The feed is taken as liquid at the stage temperature.
  hL = 0;
  hF = 0;
  for (int i = 1; i <= n; ++i) {
    const long double h = known != nullptr ? known->LiquidEnthalpy[i] : InterpolateComponent(i, kLiquid, t);
    if (fresh != nullptr) fresh->LiquidEnthalpy[i] = h;
    hL += x[i][j] * h;
    hF += z[i][j] * h;
  }
  if (fresh != nullptr) Complete(memo, *fresh);
}

}  // namespace

void StageEnthalpies(std::uint16_t j, long double& hL, long double& hF, long double& hV) {
  try {
    EvaluateStage(j, hL, hF, hV);
  } catch (EvaluationError& error) {
    // The detail of a property table left names the stage it was left on.
    error.PrefixDetail(std::string(Pick(column_texts::kDetailStage)) + std::to_string(j) + ": ");
    throw;
  }
}

}  // namespace rectify
