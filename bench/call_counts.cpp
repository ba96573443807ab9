#include "call_counts.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace rectify::bench {
namespace {

std::vector<long double> explArguments;
std::vector<long double> loglArguments;

}  // namespace
}  // namespace rectify::bench

// The counters of expl and logl and the switch of the recording; C names,
// so that the wrappers can be written in assembly.
extern "C" {
long long rectify_bench_expl_calls = 0;
long long rectify_bench_logl_calls = 0;
bool rectify_bench_recording = false;
}

#ifdef RECTIFY_BENCH_WRAPPED

// The real functions, and the wrappers the linker puts in their place.
extern "C" long double __real_expl(long double x);
extern "C" long double __real_logl(long double x);

extern "C" long double rectify_bench_record_expl(long double x) {
  rectify::bench::explArguments.push_back(x);
  return __real_expl(x);
}

extern "C" long double rectify_bench_record_logl(long double x) {
  rectify::bench::loglArguments.push_back(x);
  return __real_logl(x);
}

#if defined(__x86_64__)
// The argument stays where the caller put it: the wrapper counts the call
// and jumps on, so that counting weighs next to nothing in the times it is
// counted in (a wrapper written in C++ copies the argument for its call).
asm(R"(
  .pushsection .text
  .globl __wrap_expl
  .type __wrap_expl, @function
__wrap_expl:
  incq rectify_bench_expl_calls(%rip)
  cmpb $0, rectify_bench_recording(%rip)
  jne rectify_bench_record_expl
  jmp __real_expl
  .size __wrap_expl, .-__wrap_expl

  .globl __wrap_logl
  .type __wrap_logl, @function
__wrap_logl:
  incq rectify_bench_logl_calls(%rip)
  cmpb $0, rectify_bench_recording(%rip)
  jne rectify_bench_record_logl
  jmp __real_logl
  .size __wrap_logl, .-__wrap_logl
  .popsection
)");
#else
extern "C" long double __wrap_expl(long double x) {
  ++rectify_bench_expl_calls;
  return rectify_bench_recording ? rectify_bench_record_expl(x) : __real_expl(x);
}

extern "C" long double __wrap_logl(long double x) {
  ++rectify_bench_logl_calls;
  return rectify_bench_recording ? rectify_bench_record_logl(x) : __real_logl(x);
}
#endif

#endif

namespace rectify::bench {
namespace {

// The C library's own functions, past the wrapping.
#ifdef RECTIFY_BENCH_WRAPPED
long double (*const RealExpl)(long double) = __real_expl;
long double (*const RealLogl)(long double) = __real_logl;
#else
long double (*const RealExpl)(long double) = expl;
long double (*const RealLogl)(long double) = logl;
#endif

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

CallCounts CountsSoFar() {
  CallCounts now;
  now.Expl = rectify_bench_expl_calls;
  now.Logl = rectify_bench_logl_calls;
  return now;
}

void StartRecording() {
  explArguments.clear();
  loglArguments.clear();
  explArguments.reserve(1 << 20);
  loglArguments.reserve(1 << 20);
  rectify_bench_recording = true;
}

void StopRecording() { rectify_bench_recording = false; }

ReplayTimes TimeRecordedCalls() {
  ReplayTimes t;
  t.ExplNs = ReplayNs(explArguments, RealExpl);
  t.LoglNs = ReplayNs(loglArguments, RealLogl);
  t.TotalNs = t.ExplNs + t.LoglNs;
  return t;
}

}  // namespace rectify::bench
