/*
 * Checks the targets against a known case before the solve, and words the outcome after it.
 * TargetCaseError returns the first refusal it meets. From the SolveSummary, TargetRows and
 * ShowTargetedColumn then give the values asked and achieved with the freed flows, while
 * StopTargetsNotMet ends the run instead. Flows are held per second and turned into hourly ones
 * only as they are written.
 */
#include "dialogue/target_report.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "dialogue/texts.h"
#include "platform/console.h"
#include "platform/stop.h"
#include "platform/text.h"
#include "properties/spirit_strength.h"

namespace rectify {
namespace {

namespace texts = dialogue_texts;

using case_units::kSecondsPerHour;

// A distillate per hour in the units it is typed in, from per second.
long double PerHour(long double perSecond) { return perSecond * kSecondsPerHour; }
const Text& PerHourUnit(const CaseData& c) { return c.MassUnits() ? texts::kMassPerHour : texts::kMolesPerHour; }
// The heating steam per hour, in kg/hour in both unit systems.
long double SteamKgPerHour(long double perSecond, const CaseData& c) {
  return case_units::SteamFlowKgPerHour(perSecond, c.Units);
}

}  // namespace

std::string TargetUnit(TargetKind kind) {
  if (kind == TargetKind::RefluxRatio) return {};
  // Tested before the last line, which would give a strength a plain "%".
  if (IsStrength(kind)) return "% vol";
  return kind == TargetKind::CondenserLoad ? "kW" : "%";
}

std::string TargetCaseError(const std::vector<Target>& targets, const Mixture& mixture, const CaseData& c) {
  // The dephlegmator is the stage above the last tray and the cube is stage 0: with 8 trays, top
  // is 9.
  const int top = c.TrayCount + 1;
  for (std::size_t k = 0; k < targets.size(); ++k) {
    const Target& target = targets[k];
    const int i = CaseIndexOfSlot(mixture, target.component);
    // Index 0 stands for a component not in the mixture. It is no error for the kinds that name
    // none, but a recovery must be stopped here, before i picks a row of FeedComposition below.
    if (IsPurityOrRecovery(target.kind) && i == 0) {
      return SayBoth(texts::kTargetNoComponent, {target.text, std::to_string(target.component)});
    }
    if (IsStrength(target.kind) && !SpiritStrength(mixture, c.Units).Applies()) {
      return SayBoth(texts::kTargetNoSpirit, {target.text});
    }
    // A recovery is a share of what enters of the component: the feeds and,
    // for water, live steam bring it.
    if (target.kind == TargetKind::TopRecovery || target.kind == TargetKind::BottomRecovery) {
      // Only live steam enters the column itself, and it brings nothing but water; dead steam adds
      // to no component.
      long double entering = !c.DeadSteam() && IsWater(mixture, i) ? c.SteamFlow : 0;
      for (int j = 0; j <= top; ++j) entering += c.FeedFlow[j] * c.FeedComposition[i][j];
      // Written as a negation so that a sum that is not a number is refused too.
      if (!(entering > 0)) return SayBoth(texts::kTargetNothingEnters, {target.text, std::to_string(target.component)});
    }
    // A second target frees the distillate whatever its kind, so it needs a typed draw to start
    // from; the first needs one only if its kind does.
    if ((NeedsDistillate(target.kind) || k > 0) && !(c.DrawFlow[top] > 0)) {
      return SayBoth(texts::kTargetNeedsDistillate, {target.text, std::to_string(top)});
    }
  }
  // The steam is freed by any target, so this is asked once for the whole set, and the first
  // target is quoted.
  if (!targets.empty() && !(c.SteamFlow > 0)) return SayBoth(texts::kTargetNoSteam, {targets.front().text});
  return {};
}

// Rows are numbered from 1: target_1, target_1_value, target_1_achieved, target_1_residual. One
// target without a freed distillate gives 4 + 2 = 6 rows; two targets with one give 8 + 2 + 2 =
// 12.
std::vector<SummaryRow> TargetRows(const SolveSummary& summary, const CaseData& c) {
  std::vector<SummaryRow> rows;
  for (std::size_t k = 0; k < summary.targets.size(); ++k) {
    const TargetReport& q = summary.targets[k];
    const std::string name = "target_" + std::to_string(k + 1);
    const std::string unit = TargetUnit(q.target.kind);
    rows.push_back({name, q.target.text, ""});
    rows.push_back(NumberRow(name + "_value", q.target.value, unit));
    rows.push_back(NumberRow(name + "_achieved", q.achieved, unit));
    rows.push_back(NumberRow(name + "_residual", q.residual));
  }
  rows.push_back(NumberRow("freed_steam_flow_kg_h_typed", SteamKgPerHour(summary.steam.typed, c), "kg/h"));
  rows.push_back(NumberRow("freed_steam_flow_kg_h_found", SteamKgPerHour(summary.steam.found, c), "kg/h"));
  if (summary.distillateFreed) {
    // The amount goes into the row's name as well as its unit, so the names differ between mass
    // and molar cases, as in freed_distillate_kmol_h_found. The steam rows keep kg in both.
    const std::string amount = c.MassUnits() ? "kg" : "kmol";
    rows.push_back(NumberRow("freed_distillate_" + amount + "_h_typed", PerHour(summary.distillate.typed), amount + "/h"));
    rows.push_back(NumberRow("freed_distillate_" + amount + "_h_found", PerHour(summary.distillate.found), amount + "/h"));
  }
  return rows;
}

void ShowTargetedColumn(const SolveSummary& summary, const CaseData& c) {
  for (const TargetReport& q : summary.targets) {
    WriteLine(Say(texts::kTargetMet, {q.target.text, ShortNumber(q.target.value), ShortNumber(q.achieved)}));
  }
  WriteLine(Say(texts::kSteamFound,
                {ShortNumber(SteamKgPerHour(summary.steam.found, c)), ShortNumber(SteamKgPerHour(summary.steam.typed, c))}));
  if (summary.distillateFreed) {
    WriteLine(Say(texts::kDistillateFound, {ShortNumber(PerHour(summary.distillate.found)), Pick(PerHourUnit(c)),
                                            ShortNumber(PerHour(summary.distillate.typed))}));
  }
}

// Call it with at least one target unmet: the steam clause begins with a comma and continues the
// line of the last target listed.
void StopTargetsNotMet(const SolveSummary& summary, const CaseData& c) {
  std::string message;
  for (const TargetReport& q : summary.targets) {
    if (q.met) continue;
    // The break goes between targets, not after each, so that the freed flows follow on the last
    // line. Two missed targets give two lines, the second ending with the steam and any freed
    // distillate.
    if (!message.empty()) message += "\n";
    // A dash stands where no value was reached, so that achieved is not shown as if it were a
    // result.
    const std::string reached = q.reached ? ShortNumber(q.achieved) : "-";
    message += Say(texts::kTargetNotMet, {q.target.text, reached, ShortNumber(q.target.value)});
  }
  message += Say(texts::kTargetSteamAt, {ShortNumber(SteamKgPerHour(summary.steam.found, c))});
  if (summary.distillateFreed) {
    message += Say(texts::kTargetDistillateAt, {ShortNumber(PerHour(summary.distillate.found)), Pick(PerHourUnit(c))});
  }
  StopWithMessage(message + "\n");
}

}  // namespace rectify
