#pragma once
// The column of a case on a mixture, at steady state: per stage N - 1
// component balances, the total material balance and the heat balance, the
// bubble point and the enthalpies of every stage, and the tray state they
// leave behind. Unknowns of stage j from b = (N + 1) j on: b + i liquid
// fraction of component i (i < N), b + N liquid flow / FlowScale, b + N + 1
// vapour flow / FlowScale. Residuals at the same positions.
//
// The model draws nothing: whoever evaluates may pass a ColumnObserver,
// which sees each stage's balances and the end of every evaluation. It keeps
// its own copy of the column's inputs, which nothing changes while it lives.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "case/case_data.h"
#include "column/bubble_point_memo.h"
#include "column/column_inputs.h"
#include "column/column_observer.h"
#include "column/evaluation_counts.h"
#include "column/tray_state.h"
#include "equilibrium/mixture.h"
#include "equilibrium/phase_equilibrium.h"
#include "platform/text.h"
#include "properties/component_properties.h"
#include "properties/interpolation.h"
#include "solvers/solver_types.h"

namespace rectify {

// Dead steam heats the cube through its coil: Qd = SteamHeat - CondensateHeat;
// with live steam Qd = 0.
long double DeadSteamHeat(const ColumnInputs& c);

// The boil-up that the heating steam produces in the cube, from the
// enthalpies (per kg or kmol) of the cube liquid hL0, of the condensed live
// steam hS0 and of the cube's vapour hV0: Qd / (hV0 - hL0) with dead steam,
// (SteamHeat - SteamFlow * hS0) / (hV0 - hL0) with live steam, whose
// condensate leaves as liquid at the cube temperature. A cube without latent
// heat (hV0 = hL0) is a ColumnError of ErrorKind::NoLatentHeat. The tray
// equations and the initial profile share it.
long double CubeBoilUp(const ColumnInputs& c, long double hL0, long double hS0, long double hV0);

// Where the bubble points of a column model start:
// - Bracket, the default: from the same fixed bracket, whatever the stage
//   (the search's path depends on it to the last bit); its roots are exact
//   to about 1e-10;
// - LastTemperature: from the temperature the stage had in the last
//   evaluation, refined in a few probes to about 1e-15 (the damped method's
//   iterations), and from the bracket where the stage has none yet or the
//   refinement fails;
// - PolishedBracket: from the bracket, then refined again from its root as
//   from a last temperature: roots exact to about 1e-15 that any model finds
//   alike for the same liquid (the damped method's solved column).
enum class BubblePointStart { Bracket, LastTemperature, PolishedBracket };

class ColumnModel {
 public:
  // The column of the inputs on the mixture. The mixture is read where the
  // caller keeps it, for the model's whole life; the enthalpy tables are put
  // into the inputs' unit basis here, once.
  ColumnModel(const Mixture& mixture, const ColumnInputs& inputs);
  ColumnModel(Mixture&&, const ColumnInputs&) = delete;
  // Its table reader reads its own tables: a model stays where it was built.
  ColumnModel(const ColumnModel&) = delete;
  ColumnModel& operator=(const ColumnModel&) = delete;

  const Mixture& mixture() const { return mixture_; }
  const ColumnInputs& inputs() const { return inputs_; }
  int ComponentCount() const { return mixture_.ComponentCount; }
  std::uint16_t Unknowns() const {
    return static_cast<std::uint16_t>(UnknownCount(mixture_.ComponentCount, inputs_.TrayCount));
  }

  // The tray state of the last evaluation.
  const TrayStateRecord& Trays() const { return *trays_; }
  TrayStateRecord& Trays() { return *trays_; }
  // The bubble points each stage remembers.
  const BubblePointMemo& BubblePoints() const { return *memo_; }
  // Every stage forgets the bubble points it remembers; the tray state stays.
  void ForgetBubblePoints();
  const EvaluationCounts& Counts() const { return counts_; }
  // What the last stage evaluated left in the equilibrium work: its liquid
  // in mole fractions, its equilibrium vapour and the models' coefficients.
  const EquilibriumWork& Equilibrium() const { return equilibrium_.Work(); }

  // One stage for the liquid on it (Trays().LiquidFraction): bubble point,
  // vapour leaving the stage (Murphree efficiency), and the specific
  // enthalpies of the stage liquid (hL), of its feed taken as liquid at the
  // stage temperature (hF) and of the vapour leaving it (hV), in kJ/kg or
  // kJ/kmol. Stage j needs the vapour fractions of stage j - 1: call in
  // ascending order. The detail of a property table left names the stage.
  void StageEnthalpies(int j, long double& hL, long double& hF, long double& hV);
  // The enthalpy of the live steam condensed to liquid at the cube's
  // temperature (of the composition of the cube's vapour feed), as the last
  // evaluation of the cube left it.
  long double CondensedSteamEnthalpy() const { return condensedSteam_; }

