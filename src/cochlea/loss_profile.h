#pragma once

#include <vector>

#include "cochlea/cochlea_model.h"
#include "cochlea/outer_hair_cells.h"

namespace tartini::cochlea {

// A loss reaches its full size over its band of characteristic frequencies and fades beyond
// each edge over this many octaves (a raised cosine in place): an abrupt edge reflects the
// amplified wave and makes a resonance there.
inline constexpr double kLossTaperOctaves = 0.5;

// How much of the loss applies at a characteristic frequency: 1 within the band, 0 beyond
// its tapers.
double LossWeight(const OuterHairCellLoss& loss, double cf_hz);

// The low-level gain the amplifier gives the place of place_hz for a tone at its characteristic
// frequency, tabulated against the part of the amplifier left at every place: what a loss in
// decibels is converted with.
class LossCalibration {
 public:
  LossCalibration(const CochleaModel& passive, const AmplifierParameters& amplifier,
                  double place_hz);

  // The gain lost with the part `remaining` of the amplifier left (0 for the whole of it).
  double LostDb(double remaining) const;
  // The part of the amplifier left when loss_db is lost; 0 when that is the whole amplifier
  // or more.
  double Remaining(double loss_db) const;
  // The gain of the whole amplifier over the passive partition.
  double WholeDb() const { return lost_db_.front(); }

 private:
  std::vector<double> lost_db_;  // at remaining 0, 1/kSteps, ..., 1
};

// The place a loss in decibels is calibrated at: its band's centre (geometric mean), kept where
// the place map is exponential.
double CalibrationPlaceHz(const OuterHairCellLoss& loss);

// The part of the amplifier left at each place of the partition: 1 where the cells are whole.
std::vector<double> RemainingGain(const CochleaModel& passive, const AmplifierParameters& amplifier,
                                  const OuterHairCellLoss& loss);

}  // namespace tartini::cochlea
