#include "cochlea/amplifier_stability.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace tartini::cochlea {

namespace {

// From well below the lowest characteristic frequency to well above the highest, where the
// cells' pressure is small against the partition's mass and stiffness: the phase of the ratio
// starts and ends near 0 there.
constexpr double kLowestHz = 0.2;
constexpr double kHighestHz = 2e6;
constexpr int kPerOctave = 16;
// A step is halved until the phase moves by less than this, at most kDeepestHalving times.
constexpr double kLargestStepRadians = 0.5;
constexpr int kDeepestHalving = 30;

double Wrapped(double radians) {
  return std::remainder(radians, 2.0 * std::numbers::pi);
}

// The phase of the model's determinant over that of a reference with the part `reference` of
// the amplifier left at each place (mod 2 pi), each by the continuant
// recursion of a tridiagonal matrix taken as ratios of successive leading minors. Row i, times
// j omega Z_i, is Y_i P_(i-1) - (2 Y_i - omega c) P_i + Y_i P_(i+1) with c the fluid coupling;
// the first row carries the middle ear: 2 Y_0 P_1 - (2 Y_0 - omega c + Y_0 c_me) P_0.
double PhaseRatio(const ActiveCochlea& model, const std::vector<double>& reference,
                  double frequency_hz) {
  const CochleaModel& passive = model.passive();
  const CochleaParameters& parameters = passive.parameters();
  const Partition& partition = passive.partition();
  const std::vector<double>& remaining = model.remaining();
  const double omega = 2.0 * std::numbers::pi * frequency_hz;
  const double spacing = parameters.Spacing();
  const double fluid = omega * 2.0 * omega * parameters.fluid_density * spacing * spacing /
                       parameters.scala_height_m;
  const Complex middle_ear = Complex{0.0, 4.0 * omega * parameters.fluid_density * spacing} /
                             passive.MiddleEarImpedance(frequency_hz);
  const Complex j_omega{0.0, omega};
  Complex product{1.0, 0.0};  // of the model's ratios over the reference's, kept near 1
  Complex active_ratio;
  Complex passive_ratio;
  Complex active_upper;
  Complex passive_upper;
  for (int i = 0; i < partition.size(); ++i) {
    const Complex z = partition.Impedance(i, omega);
    const Complex cells = OuterHairCellImpedance(model.amplifier(), partition.mass,
                                                 partition.ResonanceHz(i), frequency_hz);
    const Complex y_passive = j_omega * (z - reference[i] * cells);
    const Complex y_active = j_omega * (z - remaining[i] * cells);
    if (i == 0) {
      active_ratio = fluid - y_active * (2.0 + middle_ear);
      passive_ratio = fluid - y_passive * (2.0 + middle_ear);
      active_upper = 2.0 * y_active;
      passive_upper = 2.0 * y_passive;
    } else {
      active_ratio = fluid - 2.0 * y_active - active_upper * y_active / active_ratio;
      passive_ratio = fluid - 2.0 * y_passive - passive_upper * y_passive / passive_ratio;
      active_upper = y_active;
      passive_upper = y_passive;
    }
    product *= active_ratio / passive_ratio;
    product /= std::abs(product);
  }
  return std::arg(product);
}

struct Winding {
  double radians = 0.0;
  double largest_fall = 0.0;
  double where_hz = 0.0;
};

// Adds the phase change from f0 to f1 to the winding. The step is halved (in log frequency)
// until each half moves the phase little and the halves agree with the whole, so that a fast
// turn is not mistaken for a slow one.
void Follow(const ActiveCochlea& model, const std::vector<double>& reference, double f0,
            double phase0, double f1, double phase1, int depth, Winding& winding) {
  const double middle = std::sqrt(f0 * f1);
  const double phase_middle = PhaseRatio(model, reference, middle);
  const double first = Wrapped(phase_middle - phase0);
  const double second = Wrapped(phase1 - phase_middle);
  const bool settled = std::abs(first) <= kLargestStepRadians &&
                       std::abs(second) <= kLargestStepRadians &&
                       std::abs(Wrapped(first + second - (phase1 - phase0))) < 1e-6;
  if (!settled && depth < kDeepestHalving) {
    Follow(model, reference, f0, phase0, middle, phase_middle, depth + 1, winding);
    Follow(model, reference, middle, phase_middle, f1, phase1, depth + 1, winding);
    return;
  }
  const double step = first + second;
  winding.radians += step;
  if (-step > winding.largest_fall) {
    winding.largest_fall = -step;
    winding.where_hz = middle;
  }
}

std::optional<Instability> PolesBeyond(const ActiveCochlea& model,
                                       const std::vector<double>& reference) {
  Winding winding;
  const int steps = static_cast<int>(std::ceil(std::log2(kHighestHz / kLowestHz) * kPerOctave));
  double f0 = kLowestHz;
  double phase0 = PhaseRatio(model, reference, f0);
  for (int k = 1; k <= steps; ++k) {
    const double f1 = kLowestHz * std::exp2(static_cast<double>(k) / kPerOctave);
    const double phase1 = PhaseRatio(model, reference, f1);
    Follow(model, reference, f0, phase0, f1, phase1, 0, winding);
    f0 = f1;
    phase0 = phase1;
  }
  // Zeros come in conjugate pairs: the phase along the positive frequencies turns back by a
  // whole turn for each pair.
  const int poles = 2 * static_cast<int>(std::lround(-winding.radians / (2.0 * std::numbers::pi)));
  if (poles <= 0) return std::nullopt;
  return Instability{poles, winding.where_hz};
}

}  // namespace

std::optional<Instability> FindInstability(const ActiveCochlea& model) {
  return PolesBeyond(model, std::vector<double>(model.remaining().size(), 0.0));
}

std::optional<Instability> FindLossInstability(const ActiveCochlea& model) {
  return PolesBeyond(model, std::vector<double>(model.remaining().size(), 1.0));
}

}  // namespace tartini::cochlea
