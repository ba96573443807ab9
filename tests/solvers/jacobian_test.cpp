// The damped method's Jacobian: the sparse solve of a Jacobian whose
// structure the problem tells against the dense solve of the same matrix and
// against a known solution, both for the Newton and for the Marquardt step;
// the same refusal of a singular or nearly singular matrix; and where each
// solve is taken.

#include "solvers/jacobian.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "solvers/jacobian_structure.h"

namespace rectify {
namespace {

// A matrix given by a function of row and column, with the rows each column
// reaches: a band of half-width `band` and the columns `full` reaching every
// row, as the tray equations' Jacobian has them (the stages around an
// unknown's own, and the cube's fractions reaching every residual).
class BandedStructure final : public JacobianStructure {
 public:
  BandedStructure(int n, int band, std::vector<int> full) : n_(n), band_(band), full_(std::move(full)) {}
  bool Reaches(int row, int column) const {
    for (const int c : full_) {
      if (c == column) return true;
    }
    return std::abs(row - column) <= band_;
  }
  void RowsReached(int unknown, std::vector<std::uint16_t>& rows) const override {
    rows.clear();
    for (int r = 1; r <= n_; ++r) {
      if (Reaches(r, unknown)) rows.push_back(static_cast<std::uint16_t>(r));
    }
  }
  bool BeginColumns(const Vector&, Vector&) override { return true; }
  bool MovedResiduals(const Vector&, int, Vector&) override { return true; }

