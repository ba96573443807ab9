/*
 * Renders the stages of a column as CSV text held in memory. WriteHeader and WriteStage each spell
 * out the column order on their own, and ResultsTable runs the first once and the second per
 * stage. A column added, moved or made conditional in one must therefore change the same way in
 * the other, or values slide under the wrong names.
 */
#include "dialogue/results_table.h"

#include <cmath>
#include <sstream>

#include "case/case_data.h"
#include "dialogue/csv_writer.h"
#include "properties/substances.h"

namespace rectify {
namespace {

using case_units::kSecondsPerHour;

// Below this share of their scale a flow and a fraction are written as 0.
constexpr long double kZeroShare = 1e-12L;

// Comparing j + 1 with the size avoids subtracting from an unsigned number. With 5 stages, 0 is
// the cube, 1 to 3 are trays and 4 is the dephlegmator; a lone stage counts as the cube.
std::string_view RoleOf(const ColumnResults& r, std::size_t j) {
  if (j == 0) return "cube";
  return j + 1 == r.stages.size() ? "dephlegmator" : "tray";
}

void WriteHeader(CsvWriter& w, const ColumnResults& r) {
  const std::string amount(AmountUnit(r));
  w.Field("stage");
  w.Field("role");
  w.Field("t_C");
  for (std::string_view flow : {"L", "V"}) {
    w.Field(std::string(flow) + "_" + amount + "_s");
    w.Field(std::string(flow) + "_" + amount + "_h");
  }
  for (std::string_view phase : {"x_", "y_"}) {
    for (int i = 1; i <= r.componentCount; ++i) w.Field(std::string(phase) + ComponentIdentifier(r, i));
  }
  w.Field("feed_" + amount + "_h");
  for (int i = 1; i <= r.componentCount; ++i) w.Field("z_" + ComponentIdentifier(r, i));
  w.Field("steam_" + amount + "_h");
  w.Field("draw_" + amount + "_h");
  if (r.spirit) w.Field("strength_pct_vol_20C");
  if (r.trayDesign.pressureDropMmHg > 0) w.Field("p_mmHg");
  w.EndRow();
}

void WriteStage(CsvWriter& w, const ColumnResults& r, std::size_t j) {
  const StageResult& s = r.stages[j];
  // The cut to 0 is made on the per-second flow, before scaling, so both columns of a stream
  // become 0 together.
  const auto perHour = [&](long double flow) { w.Number(WrittenFlow(r, flow) * kSecondsPerHour); };
  w.Field(std::to_string(j));
  w.Field(RoleOf(r, j));
  w.Number(s.temperature);
  w.Number(WrittenFlow(r, s.liquid));
  perHour(s.liquid);
  w.Number(WrittenFlow(r, s.vapour));
  perHour(s.vapour);
  for (int i = 1; i <= r.componentCount; ++i) w.Number(WrittenFraction(s.x[i]));
  for (int i = 1; i <= r.componentCount; ++i) w.Number(WrittenFraction(s.y[i]));
  perHour(s.feed);
  for (int i = 1; i <= r.componentCount; ++i) w.Number(WrittenFraction(s.z[i]));
  perHour(s.steam);
  perHour(s.draw);
  if (r.spirit) w.Number(s.strength);
  if (r.trayDesign.pressureDropMmHg > 0) w.Number(s.pressureMmHg);
  w.EndRow();
}

}  // namespace

std::string ComponentIdentifier(const ColumnResults& r, int i) {
  const Substance* substance = SubstanceOfSlot(r.slot[i]);
  // A slot without a substance still gets a distinct column name, component_3 for i = 3.
  return substance != nullptr ? std::string(substance->identifier) : "component_" + std::to_string(i);
}

std::string_view AmountUnit(const ColumnResults& r) { return r.massUnits ? "kg" : "kmol"; }

long double WrittenFlow(const ColumnResults& r, long double flow) {
  // With a flowScale of 2 the limit is 2e-12: -1e-12 is written as 0, 3e-12 stays. A NaN fails the
  // comparison and passes through unchanged.
  return fabsl(flow) < kZeroShare * r.flowScale ? 0.0L : flow;
}

long double WrittenFraction(long double fraction) { return fabsl(fraction) < kZeroShare ? 0.0L : fraction; }

std::string ResultsTable(const ColumnResults& r) {
  std::ostringstream out;
  CsvWriter w(out);
  WriteHeader(w, r);
  for (std::size_t j = 0; j < r.stages.size(); ++j) WriteStage(w, r, j);
  return out.str();
}

}  // namespace rectify
