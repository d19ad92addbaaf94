#include "cochlea/tridiagonal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tartini::cochlea;

namespace {

using C = Complex;

// Gaussian elimination with partial pivoting on the full matrix: slow, but independent of the
// tridiagonal structure.
std::vector<C> DenseSolve(std::vector<std::vector<C>> a, std::vector<C> b) {
  const int n = static_cast<int>(b.size());
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int row = col + 1; row < n; ++row) {
      if (std::abs(a[row][col]) > std::abs(a[pivot][col])) pivot = row;
    }
    std::swap(a[col], a[pivot]);
    std::swap(b[col], b[pivot]);
    for (int row = col + 1; row < n; ++row) {
      const C factor = a[row][col] / a[col][col];
      for (int k = col; k < n; ++k) a[row][k] -= factor * a[col][k];
      b[row] -= factor * b[col];
    }
  }
  std::vector<C> x(n);
  for (int row = n - 1; row >= 0; --row) {
    C sum = b[row];
    for (int k = row + 1; k < n; ++k) sum -= a[row][k] * x[k];
    x[row] = sum / a[row][row];
  }
  return x;
}

// A system shaped like the cochlea's: off-diagonals 1 (2 in the first row), a diagonal
// -(2 + q) whose q turns from a small negative (propagating wave) to a large imaginary one
// (evanescent), the stapes term on the first row.
TridiagonalSystem CochlearLikeSystem(int n) {
  TridiagonalSystem system(n);
  for (int i = 0; i < n; ++i) {
    const double t = n > 1 ? static_cast<double>(i) / (n - 1) : 0.0;
    const C q{-0.05 + 0.4 * t * t, 0.002 + 0.3 * t};
    system.lower[i] = 1.0;
    system.upper[i] = 1.0;
    system.diagonal[i] = -(2.0 + q);
    system.rhs[i] = C{std::sin(0.3 * i), std::cos(0.7 * i)};
  }
  system.upper[0] = 2.0;
  system.diagonal[0] -= C{0.0, 0.01};
  return system;
}

std::vector<std::vector<C>> Dense(const TridiagonalSystem& system) {
  const int n = system.size();
  std::vector<std::vector<C>> a(n, std::vector<C>(n));
  for (int i = 0; i < n; ++i) {
    a[i][i] = system.diagonal[i];
    if (i > 0) a[i][i - 1] = system.lower[i];
    if (i + 1 < n) a[i][i + 1] = system.upper[i];
  }
  return a;
}

TEST(TridiagonalTest, AgreesWithPivotedDenseSolve) {
  for (const int n : {1, 2, 3, 17, 200}) {
    SCOPED_TRACE(n);
    const TridiagonalSystem system = CochlearLikeSystem(n);
    const std::vector<C> expected = DenseSolve(Dense(system), system.rhs);
    TridiagonalSystem solved = system;
    SolveTridiagonal(solved);
    const std::vector<C>& actual = solved.rhs;
    ASSERT_EQ(actual.size(), expected.size());
    double scale = 0.0;
    for (const C& value : expected) scale = std::max(scale, std::abs(value));
    for (int i = 0; i < n; ++i) {
      EXPECT_LE(std::abs(actual[i] - expected[i]), 1e-10 * scale) << "at " << i;
    }
  }
}

TEST(TridiagonalTest, ResidualOfAnUnsymmetricSystemIsAtRoundingLevel) {
  TridiagonalSystem system(5);
  system.lower = {0.0, C{1, 2}, C{-3, 0.5}, C{0.25, 0}, C{2, -1}};
  system.diagonal = {C{4, 1}, C{-5, 0}, C{1, 7}, C{6, -2}, C{-3, -3}};
  system.upper = {C{1, -1}, C{0.5, 0.5}, C{2, 0}, C{-1, 1}, 0.0};
  system.rhs = {C{1, 0}, C{0, 1}, C{-1, 2}, C{3, -4}, C{0.5, 0.25}};
  TridiagonalSystem solved = system;
  SolveTridiagonal(solved);
  const std::vector<C>& x = solved.rhs;
  for (int i = 0; i < 5; ++i) {
    C row = system.diagonal[i] * x[i];
    if (i > 0) row += system.lower[i] * x[i - 1];
    if (i < 4) row += system.upper[i] * x[i + 1];
    EXPECT_LE(std::abs(row - system.rhs[i]), 1e-14) << "row " << i;
  }
}

}  // namespace
