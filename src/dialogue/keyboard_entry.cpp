// The keyboard entry of a case: trays, heating steam, feeds, side draws and
// the column pressure. Every answer is converted to internal units as soon
// as it is read: flows typed per hour become per second, percentages become
// fractions, the column pressure in mm Hg becomes Pa. A value outside its
// physical range (case_limits.h) is refused (question.h) before anything of
// it is stored.

#include "dialogue/keyboard_entry.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "casefile/case_limits.h"
#include "dialogue/question.h"
#include "dialogue/texts.h"
#include "platform/console.h"
#include "platform/input.h"
#include "platform/text.h"

namespace rectify {
namespace {

namespace texts = dialogue_texts;

using case_units::kPascalPerMmHg;
using case_units::kPercent;
using case_units::kSecondsPerHour;

// Example values shown in the prompts, by units: mass (Units = 1), molar.
struct Example {
  long double mass;
  long double molar;
};
constexpr long double kSteamFlowExample = 6000.0L;  // kg/hour in both unit systems
constexpr Example kFeedFlowExample{19690.0L, 959.0L};
// Feed percentages of component 1, 2, and 3 and higher.
constexpr Example kFractionExample[3] = {{15.0L, 6.7L}, {81.0L, 92.0L}, {2.0L, 1.0L}};
// Draw flows of draw 1, 2, and 3 and higher.
constexpr Example kDrawFlowExample[3] = {{780.0L, 9.0L}, {2950.0L, 65.0L}, {100.0L, 2.0L}};
constexpr int kThirdDrawExampleStage = 5;

constexpr int kExampleFlowWidth = 6;
constexpr int kExampleFractionWidth = 5;
constexpr int kExampleDecimals = 2;

long double ExampleValue(const CaseData& c, const Example& e) { return c.MassUnits() ? e.mass : e.molar; }

std::string Str(std::string_view s) { return std::string(s); }
std::string Str(const Text& t) { return std::string(Pick(t)); }
std::string Int(long long v) { return FormatInteger(v); }

// The tray count, with the two titles that confirm it and the efficiency.
void EnterTrayCount(CaseData& c, int n, const TrayDesign& trays) {
  const int limit = LargestTrayCount(n);
  const std::string prompt = Str(texts::kTrayCountBefore) + Int(limit) + Str(texts::kTrayCountAfter);
  c.TrayCount = static_cast<std::uint16_t>(AskInteger({prompt, texts::kTrayCountName, TrayCountRange(n)}));
  WriteLine(texts::Aligned(texts::kTrayCountTitle) + Int(c.TrayCount));
  WriteLine(texts::Aligned(texts::kEfficiencyTitle, {EfficiencyText(trays, c.TrayCount)}));
}

// Nothing of an earlier case may stay on a stage.
void ClearStreams(CaseData& c) {
  c.FeedFlow = {};
  c.FeedComposition = {};
  c.VapourFeed = {};
  c.VapourFeedComposition = {};
  c.VapourFeedHeat = {};
  c.DrawFlow = {};
  c.VapourDraw = {};
}

// The heating steam, typed in kg/hour in both unit systems.
void EnterHeatingSteam(CaseData& c, const PropertyDatabase& db) {
  const std::string flowPrompt = Str(texts::kSteamFlowPrompt) +
                                 FormatReal(kSteamFlowExample, kExampleFlowWidth, kExampleDecimals) +
                                 Str(texts::kExampleEnd);
  const long double typed = AskReal({flowPrompt, texts::kSteamFlowName, SteamFlowRange()});
  c.SteamFlow = case_units::SteamFlowPerSecond(typed, c.Units);

  c.SteamPressure = AskReal({Str(texts::kSteamPressurePrompt), texts::kSteamPressureName, SteamPressureRange(db)});
}

std::string StagePrompt(const Text& before, int k, int exampleStage) {
  return Str(before) + Int(k) + Str(texts::kForExample) + Int(exampleStage) + Str(texts::kExampleEndStage);
}

// Feed k: its stage, flow and composition. A second feed on the
// same stage replaces the first one there; TotalFeed counts both.
void EnterFeed(CaseData& c, const Mixture& mixture, int k) {
  const int t = c.TrayCount;
  const int n = mixture.ComponentCount;

  std::string stagePrompt = StagePrompt(texts::kFeedTrayPrompt, k, t / 2 + 1);
  if (k == 1) stagePrompt += Str(texts::kCubeNote);
  const int j = static_cast<int>(AskInteger({stagePrompt, texts::kFeedStageName, StageRange(t)}));
  c.FeedTray[k] = static_cast<std::uint8_t>(j);

  const std::string flowPrompt =
      Str(texts::kFeedFlowPrompt) + Str(texts::kWithNumber) + Int(j) + Str(FlowUnitText(c.Units)) +
      Str(texts::kForExample) + FormatReal(ExampleValue(c, kFeedFlowExample), kExampleFlowWidth, kExampleDecimals) +
      Str(texts::kExampleEnd);
  c.FeedFlow[j] = AskReal({flowPrompt, texts::kFeedFlowName, FlowRange(c.Units)}) / kSecondsPerHour;
  c.TotalFeed += c.FeedFlow[j];

  // Percentages of all components but the last, which makes up 100. A sum
  // above 100 only by the rounding of the typed decimals leaves it 0.
  long double s = 0;
  for (int i = 1; i <= n - 1; ++i) {
    const Example& e = kFractionExample[i < 3 ? i - 1 : 2];
    const std::string_view name = mixture.ComponentNames[i].In(InterfaceLanguage());
    const std::string prompt =
        Str(texts::kFeedFractionPrompt) + Str(name) + Str(texts::kInFeedSuppliedOn) + Str(texts::kTrayWithNumber) +
        Int(j) + Str(FractionUnitText(c.Units)) + Str(texts::kForExample) +
        FormatReal(ExampleValue(c, e), kExampleFractionWidth, kExampleDecimals) + Str(texts::kExampleEnd);
    c.FeedComposition[i][j] = AskReal({prompt, texts::kPercentageName, PercentageRange(s)}, [s](long double p) {
      return p >= 0 ? Say(texts::kPercentagesAddUp, {ValueText(s + p)}) : std::string();
    });
    s += c.FeedComposition[i][j];
  }
  c.FeedComposition[n][j] = std::max(kPercent - s, 0.0L);
  for (int i = 1; i <= n; ++i) c.FeedComposition[i][j] = c.FeedComposition[i][j] / kPercent;
}

void EnterFeeds(CaseData& c, const Mixture& mixture) {
  c.FeedCount =
      static_cast<std::uint8_t>(AskInteger({Str(texts::kFeedCountPrompt), texts::kFeedCountName, FeedCountRange()}));
  c.TotalFeed = 0;
  for (int k = 1; k <= c.FeedCount; ++k) EnterFeed(c, mixture, k);
}

// Draw k: its stage and flow.
void EnterDraw(CaseData& c, int k) {
  const int t = c.TrayCount;

  // The second example stage is T - 2 as a signed number (-2 for T = 0).
  const int exampleStage = k == 1 ? t + 1 : k == 2 ? t - 2 : kThirdDrawExampleStage;
  std::string stagePrompt = StagePrompt(texts::kDrawTrayPrompt, k, exampleStage);
  if (k == 1) stagePrompt += Str(texts::kDephlegmatorNote) + Int(t + 1) + Str(texts::kDephlegmatorNoteEnd);
  const int j = static_cast<int>(AskInteger({stagePrompt, texts::kDrawStageName, StageRange(t)}));
  c.DrawTray[k] = static_cast<std::uint8_t>(j);

  const Example& d = kDrawFlowExample[k < 3 ? k - 1 : 2];
  const std::string flowPrompt = Str(texts::kDrawFlowPrompt) + Int(j) + Str(FlowUnitText(c.Units)) +
                                 Str(texts::kForExample) +
                                 FormatReal(ExampleValue(c, d), kExampleFlowWidth, kExampleDecimals) +
                                 Str(texts::kExampleEnd);
  c.DrawFlow[j] = AskReal({flowPrompt, texts::kDrawFlowName, FlowRange(c.Units)}) / kSecondsPerHour;
}

// The side draws; the distillate is the draw of stage T + 1.
void EnterDraws(CaseData& c) {
  c.DrawCount =
      static_cast<std::uint8_t>(AskInteger({Str(texts::kDrawCountPrompt), texts::kDrawCountName, DrawCountRange()}));
  for (int k = 1; k <= c.DrawCount; ++k) EnterDraw(c, k);
}

// Typed in mm Hg, kept in Pa; the boiling points of the components must lie
// inside their property tables.
void EnterColumnPressure(CaseData& c, const Mixture& mixture) {
  const long double mmHg =
      AskReal({Str(texts::kColumnPressurePrompt), texts::kColumnPressureName, ColumnPressureRangeMmHg(mixture)});
  c.ColumnPressure = kPascalPerMmHg * mmHg;
}

}  // namespace

std::string_view FlowUnitText(UnitBasis units) {
  return Pick(units == UnitBasis::Mass ? texts::kMassFlowUnit : texts::kMolarFlowUnit);
}

std::string_view FractionUnitText(UnitBasis units) {
  return Pick(units == UnitBasis::Mass ? texts::kMassFractionUnit : texts::kMolarFractionUnit);
}

void EnterCaseFromKeyboard(CaseData& c, const PropertyDatabase& db, const Mixture& mixture,
                           const TrayDesign& trays) {
  EnterTrayCount(c, mixture.ComponentCount, trays);
  ClearStreams(c);
  EnterHeatingSteam(c, db);
  EnterFeeds(c, mixture);
  EnterDraws(c);
  EnterColumnPressure(c, mixture);
}

}  // namespace rectify