 private:
  int n_;
  int band_;
  std::vector<int> full_;
};

using Entries = std::function<long double(int row, int column)>;

// Fills the Jacobian column by column, as the method does, from residuals
// 0 at the point and the column's entries at the unit step.
void Fill(Jacobian& jacobian, int n, const Entries& a) {
  const Vector f{};
  for (int j = 1; j <= n; ++j) {
    Vector moved{};
    for (const std::uint16_t i : jacobian.Rows(j)) moved[i] = a(i, j);
    jacobian.SetColumn(j, moved, f, 1);
  }
}

// A well-conditioned matrix of the structure: a dominant diagonal, the band
// and the full columns of varied signs and sizes.
Entries Dominant(const BandedStructure& structure) {
  return [&structure](int i, int j) -> long double {
    if (!structure.Reaches(i, j)) return 0;
    if (i == j) return 10 + (i % 7);
    return ((i * 31 + j * 17) % 13 - 6) / 4.0L;
  };
}

constexpr int kUnknowns = 60;

TEST(Jacobian, SparseAndDenseSolvesAgreeWithEachOtherAndWithTheSolution) {
  const BandedStructure structure(kUnknowns, 5, {1, 2, 31});
  Jacobian sparse(kUnknowns, &structure);
  Jacobian dense(kUnknowns, nullptr);
  ASSERT_TRUE(sparse.Sparse());
  ASSERT_FALSE(dense.Sparse());
  const Entries a = Dominant(structure);
  Fill(sparse, kUnknowns, a);
  Fill(dense, kUnknowns, a);
  EXPECT_EQ(sparse.At(40, 31), dense.At(40, 31));
  EXPECT_EQ(sparse.At(40, 20), 0);

  // F = -A x of a known x: the Newton step is x.
  Vector x, f;
  for (int i = 1; i <= kUnknowns; ++i) x[i] = std::sin(i) * std::pow(10.0L, i % 5 - 2);
  for (int i = 1; i <= kUnknowns; ++i) {
    long double sum = 0;
    for (int j = 1; j <= kUnknowns; ++j) sum += a(i, j) * x[j];
    f[i] = -sum;
  }
  for (Jacobian* jacobian : {&sparse, &dense}) {
    SCOPED_TRACE(jacobian->Sparse() ? "sparse" : "dense");
    Vector step;
    ASSERT_TRUE(jacobian->NewtonStep(f, step));
    for (int i = 1; i <= kUnknowns; ++i) EXPECT_NEAR(step[i], x[i], 1e-15L * (1 + fabsl(x[i]))) << i;
  }

  // The Marquardt step of either solve, the sparse one through its
  // augmented system, the dense one through the normal equations; a
  // larger damping shortens it, and at a vanishing one it is the Newton step.
  for (const long double lambda : {1e-6L, 1.0L, 1e3L}) {
    SCOPED_TRACE(static_cast<double>(lambda));
    Vector bySparse, byDense;
    ASSERT_TRUE(sparse.MarquardtStep(f, lambda, bySparse));
    ASSERT_TRUE(dense.MarquardtStep(f, lambda, byDense));
    for (int i = 1; i <= kUnknowns; ++i) EXPECT_NEAR(bySparse[i], byDense[i], 1e-13L * (1 + fabsl(byDense[i]))) << i;
    if (lambda < 1e-3L) {
      for (int i = 1; i <= kUnknowns; ++i) EXPECT_NEAR(bySparse[i], x[i], 1e-4L * (1 + fabsl(x[i]))) << i;
    }
  }
}

// Two equal rows and a column of zeros are refused by both solves, also
// scaled by 1e30; rows 1e-12 apart (a condition of about 1e12), and a
// well-conditioned matrix of tiny elements, are solved by both, to the same
// steps within what their condition allows. (How small the last pivot of a
// matrix singular but for rounding comes out depends on the order of the
// elimination, so such a matrix may pass one solve's tolerance and not the
// other's.)
TEST(Jacobian, BothSolvesRefuseASingularOrNearlySingularMatrix) {
  const BandedStructure structure(kUnknowns, 5, {1});
  const Entries base = Dominant(structure);
  // Rows 40 and 41 the same over the columns both reach, zero elsewhere,
  // the second times (1 + e) in column 41.
  const auto twoRows = [&](long double e, long double scale) -> Entries {
    return [&base, &structure, e, scale](int i, int j) {
      if (i != 40 && i != 41) return scale * base(i, j);
      if (!structure.Reaches(40, j) || !structure.Reaches(41, j)) return 0.0L;
      return scale * base(40, j) * (i == 41 && j == 41 ? 1 + e : 1);
    };
  };
  struct Case {
    std::string name;
    Entries a;
    bool solved;
  };
  const Case cases[] = {
      {"rows 40 and 41 equal", twoRows(0, 1), false},
      {"a column of zeros", [&](int i, int j) { return j == 30 ? 0 : base(i, j); }, false},
      {"rows 40 and 41 equal, scaled by 1e30", twoRows(0, 1e30L), false},
      {"rows 40 and 41 1e-12 apart", twoRows(1e-12L, 1), true},
      {"the matrix times 1e-12", [&](int i, int j) { return 1e-12L * base(i, j); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Entries& a = c.a;
    Jacobian sparse(kUnknowns, &structure);
    Jacobian dense(kUnknowns, nullptr);
    Fill(sparse, kUnknowns, a);
    Fill(dense, kUnknowns, a);
    Vector f;
    for (int i = 1; i <= kUnknowns; ++i) f[i] = 1e-12L * i;
    Vector bySparse, byDense;
    EXPECT_EQ(sparse.NewtonStep(f, bySparse), c.solved);
    EXPECT_EQ(dense.NewtonStep(f, byDense), c.solved);
    if (c.solved) {
      long double largest = 0;
      for (int i = 1; i <= kUnknowns; ++i) largest = fmaxl(largest, fabsl(byDense[i]));
      for (int i = 1; i <= kUnknowns; ++i) EXPECT_NEAR(bySparse[i], byDense[i], 1e-6L * largest);
    }
  }
}

// A structure is solved sparsely from kSmallestSparseJacobian unknowns on
// while at most kSparseJacobianShare of its entries may be non-zero; a small
// or a nearly full one, and one without a structure, densely.
TEST(Jacobian, TheSparseSolveIsTakenWhereTheStructureIsSparseAndLarge) {
  struct Case {
    int n, band;
    bool sparse;
  };
  for (const Case c : {Case{60, 5, true}, Case{kSmallestSparseJacobian - 1, 2, false}, Case{60, 25, false}}) {
    SCOPED_TRACE(std::to_string(c.n) + " unknowns, band " + std::to_string(c.band));
    const BandedStructure structure(c.n, c.band, {1});
    const Jacobian jacobian(static_cast<std::uint16_t>(c.n), &structure);
    EXPECT_EQ(jacobian.Sparse(), c.sparse);
    EXPECT_FALSE(Jacobian(static_cast<std::uint16_t>(c.n), nullptr).Sparse());
  }
}

}  // namespace
}  // namespace rectify