  // Fills f[1..n] with the scaled residuals for unknowns u and leaves the
  // tray state of u behind; positions above n are untouched.
  void Residuals(const Vector& u, Vector& f, ColumnObserver* observer = nullptr);

  // The same evaluation at a point a solver chose itself: false where the
  // column cannot be evaluated (a property outside its table, Power of a
  // negative base, a bubble point not found), the observer told so, or where
  // a residual is not finite.
  bool TryResiduals(const Vector& u, Vector& f, ColumnObserver* observer = nullptr);

  // Where each bubble point starts (BubblePointStart).
  void StartBubblePoints(BubblePointStart start) { start_ = start; }

  // The columns of a Jacobian (column_jacobian.cpp). The residuals the
  // unknown reaches, ascending: a flow those of its stage and its two
  // neighbours; a fraction those too and the stages above whose vapour
  // carries it on (a tray of efficiency below 1, the dephlegmator); a
  // fraction of the cube (which sets the flow scale) or of a feed tray
  // (whose feed enthalpy enters the heat scale) every residual.
  void RowsReached(int unknown, std::vector<std::uint16_t>& rows) const;
  // Makes u the point of the columns: where it is not the point last
  // evaluated, it is evaluated again into f. False where it cannot be.
  bool BeginColumns(const Vector& u, Vector& f);
  // The residuals of the rows the unknown reaches, at u, which differs from
  // the point of the columns in that unknown alone: only the stages it
  // reaches are evaluated, the others' bubble points and enthalpies are
  // those of the point of the columns, and its tray state stays. False
  // where it cannot be evaluated or a residual is not finite.
  bool TryMovedResiduals(const Vector& u, int unknown, Vector& f);

  // The mean square of the scaled residuals of u, sum f(k)^2 / n: the
  // measure the solvers minimise.
  long double MeanSquare(const Vector& u, ColumnObserver* observer = nullptr);
  // The same at a point a solver chose itself: none where the column cannot
  // be evaluated there (the observer told so); a measure that is not finite
  // is given as it is.
  std::optional<long double> TryMeanSquare(const Vector& u, ColumnObserver* observer = nullptr);

 private:
  // The enthalpies the balances of a stage read: of its liquid, its feed
  // and its vapour, of the vapour from below and of the liquid from above.
  struct StageHeats {
    long double hL, hF, hV, hVBelow, hLAbove;
  };

  // The enthalpies of every stage as the last evaluation left them.
  struct StageHeatArrays {
    StageArray<long double> liquid, feed, vapour;
  };
  // The point of a Jacobian's columns and what its evaluation left.
  struct ColumnsBase {
    Vector unknowns;
    TrayStateRecord trays;
    StageHeatArrays heats;
    long double condensedSteam = 0;
  };

  void EvaluateStage(int j, long double& hL, long double& hF, long double& hV);
  void FindBubblePoint(int j, long double pressure);
  // The last stage whose vapour a change of stage k's liquid reaches.
  int VapourReach(int k) const;
  bool ReachesEveryRow(int stage, int offset) const;
  void MovedStages(const Vector& u, int stage, int offset, int last, Vector& f);
  void RestoreStages(int first, int last);
  // The material and heat residuals of stage j into f, and its part of the
  // heat sums of the tray state; qd is the heat of the dead-steam coil.
  void BalanceStage(int j, const StageHeats& heats, long double qd, Vector& f);
  void UnpackUnknowns(const Vector& u, long double& hL0, long double& hF0, long double& hV0);
  void ScaleResiduals(Vector& f) const;

  const Mixture& mixture_;
  const ColumnInputs inputs_;
  ComponentProperties enthalpyBasis_;  // the components with their enthalpies in the case's units
  ComponentTableReader enthalpies_;
  PhaseEquilibrium equilibrium_;
  std::unique_ptr<TrayStateRecord> trays_;
  std::unique_ptr<BubblePointMemo> memo_;
  StageHeatArrays heats_;
  std::unique_ptr<ColumnsBase> base_;
  bool lastEvaluated_ = false;  // the last full evaluation succeeded, at lastUnknowns_
  Vector lastUnknowns_;
  BubblePointStart start_ = BubblePointStart::Bracket;
  Vector measureResiduals_;  // the residuals behind the mean square
  long double condensedSteam_ = 0;
  EvaluationCounts counts_;
};

}  // namespace rectify
