#pragma once
// The design specifications of the command line, --spec NAME=VALUE:
//   reflux-ratio=R          condenser-load=Q (kW)
//   top-purity=comp.K:P     bottom-purity=comp.K:P      (per cent)
//   top-recovery=comp.K:P   bottom-recovery=comp.K:P    (per cent)
// read and checked as far as they can be before the case is known.

#include <string>
#include <string_view>
#include <vector>

#include "column/specification.h"

namespace rectify {

constexpr int kMaxSpecificationOptions = 2;

// The specification of NAME=VALUE, or, in `error`, the line (both languages)
// that says what is wrong with it: an unknown name, a value that is not a
// number (or not comp.K:P for a purity or recovery, K 1 .. 4), a target
// outside its range (a purity or recovery strictly between 0 and 100, a
// reflux ratio not negative, a load above 0).
bool ParseSpecification(std::string_view text, Specification& spec, std::string& error);

// The line (both languages) that refuses the set of specifications, empty
// when it is admissible: more than two, two of the same quantity, or the
// top and the bottom recovery of one component (they leave nothing to free).
std::string SpecificationSetError(const std::vector<Specification>& specs);

}  // namespace rectify
