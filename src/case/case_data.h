#pragma once
// The case: the column of one run and its streams, as the keyboard entry or
// the case file gives them, with the dialogue's choices that make up the
// case (the method, the units, the heating). A value: the run keeps it and
// hands it to whatever reads it. The mixture the case is computed for comes
// from the parameter file (equilibrium/mixture.h).
//
// Stage numbering: stage 0 is the cube (still), 1 .. T the trays counted
// upwards, T + 1 the dephlegmator (reflux condenser); T = TrayCount.
// Components i = 1 .. N, N the mixture's component count (at most 4).
// Internal units: flows kg/s (mass units) or kmol/s (molar units), fractions
// 0 .. 1 by mass or by moles, pressures in Pa (typed in mm Hg, times 133.3),
// heating-steam pressure in kgf/cm2, enthalpies kJ/kg or kJ/kmol, heats kW.

#include <cstdint>
#include <string>

#include "platform/indexed_array.h"
#include "solvers/solver_types.h"

namespace rectify {

constexpr int kMaxFeeds = 10;
constexpr int kMaxDraws = 10;

// The largest tray count of a column of any mixture: its stages 0 .. T + 1
// fill the per-stage arrays.
constexpr int LargestTrayCount(int componentCount) { return (void)componentCount, kMaxStage - 1; }
// The unknowns of a column: N + 1 for each of its T + 2 stages.
constexpr int UnknownCount(int componentCount, int trayCount) { return (componentCount + 1) * (trayCount + 2); }

// The method of the vapour-liquid equilibrium, the activity model of the
// liquid, by its letter: the answer to the method question and the first
// letter of the case file's name. The four built-in models are named here;
// a model registered beside them (equilibrium/activity_model_registry.h)
// has a letter of its own, ActivityModel{'I'}.
enum class ActivityModel : char { Wilson = 'W', Nrtl = 'N', Uniquac = 'Q', Unifac = 'F' };

// The units of the flows and fractions: mass (kg/s, fractions by mass) or
// molar (kmol/s, mole fractions).
enum class UnitBasis { Mass, Molar };

// The heating of the cube: live steam blown into it, or dead steam in a
// closed coil.
enum class SteamHeating { Live, Dead };

// The heating answer: the character as typed ('L', 'l', '1' live steam; 'd',
// 'D' dead steam), which names the case file and is stored in it, and what
// it means. Every character but 'd' and 'D' heats by live steam.
struct HeatingAnswer {
  char typed = 'd';
  SteamHeating steam = SteamHeating::Dead;
};
HeatingAnswer HeatingAnswerOf(char typed);

// The characters the heating question takes.
inline bool IsDeadSteam(char heating) { return heating == 'd' || heating == 'D'; }
inline bool IsLiveSteam(char heating) { return heating == 'L' || heating == 'l' || heating == '1'; }

// Where the case comes from: typed at the keyboard, or read from its case file.
enum class CaseSource { Keyboard, CaseFile };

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
// (mass units) or in kmol/s of water (molar units).
inline constexpr long double SteamFlowPerSecond(long double kgPerHour, UnitBasis units) {
  return units == UnitBasis::Mass ? kgPerHour / kSecondsPerHour : kgPerHour / kSteamMolarMass / kSecondsPerHour;
}
inline constexpr long double SteamFlowKgPerHour(long double perSecond, UnitBasis units) {
  return units == UnitBasis::Mass ? perSecond * kSecondsPerHour : perSecond * kSteamMolarMass * kSecondsPerHour;
}
}  // namespace case_units

// The column and its streams, in internal units: what the keyboard entry and
// the case file give, and what the balances of the column read of a case.
struct ColumnStreams {
  std::uint16_t TrayCount = 0;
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

  // What the feeds bring in, as they were counted when the case was typed
  // (a second feed on a stage replaces the first there, and both count) or
  // loaded (the sum of the stages' feeds).
  long double TotalFeed = 0;

  friend bool operator==(const ColumnStreams&, const ColumnStreams&) = default;
};

struct CaseData : ColumnStreams {
  // The choices of the dialogue.
  ActivityModel Method = ActivityModel::Wilson;
  UnitBasis Units = UnitBasis::Mass;
  HeatingAnswer Heating;
  CaseSource InputSource = CaseSource::Keyboard;
  bool CaseStored = false;  // the case has a case file (written, or read from it)
  // The current directory and the full name of the case file. They are held
  // whole: a POSIX path may be longer than 255 characters, and a cut path
  // would name another file.
  std::string WorkDir;
  std::string CaseFileName;

  // The feeds and draws as typed: their stages, in order.
  std::uint8_t FeedCount = 0;
  IndexedArray<std::uint8_t, 1, kMaxFeeds> FeedTray;
  std::uint8_t DrawCount = 0;
  IndexedArray<std::uint8_t, 1, kMaxDraws> DrawTray;

  bool MassUnits() const { return Units == UnitBasis::Mass; }
  bool DeadSteam() const { return Heating.steam == SteamHeating::Dead; }
};

// What a case file keeps after the case: the settings of the global search
// and the approximation of the unknowns a solve of the case starts from (the
// initial profile of a typed case, or the point the search kept).
struct CaseCheckpoint {
  long double ConvergenceConstant = 0;  // the line search's bracket along a direction
  long double GlobalTolerance = 0;      // the mean square at which the search ends
  Vector Unknowns;
};

}  // namespace rectify
