#pragma once
// The bubble points each stage of a column model remembers: a gradient or a
// Jacobian moves one unknown at a time, so a stage meets the same liquid
// over and over, and its bubble point and enthalpies are recalled instead of
// found again.

#include <cstdint>

#include "equilibrium/equilibrium_work.h"
#include "platform/indexed_array.h"

namespace rectify {

// One bubble point a stage has seen: the liquid it was found for (the mole
// fractions handed to the bubble point, in Work.MolarLiquid, and the
// pressure, both compared bit for bit), everything the bubble point left
// behind, and the component enthalpies at the stage temperature it gave.
struct BubblePointMemoEntry {
  bool Valid = false;  // set only once the stage has been evaluated completely
  int ComponentCount = 0;
  long double Pressure = 0;
  EquilibriumWork Work;                        // the work arrays right after the bubble point
  long double Temperature = 0;                 // the last probe, which the stage keeps
  ComponentArray<long double> LiquidEnthalpy;  // hL(i) and hV(i) at that temperature
  ComponentArray<long double> VapourEnthalpy;
};

// A stage meets its liquid of the base point and of the two displaced points.
constexpr int kBubblePointMemoEntries = 4;

struct StageBubblePointMemo {
  BubblePointMemoEntry Entries[kBubblePointMemoEntries];
  std::uint8_t Next = 0;  // the entry the next new bubble point replaces
};

// The memories of every stage 0 .. 70.
using BubblePointMemo = StageArray<StageBubblePointMemo>;

}  // namespace rectify
