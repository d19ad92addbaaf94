#include "cochlea/tridiagonal.h"

namespace tartini::cochlea {

void SolveTridiagonal(TridiagonalSystem& system) {
  const int n = system.size();
  if (n == 0) return;
  const auto& lower = system.lower;
  const auto& upper = system.upper;
  auto& diagonal = system.diagonal;
  auto& x = system.rhs;
  // Forward sweep: row i becomes diagonal[i] * x[i] + upper[i] * x[i+1] = rhs[i].
  for (int i = 1; i < n; ++i) {
    const Complex factor = lower[i] / diagonal[i - 1];
    diagonal[i] -= factor * upper[i - 1];
    x[i] -= factor * x[i - 1];
  }
  x[n - 1] /= diagonal[n - 1];
  for (int i = n - 2; i >= 0; --i) {
    x[i] = (x[i] - upper[i] * x[i + 1]) / diagonal[i];
  }
}

}  // namespace tartini::cochlea
