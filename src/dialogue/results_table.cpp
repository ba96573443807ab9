// The results table Trayex.csv: the case and the summary of the products as
// "# key = value" lines, then the stages, one row each, from the cube up.

#include "dialogue/results_table.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

#include "column/column_model.h"
#include "platform/file_replacement.h"

namespace rectify {
namespace {

using case_units::kPascalPerMmHg;
using case_units::kSecondsPerHour;

constexpr std::string_view kFormat = "rectify results table 1";

// The units of the case: flows per second (internal) and per hour (typed),
// fractions by mass or by moles.
struct TableUnits {
  std::string_view perSecond, perHour, fraction;
};

TableUnits UnitsOfCase(const CaseSpec& c) {
  if (c.MassUnits()) return {"kg/s", "kg/h", "kg/kg"};
  return {"kmol/s", "kmol/h", "kmol/kmol"};
}

std::string WithUnit(std::string_view name, std::string_view unit) {
  return std::string(name) + " [" + std::string(unit) + "]";
}

// "x(comp.1)": a quantity of one component, by the component's name.
std::string OfComponent(const Mixture& m, std::string_view quantity, int i) {
  return std::string(quantity) + "(" + std::string(m.ComponentName[i].view()) + ")";
}

// Rows of fields and "# key = value" lines, each ended with CR LF.
class CsvWriter {
 public:
  explicit CsvWriter(std::ostream& out) : out_(out) {}
  void Key(std::string_view key, std::string_view value) { out_ << "# " << key << " = " << value << "\r\n"; }
  void Key(std::string_view key, long double value) { Key(key, TableNumber(value)); }
  void Field(std::string_view text) {
    if (!first_) out_ << ',';
    out_ << CsvField(text);
    first_ = false;
  }
  void Number(long double v) { Field(TableNumber(v)); }
  void EndRow() {
    out_ << "\r\n";
    first_ = true;
  }

