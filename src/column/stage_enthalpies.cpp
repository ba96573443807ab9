// One stage of the column: its bubble point (or the one it remembers for the
// same liquid), the vapour leaving it and the enthalpies of its streams.

#include <cstring>
#include <limits>

#include "column/column_model.h"
#include "platform/program_error.h"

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
// work.MolarLiquid at this pressure, or null.
const BubblePointMemoEntry* RememberedBubblePoint(const StageBubblePointMemo& memo, const EquilibriumWork& work,
                                                  int n, long double pressure) {
  for (const BubblePointMemoEntry& entry : memo.Entries) {
    if (!entry.Valid || entry.ComponentCount != n || !SameBits(entry.Pressure, pressure)) continue;
    bool same = true;
    for (int i = 1; i <= n && same; ++i) same = SameBits(entry.Work.MolarLiquid[i], work.MolarLiquid[i]);
    if (same) return &entry;
  }
  return nullptr;
}

// What the bubble point of a remembered liquid leaves behind, as it left it.
void Recall(const BubblePointMemoEntry& entry, EquilibriumWork& work, long double& theta) {
  theta = entry.Temperature;
  work.EquilibriumVapour = entry.Work.EquilibriumVapour;
  work.ActivityCoeff = entry.Work.ActivityCoeff;
  work.CombinatorialCoeff = entry.Work.CombinatorialCoeff;
  work.GroupFraction = entry.Work.GroupFraction;
}

// The entry that takes the bubble point just found; it counts only once the
// stage has been evaluated to the end (a failure on the way leaves it unused).
BubblePointMemoEntry& Remember(StageBubblePointMemo& memo, const EquilibriumWork& work, int n, long double pressure,
                               long double theta) {
  BubblePointMemoEntry& entry = memo.Entries[memo.Next];
  entry.Valid = false;
  entry.ComponentCount = n;
  entry.Pressure = pressure;
  entry.Work = work;
  entry.Temperature = theta;
  return entry;
}

void Complete(StageBubblePointMemo& memo, BubblePointMemoEntry& entry) {
  entry.Valid = true;
  memo.Next = static_cast<std::uint8_t>((memo.Next + 1) % kBubblePointMemoEntries);
}

}  // namespace

// The bubble point of the liquid in the equilibrium work, as the model's
// start says: from the fixed bracket, from the stage's last temperature (a
// temperature above zero, left by an earlier evaluation; a refinement from
// there that fails is started again from the bracket), or from the bracket
// and then from its root.
void ColumnModel::FindBubblePoint(int j, long double pressure) {
  long double& theta = trays_->TrayTemperature[j];
  if (start_ == BubblePointStart::LastTemperature && theta > 0) {
    const long double last = theta;
    try {
      equilibrium_.BubblePointFrom(last, theta, pressure);
      return;
    } catch (const EvaluationError&) {
      theta = last;
    }
  }
  equilibrium_.BubblePoint(kBubbleLow, kBubbleHigh, theta, pressure);
  if (start_ == BubblePointStart::PolishedBracket) equilibrium_.BubblePointFrom(theta, theta, pressure);
}

// The stage evaluated by the bubble point, the vapour and the enthalpies.
void ColumnModel::EvaluateStage(int j, long double& hL, long double& hF, long double& hV) {
  const int n = mixture_.ComponentCount;
  const int top = inputs_.TrayCount + 1;  // the dephlegmator
  const bool massUnits = inputs_.MassUnits();
  const auto& mass = mixture_.MolarMass;
  TrayStateRecord& ts = *trays_;
  const auto& x = ts.LiquidFraction;
  const auto& z = inputs_.FeedComposition;
  auto& y = ts.VapourFraction;
  EquilibriumWork& work = equilibrium_.Work();
  auto& molar = work.MolarLiquid;
  auto& ystar = work.EquilibriumVapour;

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
  StageBubblePointMemo& memo = (*memo_)[j];
  const long double pressure = inputs_.StagePressure(j);
  const BubblePointMemoEntry* known = RememberedBubblePoint(memo, work, n, pressure);
  BubblePointMemoEntry* fresh = nullptr;
  if (known != nullptr) {
    Recall(*known, work, ts.TrayTemperature[j]);
  } else {
    ++counts_.bubblePoints;
    FindBubblePoint(j, pressure);
    fresh = &Remember(memo, work, n, pressure, ts.TrayTemperature[j]);
  }
  const long double t = case_units::CelsiusOf(ts.TrayTemperature[j]);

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
      yi = y[i][j - 1] + inputs_.TrayEfficiency[j] * (ystar[i] - y[i][j - 1]);
    }
    y[i][j] = yi;
    const long double h = known != nullptr ? known->VapourEnthalpy[i] : enthalpies_.Interpolate(i, kVapour, t);
    if (fresh != nullptr) fresh->VapourEnthalpy[i] = h;
    hV += yi * h;
  }

  // The feed is taken as liquid at the stage temperature, and so is the
  // live steam condensing in the cube.
  hL = 0;
  hF = 0;
  long double hS = 0;
  const auto& steam = inputs_.VapourFeedComposition;
  for (int i = 1; i <= n; ++i) {
    const long double h = known != nullptr ? known->LiquidEnthalpy[i] : enthalpies_.Interpolate(i, kLiquid, t);
    if (fresh != nullptr) fresh->LiquidEnthalpy[i] = h;
    hL += x[i][j] * h;
    hF += z[i][j] * h;
    if (j == 0) hS += steam[i][0] * h;
  }
  if (j == 0) condensedSteam_ = hS;
  if (fresh != nullptr) Complete(memo, *fresh);
}

void ColumnModel::StageEnthalpies(int j, long double& hL, long double& hF, long double& hV) {
  try {
    EvaluateStage(j, hL, hF, hV);
  } catch (EvaluationError& error) {
    error.NameStage(j);
    throw;
  }
}

}  // namespace rectify
