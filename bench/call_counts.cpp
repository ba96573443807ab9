#include "call_counts.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

#include "solvers/solver_types.h"

#ifdef RECTIFY_BENCH_WRAPPED

// The real functions, and the wrappers the linker puts in their place.
extern "C" long double __real_expl(long double x);
extern "C" long double __real_logl(long double x);
// rectify::BubblePoint(int, long double, long double, long double&, long double)
extern "C" void __real__ZN7rectify11BubblePointEieeRee(int, long double, long double, long double&, long double);
// rectify::ColumnResiduals(const Vector&, Vector&)
extern "C" void __real__ZN7rectify15ColumnResidualsERKNS_12IndexedArrayIeLi1ELi80EEERS1_(const rectify::Vector&,
                                                                                       rectify::Vector&);

#endif

namespace rectify::bench {
namespace {

CallCounts counts;
bool recording = false;
std::vector<long double> explArguments;
std::vector<long double> loglArguments;

long double RealExpl(long double x) {
#ifdef RECTIFY_BENCH_WRAPPED
  return __real_expl(x);
#else
  return expl(x);
#endif
}

long double RealLogl(long double x) {
#ifdef RECTIFY_BENCH_WRAPPED
  return __real_logl(x);
#else
  return logl(x);
#endif
}

// Nanoseconds of one pass of f: the mean over as many passes as fill 10 ms,
// the lowest of five such means (the least disturbed by other work).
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

// The calls one at a time, each argument waiting for the result before it
// (as the evaluation waits for each result before it goes on), so that
// the processor cannot overlap them; the same chain around a function that
// does nothing is subtracted.
template <class Function>
double ChainNs(const std::vector<long double>& arguments, Function function) {
  return NanosecondsPerPass([&] {
    long double carry = 0;
    for (const long double x : arguments) {
      const long double y = function(x + carry * 0.0L);
      carry = y > -1 && y < 1 ? y : 0.5L;  // finite, so that carry * 0 is 0
    }
    benchmark::DoNotOptimize(carry);
  });
}

double ReplayNs(const std::vector<long double>& arguments, long double (*function)(long double)) {
  if (arguments.empty()) return 0;
  const double calls = ChainNs(arguments, function);
  const double chain = ChainNs(arguments, [](long double x) {
    benchmark::DoNotOptimize(x);
    return x;
  });
  return calls > chain ? calls - chain : 0;
}

}  // namespace

#ifdef RECTIFY_BENCH_WRAPPED
bool CallsAreCounted() { return true; }
#else
bool CallsAreCounted() { return false; }
#endif

CallCounts CountsSoFar() { return counts; }

void StartRecording() {
  explArguments.clear();
  loglArguments.clear();
  explArguments.reserve(1 << 20);
  loglArguments.reserve(1 << 20);
  recording = true;
}

void StopRecording() { recording = false; }

ReplayTimes TimeRecordedCalls() {
  ReplayTimes t;
  t.ExplNs = ReplayNs(explArguments, RealExpl);
  t.LoglNs = ReplayNs(loglArguments, RealLogl);
  t.TotalNs = t.ExplNs + t.LoglNs;
  return t;
}

}  // namespace rectify::bench

#ifdef RECTIFY_BENCH_WRAPPED

using rectify::bench::counts;
using rectify::bench::explArguments;
using rectify::bench::loglArguments;
using rectify::bench::recording;

extern "C" long double __wrap_expl(long double x) {
  ++counts.Expl;
  if (recording) explArguments.push_back(x);
  return __real_expl(x);
}

extern "C" long double __wrap_logl(long double x) {
  ++counts.Logl;
  if (recording) loglArguments.push_back(x);
  return __real_logl(x);
}

extern "C" void __wrap__ZN7rectify11BubblePointEieeRee(int n, long double thetaA, long double thetaB,
                                                        long double& theta, long double pressure) {
  ++counts.BubblePoints;
  __real__ZN7rectify11BubblePointEieeRee(n, thetaA, thetaB, theta, pressure);
}

extern "C" void __wrap__ZN7rectify15ColumnResidualsERKNS_12IndexedArrayIeLi1ELi80EEERS1_(const rectify::Vector& x,
                                                                                       rectify::Vector& f) {
  ++counts.Evaluations;
  __real__ZN7rectify15ColumnResidualsERKNS_12IndexedArrayIeLi1ELi80EEERS1_(x, f);
}

#endif
