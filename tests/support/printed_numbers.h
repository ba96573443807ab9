#pragma once
// Two outputs of the program compared as a reader compares them: the texts
// exactly, the numbers to their printed digits, allowing one unit of the
// last printed digit (a -0.000 and a 0.000 are the same zero).

#include <string>

namespace rectify::testing {

// Empty when the two texts agree; otherwise where they first differ.
std::string PrintedDisagreement(const std::string& expected, const std::string& actual);

// Two CSV texts of the program's results (Trayex.csv), field by field: the
// same fields, each number within `relative` of the other's magnitude (a
// number below 1e-12 in magnitude counts as a zero the file might have
// written as 0). Empty when they agree; otherwise the first field that
// does not, with its line.
std::string TableDisagreement(const std::string& expected, const std::string& actual, double relative);

}  // namespace rectify::testing
