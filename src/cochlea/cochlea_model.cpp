#include "cochlea/cochlea_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cochlea/tridiagonal.h"

namespace tartini::cochlea {

namespace {

constexpr Complex kJ{0.0, 1.0};

double AngularFrequency(double frequency_hz) {
  return 2.0 * std::numbers::pi * frequency_hz;
}

// The two waves on a uniform grid with load q are P_i = mu^i and mu^-i, where
// mu + 1/mu = 2 + q. The one that grows towards larger i travels towards the stapes.
Complex StapesWardRatio(Complex q) {
  const Complex half_sum = 1.0 + 0.5 * q;
  const Complex root = std::sqrt(half_sum * half_sum - 1.0);
  const Complex mu = half_sum + root;
  return std::abs(mu) >= 1.0 ? mu : half_sum - root;
}

}  // namespace

CochleaModel::CochleaModel(const CochleaParameters& parameters)
    : parameters_(parameters), partition_(BuildPartition(parameters)) {}

Complex CochleaModel::FluidLoad(int i, double omega) const {
  const double spacing = parameters_.Spacing();
  const double coupling =
      2.0 * omega * parameters_.fluid_density * spacing * spacing / parameters_.scala_height_m;
  return kJ * coupling / partition_.Impedance(i, omega);
}

Complex CochleaModel::MiddleEarImpedance(double frequency_hz) const {
  // With the ghost node P_-1 = P_1 + 4 j omega rho spacing U, the basal row reads
  //   2 P_1 - (2 + q_0 + c) P_0 = -c P_th,  c = 4 j omega rho spacing / Z_me.
  // A pure stapes-ward wave P_i = P_0 mu^i satisfies it with P_th = 0 exactly when
  // c = mu - 1/mu; that Z_me reflects nothing.
  const double omega = AngularFrequency(frequency_hz);
  const Complex mu = StapesWardRatio(FluidLoad(0, omega));
  const Complex c = mu - 1.0 / mu;
  return 4.0 * kJ * omega * parameters_.fluid_density * parameters_.Spacing() / c;
}

WaveResponse CochleaModel::Drive(double frequency_hz, Complex drive_pa) const {
  return Solve(frequency_hz, drive_pa, nullptr);
}

WaveResponse CochleaModel::Radiate(double frequency_hz,
                                   const std::vector<Complex>& source_pa) const {
  return Solve(frequency_hz, Complex{}, &source_pa);
}

WaveResponse CochleaModel::Solve(double frequency_hz, Complex drive_pa,
                                 const std::vector<Complex>* source_pa) const {
  const double omega = AngularFrequency(frequency_hz);
  std::vector<Complex> impedance(static_cast<std::size_t>(partition_.size()));
  for (int i = 0; i < partition_.size(); ++i) impedance[i] = partition_.Impedance(i, omega);
  return SolveWithImpedance(frequency_hz, impedance, drive_pa, source_pa);
}

WaveResponse CochleaModel::SolveWithImpedance(double frequency_hz,
                                              const std::vector<Complex>& impedance,
                                              Complex drive_pa,
                                              const std::vector<Complex>* source_pa) const {
  TridiagonalSystem system = CochlearSystem(partition_.size());
  WaveResponse response;
  FrequencySolver(*this, frequency_hz).Solve(impedance, drive_pa, source_pa, system, response);
  return response;
}

TridiagonalSystem CochlearSystem(int places) {
  // Row i: P_{i-1} - (2 + q_i) P_i + P_{i+1} = -q_i F_i; P_n = 0 at the helicotrema. The
  // basal row folds in the ghost node P_-1 (see MiddleEarImpedance).
  TridiagonalSystem system(places);
  std::fill(system.lower.begin(), system.lower.end(), Complex{1.0});
  std::fill(system.upper.begin(), system.upper.end(), Complex{1.0});
  if (places > 0) system.upper[0] = 2.0;
  return system;
}

FrequencySolver::FrequencySolver(const CochleaModel& model, double frequency_hz)
    : frequency_hz_(frequency_hz) {
  const CochleaParameters& parameters = model.parameters();
  const double omega = AngularFrequency(frequency_hz);
  const double spacing = parameters.Spacing();
  coupling_ =
      2.0 * omega * parameters.fluid_density * spacing * spacing / parameters.scala_height_m;
  middle_ear_impedance_ = model.MiddleEarImpedance(frequency_hz);
  stapes_coupling_ =
      4.0 * kJ * omega * parameters.fluid_density * parameters.Spacing() / middle_ear_impedance_;
}

void FrequencySolver::Solve(const std::vector<Complex>& impedance, Complex drive_pa,
                            const std::vector<Complex>* source_pa, TridiagonalSystem& system,
                            WaveResponse& response) const {
  const int n = system.size();
  // The solve overwrites the diagonal and the right-hand side, so both are set again.
  for (int i = 0; i < n; ++i) {
    const Complex load = kJ * coupling_ / impedance[i];
    system.diagonal[i] = -(2.0 + load);
    system.rhs[i] = source_pa != nullptr ? -load * (*source_pa)[i] : Complex{};
  }
  system.diagonal[0] -= stapes_coupling_;
  system.rhs[0] -= stapes_coupling_ * drive_pa;

  SolveTridiagonal(system);
  response.frequency_hz = frequency_hz_;
  response.pressure.assign(system.rhs.begin(), system.rhs.end());
  response.velocity.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const Complex force = source_pa != nullptr ? (*source_pa)[i] : Complex{};
    response.velocity[i] = (response.pressure[i] - force) / impedance[i];
  }
  response.stapes_velocity = (drive_pa - response.pressure[0]) / middle_ear_impedance_;
}

}  // namespace tartini::cochlea
