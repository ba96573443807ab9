// Whole runs of the program, from the language question to the final Enter,
// in-process: the answers come from a string, the console goes nowhere.
//
// Every answer file shipped with the examples (examples/<folder>/*.answers)
// becomes one benchmark; beside its time it shows the evaluations of the
// tray equations and the bubble points of one run, as the column model
// counts them. A file named <name>-load answers a run that loads the case
// file which <name>-save made: that run is made first, untimed.
//
// A run writes its case file, its report and their backups into its working
// directory, so it works in a scratch copy of the example folder that is
// restored (outside the timing) before every run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "bench_support.h"
#include "call_counts.h"
#include "dialogue/command_line.h"
#include "dialogue/run_sequence.h"
#include "platform/console.h"
#include "platform/input.h"
#include "platform/stop.h"

namespace rectify::bench {
namespace {

namespace fs = std::filesystem;

std::string ReadWholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A scratch copy of an example folder, put back as shipped before each run.
class ScratchFolder {
 public:
  explicit ScratchFolder(const fs::path& source) : source_(source) {
    std::string name = (fs::temp_directory_path() / "rectify-bench-XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot create a scratch folder");
    path_ = name;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  void Restore() const {
    for (const auto& entry : fs::directory_iterator(path_)) fs::remove_all(entry.path());
    for (const auto& entry : fs::directory_iterator(source_)) {
      if (entry.is_regular_file()) fs::copy_file(entry.path(), path_ / entry.path().filename());
    }
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path source_;
  fs::path path_;
};

// Runs the program once on the answers in the scratch folder; the status it
// ends with (0 at the normal end).
int RunOnce(const std::string& answers, const RunOptions& options, const ScratchFolder& folder, std::ostream& console,
            EvaluationCounts* counts = nullptr) {
  ResetConsoleAndInput();
  const fs::path previous = fs::current_path();
  fs::current_path(folder.path());
  std::istringstream input(answers);
  SetInput(input);
  SetConsole(console, ConsoleEncoding::Cp866);
  std::streambuf* const errors = std::cerr.rdbuf(console.rdbuf());  // the unphysical-column warning
  int status = kNormalEnd;
  try {
    RunProgram(options, counts);
  } catch (const StopRequest& stop) {
    status = stop.status;
  }
  std::cerr.rdbuf(errors);
  ResetInput();
  ResetConsole();
  fs::current_path(previous);
  return status;
}

// `before`, when not empty, answers a run made untimed ahead of each timed
// one, in the same folder (the run that saves the case file a loading run needs).
void BM_WholeRun(benchmark::State& state, const fs::path& folder, const std::string& answers,
                 const RunOptions& options, const std::string& before) {
  const ScratchFolder scratch(folder);
  NullStream console;
  int status = kNormalEnd;
  EvaluationCounts counted;  // of the timed runs only
  for (auto _ : state) {
    state.PauseTiming();
    scratch.Restore();
    if (!before.empty()) status = RunOnce(before, {}, scratch, console);
    state.ResumeTiming();
    if (status != kNormalEnd) break;
    EvaluationCounts run;
    status = RunOnce(answers, options, scratch, console, &run);
    counted.evaluations += run.evaluations;
    counted.bubblePoints += run.bubblePoints;
  }
  if (status != kNormalEnd) state.SkipWithError(("the run stopped with status " + std::to_string(status)).c_str());
  if (state.iterations() > 0) {
    const auto runs = static_cast<double>(state.iterations());
    state.counters["evaluations"] = static_cast<double>(counted.evaluations) / runs;
    state.counters["bubble_points"] = static_cast<double>(counted.bubblePoints) / runs;
  }
}

void RegisterRun(const std::string& name, const fs::path& folder, const std::string& answers,
                 const RunOptions& options, const std::string& before = {}) {
  benchmark::RegisterBenchmark(name.c_str(), BM_WholeRun, folder, answers, options, before)
      ->Unit(benchmark::kMillisecond);
}

// The options an answer file is run with: those of its <stem>.args file.
RunOptions OptionsOf(const fs::path& file) {
  fs::path args = file;
  args.replace_extension(".args");
  std::istringstream in(fs::exists(args) ? ReadWholeFile(args) : std::string());
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  const std::vector<std::string_view> views(words.begin(), words.end());
  const CommandLine line = ParseCommandLine(views);
  if (line.action != CommandLine::Action::Run) throw std::runtime_error("bad arguments in " + args.string());
  return line.options;
}

// The prompts' example by the search and by the damped Newton method, one
// after the other in each pass: the evaluations and the time of each, and
// their ratios, in one run.
void BM_PromptsExampleBothSolvers(benchmark::State& state) {
  const fs::path folder = ExampleFolder("ethanol-water");
  const std::string search = ReadWholeFile(folder / "wilson-mass.answers");
  const std::string damped = ReadWholeFile(folder / "wilson-mass-newton.answers");
  const ScratchFolder scratch(folder);
  NullStream console;
  RunOptions newton;
  newton.solver = SolveMethod::DampedNewton;
  struct Tally {
    long long evaluations = 0;
    double seconds = 0;
  } tally[2];
  int status = kNormalEnd;
  for (auto _ : state) {
    for (int k = 0; k < 2 && status == kNormalEnd; ++k) {
      state.PauseTiming();
      scratch.Restore();
      const auto began = std::chrono::steady_clock::now();
      state.ResumeTiming();
      EvaluationCounts run;
      status = RunOnce(k == 0 ? search : damped, k == 0 ? RunOptions{} : newton, scratch, console, &run);
      state.PauseTiming();
      tally[k].seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
      tally[k].evaluations += run.evaluations;
      state.ResumeTiming();
    }
  }
  if (status != kNormalEnd) state.SkipWithError(("the run stopped with status " + std::to_string(status)).c_str());
  const auto runs = static_cast<double>(state.iterations());
  state.counters["search_ms"] = 1e3 * tally[0].seconds / runs;
  state.counters["newton_ms"] = 1e3 * tally[1].seconds / runs;
  state.counters["time_ratio"] = tally[0].seconds / tally[1].seconds;
  state.counters["search_evaluations"] = static_cast<double>(tally[0].evaluations) / runs;
  state.counters["newton_evaluations"] = static_cast<double>(tally[1].evaluations) / runs;
  state.counters["evaluation_ratio"] =
      static_cast<double>(tally[0].evaluations) / static_cast<double>(tally[1].evaluations);
}
BENCHMARK(BM_PromptsExampleBothSolvers)->Unit(benchmark::kMillisecond);

// The answers of the run that makes the case file a "-load" run reads; empty
// for every other file.
std::string AnswersBefore(const fs::path& file) {
  const std::string stem = file.stem().string();
  const std::string suffix = "-load";
  if (stem.size() <= suffix.size() || stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) != 0) return {};
  const fs::path save = file.parent_path() / (stem.substr(0, stem.size() - suffix.size()) + "-save.answers");
  return fs::exists(save) ? ReadWholeFile(save) : std::string();
}

// What the targets of an answer file cost: the run with them against
// the same case solved once with its typed flows, in evaluations of the
// column. equivalent_solves is their ratio: the whole solves of the column
// that the targets' outer iteration amounts to; each target is meant to
// add at most 10 of them.
void BM_TargetCost(benchmark::State& state, const fs::path& folder, const std::string& answers,
                   const RunOptions& options) {
  const ScratchFolder scratch(folder);
  NullStream console;
  RunOptions plain = options;
  plain.targets.clear();
  long long with = 0, without = 0;
  int status = kNormalEnd;
  for (auto _ : state) {
    for (const RunOptions* run : {&options, static_cast<const RunOptions*>(&plain)}) {
      state.PauseTiming();
      scratch.Restore();
      state.ResumeTiming();
      EvaluationCounts counts;
      status = RunOnce(answers, *run, scratch, console, &counts);
      (run == &options ? with : without) += counts.evaluations;
      if (status != kNormalEnd) break;
    }
    if (status != kNormalEnd) break;
  }
  if (status != kNormalEnd) state.SkipWithError(("the run stopped with status " + std::to_string(status)).c_str());
  const auto runs = static_cast<double>(state.iterations());
  state.counters["evaluations_with"] = static_cast<double>(with) / runs;
  state.counters["evaluations_without"] = static_cast<double>(without) / runs;
  const double solves = static_cast<double>(with) / static_cast<double>(without);
  state.counters["equivalent_solves"] = solves;
  state.counters["added_per_target"] = (solves - 1) / static_cast<double>(options.targets.size());
}

bool RegisterWholeRuns() {
  for (const char* example : {"ethanol-water", "four-component"}) {
    const fs::path folder = ExampleFolder(example);
    std::error_code error;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
      if (entry.path().extension() == ".answers") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      const RunOptions options = OptionsOf(file);
      RegisterRun("BM_WholeRun/" + std::string(example) + "/" + file.stem().string(), folder, ReadWholeFile(file),
                  options, AnswersBefore(file));
      if (!options.targets.empty()) {
        benchmark::RegisterBenchmark(("BM_TargetCost/" + std::string(example) + "/" + file.stem().string()).c_str(),
                                     BM_TargetCost, folder, ReadWholeFile(file), options)
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
  return true;
}

const bool registered = RegisterWholeRuns();

}  // namespace
}  // namespace rectify::bench
