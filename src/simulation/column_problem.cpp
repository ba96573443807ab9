#include "simulation/column_problem.h"

#include "properties/builtin_data.h"
#include "properties/component_properties.h"
#include "properties/interpolation.h"

namespace rectify {
namespace {

// The steam tables are per kmol in molar units.
long double SteamTableValue(const PropertyDatabase& db, const CaseSpec& c, const char* property) {
  const PropertyDatabase tables = c.MassUnits() ? db : InMolarBasis(db);
  return InterpolateProperty(tables, "steam", property, c.SteamPressure);
}

ColumnInputs InputsOf(const CaseSpec& c, long double steamEnthalpy, long double condensateEnthalpy,
                      long double trayEfficiency) {
  ColumnInputs inputs;
  static_cast<ColumnStreams&>(inputs) = c;
  inputs.Units = c.Units;
  inputs.Heating = c.Heating.steam;
  inputs.SteamHeat = c.SteamFlow * steamEnthalpy;
  if (c.DeadSteam()) inputs.CondensateHeat = c.SteamFlow * condensateEnthalpy;
  inputs.TrayEfficiency = trayEfficiency;
  return inputs;
}

}  // namespace

ColumnProblem::ColumnProblem(const Mixture& mixture, const CaseSpec& caseData, const PropertyDatabase& db)
    : ColumnProblem(mixture, caseData, SteamTableValue(db, caseData, "enthalp_s"),
                    caseData.DeadSteam() ? SteamTableValue(db, caseData, "enthalp_c") : 0.0L) {}

ColumnProblem::ColumnProblem(const Mixture& mixture, const CaseSpec& caseData)
    : ColumnProblem(mixture, caseData, BuiltinDatabase()) {}

ColumnProblem::ColumnProblem(const Mixture& mixture, const CaseSpec& caseData, long double steamEnthalpy,
                             long double condensateEnthalpy)
    : mixture_(&mixture), steamEnthalpy_(steamEnthalpy), condensateEnthalpy_(condensateEnthalpy), case_(caseData) {
  CaseSpec& c = case_;
  const int n = mixture.ComponentCount;
  // The heating steam is the vapour feed of the cube unless it heats
  // through a closed coil; live steam blown into the cube is pure water.
  const long double steamHeat = c.SteamFlow * steamEnthalpy;
  if (c.DeadSteam()) {
    c.VapourFeed[0] = 0;
    c.VapourFeedHeat[0] = 0;
  } else {
    c.VapourFeed[0] = c.SteamFlow;
    c.VapourFeedHeat[0] = steamHeat;
    for (int i = 1; i <= n; ++i) c.VapourFeedComposition[i][0] = IsWater(mixture, i) ? 1 : 0;
  }
  profile_ = InputsOf(c, steamEnthalpy, condensateEnthalpy, 0);
  // A cube without a feed of its own holds the steam's composition in its
  // feed's place, as the case file has always kept it; a feed into the cube
  // keeps its own.
  if (!c.DeadSteam() && c.FeedFlow[0] == 0) {
    for (int i = 1; i <= n; ++i) c.FeedComposition[i][0] = c.VapourFeedComposition[i][0];
  }
  inputs_ = InputsOf(c, steamEnthalpy, condensateEnthalpy, kUnitTrayEfficiency);
}

ColumnProblem ColumnProblem::WithFreedFlows(long double steamFlow, long double distillate) const {
  CaseSpec c = case_;
  c.SteamFlow = steamFlow;
  c.DrawFlow[c.TrayCount + 1] = distillate;
  return ColumnProblem(*mixture_, c, steamEnthalpy_, condensateEnthalpy_);
}

}  // namespace rectify
