// The inner loop of the program: one evaluation of the tray equations and one
// bubble point, for every equilibrium method, on the shipped example mixtures
// (ethanol-water, N = 2, with 8 trays; ethanol-water-methanol-ethyl acetate,
// N = 4, with 14 trays).
//
// The column is the one the keyboard prompts offer as their examples, in mass
// units with live steam: 6000 kg/h of steam at 3 kgf/cm2, one feed of
// 19690 kg/h on tray T div 2 + 1 (15 % ethanol, 81 % water, 2 % of each
// further component, the last one the rest), draws of 780 kg/h from the
// dephlegmator (T + 1) and 2950 kg/h from tray T - 2, 760 mm Hg. The unknowns
// are the program's own initial profile with the feed composition on every
// stage.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>

#include "bench_support.h"
#include "call_counts.h"
#include "column/column_model.h"
#include "dialogue/residual_table.h"
#include "equilibrium/activity_model_registry.h"
#include "equilibrium/parameter_file.h"
#include "equilibrium/phase_equilibrium.h"
#include "platform/console.h"
#include "platform/input.h"
#include "platform/program_error.h"
#include "platform/stop.h"
#include "properties/builtin_data.h"
#include "simulation/column_problem.h"
#include "simulation/solve_column.h"

namespace rectify::bench {
namespace {

using case_units::kPascalPerMmHg;
using case_units::kPercent;
using case_units::kSecondsPerHour;

// The example folder and tray count of a mixture size.
struct ColumnSize {
  const char* folder;
  int trays;
};

ColumnSize SizeOf(int components) {
  return components == 2 ? ColumnSize{"ethanol-water", 8} : ColumnSize{"four-component", 14};
}

// The prompts' example column on an example mixture, in internal units as
// the keyboard entry stores them, with its problem, the model that evaluates
// it and the program's initial profile of the feed's fractions.
struct ExampleColumn {
  ExampleColumn(ActivityModel method, int components)
      : db(BuiltinDatabase()), mixture(LoadMixture(db, SizeOf(components).folder, method)) {
    SetUp(SizeOf(components).trays);
    problem.emplace(mixture, caseData, db);
    model = std::make_unique<ColumnModel>(mixture, problem->inputs());
    unknowns = ProfileStart(*problem, false, false).unknowns;
  }

  void SetUp(int trays) {
    CaseData& c = caseData;
    const int n = mixture.ComponentCount;
    c.Method = mixture.Model.method;
    c.Units = UnitBasis::Mass;
    c.Heating = HeatingAnswerOf('l');
    c.TrayCount = static_cast<std::uint16_t>(trays);
    c.SteamFlow = 6000 / kSecondsPerHour;
    c.SteamPressure = 3;

    const int feedTray = trays / 2 + 1;
    c.FeedCount = 1;
    c.FeedTray[1] = static_cast<std::uint8_t>(feedTray);
    c.FeedFlow[feedTray] = 19690 / kSecondsPerHour;
    c.TotalFeed = c.FeedFlow[feedTray];
    const long double percent[] = {0, 15, 81, 2, 2};
    long double s = 0;
    for (int i = 1; i <= n - 1; ++i) {
      c.FeedComposition[i][feedTray] = percent[i];
      s += percent[i];
    }
    c.FeedComposition[n][feedTray] = kPercent - s;
    for (int i = 1; i <= n; ++i) c.FeedComposition[i][feedTray] /= kPercent;

    c.DrawCount = 2;
    c.DrawTray[1] = static_cast<std::uint8_t>(trays + 1);
    c.DrawTray[2] = static_cast<std::uint8_t>(trays - 2);
    c.DrawFlow[trays + 1] = 780 / kSecondsPerHour;
    c.DrawFlow[trays - 2] = 2950 / kSecondsPerHour;
    c.ColumnPressure = 760 * kPascalPerMmHg;
  }