 private:
  std::ostream& out_;
  bool first_ = true;
};

// Where every component goes, per second: what enters (feeds and live
// steam) and the three liquid products. The dephlegmator condenses all the
// vapour, so nothing else leaves.
struct Products {
  long double distillate = 0, sideDraws = 0, bottoms = 0;
  ComponentArray<long double> in, toDistillate, toSideDraws, toBottoms;
};

Products ProductsOfColumn(const ResultsOfRun& run) {
  const CaseSpec& c = run.spec;
  const TrayStateRecord& s = run.trays;
  const int top = c.TrayCount + 1;
  Products p;
  p.distillate = c.DrawFlow[top];
  p.bottoms = s.LiquidFlow[0];
  for (int j = 0; j < top; ++j) p.sideDraws += c.DrawFlow[j];
  for (int i = 1; i <= run.mixture.ComponentCount; ++i) {
    for (int j = 0; j <= top; ++j) {
      p.in[i] += c.FeedFlow[j] * c.FeedComposition[i][j] + c.VapourFeed[j] * c.VapourFeedComposition[i][j];
      if (j < top) p.toSideDraws[i] += c.DrawFlow[j] * s.LiquidFraction[i][j];
    }
    p.toDistillate[i] = p.distillate * s.LiquidFraction[i][top];
    p.toBottoms[i] = p.bottoms * s.LiquidFraction[i][0];
  }
  return p;
}

// The heat the steam gives the cube: all it brings with live steam, less
// what its condensate carries out of the coil with dead steam.
long double ReboilerHeat(const CaseSpec& c) { return c.DeadSteam() ? DeadSteamHeat(c) : c.SteamHeat; }

// The largest scaled residual of the solved column (material residuals over
// FlowScale, heat residuals over HeatScale): 0 for an exact solution.
long double LargestResidual(const ResultsOfRun& run) {
  long double largest = 0;
  const int n = UnknownCount(run.mixture.ComponentCount, run.spec.TrayCount);
  for (int k = 1; k <= n; ++k) {
    const long double r = fabsl(run.residuals[k]);
    if (!(r <= largest)) largest = r;  // a NaN stays
  }
  return largest;
}

std::string ComponentList(const Mixture& m) {
  std::string list;
  for (int i = 1; i <= m.ComponentCount; ++i) {
    if (i > 1) list += "; ";
    list += m.ComponentName[i].view();
  }
  return list;
}

void WriteCase(CsvWriter& w, const ResultsOfRun& run, const TableUnits& u) {
  const Mixture& m = run.mixture;
  const CaseSpec& c = run.spec;
  const bool dead = c.DeadSteam();
  w.Key("format", kFormat);
  w.Key("components", ComponentList(m));
  w.Key("method", m.MethodName);
  w.Key("units", c.MassUnits() ? "mass" : "molar");
  w.Key("heating", dead ? "dead steam" : "live steam");
  for (int i = 1; i <= m.ComponentCount && !dead; ++i) {
    if (IsWater(m, i)) w.Key("steam component", m.ComponentName[i].view());
  }
  w.Key("trays", static_cast<long double>(c.TrayCount));
  w.Key("column pressure [mm Hg]", c.ColumnPressure / kPascalPerMmHg);
  w.Key("steam flow [kg/h]", case_units::SteamFlowKgPerHour(c.SteamFlow, c.Units));
  w.Key("steam pressure [kgf/cm2]", c.SteamPressure);
  w.Key(WithUnit("feed", u.perHour), c.TotalFeed * kSecondsPerHour);
}

void WriteSummary(CsvWriter& w, const ResultsOfRun& run, const TableUnits& u) {
  const Mixture& m = run.mixture;
  const CaseSpec& c = run.spec;
  const TrayStateRecord& s = run.trays;
  const int n = m.ComponentCount;
  const Products p = ProductsOfColumn(run);
  // The heat removed, positive for a condenser that cools; the report
  // prints its negative.
  w.Key("dephlegmator load [kW]", s.DephlegmatorLoad);
  w.Key("reboiler heat [kW]", ReboilerHeat(c));
  w.Key("reflux ratio", s.LiquidFlow[c.TrayCount + 1] / p.distillate);
  w.Key(WithUnit("distillate", u.perHour), p.distillate * kSecondsPerHour);
  w.Key(WithUnit("side draws", u.perHour), p.sideDraws * kSecondsPerHour);
  w.Key(WithUnit("bottoms", u.perHour), p.bottoms * kSecondsPerHour);
  for (int i = 1; i <= n; ++i) {
    w.Key(WithUnit(OfComponent(m, "distillate x", i), u.fraction), s.LiquidFraction[i][c.TrayCount + 1]);
  }
  for (int i = 1; i <= n; ++i) w.Key(WithUnit(OfComponent(m, "bottoms x", i), u.fraction), s.LiquidFraction[i][0]);
  // Recoveries: the share of what enters (feeds and live steam) that leaves
  // with a product; the three of a component sum to 1.
  for (int i = 1; i <= n; ++i) w.Key(OfComponent(m, "recovery in distillate", i), p.toDistillate[i] / p.in[i]);
  for (int i = 1; i <= n; ++i) w.Key(OfComponent(m, "recovery in side draws", i), p.toSideDraws[i] / p.in[i]);
  for (int i = 1; i <= n; ++i) w.Key(OfComponent(m, "recovery in bottoms", i), p.toBottoms[i] / p.in[i]);
  w.Key("largest scaled residual", LargestResidual(run));
}

void WriteHeader(CsvWriter& w, const Mixture& m, const TableUnits& u) {
  const int n = m.ComponentCount;
  w.Field("stage");
  w.Field("role");
  w.Field("t [°C]");
  for (std::string_view flow : {"L", "V"}) {
    w.Field(WithUnit(flow, u.perSecond));
    w.Field(WithUnit(flow, u.perHour));
  }
  for (std::string_view phase : {"x", "y"}) {
    for (int i = 1; i <= n; ++i) w.Field(WithUnit(OfComponent(m, phase, i), u.fraction));
  }
  w.Field(WithUnit("feed", u.perHour));
  for (int i = 1; i <= n; ++i) w.Field(WithUnit(OfComponent(m, "z", i), u.fraction));
  w.Field(WithUnit("steam", u.perHour));
  w.Field(WithUnit("draw", u.perHour));
  w.EndRow();
}

std::string_view RoleOf(const CaseSpec& c, int j) {
  if (j == 0) return "cube";
  return j == c.TrayCount + 1 ? "dephlegmator" : "tray";
}

void WriteStage(CsvWriter& w, const ResultsOfRun& run, int j) {
  const CaseSpec& c = run.spec;
  const TrayStateRecord& s = run.trays;
  const int n = run.mixture.ComponentCount;
  w.Field(std::to_string(j));
  w.Field(RoleOf(c, j));
  w.Number(case_units::CelsiusOf(s.TrayTemperature[j]));
  w.Number(s.LiquidFlow[j]);
  w.Number(s.LiquidFlow[j] * kSecondsPerHour);
  w.Number(s.VapourFlow[j]);
  w.Number(s.VapourFlow[j] * kSecondsPerHour);
  for (int i = 1; i <= n; ++i) w.Number(s.LiquidFraction[i][j]);
  for (int i = 1; i <= n; ++i) w.Number(s.VapourFraction[i][j]);
  w.Number(c.FeedFlow[j] * kSecondsPerHour);
  // With live steam the cube's entry holds the steam's composition even
  // without a feed there; a stage without feed shows zeros.
  const bool fed = c.FeedFlow[j] != 0;
  for (int i = 1; i <= n; ++i) w.Number(fed ? c.FeedComposition[i][j] : 0.0L);
  w.Number(c.VapourFeed[j] * kSecondsPerHour);
  w.Number(c.DrawFlow[j] * kSecondsPerHour);
  w.EndRow();
}

}  // namespace

std::string TableNumber(long double v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.10Lg", v);
  return buffer;
}

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char ch : text) {
    if (ch == '"') quoted += '"';
    quoted += ch;
  }
  return quoted + "\"";
}

std::string ResultsTable(const ResultsOfRun& run) {
  const TableUnits units = UnitsOfCase(run.spec);
  std::ostringstream out;
  CsvWriter w(out);
  WriteCase(w, run, units);
  WriteSummary(w, run, units);
  WriteHeader(w, run.mixture, units);
  for (int j = 0; j <= run.spec.TrayCount + 1; ++j) WriteStage(w, run, j);
  return out.str();
}

void WriteResultsTableFile(const std::string& path, const std::string& table) {
  ReplaceFile(path, [&](std::ostream& file) { file << table; }, BackupRule::WholeName);
}

}  // namespace rectify
