/*
 * Builds the sweep's CSV text, one row per point, from the summary rows of each column. The
 * constructor picks the studied quantities of the starting column and writes them as the header;
 * Add later looks up each of them by name, so the rows keep the header's order and width whatever
 * a point yields.
 */
#include "dialogue/sweep_table.h"

#include <map>
#include <utility>

#include "dialogue/summary_table.h"

namespace rectify {
namespace {

// The quantities of the summary a study of the column reads.
bool Studied(std::string_view name) {
  // Both spellings of the distillate flow are listed, since the name carries the unit of the case.
  // The endings and prefixes take in any number of components and products.
  return name == "steam_flow_kg_h" || name == "dephlegmator_heat_removed_kW" || name == "reflux_ratio" ||
         name == "distillate_kg_h" || name == "distillate_kmol_h" || name.starts_with("distillate_x_") ||
         name.starts_with("bottoms_x_") || name.starts_with("recovery_") || name.ends_with("_strength_pct_vol_20C");
}

// The summary's rows of a column, by quantity.
std::map<std::string, std::string> ValuesOf(const ColumnResults& results) {
  std::map<std::string, std::string> values;
  // The vectors are taken by value because the elements of an initializer list are const; the
  // strings are moved out of that copy. Should a name occur twice, emplace keeps the first.
  for (std::vector<SummaryRow> rows : {CaseRows(results), ResultRows(results)}) {
    for (SummaryRow& row : rows) values.emplace(std::move(row.quantity), std::move(row.value));
  }
  return values;
}

}  // namespace

SweepTable::SweepTable(const Sweep& sweep, std::string unit, const ColumnResults& typed)
    : swept_(SweptName(sweep)), unit_(std::move(unit)), draws_(typed.draws.size()) {
  for (const char* name : {"point", "swept", "value", "unit", "solved"}) writer_.Field(name);
  for (std::vector<SummaryRow> rows : {CaseRows(typed), ResultRows(typed)}) {
    for (const SummaryRow& row : rows) {
      if (Studied(row.quantity)) columns_.push_back(row.quantity);
    }
  }
  for (const std::string& name : columns_) writer_.Field(name);
  writer_.Field("iterations");
  writer_.EndRow();
}

void SweepTable::Add(const SweepPoint& point, const ColumnResults* results) {
  writer_.Field(std::to_string(point.point));
  writer_.Field(swept_);
  writer_.Number(point.value);
  writer_.Field(unit_);
  writer_.Field(results != nullptr ? "yes" : "no");
  const std::map<std::string, std::string> values = results != nullptr ? ValuesOf(*results) : decltype(values){};
  // A point whose draws are not the case's (one swept to 0) numbers its
  // side draws otherwise: their strengths are left out.
  const bool sameDraws = results != nullptr && results->draws.size() == draws_;
  for (const std::string& name : columns_) {
    const auto value = values.find(name);
    const bool drawNumbered = name.starts_with("draw_");
    // A quantity the point does not have becomes an empty field, not a skipped one, or the later
    // values would slide under the wrong headings. An unsolved point has an empty map and so only
    // empty fields here.
    writer_.Field(value != values.end() && (sameDraws || !drawNumbered) ? value->second : std::string());
  }
  writer_.Field(std::to_string(point.Iterations()));
  writer_.EndRow();
}

}  // namespace rectify
