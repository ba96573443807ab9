/*
 * Fills a case from values in the units a user enters, checking each number against its permitted
 * range before it is converted and stored. The setters return the object so that calls can be
 * chained, and a rejected value leaves as a CaseValueError. Trays has to come before Feed and
 * Draw, because their stage range is taken from the stored tray count.
 */
#include "simulation/case_input.h"

#include <algorithm>
#include <string>

#include "casefile/case_limits.h"
#include "properties/builtin_data.h"
#include "simulation/case_value_error.h"
#include "simulation/texts.h"

namespace rectify {
namespace {

namespace texts = simulation_texts;

// The value, held to the range the dialogue gives it.
long double Held(const Text& what, const TypedRange& range, long double value) {
  if (Admits(range, value)) return value;
  throw CaseValueError(what, value, range.low, range.high, range.unit);
}

}  // namespace

CaseInput::CaseInput(const Mixture& mixture, UnitBasis units, char heating)
    : CaseInput(mixture, units, heating, BuiltinDatabase()) {}

CaseInput::CaseInput(const Mixture& mixture, UnitBasis units, char heating, const PropertyDatabase& db)
    : mixture_(mixture), db_(db) {
  case_.Method = mixture.Model.method;
  case_.Units = units;
  // Any answer that is neither live nor dead steam is taken as 'd'.
  case_.Heating = HeatingAnswerOf(IsLiveSteam(heating) || IsDeadSteam(heating) ? heating : 'd');
}

CaseInput& CaseInput::Trays(int count) {
  // The check sees the full int, before narrowing to 16 bits could wrap an excessive count into
  // the range.
  case_.TrayCount = static_cast<std::uint16_t>(Held(texts::kTrayCount, TrayCountRange(mixture_.ComponentCount), count));
  return *this;
}

CaseInput& CaseInput::Steam(long double kgPerHour, long double kgfPerCm2) {
  case_.SteamFlow = case_units::SteamFlowPerSecond(Held(texts::kSteamFlow, SteamFlowRange(), kgPerHour), case_.Units);
  case_.SteamPressure = Held(texts::kSteamPressure, SteamPressureRange(db_), kgfPerCm2);
  return *this;
}

// A second feed on a stage replaces the first there; the total counts both,
// as the keyboard entry counts them.
CaseInput& CaseInput::Feed(int stage, long double perHour, std::initializer_list<long double> percents) {
  CaseData& c = case_;
  const int n = mixture_.ComponentCount;
  // Tests the count this feed would bring, before anything is stored.
  Held(texts::kFeedCount, FeedCountRange(), c.FeedCount + 1);
  const int j = static_cast<int>(Held(texts::kStage, StageRange(c.TrayCount), stage));
  c.FeedTray[++c.FeedCount] = static_cast<std::uint8_t>(j);
  c.FeedFlow[j] = Held(texts::kFeedFlow, FlowRange(c.Units), perHour) / case_units::kSecondsPerHour;
  c.TotalFeed += c.FeedFlow[j];
  long double s = 0;
  int i = 0;
  for (const long double percent : percents) {
    // Values past n - 1 are ignored: the last component is not read from the list but takes the
    // remainder.
    if (++i > n - 1) break;
    c.FeedComposition[i][j] = Held(texts::kPercentage, PercentageRange(s), percent);
    s += percent;
  }
  // Zeroes the components the list left out. With n = 3 and the single value 30, the stored
  // fractions become 0.3, 0 and 0.7.
  for (++i; i <= n - 1; ++i) c.FeedComposition[i][j] = 0;
  // The floor keeps rounding in the sum from leaving a tiny negative share.
  c.FeedComposition[n][j] = std::max(case_units::kPercent - s, 0.0L);
  for (int k = 1; k <= n; ++k) c.FeedComposition[k][j] /= case_units::kPercent;
  return *this;
}

CaseInput& CaseInput::Draw(int stage, long double perHour) {
  CaseData& c = case_;
  Held(texts::kDrawCount, DrawCountRange(), c.DrawCount + 1);
  const int j = static_cast<int>(Held(texts::kStage, StageRange(c.TrayCount), stage));
  c.DrawTray[++c.DrawCount] = static_cast<std::uint8_t>(j);
  // The flow is checked per hour and kept per second: 7200 is stored as 2.
  c.DrawFlow[j] = Held(texts::kDrawFlow, FlowRange(c.Units), perHour) / case_units::kSecondsPerHour;
  return *this;
}

CaseInput& CaseInput::Pressure(long double mmHg) {
  case_.ColumnPressure =
      case_units::kPascalPerMmHg * Held(texts::kColumnPressure, ColumnPressureRangeMmHg(mixture_), mmHg);
  return *this;
}

}  // namespace rectify
