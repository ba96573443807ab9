#pragma once
// The table of a sweep, Trayex.sweep.csv, beside the summary
// Trayex.summary.csv of the case it sweeps: one header line, then one row
// per point, nothing before the header, so that a CSV reader takes it with
// its defaults:
//   point, swept, value, unit, solved   the point's number, the NAME swept,
//                                       its value and unit, yes or no;
//   steam_flow_kg_h, dephlegmator_heat_removed_kW, reflux_ratio,
//   distillate_kg_h, distillate_x_<substance> ..., bottoms_x_<substance> ...,
//   recovery_distillate_<substance> ..., recovery_side_draws_..., recovery_bottoms_...,
//   <product>_strength_pct_vol_20C      (with ethanol and water in the mixture)
//                                       named and written as the summary
//                                       writes its rows, empty where the
//                                       point did not solve;
//   iterations                          of every solve the point took.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/column_results.h"
#include "dialogue/csv_writer.h"
#include "simulation/sweep.h"

namespace rectify {

inline constexpr std::string_view kSweepFileName = "Trayex.sweep.csv";

class SweepTable {
 public:
  // The table of the sweep, its columns those of the case's own results;
  // `unit` is the unit of the swept values as the summary writes units
  // ("kg/h", "mm Hg", empty for an efficiency).
  SweepTable(const Sweep& sweep, std::string unit, const ColumnResults& typed);

  // The row of a point; results are those of its column, null where it
  // did not solve.
  void Add(const SweepPoint& point, const ColumnResults* results);

  std::string Text() const { return text_.str(); }

 private:
  std::string swept_;
  std::string unit_;
  std::size_t draws_;  // of the case: the side draws' strengths are named by their number among them
  std::vector<std::string> columns_;
  std::ostringstream text_;
  CsvWriter writer_{text_};
};

}  // namespace rectify
