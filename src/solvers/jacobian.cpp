#include "solvers/jacobian.h"

#include <Eigen/SparseCore>
#include <Eigen/SparseLU>
#include <cmath>

#include "solvers/gaussian_elimination.h"
#include "solvers/jacobian_structure.h"

namespace rectify {
namespace {

using SparseMatrix = Eigen::SparseMatrix<long double, Eigen::ColMajor, int>;
using SparseLu = Eigen::SparseLU<SparseMatrix, Eigen::COLAMDOrdering<int>>;
using DenseVector = Eigen::Matrix<long double, Eigen::Dynamic, 1>;

long double Largest(const SparseMatrix& a) {
  long double largest = 0;
  for (int k = 0; k < a.nonZeros(); ++k) largest = fmaxl(largest, fabsl(a.valuePtr()[k]));
  return largest;
}

// Whether every pivot of the factorisation (the diagonal of U, which the
// supernodes of L hold in their diagonal blocks) is more than the relative
// tolerance of the largest element: the rule of the dense elimination.
bool PivotsHold(const SparseLu& lu, long double largest) {
  const auto& l = lu.matrixL().m_mapL;
  const long double tiny = kRelativePivotTolerance * largest;
  for (Eigen::Index c = 0; c < l.cols(); ++c) {
    bool found = false;
    for (std::decay_t<decltype(l)>::InnerIterator it(l, c); it && !found; ++it) {
      if (it.row() != c) continue;
      if (!(fabsl(it.value()) > tiny)) return false;
      found = true;
    }
    if (!found) return false;
  }
  return true;
}

// Factorises a (its pattern analysed on the first call) and solves a x = b
// into x; false where a pivot is relatively tiny or x is not finite.
bool FactorAndSolve(SparseLu& lu, bool& analysed, SparseMatrix& a, const DenseVector& b, DenseVector& x) {
  const long double largest = Largest(a);
  if (!std::isfinite(largest)) return false;
  if (!analysed) {
    lu.analyzePattern(a);
    analysed = true;
  }
  lu.factorize(a);
  if (lu.info() != Eigen::Success || !PivotsHold(lu, largest)) return false;
  x = lu.solve(b);
  return x.allFinite();
}

}  // namespace

// The sparse Jacobian, its factorisation, and the augmented system of the
// Marquardt step,
//   [ I    J          ] [ r ]   [ -F ]
//   [ J^T  -lambda D  ] [ d ] = [  0 ],   D = diag(J^T J),
// whose d solves (J^T J + lambda D) d = -J^T F without forming J^T J (which
// fills in wherever two columns share a row); its pattern is fixed, and
// each of its entries is the identity, an entry of J or the damping.
struct Jacobian::SparseSolve {
  SparseMatrix j;
  SparseLu newton;
  bool newtonAnalysed = false;
  SparseMatrix k;
  std::vector<int> kSource;  // >= 0: the entry of j; -1: the identity; -2: the damping of its column
  SparseLu marquardt;
  bool marquardtAnalysed = false;
  DenseVector rhs, solution;

  SparseSolve(std::uint16_t n, const std::vector<std::vector<std::uint16_t>>& rows, long long nonZeros)
      : j(n, n), k(2 * n, 2 * n) {
    std::vector<Eigen::Triplet<long double, int>> entries;
    entries.reserve(static_cast<std::size_t>(nonZeros));
    for (int c = 0; c < n; ++c) {
      for (const std::uint16_t r : rows[static_cast<std::size_t>(c)]) entries.emplace_back(r - 1, c, 0.0L);
    }
    j = SparseMatrix(n, n);
    j.setFromTriplets(entries.begin(), entries.end());
    j.makeCompressed();
    BuildAugmented(n);
  }

  void BuildAugmented(int n) {
    // Row r of J: the entries of j (by their index) in that row, by column.
    std::vector<std::vector<std::pair<int, int>>> rowEntries(static_cast<std::size_t>(n));
    for (int c = 0; c < n; ++c) {
      for (int p = j.outerIndexPtr()[c]; p < j.outerIndexPtr()[c + 1]; ++p) {
        rowEntries[static_cast<std::size_t>(j.innerIndexPtr()[p])].emplace_back(c, p);
      }
    }
    std::vector<Eigen::Triplet<long double, int>> entries;
    std::vector<int> sources;
    const auto add = [&](int row, int column, int source) {
      entries.emplace_back(row, column, static_cast<long double>(sources.size()));
      sources.push_back(source);
    };
    for (int c = 0; c < n; ++c) {
      add(c, c, -1);
      for (const auto& [column, p] : rowEntries[static_cast<std::size_t>(c)]) add(n + column, c, p);
    }
    for (int c = 0; c < n; ++c) {
      for (int p = j.outerIndexPtr()[c]; p < j.outerIndexPtr()[c + 1]; ++p) add(j.innerIndexPtr()[p], n + c, p);
      add(n + c, n + c, -2);
    }
    k.setFromTriplets(entries.begin(), entries.end());
    k.makeCompressed();
    // Each entry was given the number of its source; the compressed order
    // differs from the order of addition.
    kSource.resize(static_cast<std::size_t>(k.nonZeros()));
    for (int q = 0; q < k.nonZeros(); ++q) {
      kSource[static_cast<std::size_t>(q)] = sources[static_cast<std::size_t>(k.valuePtr()[q])];
    }
  }

