// The inversion of the Newton solver's Jacobian at the largest order, 80:
// the one n^3 step of a Newton iteration.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "solvers/matrix_inversion.h"

namespace rectify {
namespace {

// A well-conditioned matrix whose largest elements lie off the diagonal, so
// that the complete pivoting makes row and column interchanges: a dominant
// cyclic shift plus small deterministic entries everywhere.
void FillWellConditioned(int n, Matrix& m) {
  std::uint32_t state = 12345u;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      state = state * 1664525u + 1013904223u;  // linear congruential sequence
      m(i, j) = static_cast<long double>(state >> 8) / static_cast<long double>(1u << 24) - 0.5L;
    }
    m(i, i % n + 1) += 2.0L * n;
  }
}

void BM_InvertMatrix(benchmark::State& state) {
  const auto n = static_cast<std::uint16_t>(state.range(0));
  const auto source = std::make_unique<Matrix>();
  FillWellConditioned(n, *source);
  const auto work = std::make_unique<Matrix>();
  for (auto _ : state) {
    state.PauseTiming();
    *work = *source;
    state.ResumeTiming();
    const bool inverted = InvertMatrix(n, SingularPivotTolerance, *work);
    benchmark::DoNotOptimize(inverted);
    benchmark::DoNotOptimize(work->data());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_InvertMatrix)->Arg(80)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rectify
