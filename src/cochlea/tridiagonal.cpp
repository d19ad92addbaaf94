#include "cochlea/tridiagonal.h"

std::vector<std::complex<double>> SolveTridiagonal(TridiagonalSystem system) {
  const int n = system.size();
  auto& lower = system.lower;
  auto& diagonal = system.diagonal;
  auto& upper = system.upper;
  auto& rhs = system.rhs;
  // Forward sweep: row i becomes diagonal[i] * x[i] + upper[i] * x[i+1] = rhs[i].
  for (int i = 1; i < n; ++i) {
    const std::complex<double> factor = lower[i] / diagonal[i - 1];
    diagonal[i] -= factor * upper[i - 1];
    rhs[i] -= factor * rhs[i - 1];
  }
  std::vector<std::complex<double>> x(static_cast<std::size_t>(n));
  if (n == 0) return x;
  x[n - 1] = rhs[n - 1] / diagonal[n - 1];
  for (int i = n - 2; i >= 0; --i) {
    x[i] = (rhs[i] - upper[i] * x[i + 1]) / diagonal[i];
  }
  return x;
}
