#pragma once
// Counts of the calls that make up the cost of the program's physics, taken
// by the linker's symbol wrapping (--wrap) of the benchmark binary: the
// extended-precision expl and logl. (The column model counts its own
// evaluations and bubble points, EvaluationCounts of column_model.h.)

#include <chrono>
#include <vector>

namespace rectify::bench {

struct CallCounts {
  long long Expl = 0;
  long long Logl = 0;
};

// False when the binary was linked without the wrapping: then every count stays 0.
bool CallsAreCounted();

// The counts since the program started.
CallCounts CountsSoFar();

// Between StartRecording and StopRecording the arguments of every expl and
// logl call are kept, so that the same calls can be timed on their own.
void StartRecording();
void StopRecording();

// The time in nanoseconds of the recorded calls, replayed through the C
// library alone, one call at a time: expl calls, logl calls, all of them.
struct ReplayTimes {
  double ExplNs = 0;
  double LoglNs = 0;
  double TotalNs = 0;
};
ReplayTimes TimeRecordedCalls();

// Nanoseconds of one pass of f: the mean over as many passes as fill 10 ms,
// the lowest of five such means (the least disturbed by other work on the
// machine). The floor and the operation set against it are both timed so.
template <class F>
double NanosecondsPerPass(F f) {
  using Clock = std::chrono::steady_clock;
  constexpr auto kAtLeast = std::chrono::milliseconds(10);
  constexpr int kRounds = 5;
  double lowest = 0;
  for (int round = 0; round < kRounds; ++round) {
    long long passes = 0;
    const auto start = Clock::now();
    auto elapsed = Clock::duration::zero();
    do {
      f();
      ++passes;
      elapsed = Clock::now() - start;
    } while (elapsed < kAtLeast);
    const double mean = std::chrono::duration<double, std::nano>(elapsed).count() / static_cast<double>(passes);
    if (round == 0 || mean < lowest) lowest = mean;
  }
  return lowest;
}

}  // namespace rectify::bench
