#include "solvers/matrix_inversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/text.h"
#include "support/test_support.h"

namespace rectify {
namespace {

using testing::ConsoleCapture;

using Rows = std::vector<std::vector<long double>>;

// A matrix whose storage outside the n x n block holds a marker, so a test
// can see that only the block is touched.
constexpr long double kOutside = 7.25L;

std::unique_ptr<Matrix> MakeMatrix(const Rows& rows) {
  auto m = std::make_unique<Matrix>();
  for (int i = 1; i <= kMaxUnknowns; ++i)
    for (int j = 1; j <= kMaxUnknowns; ++j) (*m)(i, j) = kOutside;
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = 0; j < rows[i].size(); ++j)
      (*m)(static_cast<int>(i + 1), static_cast<int>(j + 1)) = rows[i][j];
  return m;
}

void ExpectOutsideUntouched(const Matrix& m, int n) {
  for (int i = 1; i <= kMaxUnknowns; ++i) {
    for (int j = 1; j <= kMaxUnknowns; ++j) {
      if (i > n || j > n) {
        ASSERT_EQ(m(i, j), kOutside) << "element (" << i << ", " << j << ")";
      }
    }
  }
}

class InvertMatrixTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetConsole(); }
  void TearDown() override { ResetConsole(); }
};

TEST_F(InvertMatrixTest, IdentityOfEveryOrderComesBackUnchanged) {
  for (int n = 1; n <= kMaxUnknowns; ++n) {
    Rows rows(n, std::vector<long double>(n, 0.0L));
    for (int i = 0; i < n; ++i) rows[i][i] = 1;
    auto m = MakeMatrix(rows);
    ASSERT_TRUE(InvertMatrix(static_cast<std::uint16_t>(n), SingularPivotTolerance, *m));
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) ASSERT_EQ((*m)(i, j), i == j ? 1.0L : 0.0L) << "n = " << n;
    ExpectOutsideUntouched(*m, n);
  }
}

TEST_F(InvertMatrixTest, OrderZeroTouchesNothing) {
  auto m = MakeMatrix({{0, 0}, {0, 0}});  // singular, were it looked at
  const auto before = std::make_unique<Matrix>(*m);
  EXPECT_TRUE(InvertMatrix(0, 1e30L, *m));
  for (int i = 1; i <= kMaxUnknowns; ++i) {
    for (int j = 1; j <= kMaxUnknowns; ++j) ASSERT_EQ((*m)(i, j), (*before)(i, j)) << i << ", " << j;
  }
}

struct SmallCase {
  const char* name;
  Rows matrix;
  Rows inverse;
};

// Inverses worked out by hand; each of these comes out exact in extended
// arithmetic to within a few units of the last place.
const SmallCase kSmallCases[] = {
    {"single element", {{4}}, {{0.25L}}},
    {"negative single element", {{-0.5L}}, {{-2}}},
    // The row-by-row search finds the first pivot at (1, 2): one column
    // interchange, undone as a row interchange of the inverse.
    {"permutation", {{0, 1}, {1, 0}}, {{0, 1}, {1, 0}}},
    // Largest element off the diagonal: pivot at (2, 2) after both kinds of
    // interchange in the first step.
    {"largest off the diagonal", {{1, 2}, {3, 4}}, {{-2, 1}, {1.5L, -0.5L}}},
    // Equal magnitudes everywhere: no interchange at all.
    {"equal magnitudes", {{1, -1}, {1, 1}}, {{0.5L, 0.5L}, {-0.5L, 0.5L}}},
    {"upper triangle", {{2, 1, 0}, {0, 1, 3}, {0, 0, 4}}, {{0.5L, -0.5L, 0.375L}, {0, 1, -0.75L}, {0, 0, 0.25L}}},
    {"cyclic permutation", {{0, 0, 5}, {2, 0, 0}, {0, -4, 0}}, {{0, 0.5L, 0}, {0, 0, -0.25L}, {0.2L, 0, 0}}},
};

TEST_F(InvertMatrixTest, SmallMatricesWithKnownInverses) {
  for (const auto& c : kSmallCases) {
    const int n = static_cast<int>(c.matrix.size());
    auto m = MakeMatrix(c.matrix);
    ASSERT_TRUE(InvertMatrix(static_cast<std::uint16_t>(n), SingularPivotTolerance, *m));
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j)
        EXPECT_NEAR((*m)(i, j), c.inverse[i - 1][j - 1], 1e-18L) << c.name << ", element (" << i << ", " << j << ")";
    ExpectOutsideUntouched(*m, n);
  }
}

// A random 80 x 80 matrix, diagonally dominant (so well conditioned) but
// with its rows and columns shuffled, so that every step of the elimination
// needs row and column interchanges.
Rows ShuffledDominantMatrix(int n, unsigned seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> entry(-1.0, 1.0);
  Rows b(n, std::vector<long double>(n));
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) b[i][j] = entry(random);
    b[i][i] += (i % 2 == 0 ? 1 : -1) * (n + static_cast<long double>(i));
  }
  std::vector<int> rowOrder(n), colOrder(n);
  for (int i = 0; i < n; ++i) rowOrder[i] = colOrder[i] = i;
  std::shuffle(rowOrder.begin(), rowOrder.end(), random);
  std::shuffle(colOrder.begin(), colOrder.end(), random);
  Rows a(n, std::vector<long double>(n));
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) a[i][j] = b[rowOrder[i]][colOrder[j]];
  return a;
}

