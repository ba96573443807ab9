/*
 * Turns the text of one design specification into its kind, component and target, and checks a set
 * of them against each other. ParseSpecification goes through name, value and range in that order
 * and stops at the first that fails, leaving a line in both languages. SpecificationSetError works
 * on the parsed results, so it relies on their kind, component and text being filled in.
 */
#include "dialogue/specification_option.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "dialogue/texts.h"
#include "platform/input.h"
#include "platform/text.h"

namespace rectify {
namespace {

namespace texts = dialogue_texts;

struct SpecificationName {
  std::string_view name;
  SpecificationKind kind;
};
constexpr SpecificationName kNames[] = {
    {"reflux-ratio", SpecificationKind::RefluxRatio}, {"condenser-load", SpecificationKind::CondenserLoad},
    {"top-purity", SpecificationKind::TopPurity},     {"bottom-purity", SpecificationKind::BottomPurity},
    {"top-recovery", SpecificationKind::TopRecovery}, {"bottom-recovery", SpecificationKind::BottomRecovery},
};

constexpr std::string_view kComponentPrefix = "comp.";

// The token check comes first because strtold alone would accept a leading number and ignore the
// rest. The copy gives it a terminated string, and isfinite refuses a value that overflowed to
// infinity.
bool ReadNumber(std::string_view text, long double& value) {
  if (!IsRealToken(text)) return false;
  value = std::strtold(std::string(text).c_str(), nullptr);
  return std::isfinite(value);
}

// comp.K:P, K 1 .. 4.
bool ReadComponentShare(std::string_view text, Specification& spec) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || !text.starts_with(kComponentPrefix)) return false;
  // The prefix holds no colon, so a colon that got past the check above lies at index 5 or later
  // and the length cannot wrap. For comp.2:99.5 the colon is at 6, k is "2" and 99.5 becomes the
  // target.
  const std::string_view k = text.substr(kComponentPrefix.size(), colon - kComponentPrefix.size());
  if (k.size() != 1 || k[0] < '1' || k[0] > '4') return false;
  spec.component = k[0] - '0';
  return ReadNumber(text.substr(colon + 1), spec.target);
}

bool InRange(const Specification& spec) {
  if (IsPurityOrRecovery(spec.kind)) return spec.target > 0 && spec.target < 100;
  if (spec.kind == SpecificationKind::RefluxRatio) return spec.target >= 0;
  return spec.target > 0;
}

const Text& RangeOf(SpecificationKind kind) {
  if (IsPurityOrRecovery(kind)) return texts::kSpecificationPercentRange;
  return kind == SpecificationKind::RefluxRatio ? texts::kSpecificationRatioRange : texts::kSpecificationLoadRange;
}

// The component counts only for purities and recoveries: top purities of components 1 and 2 are
// different quantities, while two reflux ratios clash whatever their targets.
bool SameQuantity(const Specification& a, const Specification& b) {
  return a.kind == b.kind && (!IsPurityOrRecovery(a.kind) || a.component == b.component);
}

bool Recoveries(SpecificationKind a, SpecificationKind b) {
  return (a == SpecificationKind::TopRecovery && b == SpecificationKind::BottomRecovery) ||
         (a == SpecificationKind::BottomRecovery && b == SpecificationKind::TopRecovery);
}

// The text in both languages, the specification and a text of the same
// language put in its place.
std::string BothWith(const Text& text, std::string_view spec, const Text& inner) {
  return JoinLanguages(Fill(text.en, {spec, inner.en}), Fill(text.ru, {spec, inner.ru}));
}

}  // namespace

bool ParseSpecification(std::string_view text, Specification& spec, std::string& error) {
  spec = {};
  spec.text = std::string(text);
  const std::size_t equals = text.find('=');
  // Without an equals sign, find gives npos and the whole text is taken as the name.
  const std::string_view name = text.substr(0, equals);
  bool known = false;
  for (const SpecificationName& n : kNames) {
    if (n.name == name) {
      spec.kind = n.kind;
      known = true;
    }
  }
  if (!known) {
    error = SayBoth(texts::kUnknownSpecification, {text});
    return false;
  }
  // For a missing equals sign, npos + 1 would wrap to 0 and pass the whole text as the value,
  // hence the explicit empty one.
  const std::string_view value = equals == std::string_view::npos ? std::string_view{} : text.substr(equals + 1);
  const bool share = IsPurityOrRecovery(spec.kind);
  if (share ? !ReadComponentShare(value, spec) : !ReadNumber(value, spec.target)) {
    error = BothWith(texts::kSpecificationValue, text, share ? texts::kSpecificationShare : texts::kSpecificationNumber);
    return false;
  }
  if (!InRange(spec)) {
    error = BothWith(texts::kSpecificationRange, text, RangeOf(spec.kind));
    return false;
  }
  return true;
}

std::string SpecificationSetError(const std::vector<Specification>& specs) {
  if (specs.size() > static_cast<std::size_t>(kMaxSpecificationOptions)) {
    return SayBoth(texts::kTooManySpecifications, {specs[kMaxSpecificationOptions].text});
  }
  if (specs.size() < 2) return {};
  const Specification& a = specs[0];
  const Specification& b = specs[1];
  if (SameQuantity(a, b)) return SayBoth(texts::kSameSpecifiedQuantity, {a.text, b.text});
  if (Recoveries(a.kind, b.kind) && a.component == b.component) {
    return SayBoth(texts::kDependentRecoveries, {a.text, b.text});
  }
  return {};
}

}  // namespace rectify
