#include "cochlea/loss_profile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tartini::cochlea {

namespace {

// Steps of the calibration table between no amplifier and the whole of it.
constexpr int kCalibrationSteps = 64;
// The calibration's place stays where the map is exponential and the model scales.
constexpr double kLowestCalibrationHz = 250.0;
constexpr double kHighestCalibrationHz = 10000.0;

}  // namespace

double LossWeight(const OuterHairCellLoss& loss, double cf_hz) {
  double beyond = 0.0;  // octaves outside the band
  if (cf_hz < loss.from_hz) beyond = std::log2(loss.from_hz / cf_hz);
  if (cf_hz > loss.to_hz) beyond = std::log2(cf_hz / loss.to_hz);
  if (beyond >= kLossTaperOctaves) return 0.0;
  return 0.5 * (1.0 + std::cos(std::numbers::pi * beyond / kLossTaperOctaves));
}

LossCalibration::LossCalibration(const CochleaModel& passive, const AmplifierParameters& amplifier,
                                 double place_hz)
    : lost_db_(kCalibrationSteps + 1) {
  const Partition& partition = passive.partition();
  const double omega = 2.0 * std::numbers::pi * place_hz;
  const int place =
      static_cast<int>(std::lround(passive.parameters().place_map.CharacteristicPlace(place_hz) /
                                   passive.parameters().Spacing()));
  std::vector<Complex> passive_impedance(partition.size());
  std::vector<Complex> cells(partition.size());
  for (int i = 0; i < partition.size(); ++i) {
    passive_impedance[i] = partition.Impedance(i, omega);
    cells[i] =
        OuterHairCellImpedance(amplifier, partition.mass, partition.ResonanceHz(i), place_hz);
  }
  const FrequencySolver solver(passive, place_hz);
  TridiagonalSystem system = CochlearSystem(partition.size());
  WaveResponse wave;
  std::vector<Complex> impedance(partition.size());
  std::vector<double> gain_db(kCalibrationSteps + 1);
  for (int step = 0; step <= kCalibrationSteps; ++step) {
    const double remaining = static_cast<double>(step) / kCalibrationSteps;
    for (int i = 0; i < partition.size(); ++i) {
      impedance[i] = passive_impedance[i] - remaining * cells[i];
    }
    solver.Solve(impedance, 1.0, nullptr, system, wave);
    gain_db[step] = 20.0 * std::log10(std::abs(wave.velocity[place] / wave.stapes_velocity));
  }
  for (int step = 0; step <= kCalibrationSteps; ++step) {
    lost_db_[step] = gain_db.back() - gain_db[step];
  }
}

double LossCalibration::LostDb(double remaining) const {
  const double at = std::clamp(remaining, 0.0, 1.0) * kCalibrationSteps;
  const int step = std::min(static_cast<int>(at), kCalibrationSteps - 1);
  const double t = at - step;
  return (1.0 - t) * lost_db_[step] + t * lost_db_[step + 1];
}

double LossCalibration::Remaining(double loss_db) const {
  if (loss_db <= 0.0) return 1.0;
  // The table falls from the whole amplifier's gain to 0; the last step still losing more than
  // loss_db brackets it (the gain may rise and fall on the way, the crossing nearest the
  // healthy ear is the one a growing loss reaches first).
  for (int step = kCalibrationSteps; step > 0; --step) {
    if (lost_db_[step - 1] >= loss_db) {
      const double t = (loss_db - lost_db_[step]) / (lost_db_[step - 1] - lost_db_[step]);
      return (step - t) / kCalibrationSteps;
    }
  }
  return 0.0;
}

double CalibrationPlaceHz(const OuterHairCellLoss& loss) {
  return std::clamp(std::sqrt(std::max(loss.from_hz, 1.0) * std::max(loss.to_hz, 1.0)),
                    kLowestCalibrationHz, kHighestCalibrationHz);
}

std::vector<double> RemainingGain(const CochleaModel& passive, const AmplifierParameters& amplifier,
                                  const OuterHairCellLoss& loss) {
  const std::vector<double>& cf = passive.partition().characteristic_hz;
  std::vector<double> remaining(cf.size(), 1.0);
  if (!loss.Lost()) return remaining;
  if (loss.decibels > 0.0) {
    const LossCalibration calibration(passive, amplifier, CalibrationPlaceHz(loss));
    for (std::size_t i = 0; i < cf.size(); ++i) {
      const double weight = LossWeight(loss, cf[i]);
      if (weight > 0.0) remaining[i] = calibration.Remaining(weight * loss.decibels);
    }
  } else {
    for (std::size_t i = 0; i < cf.size(); ++i) {
      remaining[i] = 1.0 - LossWeight(loss, cf[i]) * loss.percent / 100.0;
    }
  }
  return remaining;
}

}  // namespace tartini::cochlea
