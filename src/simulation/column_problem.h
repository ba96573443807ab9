#pragma once
// A column to solve: the mixture, the case as typed or loaded, and every
// quantity derived from them, computed here once: the heats of the heating
// steam from the steam tables, the cube's vapour feed (the live steam, none
// with dead steam) and its composition, the efficiency of the trays, and
// the flow that enters the column. A value that no solve changes; the
// unknowns a solve starts from and goes through live apart from it.

#include "case/case_spec.h"
#include "column/column_inputs.h"
#include "equilibrium/mixture.h"
#include "properties/property_database.h"

namespace rectify {

// The efficiency of every tray while the column is solved; the initial
// profile is built before the trays have one (0: each tray passes the
// vapour from below on unchanged).
inline constexpr long double kUnitTrayEfficiency = 1.0L;

class ColumnProblem {
 public:
  // The column of the case on the mixture, which is read where the caller
  // keeps it for the problem's whole life; the heats of the steam come from
  // the steam tables of the database, in the case's units (a steam pressure
  // outside them is an error).
  ColumnProblem(const Mixture& mixture, const CaseSpec& caseData, const PropertyDatabase& db);
  ColumnProblem(Mixture&&, const CaseSpec&, const PropertyDatabase&) = delete;
  // The same on the program's built-in steam tables.
  ColumnProblem(const Mixture& mixture, const CaseSpec& caseData);
  ColumnProblem(Mixture&&, const CaseSpec&) = delete;

  const Mixture& mixture() const { return *mixture_; }
  // The case as it is solved, saved and reported: with the cube's vapour
  // feed of the heating steam and, with live steam and no feed into the
  // cube, the steam's composition in the place of the cube's feed.
  const CaseSpec& caseData() const { return case_; }
  // What the balances of the column read.
  const ColumnInputs& inputs() const { return inputs_; }
  // What the initial profile of a typed case is built on: the same column
  // with the cube's feed as typed and trays without an efficiency yet.
  const ColumnInputs& profileInputs() const { return profile_; }

  int ComponentCount() const { return mixture_->ComponentCount; }
  int TrayCount() const { return case_.TrayCount; }
  int Unknowns() const { return UnknownCount(ComponentCount(), TrayCount()); }
  // All that enters the column, the steam and the feeds (per second): the
  // scale of the initial profile's flows.
  long double EnteringFlow() const { return case_.SteamFlow + case_.TotalFeed; }

  // The same column with another heating-steam flow (its heats and the
  // cube's vapour feed with it) and another distillate, per second.
  ColumnProblem WithFreedFlows(long double steamFlow, long double distillate) const;

 private:
  ColumnProblem(const Mixture& mixture, const CaseSpec& caseData, long double steamEnthalpy,
                long double condensateEnthalpy);

  const Mixture* mixture_;
  long double steamEnthalpy_ = 0;       // of the heating steam, per kg or kmol
  long double condensateEnthalpy_ = 0;  // of its condensate (dead steam)
  CaseSpec case_;
  ColumnInputs profile_;
  ColumnInputs inputs_;
};

}  // namespace rectify
