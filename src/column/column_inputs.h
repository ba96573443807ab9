#pragma once
// What the balances of a column read: the column and its streams, its unit
// basis and heating, the heats of its heating steam and the efficiency of
// its trays, all in internal units. A value: a column model keeps its own
// copy, which nothing changes while it lives.

#include "case/case_spec.h"

namespace rectify {

struct ColumnInputs : ColumnStreams {
  UnitBasis Units = UnitBasis::Mass;
  SteamHeating Heating = SteamHeating::Dead;
  long double SteamHeat = 0;       // kW the heating steam brings: its flow times its enthalpy
  long double CondensateHeat = 0;  // kW its condensate carries out of the coil (dead steam)
  long double TrayEfficiency = 0;  // Murphree vapour efficiency of trays 1 .. T

  bool MassUnits() const { return Units == UnitBasis::Mass; }
  bool DeadSteam() const { return Heating == SteamHeating::Dead; }

  friend bool operator==(const ColumnInputs&, const ColumnInputs&) = default;
};

}  // namespace rectify
