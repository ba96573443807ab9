#include "solvers/matrix_inversion.h"

#include <cmath>
#include <utility>


namespace rectify {

// Gauss-Jordan elimination in place with complete pivoting. Step k takes the
// largest element of the remaining block (rows and columns k..n, searched row
// by row; the first of equal magnitudes wins), brings it to (k, k) by one
// column and one row interchange, and eliminates column k from every other
// row, above k as well as below. The block then holds the inverse of the
// interchanged matrix; undoing the interchanges in reverse order, columns as
// rows and rows as columns, gives the inverse of the matrix as it came in.
bool InvertMatrix(std::uint16_t n, long double tolerance, Matrix& matrix) {
  Matrix& a = matrix;
  // Row r_k and column c_k in which the pivot of step k was found (both >= k).
  std::uint16_t pivotRow[kMaxUnknowns + 1];
  std::uint16_t pivotCol[kMaxUnknowns + 1];

  for (int k = 1; k <= n; ++k) {
    long double p = a(k, k);
    int r = k;
    int c = k;
    for (int i = k; i <= n; ++i) {
      for (int j = k; j <= n; ++j) {
        if (fabsl(a(i, j)) > fabsl(p)) {
          p = a(i, j);
          r = i;
          c = j;
        }
      }
    }
    pivotRow[k] = static_cast<std::uint16_t>(r);
    pivotCol[k] = static_cast<std::uint16_t>(c);

    if (c > k) {
      for (int i = 1; i <= n; ++i) std::swap(a(i, k), a(i, c));
    }
    if (r > k) {
      for (int j = 1; j <= n; ++j) std::swap(a(k, j), a(r, j));
    }
    // The tolerance is absolute; a pivot exactly at it is accepted.
    if (fabsl(p) < tolerance) return false;

    for (int i = 1; i <= n; ++i) {
      if (i != k) a(i, k) = a(i, k) / (-p);
    }
    // Uses the pivot column as just divided; element (i, k) does not change
    // within row i, so it is read once.
    for (int i = 1; i <= n; ++i) {
      if (i == k) continue;
      const long double factor = a(i, k);
      for (int j = 1; j <= n; ++j) {
        if (j != k) a(i, j) = factor * a(k, j) + a(i, j);
      }
    }
    for (int j = 1; j <= n; ++j) {
      if (j != k) a(k, j) = a(k, j) / p;
    }
    a(k, k) = 1.0L / p;
  }

  for (int k = n; k >= 1; --k) {
    const int c = pivotCol[k];
    const int r = pivotRow[k];
    if (c > k) {
      for (int j = 1; j <= n; ++j) std::swap(a(k, j), a(c, j));
    }
    if (r > k) {
      for (int i = 1; i <= n; ++i) std::swap(a(i, k), a(i, r));
    }
  }
  return true;
}

}  // namespace rectify
