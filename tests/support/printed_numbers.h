#pragma once
// Two outputs of the program compared as a reader compares them: the texts
// exactly, the numbers to their printed digits, allowing one unit of the
// last printed digit (a -0.000 and a 0.000 are the same zero).

#include <string>

namespace rectify::testing {

// Empty when the two texts agree; otherwise where they first differ.
std::string PrintedDisagreement(const std::string& expected, const std::string& actual);

}  // namespace rectify::testing
