/*
 * Reduces the matrix to upper triangular form, applying each row operation to b as well, then
 * solves from the last unknown up, leaving the solution in b.
 */
#include "solvers/gaussian_elimination.h"

#include <cmath>
#include <utility>

namespace rectify {

bool SolveLinearSystem(std::uint16_t n, Matrix& a, Vector& b) {
  long double largest = 0;
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) largest = fmaxl(largest, fabsl(a(i, j)));
  }
  // fmaxl passes over a NaN, so this stops infinities only.
  if (!std::isfinite(largest)) return false;
  const long double tiny = kRelativePivotTolerance * largest;

  // Forward elimination: column k below the pivot, the largest of the
  // column brought to row k first.
  for (int k = 1; k <= n; ++k) {
    int pivot = k;
    for (int i = k + 1; i <= n; ++i) {
      if (fabsl(a(i, k)) > fabsl(a(pivot, k))) pivot = i;
    }
    // Written as a negated > so that a NaN pivot fails too; an all-zero matrix fails here because
    // 0 > 0 is false.
    if (!(fabsl(a(pivot, k)) > tiny)) return false;
    if (pivot != k) {
      for (int j = k; j <= n; ++j) std::swap(a(k, j), a(pivot, j));
      std::swap(b[k], b[pivot]);
    }
    for (int i = k + 1; i <= n; ++i) {
      const long double factor = a(i, k) / a(k, k);
      if (factor == 0) continue;
      // Column k keeps its old values below the pivot, since nothing reads them again.
      for (int j = k + 1; j <= n; ++j) a(i, j) -= factor * a(k, j);
      b[i] -= factor * b[k];
    }
  }
  // Back substitution.
  for (int i = n; i >= 1; --i) {
    long double sum = b[i];
    for (int j = i + 1; j <= n; ++j) sum -= a(i, j) * b[j];
    b[i] = sum / a(i, i);
    if (!std::isfinite(b[i])) return false;
  }
  return true;
}

}  // namespace rectify
