/*
 * Turns a solved column into the plain record of numbers that the results writers read. Case
 * inputs are copied first, then one entry per stage, then the products with their recoveries, and
 * last the alcoholic strengths where the mixture has them. The steps share that one record, and
 * later ones read what earlier ones left in it. Pressures go from pascals to mm Hg and tray
 * temperatures to degrees Celsius on the way, while the column itself is only read.
 */
#include "dialogue/column_results.h"

#include <cmath>

#include "column/column_model.h"
#include "column/column_products.h"
#include "platform/interface_language.h"
#include "platform/text.h"
#include "properties/spirit_strength.h"

namespace rectify {
namespace {

using case_units::kPascalPerMmHg;

void DescribeCase(ColumnResults& r, const SolvedColumn& column) {
  const Mixture& m = column.mixture;
  const CaseData& c = column.caseData;
  r.language = InterfaceLanguage();
  r.method = m.Model.name;
  r.massUnits = c.MassUnits();
  r.deadSteam = c.DeadSteam();
  r.componentCount = m.ComponentCount;
  for (int i = 1; i <= m.ComponentCount; ++i) {
    r.slot[i] = m.Slot[i];
    // Needs r.deadSteam set above; with dead steam no component is marked and steamComponent keeps
    // its 0.
    if (!r.deadSteam && IsWater(m, i)) r.steamComponent = i;
  }
  r.trays = c.TrayCount;
  r.columnPressureMmHg = c.ColumnPressure / kPascalPerMmHg;
  r.trayDesign = column.trayDesign;
  // True when the trays depart from the ideal, not when they match it.
  r.traysAsBuilt = !column.trayDesign.Ideal(c.TrayCount);
  r.bottomPressureMmHg = column.inputs.StagePressure(0) / kPascalPerMmHg;
  r.steamFlowKgPerHour = case_units::SteamFlowKgPerHour(c.SteamFlow, c.Units);
  r.steamPressure = c.SteamPressure;
  // Scanning upwards puts feeds and draws in ascending stage order, so a draw at stage T + 1 comes
  // last in r.draws.
  for (int j = 0; j <= c.TrayCount + 1; ++j) {
    if (c.FeedFlow[j] != 0) {
      CaseStream feed{j, c.FeedFlow[j], {}};
      for (int i = 1; i <= m.ComponentCount; ++i) feed.composition[i] = c.FeedComposition[i][j];
      r.feeds.push_back(feed);
    }
    if (c.DrawFlow[j] != 0) r.draws.push_back({j, c.DrawFlow[j], {}});
  }
  r.totalFeed = c.TotalFeed;
  r.flowScale = column.trays.FlowScale;
}

void DescribeStages(ColumnResults& r, const SolvedColumn& column) {
  const CaseData& c = column.caseData;
  const TrayStateRecord& s = column.trays;
  for (int j = 0; j <= c.TrayCount + 1; ++j) {
    StageResult stage;
    stage.temperature = case_units::CelsiusOf(s.TrayTemperature[j]);
    stage.liquid = s.LiquidFlow[j];
    stage.vapour = s.VapourFlow[j];
    // With live steam the cube's entry holds the steam's composition even
    // without a feed there; a stage without feed shows zeros.
    const bool fed = c.FeedFlow[j] != 0;
    for (int i = 1; i <= r.componentCount; ++i) {
      stage.x[i] = s.LiquidFraction[i][j];
      stage.y[i] = s.VapourFraction[i][j];
      stage.z[i] = fed ? c.FeedComposition[i][j] : 0.0L;
    }
    stage.feed = c.FeedFlow[j];
    stage.steam = c.VapourFeed[j];
    stage.draw = c.DrawFlow[j];
    stage.pressureMmHg = column.inputs.StagePressure(j) / kPascalPerMmHg;
    // Pushed from j = 0 without gaps, so r.stages[j] is stage j; the code for products and spirit
    // indexes it that way.
    r.stages.push_back(stage);
  }
}

// The largest scaled residual of the solved column (material residuals over
// FlowScale, heat residuals over HeatScale); a NaN stays.
long double LargestResidual(const SolvedColumn& column) {
  long double largest = 0;
  const int n = UnknownCount(column.mixture.ComponentCount, column.caseData.TrayCount);
  for (int k = 1; k <= n; ++k) {
    const long double r = fabsl(column.residuals[k]);
    if (!(r <= largest)) largest = r;
  }
  return largest;
}

void DescribeProducts(ColumnResults& r, const SolvedColumn& column) {
  const ColumnProducts p = ColumnProductsOf(column.inputs, column.trays, column.mixture);
  r.heatRemoved = p.load;
  // All the steam brings with live steam; less what its condensate carries
  // out of the coil with dead steam.
  r.reboilerHeat = r.deadSteam ? DeadSteamHeat(column.inputs) : column.inputs.SteamHeat;
  r.distillate = p.distillate;
  r.bottoms = p.bottoms;
  // Leaves out the last entry, the dephlegmator, whose draw is not counted as a side draw. The
  // test is j + 1 < size because size - 1 would wrap around on an empty vector.
  for (std::size_t j = 0; j + 1 < r.stages.size(); ++j) r.sideDraws += r.stages[j].draw;
  r.refluxRatio = p.reflux / p.distillate;
  for (int i = 1; i <= r.componentCount; ++i) {
    long double toSideDraws = 0;
    // For example, draws of 0.2 at x = 0.5 and 0.1 at x = 0.3 carry 0.13 of the component; if 0.26
    // of it enters, the side draws recover 0.5.
    for (std::size_t j = 0; j + 1 < r.stages.size(); ++j) toSideDraws += r.stages[j].draw * r.stages[j].x[i];
    r.distillateX[i] = p.topFraction[i];
    r.bottomsX[i] = p.bottomFraction[i];
    r.recoveryDistillate[i] = p.distillate * p.topFraction[i] / p.entering[i];
    r.recoverySideDraws[i] = toSideDraws / p.entering[i];
    r.recoveryBottoms[i] = p.bottoms * p.bottomFraction[i] / p.entering[i];
  }
  r.largestResidual = LargestResidual(column);
}

// The strength of the liquid of every stage and of the products; side
// draws are named by their number among the draws of the summary.
void DescribeSpirit(ColumnResults& r, const SolvedColumn& column) {
  const SpiritStrength spirit(column.mixture, column.caseData.Units);
  r.spirit = spirit.Applies();
  if (!r.spirit) return;
  for (int i = 1; i <= r.componentCount; ++i) r.impurity[i] = i != spirit.Ethanol() && i != spirit.Water();
  for (StageResult& stage : r.stages) stage.strength = spirit.PercentByVolume(stage.x);
  const auto add = [&](std::string name, const ComponentArray<long double>& x) {
    SpiritProduct product{std::move(name), spirit.PercentByVolume(x), {}};
    // Ethanol and water are passed over, so their entries stay empty rather than zero.
    for (int i = 1; i <= r.componentCount; ++i) {
      if (r.impurity[i]) product.perLitreOfAlcohol[i] = spirit.PerLitreOfAlcohol(x, i);
    }
    r.spiritProducts.push_back(std::move(product));
  };
  add("distillate", r.distillateX);
  add("bottoms", r.bottomsX);
  const int top = r.trays + 1;
  // The number is the position in r.draws, not the stage. With 10 trays and draws at stages 4, 7
  // and 11, stages 4 and 7 become draw_1 and draw_2, and stage 11, the top, is skipped.
  for (std::size_t k = 0; k < r.draws.size(); ++k) {
    if (r.draws[k].stage != top) add("draw_" + std::to_string(k + 1), r.stages[static_cast<std::size_t>(r.draws[k].stage)].x);
  }
}

}  // namespace

// The order of the calls matters: the case supplies the component count, steam kind and draws, the
// stages supply the flows and fractions summed for the products, and the strengths need the
// product compositions.
ColumnResults ResultsOfColumn(const SolvedColumn& column) {
  ColumnResults r;
  DescribeCase(r, column);
  DescribeStages(r, column);
  DescribeProducts(r, column);
  DescribeSpirit(r, column);
  return r;
}

}  // namespace rectify
