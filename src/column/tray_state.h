#pragma once
// The tray state: what one evaluation of the tray equations leaves behind for
// every stage (fractions, flows, temperatures) and the scalars of the column,
// with the bubble points each stage remembers. A column model owns one,
// overwritten by every evaluation.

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

// A gradient or Jacobian column moves one unknown at a time, so a stage meets
// its liquid of the base point and of the two displaced points over and over.
constexpr int kBubblePointMemoEntries = 4;

struct StageBubblePointMemo {
  BubblePointMemoEntry Entries[kBubblePointMemoEntries];
  std::uint8_t Next = 0;  // the entry the next new bubble point replaces
};

struct TrayStateRecord {
  ComponentStageArray LiquidFraction;  // x(i, j) of the liquid leaving stage j
  ComponentStageArray VapourFraction;  // y(i, j) of the vapour leaving stage j
  StageArray<long double> LiquidFlow;  // L(j); L(0) is the bottom product
  StageArray<long double> VapourFlow;  // V(j)
  StageArray<long double> TrayTemperature;  // theta(j) = T[K] / 273.15
  long double FlowScale = 0;         // scale of the flow unknowns and material residuals
  long double HeatScale = 0;         // total heat input; divides the heat residuals
  long double HeatBalanceSum = 0;    // heat in minus heat carried out by the products
  long double DephlegmatorLoad = 0;  // heat removed in the dephlegmator
  StageArray<StageBubblePointMemo> BubblePoints;  // the bubble points each stage remembers
};

}  // namespace rectify
