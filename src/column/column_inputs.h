#pragma once
// What the balances of a column read: the column and its streams, its unit
// basis and heating, the heats of its heating steam and the efficiency of
// its trays, all in internal units. A value: a column model keeps its own
// copy, which nothing changes while it lives.

#include "case/case_data.h"

namespace rectify {

struct ColumnInputs : ColumnStreams {
  UnitBasis Units = UnitBasis::Mass;
  SteamHeating Heating = SteamHeating::Dead;
  long double SteamHeat = 0;       // kW the heating steam brings: its flow times its enthalpy
  long double CondensateHeat = 0;  // kW its condensate carries out of the coil (dead steam)
  // The Murphree vapour efficiency of each tray 1 .. T (the cube is an
  // equilibrium stage, the dephlegmator has its own).
  StageArray<long double> TrayEfficiency{};
  // Pa from one stage to the one below it: the typed column pressure is the
  // dephlegmator's, and stage j lies T + 1 - j steps below it.
  long double PressureDrop = 0;

  bool MassUnits() const { return Units == UnitBasis::Mass; }
  bool DeadSteam() const { return Heating == SteamHeating::Dead; }
  void EveryTrayAt(long double efficiency) {
    for (int j = 1; j <= TrayCount; ++j) TrayEfficiency[j] = efficiency;
  }
  long double StagePressure(int stage) const {
    return ColumnPressure + static_cast<long double>(TrayCount + 1 - stage) * PressureDrop;
  }

  friend bool operator==(const ColumnInputs&, const ColumnInputs&) = default;
};

}  // namespace rectify
