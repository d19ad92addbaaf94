#pragma once

#include <vector>

#include "wave/complex.h"

namespace tartini::cochlea {

// A tridiagonal system A x = rhs of size n: row i reads
//   lower[i] * x[i-1] + diagonal[i] * x[i] + upper[i] * x[i+1] = rhs[i],
// with lower[0] and upper[n-1] unused.
struct TridiagonalSystem {
  std::vector<Complex> lower;
  std::vector<Complex> diagonal;
  std::vector<Complex> upper;
  std::vector<Complex> rhs;

  explicit TridiagonalSystem(int n) : lower(n), diagonal(n), upper(n), rhs(n) {}
  int size() const { return static_cast<int>(diagonal.size()); }
};

// Solves the system by Gaussian elimination without pivoting (the Thomas algorithm), in O(n)
// and in place: afterwards rhs holds the solution and diagonal is overwritten. The cochlear
// systems are not diagonally dominant where the wave propagates, but the damping keeps every
// pivot away from zero; the tests compare against a pivoted dense solve.
void SolveTridiagonal(TridiagonalSystem& system);

}  // namespace tartini::cochlea
