/*
 * Counts the process's heap allocations by replacing global new and delete over malloc and free,
 * so a benchmark can subtract the count before its loop from the count after, and supplies example
 * mixtures and a start-of-program state.
 */
#include "bench_support.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "equilibrium/activity_model_registry.h"
#include "equilibrium/parameter_file.h"
#include "platform/console.h"
#include "platform/input.h"
#include "platform/interface_language.h"
#include "platform/text.h"

namespace {

std::atomic<long long> allocations{0};

}  // namespace

// Every allocation of the process goes through these; only the count is added.
void* operator new(std::size_t size) {
  // Relaxed order is enough: concurrent increments are not lost, and the count publishes no other
  // data.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would read as exhaustion here, so 0 bytes become 1.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace rectify::bench {

long long AllocationCount() { return allocations.load(std::memory_order_relaxed); }

std::filesystem::path ExampleFolder(const char* name) { return std::filesystem::path(RECTIFY_EXAMPLES_DIR) / name; }

Mixture LoadMixture(const PropertyDatabase& db, const char* folder, ActivityModel method) {
  return ReadParameterFile(db, method, ExampleFolder(folder).string());
}

void ResetConsoleAndInput() {
  ResetInput();
  ResetConsole();
  // RunOnce restores only input and console afterwards, so a language chosen in one run is cleared
  // here before the next.
  SetInterfaceLanguage(0);
}

}  // namespace rectify::bench
