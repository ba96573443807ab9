#pragma once
// The physical ranges of the values of a case, shared by the keyboard entry
// (a value outside is asked again) and the case file reader (a value outside
// makes the file "not correct"). Every test is written so that a value that
// is not a finite number fails it.
//
// Flows and fractions are tested in the internal units of the case: flows
// per second (kg/s or kmol/s), fractions 0 .. 1, the column pressure in Pa;
// the steam pressure in kgf/cm2, percentages as typed.

#include <cstdint>

#include "case/case_data.h"
#include "platform/text.h"
#include "properties/component_properties.h"
#include "properties/property_database.h"

namespace rectify {

// The largest flow a case may hold, per hour in the units the flow is typed
// in (kg/hour, kmol/hour; the heating steam always kg/hour): ten thousand
// tonnes an hour is beyond any column.
inline constexpr long double kMaxFlowPerHour = 1e7L;

// A slack of the sum of a feed's fractions above 1 that only rounding of
// the typed percentages can produce.
inline constexpr long double kFractionSumSlack = 1e-12L;

// Within the steam tables (1 .. 10 kgf/cm2), which every steam heat is
// interpolated in.
bool SteamPressureAdmissible(const PropertyDatabase& db, long double kgfPerCm2);

// A liquid feed or a draw, per second: 0 .. kMaxFlowPerHour / 3600.
bool FlowAdmissible(long double perSecond);
// The heating steam (or the vapour feed it is) in internal units.
bool SteamFlowAdmissible(long double perSecond, UnitBasis units);

// A typed feed percentage after those of the same feed that sum to
// `typedSoFar`: not below 0, and the sum not above 100.
bool PercentageAdmissible(long double typedSoFar, long double percent);
// A stored fraction lies in 0 .. 1; the fractions of one feed sum to at most 1.
bool FractionAdmissible(long double fraction);
bool FractionSumAdmissible(long double sum);

// The fractions of one stream on one stage (a feed, a vapour feed) as the
// keyboard entry leaves them: all zero (no such stream there), or summing
// to 1 within kFractionSumSlack. The fractions are not negative.
bool CompositionSumAdmissible(long double sum);

// The heat a vapour feed brings in (kW): not negative, and not above that
// of the largest steam flow at kMaxSteamEnthalpy, which lies above every
// enthalpy of the steam tables (at most about 2780 kJ/kg). A heat in kW is
// the same in either unit system.
inline constexpr long double kMaxSteamEnthalpy = 3000.0L;  // kJ/kg
bool VapourFeedHeatAdmissible(long double kilowatt);

// The settings of the global search: the convergence constant (the end of
// the line-search bracket, above 0 and at most kMaxConvergenceConstant) and
// the target of the mean square. The bracket is the constant times the
// search direction; one longer than a thousand reaches past every column
// the checkpoint keeps (each scaled unknown within kMaxScaledUnknown), and
// its golden sections cost time in the logarithm of the constant: 1e4000
// took the search 47 s of sections that found nothing.
inline constexpr long double kMaxConvergenceConstant = 1000.0L;
bool ConvergenceConstantAdmissible(long double constant);
bool GlobalToleranceAdmissible(long double target);

// A scaled unknown of the column (a fraction, or a flow over the flow
// scale): finite and at most kMaxScaledUnknown in magnitude. A column with
// one beyond it is far outside anything the tray equations can be solved
// from; the checkpoint of the search keeps no point outside it.
inline constexpr long double kMaxScaledUnknown = 1e3L;
bool UnknownAdmissible(long double unknown);

// The column pressures (Pa) at which the boiling point of every case
// component lies inside all of its property tables (density, enthalpies,
// and the vapour-pressure table where the component has one): from the
// vapour pressure at the lowest to that at the highest such temperature,
// for the components of the mixture.
struct PressureRange {
  long double low;
  long double high;
};
PressureRange ColumnPressureRange(const ComponentProperties& components);
bool ColumnPressureAdmissible(const ComponentProperties& components, long double pascal);

// --- the ranges as the dialogue's questions take them ----------------------
//
// What each question admits, in the units of its prompt, and what the lines
// that refuse a value say of it. The tests above, made in internal units on
// what a case holds, admit every value these admit.

struct TypedRange {
  long double low;
  long double high;
  Text unit;              // after a value, with its blank (" kgf/cm2"); empty for counts and stages
  bool aboveLow = false;  // only values above low: the convergence constant, the column pressure
};
// A value that is not a finite number lies in no range.
bool Admits(const TypedRange& range, long double typed);

inline constexpr long long kMaxIterationBudget = 65535;  // a 16-bit count

TypedRange UnitsRange();                        // 1 mass, 2 molar
TypedRange TrayCountRange(int componentCount);  // 0 .. 69
TypedRange FeedCountRange();
TypedRange DrawCountRange();
TypedRange StageRange(int trayCount);  // the cube 0 .. the dephlegmator T + 1
TypedRange SteamFlowRange();           // kg/hour in both unit systems
TypedRange SteamPressureRange(const PropertyDatabase& db);
TypedRange FlowRange(UnitBasis units);  // a feed or a draw, per hour
// A feed percentage after those of the same feed that sum to `typedSoFar`.
TypedRange PercentageRange(long double typedSoFar);
TypedRange ColumnPressureRangeMmHg(const ComponentProperties& components);  // ColumnPressureRange in mm Hg
TypedRange ConvergenceConstantRange();  // above 0, at most kMaxConvergenceConstant
TypedRange IterationBudgetRange();

}  // namespace rectify
