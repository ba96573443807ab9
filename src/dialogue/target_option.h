#pragma once
// The targets of the command line, --target NAME=VALUE:
//   reflux-ratio=R          condenser-load=Q (kW)
//   top-purity=comp.K:P     bottom-purity=comp.K:P      (per cent)
//   top-recovery=comp.K:P   bottom-recovery=comp.K:P    (per cent)
//   top-strength=P          bottom-strength=P           (% vol at 20 degC)
// read and checked as far as they can be before the case is known.

#include <string>
#include <string_view>
#include <vector>

#include "column/column_target.h"

namespace rectify {

constexpr int kMaxTargetOptions = 2;

// The target of NAME=VALUE, or, in `error`, the line (both languages)
// that says what is wrong with it: an unknown name, a value that is not a
// number (or not comp.K:P for a purity or recovery, K 1 .. 4), a target
// outside its range (a purity, recovery or strength strictly between 0 and
// 100, a reflux ratio not negative, a load above 0).
bool ParseTarget(std::string_view text, Target& target, std::string& error);

// The line (both languages) that refuses a target's value outside its
// range, empty for one inside.
std::string TargetValueError(const Target& target);

// The line (both languages) that refuses the set of targets, empty
// when it is admissible: more than two, two of the same quantity, or the
// top and the bottom recovery of one component (they leave nothing to free).
std::string TargetSetError(const std::vector<Target>& targets);

}  // namespace rectify
