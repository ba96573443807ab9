/*
 * Turns the text of one --target option into a Target and words the refusals, each in both
 * languages at once. ParseTarget splits the text at its first equals sign, finds the kind by the
 * name, lets the kind decide how the value is read, and ends with the range check of
 * TargetValueError. TargetSetError then compares targets that have already been parsed. An empty
 * error string means admissible throughout.
 */
#include "dialogue/target_option.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "dialogue/texts.h"
#include "platform/input.h"
#include "platform/text.h"

namespace rectify {
namespace {

namespace texts = dialogue_texts;

struct TargetName {
  std::string_view name;
  TargetKind kind;
};
constexpr TargetName kNames[] = {
    {"reflux-ratio", TargetKind::RefluxRatio}, {"condenser-load", TargetKind::CondenserLoad},
    {"top-purity", TargetKind::TopPurity},     {"bottom-purity", TargetKind::BottomPurity},
    {"top-recovery", TargetKind::TopRecovery}, {"bottom-recovery", TargetKind::BottomRecovery},
    {"top-strength", TargetKind::TopStrength}, {"bottom-strength", TargetKind::BottomStrength},
};

constexpr std::string_view kComponentPrefix = "comp.";

// The token test must come first: strtold stops at the first character it cannot read, and with a
// null end pointer that would go unnoticed. A number too large for long double becomes infinity
// and is refused here.
bool ReadNumber(std::string_view text, long double& value) {
  if (!IsRealToken(text)) return false;
  value = std::strtold(std::string(text).c_str(), nullptr);
  return std::isfinite(value);
}

// comp.K:P, K 1 .. 4.
bool ReadComponentShare(std::string_view text, Target& target) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || !text.starts_with(kComponentPrefix)) return false;
  const std::string_view k = text.substr(kComponentPrefix.size(), colon - kComponentPrefix.size());
  // The prefix test above puts the colon at index 5 or later, so the length cannot wrap.
  // "comp.2:95.5" gives component 2 and value 95.5; "comp.:50" and "comp.12:50" fail on the length
  // of K.
  if (k.size() != 1 || k[0] < '1' || k[0] > '4') return false;
  target.component = k[0] - '0';
  return ReadNumber(text.substr(colon + 1), target.value);
}

bool InRange(const Target& target) {
  if (IsPurityOrRecovery(target.kind) || IsStrength(target.kind)) return target.value > 0 && target.value < 100;
  if (target.kind == TargetKind::RefluxRatio) return target.value >= 0;
  return target.value > 0;
}

// Branches in the same order as InRange, so that the range named is the one tested; change the two
// together.
const Text& RangeOf(TargetKind kind) {
  if (IsPurityOrRecovery(kind)) return texts::kTargetPercentRange;
  if (IsStrength(kind)) return texts::kTargetStrengthRange;
  return kind == TargetKind::RefluxRatio ? texts::kTargetRatioRange : texts::kTargetLoadRange;
}

// The component counts only for a purity or recovery: top-purity of comp.1 and of comp.2 are two
// quantities, two reflux ratios are one.
bool SameQuantity(const Target& a, const Target& b) {
  return a.kind == b.kind && (!IsPurityOrRecovery(a.kind) || a.component == b.component);
}

bool Recoveries(TargetKind a, TargetKind b) {
  return (a == TargetKind::TopRecovery && b == TargetKind::BottomRecovery) ||
         (a == TargetKind::BottomRecovery && b == TargetKind::TopRecovery);
}

// The text in both languages, the target and a text of the same
// language put in its place.
std::string BothWith(const Text& text, std::string_view target, const Text& inner) {
  return JoinLanguages(Fill(text.en, {target, inner.en}), Fill(text.ru, {target, inner.ru}));
}

}  // namespace

bool ParseTarget(std::string_view text, Target& target, std::string& error) {
  target = {};
  // Kept before anything can fail, since TargetValueError and TargetSetError quote it.
  target.text = std::string(text);
  const std::size_t equals = text.find('=');
  const std::string_view name = text.substr(0, equals);
  bool known = false;
  for (const TargetName& n : kNames) {
    if (n.name == name) {
      target.kind = n.kind;
      known = true;
    }
  }
  if (!known) {
    error = SayBoth(texts::kUnknownTarget, {text});
    return false;
  }
  // Without an equals sign the whole text was taken as the name. npos + 1 would wrap to 0 and read
  // that name again as the value, hence the empty view.
  const std::string_view value = equals == std::string_view::npos ? std::string_view{} : text.substr(equals + 1);
  const bool share = IsPurityOrRecovery(target.kind);
  if (share ? !ReadComponentShare(value, target) : !ReadNumber(value, target.value)) {
    error = BothWith(texts::kTargetValue, text, share ? texts::kTargetShare : texts::kTargetNumber);
    return false;
  }
  error = TargetValueError(target);
  return error.empty();
}

std::string TargetValueError(const Target& target) {
  return InRange(target) ? std::string() : BothWith(texts::kTargetRange, target.text, RangeOf(target.kind));
}

std::string TargetSetError(const std::vector<Target>& targets) {
  if (targets.size() > static_cast<std::size_t>(kMaxTargetOptions)) {
    return SayBoth(texts::kTooManyTargets, {targets[kMaxTargetOptions].text});
  }
  if (targets.size() < 2) return {};
  const Target& a = targets[0];
  const Target& b = targets[1];
  if (SameQuantity(a, b)) return SayBoth(texts::kSameTargetedQuantity, {a.text, b.text});
  // Recoveries of different components pass, such as top-recovery=comp.1:95 with
  // bottom-recovery=comp.2:90.
  if (Recoveries(a.kind, b.kind) && a.component == b.component) {
    return SayBoth(texts::kDependentRecoveries, {a.text, b.text});
  }
  return {};
}

}  // namespace rectify