TEST_F(InvertMatrixTest, ProductWithInverseIsIdentityToExtendedPrecision) {
  for (int n : {2, 7, 33, 80}) {
    const Rows a = ShuffledDominantMatrix(n, 20240u + static_cast<unsigned>(n));
    auto m = MakeMatrix(a);
    ASSERT_TRUE(InvertMatrix(static_cast<std::uint16_t>(n), SingularPivotTolerance, *m));
    long double worst = 0;
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) {
        long double sum = 0;
        for (int k = 1; k <= n; ++k) sum += a[i - 1][k - 1] * (*m)(k, j);
        worst = std::max(worst, fabsl(sum - (i == j ? 1.0L : 0.0L)));
      }
    }
    // Double precision would leave about 1e-16 here; extended arithmetic
    // stays some hundred times below that.
    EXPECT_LT(worst, 1e-18L) << "n = " << n;
    ExpectOutsideUntouched(*m, n);
  }
}

void ExpectInverseOf(const Rows& a, const Matrix& inverse, const char* name) {
  const int n = static_cast<int>(a.size());
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= n; ++j) {
      long double sum = 0;
      for (int k = 1; k <= n; ++k) sum += a[i - 1][k - 1] * inverse(k, j);
      EXPECT_NEAR(sum, i == j ? 1.0L : 0.0L, 1e-18L) << name << ", (" << i << ", " << j << ")";
    }
  }
}

// Which of several elements of the largest magnitude becomes the first pivot
// decides the later pivots. Each matrix below passes a tolerance of 0.4 only
// when the first pivot is the one the row-by-row search meets first; with
// the other choice its last pivot falls below 0.4 and the inversion stops.
struct PivotChoiceCase {
  const char* name;
  Rows matrix;
};

const PivotChoiceCase kPivotChoiceCases[] = {
    // (1, 1) and (1, 2) tie; keeping (1, 1) gives the pivots 1, 9/16, 17/36,
    // taking (1, 2) would give 1, 15/16, -17/60.
    {"tie within the first row", {{1, 1, 0.75L}, {0.25L, -0.25L, 0.75L}, {0, 0.25L, 0.25L}}},
    // (1, 2) and (2, 1) tie; the row-by-row search meets (1, 2) first and
    // gives the pivots 1, 7/16, -15/28; a column-by-column search would take
    // (2, 1) and give 1, -3/4, 5/16.
    {"row before column", {{-0.75L, 1, 0.5L}, {1, -0.75L, 0}, {0.75L, -0.75L, -0.75L}}},
};

TEST_F(InvertMatrixTest, PivotSearchKeepsTheFirstOfEqualMagnitudesRowByRow) {
  for (const auto& c : kPivotChoiceCases) {
    auto m = MakeMatrix(c.matrix);
    ASSERT_TRUE(InvertMatrix(3, 0.4L, *m)) << c.name;
    ExpectInverseOf(c.matrix, *m, c.name);
  }
}

// Its pivots are 1, 0.9 and -0.5, the last one exact in binary.
const Rows kLastPivotHalf = {{1, 1, 0.5L}, {0, 0.5L, 0.9L}, {0.5L, 0, 0.25L}};

TEST_F(InvertMatrixTest, PivotExactlyAtTheToleranceIsAccepted) {
  auto m = MakeMatrix(kLastPivotHalf);
  ASSERT_TRUE(InvertMatrix(3, 0.5L, *m));
  ExpectInverseOf(kLastPivotHalf, *m, "last pivot -0.5");

  for (long double a : {SingularPivotTolerance, -SingularPivotTolerance}) {
    auto single = MakeMatrix({{a}});
    ASSERT_TRUE(InvertMatrix(1, SingularPivotTolerance, *single));
    EXPECT_EQ((*single)(1, 1), 1.0L / a);
  }

  // Just above the last pivot's magnitude the same matrix is singular.
  auto again = MakeMatrix(kLastPivotHalf);
  EXPECT_FALSE(InvertMatrix(3, nextafterl(0.5L, 1.0L), *again));
}

struct SingularCase {
  const char* name;
  Rows matrix;
};

const SingularCase kSingularCases[] = {
    {"zero row", {{1, 2, 3}, {0, 0, 0}, {4, 5, 6}}},
    {"zero column", {{1, 0, 3}, {2, 0, 5}, {4, 0, 6}}},
    {"dependent rows", {{1, 2, 3}, {2, 4, 6}, {0, 1, 1}}},
    // Well conditioned, but the tolerance is absolute.
    {"every element small", {{2e-9L, 1e-9L}, {1e-9L, 3e-9L}}},
    {"single element below the tolerance", {{9.999e-9L}}},
    {"zero of order one", {{0}}},
};

// The inversion says so and prints nothing: the caller decides what a
// singular matrix means.
TEST_F(InvertMatrixTest, SingularMatricesAreReported) {
  ConsoleCapture console;
  for (const auto& c : kSingularCases) {
    auto m = MakeMatrix(c.matrix);
    EXPECT_FALSE(InvertMatrix(static_cast<std::uint16_t>(c.matrix.size()), SingularPivotTolerance, *m)) << c.name;
  }
  EXPECT_EQ(console.text(), "");
}

}  // namespace
}  // namespace rectify
