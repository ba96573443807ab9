#pragma once
// The case: everything that describes the one column of this run, in one
// record with static lifetime, zero at program start.
//
// Stage numbering: stage 0 is the cube (still), 1 .. T the trays counted
// upwards, T + 1 the dephlegmator (reflux condenser); T = TrayCount.
// Components i = 1 .. N, N = ComponentCount (at most 4).
// Internal units: flows kg/s (Units = 1) or kmol/s (otherwise), fractions
// 0 .. 1 by mass or by moles, pressures in Pa (typed in mm Hg, times 133.3),
// heating-steam pressure in kgf/cm2, enthalpies kJ/kg or kJ/kmol, heats kW.

#include <cstdint>
#include <string>

#include "platform/indexed_array.h"
#include "platform/short_string.h"
#include "solvers/solver_types.h"

namespace rectify {

constexpr int kMaxFeeds = 10;
constexpr int kMaxDraws = 10;

// The largest tray count whose (N + 1)(T + 2) unknowns fit the solvers'
// vectors: 80 div (N + 1) - 2.
constexpr int LargestTrayCount(int componentCount) { return kMaxUnknowns / (componentCount + 1) - 2; }
// The unknowns of a column: N + 1 for each of its T + 2 stages.
constexpr int UnknownCount(int componentCount, int trayCount) { return (componentCount + 1) * (trayCount + 2); }

// The units the user types and the report shows, against the internal ones.
namespace case_units {
inline constexpr long double kSecondsPerHour = 3600.0L;  // flows are typed per hour
inline constexpr long double kPascalPerMmHg = 133.3L;    // the column pressure is typed in mm Hg
inline constexpr long double kSteamMolarMass = 18.015L;  // kg/kmol: the heating steam is water
inline constexpr long double kPercent = 100.0L;          // compositions are typed in per cent
// Temperatures are held scaled, theta = T[K] / 273.15, so 0 degC is theta = 1.
inline constexpr long double kKelvinAtZeroCelsius = 273.15L;
inline constexpr long double CelsiusOf(long double theta) { return (theta - 1) * kKelvinAtZeroCelsius; }
// The heating steam is typed and reported in kg/hour and held in kg/s
// (mass units, Units = 1) or in kmol/s of water (molar units).
inline constexpr long double SteamFlowPerSecond(long double kgPerHour, std::uint8_t units) {
  return units == 1 ? kgPerHour / kSecondsPerHour : kgPerHour / kSteamMolarMass / kSecondsPerHour;
}
inline constexpr long double SteamFlowKgPerHour(long double perSecond, std::uint8_t units) {
  return units == 1 ? perSecond * kSecondsPerHour : perSecond * kSteamMolarMass * kSecondsPerHour;
}
}  // namespace case_units

struct CaseRecord {
  // Choices of the run (the interface language is console state:
  // InterfaceLanguage() of platform/text.h).
  char Method = '\0';         // 'W' Wilson, 'N' NRTL, 'Q' UNIQUAC, 'F' UNIFAC
  ShortString<255> MethodName;
  // The current directory and the full name of the case file. They are held
  // whole: a POSIX path may be longer than 255 characters, and a cut path
  // would name another file.
  std::string WorkDir;
  std::uint8_t Units = 0;       // 1 mass units, otherwise molar units
  char HeatingMode = '\0';      // 'L','l','1' live steam; 'd','D' dead steam
  char InputSource = '\0';      // '1' typed, '2' read from the case file
  char ProfileChoice = '\0';    // '1' equal fractions, other: largest feed
  char CaseStored = '\0';       // '1' once the case has a case file
  std::string CaseFileName;

  // Unit texts of the prompts (and, later, of the report).
  ShortString<255> FlowUnitText;
  ShortString<255> FractionUnitText;

  // Column and streams.
  std::uint16_t TrayCount = 0;
  std::uint8_t ComponentCount = 0;
  ComponentArray<ShortString<20>> ComponentName;
  std::uint8_t FeedCount = 0;
  IndexedArray<std::uint8_t, 1, kMaxFeeds> FeedTray;
  std::uint8_t DrawCount = 0;
  IndexedArray<std::uint8_t, 1, kMaxDraws> DrawTray;
  long double SteamFlow = 0;
  long double SteamPressure = 0;
  long double ColumnPressure = 0;

  // Per-stage streams, index j = 0 .. 70 (0 .. T + 1 used); [i][j] is
  // component i on stage j.
  StageArray<long double> FeedFlow;
  ComponentStageArray FeedComposition;
  StageArray<long double> VapourFeed;
  ComponentStageArray VapourFeedComposition;
  StageArray<long double> VapourFeedHeat;
  StageArray<long double> DrawFlow;
  StageArray<long double> VapourDraw;

  // Constants of the case components, from the property database.
  ComponentArray<long double> AntoineA;  // ln p[mm Hg] = A - B / (T[K] + C)
  ComponentArray<long double> AntoineB;
  ComponentArray<long double> AntoineC;
  ComponentArray<long double> MolarMass;   // kg/kmol
  ComponentArray<long double> ComponentR;  // volume parameter r (group sums)
  ComponentArray<long double> ComponentQ;  // surface-area parameter q

  // Derived quantities.
  long double TotalFeed = 0;
  long double SteamEnthalpy = 0;
  long double SteamHeat = 0;
  long double CondensateHeat = 0;

  // Solver settings and the interface to the solvers.
  long double TrayEfficiency = 0;
  long double ConvergenceConstant = 0;
  long double GlobalTolerance = 0;
  Vector Unknowns;
  Vector Residuals;
  std::uint16_t IterationCount = 0;
  long double ResidualMeasure = 0;
  std::uint8_t NewtonPhase = 0;  // 0 global phase, 1 Newton phase
};

extern CaseRecord CaseData;

// Back to the state of program start: every field zero or empty.
void ResetCaseData();

// Heating by live steam: 'L', 'l' or '1'. Dead steam: 'd' or 'D'.
inline bool IsDeadSteam(char heating) { return heating == 'd' || heating == 'D'; }
inline bool IsLiveSteam(char heating) { return heating == 'L' || heating == 'l' || heating == '1'; }

}  // namespace rectify
