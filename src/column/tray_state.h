#pragma once
// The tray state: what one evaluation of the tray equations leaves behind for
// every stage (fractions, flows, temperatures) and the scalars of the column.
// A column model owns one, overwritten by every evaluation; a solved column
// keeps a copy of its own.

#include "platform/indexed_array.h"

namespace rectify {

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
};

}  // namespace rectify
