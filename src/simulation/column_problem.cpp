#include "simulation/column_problem.h"

#include <stdexcept>

#include "properties/builtin_data.h"
#include "properties/component_properties.h"
#include "properties/interpolation.h"

namespace rectify {
namespace {

// The steam tables are per kmol in molar units.
long double SteamTableValue(const PropertyDatabase& db, const CaseData& c, const char* property) {
  const PropertyDatabase tables = c.MassUnits() ? db : InMolarBasis(db);
  return InterpolateProperty(tables, "steam", property, c.SteamPressure);
}

// The inputs of the column with the trays of the design; the initial
// profile is built before the trays have an efficiency (0: each tray passes
// the vapour from below on unchanged), on the stages' own pressures.
ColumnInputs InputsOf(const CaseData& c, const TrayDesign& trays, bool profile, long double steamEnthalpy,
                      long double condensateEnthalpy) {
  ColumnInputs inputs;
  static_cast<ColumnStreams&>(inputs) = c;
  inputs.Units = c.Units;
  inputs.Heating = c.Heating.steam;
  inputs.SteamHeat = c.SteamFlow * steamEnthalpy;
  if (c.DeadSteam()) inputs.CondensateHeat = c.SteamFlow * condensateEnthalpy;
  for (int j = 1; j <= c.TrayCount; ++j) inputs.TrayEfficiency[j] = profile ? 0 : trays.EfficiencyOf(j);
  inputs.PressureDrop = case_units::kPascalPerMmHg * trays.pressureDropMmHg;
  return inputs;
}

const TrayDesign& Checked(const TrayDesign& trays, const Mixture& mixture, const CaseData& c) {
  if (!Admissible(trays) || !TrayDesignError(trays, mixture, c).empty()) {
    throw std::invalid_argument("ColumnProblem: trays the column cannot have");
  }
  return trays;
}

}  // namespace

ColumnProblem::ColumnProblem(const Mixture& mixture, const CaseData& caseData, const PropertyDatabase& db,
                             const TrayDesign& trays)
    : ColumnProblem(mixture, caseData, Checked(trays, mixture, caseData), SteamTableValue(db, caseData, "enthalp_s"),
                    caseData.DeadSteam() ? SteamTableValue(db, caseData, "enthalp_c") : 0.0L) {}

ColumnProblem::ColumnProblem(const Mixture& mixture, const CaseData& caseData, const TrayDesign& trays)
    : ColumnProblem(mixture, caseData, BuiltinDatabase(), trays) {}

ColumnProblem::ColumnProblem(const Mixture& mixture, const CaseData& caseData, const TrayDesign& trays,
                             long double steamEnthalpy, long double condensateEnthalpy)
    : mixture_(&mixture),
      steamEnthalpy_(steamEnthalpy),
      condensateEnthalpy_(condensateEnthalpy),
      case_(caseData),
      trays_(trays) {
  CaseData& c = case_;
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
  profile_ = InputsOf(c, trays, true, steamEnthalpy, condensateEnthalpy);
  // A cube without a feed of its own holds the steam's composition in its
  // feed's place, as the case file has always kept it; a feed into the cube
  // keeps its own.
  if (!c.DeadSteam() && c.FeedFlow[0] == 0) {
    for (int i = 1; i <= n; ++i) c.FeedComposition[i][0] = c.VapourFeedComposition[i][0];
  }
  inputs_ = InputsOf(c, trays, false, steamEnthalpy, condensateEnthalpy);
}

ColumnProblem ColumnProblem::WithFreedFlows(long double steamFlow, long double distillate) const {
  CaseData c = case_;
  c.SteamFlow = steamFlow;
  c.DrawFlow[c.TrayCount + 1] = distillate;
  return ColumnProblem(*mixture_, c, trays_, steamEnthalpy_, condensateEnthalpy_);
}

ColumnProblem ColumnProblem::WithDrawsAt(long double share) const {
  CaseData c = case_;
  for (int j = 0; j <= c.TrayCount + 1; ++j) c.DrawFlow[j] *= share;
  return ColumnProblem(*mixture_, c, trays_, steamEnthalpy_, condensateEnthalpy_);
}

ColumnProblem ColumnProblem::WithFeedsAt(long double share) const {
  CaseData c = case_;
  const int n = mixture_->ComponentCount;
  for (int j = 0; j <= c.TrayCount + 1; ++j) {
    if (!(c.FeedFlow[j] > 0)) continue;
    long double rest = 1;
    for (int i = 1; i <= n - 1; ++i) {
      c.FeedComposition[i][j] *= share;
      rest -= c.FeedComposition[i][j];
    }
    c.FeedComposition[n][j] = rest;
  }
  return ColumnProblem(*mixture_, c, trays_, steamEnthalpy_, condensateEnthalpy_);
}

ColumnProblem ColumnProblem::WithDrawFlow(int stage, long double flow) const {
  CaseData c = case_;
  c.DrawFlow[stage] = flow;
  return ColumnProblem(*mixture_, c, trays_, steamEnthalpy_, condensateEnthalpy_);
}

ColumnProblem ColumnProblem::WithFeedFlow(int stage, long double flow) const {
  CaseData c = case_;
  c.TotalFeed += flow - c.FeedFlow[stage];
  c.FeedFlow[stage] = flow;
  return ColumnProblem(*mixture_, c, trays_, steamEnthalpy_, condensateEnthalpy_);
}

ColumnProblem ColumnProblem::WithColumnPressure(long double pascal) const {
  CaseData c = case_;
  c.ColumnPressure = pascal;
  return ColumnProblem(*mixture_, c, Checked(trays_, *mixture_, c), steamEnthalpy_, condensateEnthalpy_);
}

ColumnProblem ColumnProblem::WithTrays(const TrayDesign& trays) const {
  return ColumnProblem(*mixture_, case_, Checked(trays, *mixture_, case_), steamEnthalpy_, condensateEnthalpy_);
}

}  // namespace rectify
