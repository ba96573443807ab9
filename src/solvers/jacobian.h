#pragma once
// The Jacobian of the damped Newton method and the two steps it solves for:
// the Newton step J d = -F and the Marquardt step
// (J^T J + lambda diag(J^T J)) d = -J^T F. Where the problem tells which
// residuals each unknown reaches and the Jacobian is sparse, it is kept and
// solved as a sparse matrix (an LU factorisation with partial pivoting, the
// columns ordered to keep the fill small, its pattern analysed once per
// solve); elsewhere as a dense one by Gaussian elimination. Either way a
// pivot of at most kRelativePivotTolerance of the largest element refuses
// the system as singular.

#include <cstdint>
#include <memory>
#include <vector>

#include "solvers/solver_types.h"

namespace rectify {

class JacobianStructure;

// A Jacobian of at most this share of non-zero entries is solved as a
// sparse matrix, when it has at least kSmallestSparseJacobian unknowns.
constexpr long double kSparseJacobianShare = 0.5L;
constexpr int kSmallestSparseJacobian = 40;

class Jacobian {
 public:
  // The Jacobian of a system of n unknowns; the rows each unknown reaches
  // come from the structure, every row without one.
  Jacobian(std::uint16_t n, const JacobianStructure* structure);
  ~Jacobian();
  Jacobian(const Jacobian&) = delete;
  Jacobian& operator=(const Jacobian&) = delete;

  bool Sparse() const { return sparse_ != nullptr; }
  // The entries that may be non-zero.
  long long NonZeros() const { return nonZeros_; }
  // The rows unknown j reaches (1 .. n, ascending).
  const std::vector<std::uint16_t>& Rows(int j) const { return rows_[static_cast<std::size_t>(j - 1)]; }

  // Column j from the residuals f at x and moved at x + step e_j: the
  // difference quotient of every row it reaches.
  void SetColumn(int j, const Vector& moved, const Vector& f, long double step);
  // J(i, j); zero outside the rows j reaches.
  long double At(int i, int j) const;

  // The Newton step J d = -F into step; false where J is singular or the
  // step is not finite.
  bool NewtonStep(const Vector& f, Vector& step);
  // The Marquardt step with damping lambda > 0; false likewise.
  bool MarquardtStep(const Vector& f, long double lambda, Vector& step);

 private:
  struct SparseSolve;

  std::uint16_t n_;
  std::vector<std::vector<std::uint16_t>> rows_;
  long long nonZeros_ = 0;
  std::unique_ptr<Matrix> dense_;    // the dense Jacobian
  std::unique_ptr<Matrix> work_;     // the dense elimination's work space
  std::unique_ptr<SparseSolve> sparse_;
};

}  // namespace rectify
