#pragma once

namespace tartini::cochlea {

// Greenwood's frequency-position function for the human cochlea:
//   f(x) = 165.4 * (10^(2.1 * (1 - x / L)) - 0.88) Hz,
// with x measured from the stapes and L the length of the partition. It runs from about
// 20.7 kHz at the stapes to 19.8 Hz at the helicotrema.
struct PlaceMap {
  double length_m = 0.035;

  // The characteristic frequency at the place x_m (metres from the stapes), in Hz.
  double CharacteristicFrequency(double x_m) const;

  // The place (metres from the stapes) whose characteristic frequency is frequency_hz. Defined
  // for frequencies between LowestFrequency() and HighestFrequency().
  double CharacteristicPlace(double frequency_hz) const;

  double HighestFrequency() const { return CharacteristicFrequency(0.0); }
  double LowestFrequency() const { return CharacteristicFrequency(length_m); }

  bool operator==(const PlaceMap&) const = default;
};

}  // namespace tartini::cochlea
