// rectify-counted: the program itself, linked with the tray equations
// wrapped (the GNU linker's --wrap), so that it tells on standard error, as
// its last line, how many times the column was evaluated:
//   rectify-counted: <n> evaluations
// tools/convergence-sweep uses it for the evaluations per solved case. The
// program proper counts nothing.

#include <cstdio>

#include "solvers/solver_types.h"

namespace {

long long evaluations = 0;

struct ReportAtExit {
  ~ReportAtExit() { std::fprintf(stderr, "rectify-counted: %lld evaluations\n", evaluations); }
} reportAtExit;

}  // namespace

// rectify::ColumnResiduals(const Vector&, Vector&) and
// rectify::TryColumnResiduals(const Vector&, Vector&); the second evaluates
// the first inside its own file, where the wrapping does not reach.
extern "C" void __real__ZN7rectify15ColumnResidualsERKNS_12IndexedArrayIeLi1ELi80EEERS1_(const rectify::Vector&,
                                                                                       rectify::Vector&);
extern "C" bool __real__ZN7rectify18TryColumnResidualsERKNS_12IndexedArrayIeLi1ELi80EEERS1_(const rectify::Vector&,
                                                                                          rectify::Vector&);

extern "C" void __wrap__ZN7rectify15ColumnResidualsERKNS_12IndexedArrayIeLi1ELi80EEERS1_(const rectify::Vector& x,
                                                                                       rectify::Vector& f) {
  ++evaluations;
  __real__ZN7rectify15ColumnResidualsERKNS_12IndexedArrayIeLi1ELi80EEERS1_(x, f);
}

extern "C" bool __wrap__ZN7rectify18TryColumnResidualsERKNS_12IndexedArrayIeLi1ELi80EEERS1_(const rectify::Vector& x,
                                                                                          rectify::Vector& f) {
  ++evaluations;
  return __real__ZN7rectify18TryColumnResidualsERKNS_12IndexedArrayIeLi1ELi80EEERS1_(x, f);
}
