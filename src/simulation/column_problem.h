#pragma once
// A column to solve: the mixture, the case as typed or loaded, and every
// quantity derived from them, computed here once: the heats of the heating
// steam from the steam tables, the cube's vapour feed (the live steam, none
// with dead steam) and its composition, the efficiency of the trays, and
// the flow that enters the column. A value that no solve changes; the
// unknowns a solve starts from and goes through live apart from it.

#include "case/case_data.h"
#include "column/column_inputs.h"
#include "equilibrium/mixture.h"
#include "properties/property_database.h"
#include "simulation/tray_design.h"

namespace rectify {

class ColumnProblem {
 public:
  // The column of the case on the mixture, which is read where the caller
  // keeps it for the problem's whole life; the heats of the steam come from
  // the steam tables of the database, in the case's units (a steam pressure
  // outside them is an error). Its trays are equilibrium stages at one
  // pressure unless a design says otherwise; a design that is not admissible,
  // or not for this case (TrayDesignError), is refused (std::invalid_argument).
  ColumnProblem(const Mixture& mixture, const CaseData& caseData, const PropertyDatabase& db,
                const TrayDesign& trays = {});
  ColumnProblem(Mixture&&, const CaseData&, const PropertyDatabase&, const TrayDesign& = {}) = delete;
  // The same on the program's built-in steam tables.
  ColumnProblem(const Mixture& mixture, const CaseData& caseData, const TrayDesign& trays = {});
  ColumnProblem(Mixture&&, const CaseData&, const TrayDesign& = {}) = delete;

  const Mixture& mixture() const { return *mixture_; }
  // The case as it is solved, saved and reported: with the cube's vapour
  // feed of the heating steam and, with live steam and no feed into the
  // cube, the steam's composition in the place of the cube's feed.
  const CaseData& caseData() const { return case_; }
  // What the balances of the column read.
  const ColumnInputs& inputs() const { return inputs_; }
  // What the initial profile of a typed case is built on: the same column
  // with the cube's feed as typed and trays without an efficiency yet.
  const ColumnInputs& profileInputs() const { return profile_; }
  // The trays as built: their efficiencies and the pressure drop.
  const TrayDesign& trayDesign() const { return trays_; }

  int ComponentCount() const { return mixture_->ComponentCount; }
  int TrayCount() const { return case_.TrayCount; }
  int Unknowns() const { return UnknownCount(ComponentCount(), TrayCount()); }
  // All that enters the column, the steam and the feeds (per second): the
  // scale of the initial profile's flows.
  long double EnteringFlow() const { return case_.SteamFlow + case_.TotalFeed; }

  // The same column with another heating-steam flow (its heats and the
  // cube's vapour feed with it) and another distillate, per second.
  ColumnProblem WithFreedFlows(long double steamFlow, long double distillate) const;
  // The same column with every liquid draw (the distillate and the side
  // draws) at this share of its own.
  ColumnProblem WithDrawsAt(long double share) const;
  // The same column with every feed's fractions of the components but the
  // last at this share of their own, the last making up the rest.
  ColumnProblem WithFeedsAt(long double share) const;
  // The same column with the liquid draw of a stage (the distillate of
  // T + 1) or the feed of a stage at this flow, per second; what the feeds
  // bring in changes with the feed.
  ColumnProblem WithDrawFlow(int stage, long double flow) const;
  ColumnProblem WithFeedFlow(int stage, long double flow) const;
  // The same column at another pressure (Pa; with a pressure drop, the
  // dephlegmator's), or with other trays, admissible for the case
  // (std::invalid_argument otherwise).
  ColumnProblem WithColumnPressure(long double pascal) const;
  ColumnProblem WithTrays(const TrayDesign& trays) const;

 private:
  ColumnProblem(const Mixture& mixture, const CaseData& caseData, const TrayDesign& trays, long double steamEnthalpy,
                long double condensateEnthalpy);

  const Mixture* mixture_;
  long double steamEnthalpy_ = 0;       // of the heating steam, per kg or kmol
  long double condensateEnthalpy_ = 0;  // of its condensate (dead steam)
  CaseData case_;
  TrayDesign trays_;
  ColumnInputs profile_;
  ColumnInputs inputs_;
};

}  // namespace rectify
