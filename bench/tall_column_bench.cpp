// The damped Newton method from the initial profile to the solved column,
// as the height grows: 5, 14, 30, 50 and 69 trays of ethanol-water (N = 2)
// and of the four components (N = 4), every tray an equilibrium stage
// (E = 1: sparse Jacobians) or at a Murphree efficiency of 0.6 (E = 0.6:
// the vapour carries every lower stage into the stages above, and the
// Jacobians fill below their diagonal). Wilson, molar units, live steam of
// 6000 kg/h at 3 kgf/cm2, 760 mm Hg.
//   N = 2: 950 kmol/h with 14.4 mol % ethanol on tray T div 2 + 1, a
//          distillate of 95 kmol/h;
//   N = 4: 400 kmol/h with 30/40/15 mol % (ethyl acetate the rest) on tray
//          4T/7, a distillate of 100 kmol/h and a side draw of 20 kmol/h
//          from tray 6T/7 (the shipped 69-tray example at T = 69).
// Counters: the unknowns, the evaluations of the column (a Jacobian column
// over the stages its unknown reaches counts as one), the bubble points
// found, and the Jacobians (one per iteration of each phase, and the last
// one of the second phase, whose correction ends it).

#include <benchmark/benchmark.h>

#include <cmath>
#include <algorithm>
#include <initializer_list>
#include <string>

#include "bench_support.h"
#include "properties/builtin_data.h"
#include "simulation/case_input.h"
#include "simulation/solve_column.h"

namespace rectify::bench {
namespace {

ColumnProblem TallColumn(const Mixture& mixture, int components, int trays, long double efficiency,
                         TrayDesign& design) {
  design.efficiency = efficiency;
  CaseInput in(mixture, UnitBasis::Molar, 'l');
  in.Trays(trays).Steam(6000, 3);
  if (components == 2) {
    in.Feed(trays / 2 + 1, 950, {14.4L}).Draw(trays + 1, 95);
  } else {
    const int feed = std::max(1, static_cast<int>(std::lround(trays * 4 / 7.0)));
    const int side = std::max(feed + 1, static_cast<int>(std::lround(trays * 6 / 7.0)));
    in.Feed(feed, 400, {30, 40, 15}).Draw(trays + 1, 100).Draw(side, 20);
  }
  return ColumnProblem(mixture, in.Pressure(760).Case(), design);
}

void BM_DampedColumn(benchmark::State& state, int components, int trays, long double efficiency) {
  const PropertyDatabase db = BuiltinDatabase();
  const Mixture mixture =
      LoadMixture(db, components == 2 ? "ethanol-water" : "four-component", ActivityModel::Wilson);
  TrayDesign design;
  const ColumnProblem problem = TallColumn(mixture, components, trays, efficiency, design);
  const SolveStart start = ProfileStart(problem, true, true);
  const SolveOptions options{.method = SolveMethod::DampedNewton};
  SolveResult result;
  for (auto _ : state) {
    result = SolveColumn(problem, start, options);
    benchmark::DoNotOptimize(result.summary.merit);
  }
  if (!result.summary.Converged()) state.SkipWithError("the column was not solved");
  long long jacobians = 0;
  for (const PhaseRecord& record : result.summary.phases) {
    jacobians += record.summary.iterations + (record.phase.phase == SolvePhase::Newton ? 1 : 0);
  }
  state.counters["unknowns"] = problem.Unknowns();
  state.counters["evaluations"] = static_cast<double>(result.summary.counts.evaluations);
  state.counters["bubble_points"] = static_cast<double>(result.summary.counts.bubblePoints);
  state.counters["jacobians"] = static_cast<double>(jacobians);
}

bool RegisterDampedColumns() {
  for (const int components : {2, 4}) {
    for (const long double efficiency : {1.0L, 0.6L}) {
      for (const int trays : {5, 14, 30, 50, 69}) {
        const std::string name = "BM_DampedColumn/N" + std::to_string(components) + "_T" + std::to_string(trays) +
                                 (efficiency == 1 ? "/E1" : "/E0.6");
        benchmark::RegisterBenchmark(name.c_str(), BM_DampedColumn, components, trays, efficiency)
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
  return true;
}

const bool registered = RegisterDampedColumns();

}  // namespace
}  // namespace rectify::bench
