/*
 * Turns the results of one column into rows of quantity, value and unit, and such rows into CSV
 * text. CaseRows lists what was typed and ResultRows what was computed; both append through the
 * Add helpers, so the order of the calls is the order of the file. NumberRow turns numbers into
 * text, and flows and fractions pass through WrittenFlow and WrittenFraction first. The sweep
 * table picks its columns by these quantity names, so a name changed here must be changed there
 * too.
 */
#include "dialogue/summary_table.h"

#include <optional>
#include <sstream>

#include "case/case_data.h"
#include "dialogue/csv_writer.h"
#include "dialogue/results_table.h"

namespace rectify {
namespace {

using case_units::kSecondsPerHour;

// The units of the case: flows per hour, fractions by mass or by moles.
struct Units {
  std::string suffix;    // "_kg_h" of the quantity's name
  std::string perHour;   // "kg/h"
  std::string fraction;  // "kg/kg"
};

// Builds the three spellings from the one amount unit of the case: with "kg" they are "_kg_h",
// "kg/h" and "kg/kg".
Units UnitsOf(const ColumnResults& r) {
  const std::string amount(AmountUnit(r));
  return {"_" + amount + "_h", amount + "/h", amount + "/" + amount};
}

// The flow is held per second and written per hour: 0.5 kg/s becomes 1800 under a name such as
// "distillate_kg_h". The name gets its unit here, so callers pass it bare.
void AddFlow(std::vector<SummaryRow>& rows, const ColumnResults& r, const std::string& name, long double flow) {
  const Units u = UnitsOf(r);
  rows.push_back(NumberRow(name + u.suffix, WrittenFlow(r, flow) * kSecondsPerHour, u.perHour));
}

// Components count from 1, in the array as in the loop. The caller's name must end in its own
// underscore, since the component's identifier is joined straight to it.
void AddFractions(std::vector<SummaryRow>& rows, const ColumnResults& r, const std::string& name,
                  const ComponentArray<long double>& fractions) {
  for (int i = 1; i <= r.componentCount; ++i) {
    rows.push_back(NumberRow(name + ComponentIdentifier(r, i), WrittenFraction(fractions[i]), UnitsOf(r).fraction));
  }
}

// Shares are plain ratios: unlike fractions they are written as they stand, whatever the units of
// the case, and their unit field stays empty.
void AddShares(std::vector<SummaryRow>& rows, const ColumnResults& r, const std::string& name,
               const ComponentArray<long double>& shares) {
  for (int i = 1; i <= r.componentCount; ++i) rows.push_back(NumberRow(name + ComponentIdentifier(r, i), shares[i]));
}

// The kind is passed in the singular: "draw" gives the count row "draws", then "draw_1_stage",
// "draw_1_kg_h" and so on. The count is written even for an empty list, so a case without draws
// still has a row saying 0.
void AddStreams(std::vector<SummaryRow>& rows, const ColumnResults& r, const std::string& kind,
                const std::vector<CaseStream>& streams, bool withComposition) {
  rows.push_back(NumberRow(kind + "s", static_cast<long double>(streams.size())));
  for (std::size_t k = 0; k < streams.size(); ++k) {
    const std::string name = kind + "_" + std::to_string(k + 1);
    rows.push_back(NumberRow(name + "_stage", streams[k].stage));
    AddFlow(rows, r, name, streams[k].flow);
    if (withComposition) AddFractions(rows, r, name + "_z_", streams[k].composition);
  }
}

// Per product of a spirit column: its strength, then each component other
// than ethanol and water per litre of absolute alcohol, empty where the
// product holds too little alcohol.
void AddSpirit(std::vector<SummaryRow>& rows, const ColumnResults& r) {
  for (const SpiritProduct& product : r.spiritProducts) {
    rows.push_back(NumberRow(product.name + "_strength_pct_vol_20C", product.strength, "% vol"));
    for (int i = 1; i <= r.componentCount; ++i) {
      // The flags belong to the column and not to the product, so each product gets rows for the
      // same components.
      if (!r.impurity[i]) continue;
      const std::string name = product.name + "_mg_per_l_aa_" + ComponentIdentifier(r, i);
      const std::optional<long double>& value = product.perLitreOfAlcohol[i];
      // A missing value keeps its row and its unit with an empty value field. The set of rows then
      // does not depend on how much alcohol a product holds, and an absent figure is not mistaken
      // for a zero.
      rows.push_back(value ? NumberRow(name, *value, "mg/l AA") : SummaryRow{name, {}, "mg/l AA"});
    }
  }
}

// The trays as built, where they are not ideal: the efficiency of every
// tray or of each range, the drop per tray and the pressures at both ends.
void AddTrays(std::vector<SummaryRow>& rows, const ColumnResults& r) {
  if (!r.traysAsBuilt) return;
  const TrayDesign& d = r.trayDesign;
  // The single efficiency is written only when there are no ranges; otherwise each range has a row
  // naming its first and last tray, such as "tray_efficiency_1_10".
  if (d.ranges.empty()) rows.push_back(NumberRow("tray_efficiency", d.efficiency));
  for (const EfficiencyRange& range : d.ranges) {
    rows.push_back(NumberRow("tray_efficiency_" + std::to_string(range.from) + "_" + std::to_string(range.to),
                             range.efficiency));
  }
  rows.push_back(NumberRow("pressure_drop_mmHg_per_tray", d.pressureDropMmHg, "mm Hg"));
  // The same figure as column_pressure_mmHg in CaseRows, repeated so that the two ends of the
  // column stand together.
  rows.push_back(NumberRow("top_pressure_mmHg", r.columnPressureMmHg, "mm Hg"));
  rows.push_back(NumberRow("bottom_pressure_mmHg", r.bottomPressureMmHg, "mm Hg"));
}

}  // namespace

// Counts and stage numbers come here as well, converted to long double, so all numeric rows share
// the one format of TableNumber.
SummaryRow NumberRow(std::string quantity, long double value, std::string unit) {
  return {std::move(quantity), TableNumber(value), std::move(unit)};
}

std::vector<SummaryRow> CaseRows(const ColumnResults& r) {
  std::vector<SummaryRow> rows = {
      {"language", r.language == 1 ? "en" : "ru", {}},
      {"method", r.method, {}},
      {"units", r.massUnits ? "mass" : "molar", {}},
      {"heating", r.deadSteam ? "dead steam" : "live steam", {}},
  };
  // Component numbers start at 1, so 0 stands for no steam component and the row is left out.
  if (r.steamComponent != 0) rows.push_back({"steam_component", ComponentIdentifier(r, r.steamComponent), {}});
  rows.push_back(NumberRow("components", r.componentCount));
  for (int i = 1; i <= r.componentCount; ++i) {
    rows.push_back({"component_" + std::to_string(i), ComponentIdentifier(r, i), {}});
  }
  rows.push_back(NumberRow("trays", r.trays));
  rows.push_back(NumberRow("column_pressure_mmHg", r.columnPressureMmHg, "mm Hg"));
  AddTrays(rows, r);
  rows.push_back(NumberRow("steam_flow_kg_h", r.steamFlowKgPerHour, "kg/h"));
  rows.push_back(NumberRow("steam_pressure_kgf_cm2", r.steamPressure, "kgf/cm2"));
  // Feeds carry their compositions, while draws are listed by stage and flow alone.
  AddStreams(rows, r, "feed", r.feeds, true);
  AddFlow(rows, r, "feed_total", r.totalFeed);
  AddStreams(rows, r, "draw", r.draws, false);
  return rows;
}

// The heats and the reflux ratio go out as they stand; the product flows and compositions follow
// the units of the case, so the same row is "distillate_kg_h" in one case and "distillate_kmol_h"
// in another.
std::vector<SummaryRow> ResultRows(const ColumnResults& r) {
  std::vector<SummaryRow> rows = {
      NumberRow("dephlegmator_heat_removed_kW", r.heatRemoved, "kW"),
      NumberRow("reboiler_heat_kW", r.reboilerHeat, "kW"),
      NumberRow("reflux_ratio", r.refluxRatio),
  };
  AddFlow(rows, r, "distillate", r.distillate);
  AddFlow(rows, r, "side_draws", r.sideDraws);
  AddFlow(rows, r, "bottoms", r.bottoms);
  AddFractions(rows, r, "distillate_x_", r.distillateX);
  AddFractions(rows, r, "bottoms_x_", r.bottomsX);
  AddShares(rows, r, "recovery_distillate_", r.recoveryDistillate);
  AddShares(rows, r, "recovery_side_draws_", r.recoverySideDraws);
  AddShares(rows, r, "recovery_bottoms_", r.recoveryBottoms);
  AddSpirit(rows, r);
  rows.push_back(NumberRow("largest_scaled_residual", r.largestResidual));
  return rows;
}

std::string SummaryTable(const std::vector<SummaryRow>& rows, std::string_view format) {
  std::ostringstream out;
  CsvWriter w(out);
  const auto write = [&](const SummaryRow& row) {
    w.Field(row.quantity);
    w.Field(row.value);
    w.Field(row.unit);
    w.EndRow();
  };
  // The header and the format row are written here and must not be among the rows passed in. With
  // no rows at all the text is just these two lines.
  write({"quantity", "value", "unit"});
  write({"format", std::string(format), {}});
  for (const SummaryRow& row : rows) write(row);
  return out.str();
}

}  // namespace rectify