  const PropertyDatabase db;
  const Mixture mixture;
  CaseData caseData;
  std::optional<ColumnProblem> problem;
  std::unique_ptr<ColumnModel> model;
  Vector unknowns;
};

// Heap allocations per call of the measured operation, as a column of the
// report.
void ReportAllocations(benchmark::State& state, long long before) {
  const auto calls = static_cast<double>(state.iterations());
  state.counters["allocs/call"] = calls > 0 ? static_cast<double>(AllocationCount() - before) / calls : 0.0;
}

// The transcendental floor of an operation: the expl and logl calls of one
// call of it, recorded, and their own time when replayed through the C
// library, measured beside the operation in the same run.
struct Floor {
  long long calls = 0;
  ReplayTimes times;
};

template <class Operation>
Floor FloorOf(Operation operation) {
  const CallCounts before = CountsSoFar();
  StartRecording();
  operation();
  StopRecording();
  const CallCounts after = CountsSoFar();
  return Floor{(after.Expl - before.Expl) + (after.Logl - before.Logl), TimeRecordedCalls()};
}

// Times the operation in the benchmark loop, and prints beside it the calls
// per operation, the time of one expl or logl call, the floor and the ratio
// of the operation's time to its floor, both timed the same way.
template <class Operation>
void MeasureAgainstFloor(benchmark::State& state, Operation operation) {
  const Floor floor = FloorOf(operation);
  const long long allocationsBefore = AllocationCount();
  for (auto _ : state) operation();
  ReportAllocations(state, allocationsBefore);
  if (!CallsAreCounted() || floor.calls == 0) return;
  const double calls = static_cast<double>(floor.calls);
  state.counters["expl+logl"] = calls;
  state.counters["ns/call"] = floor.times.TotalNs / calls;
  state.counters["floor_us"] = floor.times.TotalNs / 1000;
  state.counters["time/floor"] = NanosecondsPerPass(operation) / floor.times.TotalNs;
}

// Every benchmark of this file measures one method on one mixture size.
using Body = void (*)(benchmark::State&, ActivityModel method, int components);

// One full evaluation of the tray equations, without drawing (the first
// phase) or drawing the residual table in place (the Newton phase), into a
// console that discards it: every stage's liquid is new to it (the stages
// forget the bubble points they remember before each evaluation).
void MeasureFullEvaluation(benchmark::State& state, ActivityModel method, int components, bool drawTable) {
  ExampleColumn column(method, components);
  ColumnModel& model = *column.model;
  const Vector unknowns = column.unknowns;
  Vector residuals;
  ResidualTable table;
  NullStream console;
  SetConsole(console, ConsoleEncoding::Cp866);
  MeasureAgainstFloor(state, [&] {
    model.ForgetBubblePoints();
    model.Residuals(unknowns, residuals, drawTable ? &table : nullptr);
    benchmark::DoNotOptimize(residuals.values);
    benchmark::ClobberMemory();
  });
  ResetConsole();
}

void ResidualEvaluation(benchmark::State& state, ActivityModel method, int components) {
  MeasureFullEvaluation(state, method, components, false);
}

void ResidualEvaluationNewtonPhase(benchmark::State& state, ActivityModel method, int components) {
  MeasureFullEvaluation(state, method, components, true);
}

// An evaluation of a gradient or Jacobian column: one unknown, the first
// fraction of the feed tray, displaced by turns up and down from the
// evaluated point; every other stage has its liquid of before.
void ResidualEvaluationOneFractionMoved(benchmark::State& state, ActivityModel method, int components) {
  ExampleColumn column(method, components);
  ColumnModel& model = *column.model;
  const Vector unknowns = column.unknowns;
  Vector residuals;
  model.Residuals(unknowns, residuals);
  const int position = (model.ComponentCount() + 1) * column.caseData.FeedTray[1] + 1;
  Vector moved[2] = {unknowns, unknowns};
  moved[0][position] += 1e-4L;
  moved[1][position] -= 1e-4L;
  int turn = 0;
  MeasureAgainstFloor(state, [&] {
    model.Residuals(moved[turn], residuals);
    turn = 1 - turn;
    benchmark::DoNotOptimize(residuals.values);
    benchmark::ClobberMemory();
  });
}

// One bubble point of the example feed (mole fractions), started over the
// fixed span of the stage calculation.
void BubblePointOfFeed(benchmark::State& state, ActivityModel method, int components) {
  const ExampleColumn column(method, components);
  const Mixture& mixture = column.mixture;
  const CaseData& c = column.caseData;
  const int n = mixture.ComponentCount;
  const int feedTray = c.FeedTray[1];
  long double s = 0;
  for (int i = 1; i <= n; ++i) s += c.FeedComposition[i][feedTray] / mixture.MolarMass[i];
  ComponentArray<long double> liquid;
  for (int i = 1; i <= n; ++i) liquid[i] = c.FeedComposition[i][feedTray] / mixture.MolarMass[i] / s;

  PhaseEquilibrium equilibrium(mixture);
  long double theta = 0;
  MeasureAgainstFloor(state, [&] {
    equilibrium.Work().MolarLiquid = liquid;
    equilibrium.BubblePoint(1.01L, 1.2L, theta, c.ColumnPressure);
    benchmark::DoNotOptimize(theta);
    benchmark::ClobberMemory();
  });
  state.SetLabel("t = " + std::to_string(static_cast<double>((theta - 1) * 273.15L)).substr(0, 5) + " degC");
}

// A failure of the computation inside a benchmark (a temperature outside a
// table, say), or a stop, ends that benchmark with its message or status
// instead of the whole binary.
void Guarded(benchmark::State& state, Body body, ActivityModel method, int components) {
  try {
    body(state, method, components);
  } catch (const ProgramError& error) {
    ResetInput();
    ResetConsole();
    state.SkipWithError(("the computation failed: " + error.message(1)).c_str());
  } catch (const StopRequest& stop) {
    ResetInput();
    ResetConsole();
    state.SkipWithError(("the program stopped with status " + std::to_string(stop.status)).c_str());
  }
}

// Names such as BM_ColumnResiduals/Wilson/N2_T8 (BM_BubblePoint/Wilson/N2:
// a bubble point does not depend on the tray count).
void RegisterForEveryMethod(const char* name, Body body, std::initializer_list<ActivityModel> methods,
                            bool column = true) {
  for (const int components : {2, 4}) {
    for (const ActivityModel method : methods) {
      std::string full = std::string(name) + "/" + MethodNameOf(method) + "/N" + std::to_string(components);
      if (column) full += "_T" + std::to_string(SizeOf(components).trays);
      benchmark::RegisterBenchmark(full.c_str(), Guarded, body, method, components)->Unit(benchmark::kMicrosecond);
    }
  }
}

bool RegisterColumnBenchmarks() {
  constexpr ActivityModel kWilson = ActivityModel::Wilson, kNrtl = ActivityModel::Nrtl;
  constexpr ActivityModel kUniquac = ActivityModel::Uniquac, kUnifac = ActivityModel::Unifac;
  RegisterForEveryMethod("BM_ColumnResiduals", ResidualEvaluation, {kWilson, kNrtl, kUniquac, kUnifac});
  RegisterForEveryMethod("BM_ColumnResidualsNewtonPhase", ResidualEvaluationNewtonPhase, {kWilson});
  RegisterForEveryMethod("BM_ColumnResidualsOneFractionMoved", ResidualEvaluationOneFractionMoved, {kWilson, kUnifac});
  RegisterForEveryMethod("BM_BubblePoint", BubblePointOfFeed, {kWilson, kNrtl, kUniquac, kUnifac}, false);
  return true;
}

const bool registered = RegisterColumnBenchmarks();

}  // namespace
}  // namespace rectify::bench