  void FillAugmented(int n, long double lambda) {
    DenseVector damping = DenseVector::Zero(n);
    for (int c = 0; c < n; ++c) {
      for (int p = j.outerIndexPtr()[c]; p < j.outerIndexPtr()[c + 1]; ++p) {
        damping[c] += j.valuePtr()[p] * j.valuePtr()[p];
      }
    }
    for (int c = 0; c < 2 * n; ++c) {
      for (int q = k.outerIndexPtr()[c]; q < k.outerIndexPtr()[c + 1]; ++q) {
        const int source = kSource[static_cast<std::size_t>(q)];
        k.valuePtr()[q] = source >= 0 ? j.valuePtr()[source] : source == -1 ? 1.0L : -lambda * damping[c - n];
      }
    }
  }
};

Jacobian::Jacobian(std::uint16_t n, const JacobianStructure* structure) : n_(n), rows_(n) {
  for (int c = 1; c <= n; ++c) {
    std::vector<std::uint16_t>& rows = rows_[static_cast<std::size_t>(c - 1)];
    if (structure != nullptr) {
      structure->RowsReached(c, rows);
    } else {
      for (int r = 1; r <= n; ++r) rows.push_back(static_cast<std::uint16_t>(r));
    }
    nonZeros_ += static_cast<long long>(rows.size());
  }
  const long double share = static_cast<long double>(nonZeros_) / (static_cast<long double>(n) * n);
  if (structure != nullptr && n >= kSmallestSparseJacobian && share <= kSparseJacobianShare) {
    sparse_ = std::make_unique<SparseSolve>(n, rows_, nonZeros_);
  } else {
    dense_ = std::make_unique<Matrix>(n);
    work_ = std::make_unique<Matrix>(n);
  }
}

Jacobian::~Jacobian() = default;

void Jacobian::SetColumn(int j, const Vector& moved, const Vector& f, long double step) {
  const std::vector<std::uint16_t>& rows = Rows(j);
  if (sparse_ != nullptr) {
    long double* values = sparse_->j.valuePtr() + sparse_->j.outerIndexPtr()[j - 1];
    for (std::size_t k = 0; k < rows.size(); ++k) values[k] = (moved[rows[k]] - f[rows[k]]) / step;
    return;
  }
  for (const std::uint16_t i : rows) (*dense_)(i, j) = (moved[i] - f[i]) / step;
}

long double Jacobian::At(int i, int j) const {
  if (sparse_ == nullptr) return (*dense_)(i, j);
  return sparse_->j.coeff(i - 1, j - 1);
}

bool Jacobian::NewtonStep(const Vector& f, Vector& step) {
  if (sparse_ == nullptr) {
    *work_ = *dense_;
    for (int i = 1; i <= n_; ++i) step[i] = -f[i];
    return SolveLinearSystem(n_, *work_, step);
  }
  SparseSolve& s = *sparse_;
  s.rhs.resize(n_);
  for (int i = 0; i < n_; ++i) s.rhs[i] = -f[i + 1];
  if (!FactorAndSolve(s.newton, s.newtonAnalysed, s.j, s.rhs, s.solution)) return false;
  for (int i = 0; i < n_; ++i) step[i + 1] = s.solution[i];
  return true;
}

bool Jacobian::MarquardtStep(const Vector& f, long double lambda, Vector& step) {
  if (sparse_ == nullptr) {
    const Matrix& J = *dense_;
    Matrix& normal = *work_;
    for (int i = 1; i <= n_; ++i) {
      for (int j = 1; j <= n_; ++j) {
        long double sum = 0;
        for (int k = 1; k <= n_; ++k) sum += J(k, i) * J(k, j);
        normal(i, j) = sum;
      }
      long double gradient = 0;
      for (int k = 1; k <= n_; ++k) gradient += J(k, i) * f[k];
      step[i] = -gradient;
    }
    for (int i = 1; i <= n_; ++i) normal(i, i) += lambda * normal(i, i);
    return SolveLinearSystem(n_, normal, step);
  }
  SparseSolve& s = *sparse_;
  s.FillAugmented(n_, lambda);
  s.rhs = DenseVector::Zero(2 * n_);
  for (int i = 0; i < n_; ++i) s.rhs[i] = -f[i + 1];
  if (!FactorAndSolve(s.marquardt, s.marquardtAnalysed, s.k, s.rhs, s.solution)) return false;
  for (int i = 0; i < n_; ++i) step[i + 1] = s.solution[n_ + i];
  return true;
}

}  // namespace rectify
