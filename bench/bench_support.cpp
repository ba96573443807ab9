#include "bench_support.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "column/tray_state.h"
#include "case/case_data.h"
#include "dialogue/program_state.h"
#include "equilibrium/equilibrium_data.h"
#include "equilibrium/parameter_file.h"
#include "platform/console.h"
#include "platform/input.h"
#include "platform/text.h"
#include "properties/builtin_data.h"
#include "properties/property_database.h"

namespace {

std::atomic<long long> allocations{0};

}  // namespace

// Every allocation of the process goes through these; only the count is added.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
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

void LoadMixture(const char* folder, char method) {
  ResetProgramState();
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(ExampleFolder(folder));
  LoadBuiltinData();
  SetInterfaceLanguage(1);
  CaseData.Method = method;
  ReadParameterFile(method, CaseData.WorkDir, CaseData.MethodName);
  std::filesystem::current_path(previous);
}

}  // namespace rectify::bench
