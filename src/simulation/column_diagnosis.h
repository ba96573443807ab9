#pragma once
// What keeps a column from being solved, read off the column a solve ended
// with (the best point the damped method reached, or a column found that is
// not physical): the stage and the balance left furthest from closing, the
// flows held at zero, and what of the case they point to: a side draw that
// takes more liquid than reaches its tray, a distillate that takes more than
// the steam raises.

#include <string>
#include <vector>

#include "simulation/column_solution.h"

namespace rectify {

struct ColumnDiagnosis {
  int stage = 0;      // of the largest scaled residual
  int balance = 0;    // 1 .. N - 1 the balance of component i, N the total material balance, N + 1 the heat balance
  long double residual = 0;
  std::vector<std::string> flowsAtZero;  // "L(3)", "V(0)": at or below zero
  std::vector<int> drawsTooLarge;        // trays whose side draw leaves no liquid to flow on down
  bool distillateTooLarge = false;       // the distillate leaves no reflux
};

ColumnDiagnosis Diagnose(const ColumnSolution& column, int componentCount);

}  // namespace rectify
