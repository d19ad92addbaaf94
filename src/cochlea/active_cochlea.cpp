#include "cochlea/active_cochlea.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cochlea/loss_profile.h"

namespace tartini::cochlea {

namespace {

double AngularFrequency(double frequency_hz) {
  return 2.0 * std::numbers::pi * frequency_hz;
}

// Moves gain a relaxed step towards target; returns the largest difference before the step,
// infinite for a step that is not a number, which must not pass for a settled one.
double Relax(std::vector<double>& gain, const std::vector<double>& target, double relaxation) {
  double largest = 0.0;
  for (std::size_t i = 0; i < gain.size(); ++i) {
    const double step = target[i] - gain[i];
    largest = std::max(largest, std::isnan(step) ? HUGE_VAL : std::abs(step));
    gain[i] += relaxation * step;
  }
  return largest;
}

}  // namespace

ActiveCochlea::ActiveCochlea(const CochleaParameters& parameters,
                             const AmplifierParameters& amplifier, const OuterHairCellLoss& loss)
    : passive_(parameters),
      amplifier_(amplifier),
      remaining_(RemainingGain(passive_, amplifier, loss)),
      saturation_m_(passive_.partition().characteristic_hz),
      per_saturation_(saturation_m_.size()) {
  for (std::size_t i = 0; i < saturation_m_.size(); ++i) {
    saturation_m_[i] = amplifier.SaturationDisplacement(saturation_m_[i]);
    per_saturation_[i] = 1.0 / saturation_m_[i];
  }
}

ActiveCochlea::Workspace ActiveCochlea::Prepare(double frequency_hz) const {
  const Partition& partition = passive_.partition();
  const double omega = AngularFrequency(frequency_hz);
  const auto n = static_cast<std::size_t>(partition.size());
  Workspace at{FrequencySolver(passive_, frequency_hz), std::vector<Complex>(n),
               std::vector<Complex>(n), std::vector<Complex>(n),
               std::vector<CellSaturation::Position>(n)};
  for (int i = 0; i < partition.size(); ++i) {
    at.passive[i] = partition.Impedance(i, omega);
    at.cells[i] =
        OuterHairCellImpedance(amplifier_, partition.mass, partition.ResonanceHz(i), frequency_hz);
  }
  return at;
}

void ActiveCochlea::Solve(Workspace& at, const std::vector<double>& gain, double drive_pa,
                          const std::vector<Complex>* source_pa, TridiagonalSystem& system,
                          WaveResponse& wave) const {
  for (std::size_t i = 0; i < at.impedance.size(); ++i) {
    at.impedance[i] = at.passive[i] - gain[i] * remaining_[i] * at.cells[i];
  }
  at.solver.Solve(at.impedance, drive_pa, source_pa, system, wave);
}

void ActiveCochlea::LocateDisplacement(const WaveResponse& wave,
                                       std::vector<CellSaturation::Position>& positions) const {
  const double per_omega = 1.0 / AngularFrequency(wave.frequency_hz);
  positions.resize(wave.velocity.size());
  for (std::size_t i = 0; i < positions.size(); ++i) {
    positions[i] =
        CellSaturation::Locate(std::abs(wave.velocity[i]) * per_omega * per_saturation_[i]);
  }
}

PrimaryWaves ActiveCochlea::Primaries(double f1_hz, double f2_hz, double drive1_pa,
                                      double drive2_pa, const IterationControl& control,
                                      const PrimaryWaves* start) const {
  const CellSaturation& saturation = CellSaturation::Tables();
  const std::size_t n = remaining_.size();
  PrimaryWaves waves;
  const bool warm = start != nullptr && start->gain1.size() == n;
  waves.gain1 = warm ? start->gain1 : std::vector<double>(n, 1.0);
  waves.gain2 = warm ? start->gain2 : std::vector<double>(n, 1.0);
  std::vector<double> target1(n);
  std::vector<double> target2(n);
  TridiagonalSystem system = CochlearSystem(passive_.partition().size());
  Workspace at_f1 = Prepare(f1_hz);
  Workspace at_f2 = Prepare(f2_hz);
  const auto& a1 = at_f1.displacement;
  const auto& a2 = at_f2.displacement;
  for (waves.iterations = 1; waves.iterations <= control.max_iterations; ++waves.iterations) {
    Solve(at_f1, waves.gain1, drive1_pa, nullptr, system, waves.f1);
    Solve(at_f2, waves.gain2, drive2_pa, nullptr, system, waves.f2);
    LocateDisplacement(waves.f1, at_f1.displacement);
    LocateDisplacement(waves.f2, at_f2.displacement);
    for (std::size_t i = 0; i < n; ++i) {
      target1[i] = saturation.Fundamental(a1[i], a2[i]);
      target2[i] = saturation.Fundamental(a2[i], a1[i]);
    }
    const double change = std::max(Relax(waves.gain1, target1, control.relaxation),
                                   Relax(waves.gain2, target2, control.relaxation));
    if (change < control.tolerance) {
      waves.converged = true;
      break;
    }
  }
  waves.iterations = std::min(waves.iterations, control.max_iterations);
  return waves;
}

WaveResponse ActiveCochlea::Tone(double frequency_hz, double drive_pa,
                                 const IterationControl& control, int* iterations) const {
  const CellSaturation& saturation = CellSaturation::Tables();
  const std::size_t n = remaining_.size();
  std::vector<double> gain(n, 1.0);
  std::vector<double> target(n);
  WaveResponse wave;
  Workspace at = Prepare(frequency_hz);
  TridiagonalSystem system = CochlearSystem(passive_.partition().size());
  const CellSaturation::Position silent = CellSaturation::Locate(0.0);
  int count = 1;
  for (; count <= control.max_iterations; ++count) {
    Solve(at, gain, drive_pa, nullptr, system, wave);
    LocateDisplacement(wave, at.displacement);
    for (std::size_t i = 0; i < n; ++i) {
      target[i] = saturation.Fundamental(at.displacement[i], silent);
    }
    if (Relax(gain, target, control.relaxation) < control.tolerance) break;
  }
  if (iterations != nullptr) *iterations = std::min(count, control.max_iterations);
  return wave;
}

WaveResponse ActiveCochlea::SmallSignal(double frequency_hz) const {
  Workspace at = Prepare(frequency_hz);
  TridiagonalSystem system = CochlearSystem(passive_.partition().size());
  WaveResponse wave;
  Solve(at, std::vector<double>(remaining_.size(), 1.0), 1.0, nullptr, system, wave);
  return wave;
}

DistortionWave ActiveCochlea::Distortion(const PrimaryWaves& primaries) const {
  const CellSaturation& saturation = CellSaturation::Tables();
  const double f1 = primaries.f1.frequency_hz;
  const double fdp = 2.0 * f1 - primaries.f2.frequency_hz;
  std::vector<CellSaturation::Position> a1;
  std::vector<CellSaturation::Position> a2;
  LocateDisplacement(primaries.f1, a1);
  LocateDisplacement(primaries.f2, a2);
  const std::size_t n = a1.size();
  std::vector<double> slope(n);
  DistortionWave distortion;
  distortion.source.resize(n);
  const Complex j_omega{0.0, AngularFrequency(fdp)};
  Workspace at = Prepare(fdp);
  for (std::size_t i = 0; i < n; ++i) {
    slope[i] = saturation.MeanSlope(a1[i], a2[i]);
    // The phase of each displacement is that of its velocity minus a quarter cycle; the
    // component at 2 theta1 - theta2 has the phase 2 phi1 - phi2 of the displacements.
    const Complex unit1 =
        std::polar(1.0, std::arg(primaries.f1.velocity[i]) - std::numbers::pi / 2);
    const Complex unit2 =
        std::polar(1.0, std::arg(primaries.f2.velocity[i]) - std::numbers::pi / 2);
    const Complex saturated = saturation_m_[i] * saturation.DistortionPart(a1[i], a2[i]) * unit1 *
                              unit1 * std::conj(unit2);
    // Z_p V - Z_OHC j omega N = P, and N at 2f1-f2 is <N'> xi_dp plus the saturated part:
    // the latter acts as the source F = -Z_OHC j omega N_dp on the right-hand side.
    distortion.source[i] = -remaining_[i] * at.cells[i] * j_omega * saturated;
  }
  TridiagonalSystem system = CochlearSystem(passive_.partition().size());
  Solve(at, slope, 0.0, &distortion.source, system, distortion.wave);
  return distortion;
}

}  // namespace tartini::cochlea
