// The model against published cochlear mechanics. docs/model.md gives the sources and says why
// each tolerance is the one that separates a sound passive model from a broken one.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "cochlea/cochlea_model.h"
#include "cochlea/distortion.h"

using namespace tartini::cochlea;

namespace {

int PeakIndex(const std::vector<Complex>& wave) {
  int best = 0;
  for (int i = 1; i < static_cast<int>(wave.size()); ++i) {
    if (std::abs(wave[i]) > std::abs(wave[best])) best = i;
  }
  return best;
}

// The phase lag the wave has gathered from the stapes to node `to`, in cycles, unwrapped node
// by node (the phase turns by far less than half a cycle per node).
double PhaseLagCycles(const std::vector<Complex>& wave, int to) {
  double lag = 0.0;
  for (int i = 1; i <= to; ++i) lag -= std::arg(wave[i] / wave[i - 1]);
  return lag / (2.0 * std::numbers::pi);
}

// The emission relative to a1^2 conj(a2) of the primaries' stapes velocities.
Complex RelativeEmission(const CochleaModel& model, double f1, double f2) {
  const std::vector<double> gamma =
      CubicCoefficients(model.partition(), model.parameters().saturation_velocity);
  const WaveResponse w1 = model.Drive(f1, 1.0);
  const WaveResponse w2 = model.Drive(f2, 1.0);
  const WaveResponse dp =
      model.Radiate(2.0 * f1 - f2, DistortionSource(gamma, w1.velocity, w2.velocity));
  const Complex u1 = w1.stapes_velocity;
  return -dp.stapes_velocity / (u1 * u1 * std::conj(w2.stapes_velocity));
}

double Cycles(Complex z) {
  return std::arg(z) / (2.0 * std::numbers::pi);
}

double Decibels(double ratio) {
  return 20.0 * std::log10(ratio);
}

// Greenwood (1990): the human map runs from about 20.7 kHz at the stapes to about 20 Hz at the
// helicotrema, the range of human hearing, and spends equal lengths on equal frequency ratios
// above about 1 kHz (2.1 decades over the length: 5.0 mm per octave for L = 35 mm).
TEST(LiteratureTest, PlaceMapSpansHumanHearingWithGreenwoodsSlope) {
  const PlaceMap map;
  EXPECT_NEAR(map.HighestFrequency(), 20677.0, 1.0);
  EXPECT_NEAR(map.LowestFrequency(), 19.8, 0.05);
  const double mm_per_octave_high =
      (map.CharacteristicPlace(4000.0) - map.CharacteristicPlace(8000.0)) * 1e3;
  EXPECT_NEAR(mm_per_octave_high, 35.0 * std::log10(2.0) / 2.1, 0.2);
  for (const double f : {50.0, 1000.0, 15000.0}) {
    EXPECT_NEAR(map.CharacteristicFrequency(map.CharacteristicPlace(f)), f, 1e-9 * f);
  }
}

// A passive wave peaks basal to its characteristic place: post-mortem, the best frequency of a
// place falls by about half an octave (Overstreet, Temchin & Ruggero 2002), i.e. the peak for
// a given tone lies up to half an octave towards the stapes. Greenwood's map itself rests on
// Bekesy's post-mortem peak places, so the shift must not be large either.
TEST(LiteratureTest, PassivePeakLiesSlightlyBasalToTheCharacteristicPlace) {
  const CochleaModel model{CochleaParameters{}};
  for (const double f : {500.0, 1000.0, 2000.0, 4000.0}) {
    SCOPED_TRACE(f);
    const int peak = PeakIndex(model.Drive(f, 1.0).velocity);
    const double octaves_basal = std::log2(model.partition().characteristic_hz[peak] / f);
    EXPECT_GT(octaves_basal, 0.05);
    EXPECT_LT(octaves_basal, 0.5);
  }
}

// Zweig's long-wave estimate: the wave gathers about 1.5 cycles of phase up to its
// characteristic place when the damping is small. With the default damping the passive peak
// lies basal to that place and the lag at the peak is smaller, but still about a cycle;
// Overstreet et al. (2002) give half a cycle (180 degrees) for the immature, very passive
// gerbil cochlea, so a passive model must lie between half a cycle and Zweig's 1.5.
TEST(LiteratureTest, PhaseGatheredUpToThePeakIsAboutOneAndAHalfCyclesAtMost) {
  CochleaParameters lightly_damped;
  lightly_damped.damping = 0.02;
  const CochleaModel sharp(lightly_damped);
  const CochleaModel passive{CochleaParameters{}};
  for (const double f : {1000.0, 2000.0, 4000.0}) {
    SCOPED_TRACE(f);
    const int cf_node = static_cast<int>(std::lround(
        sharp.parameters().place_map.CharacteristicPlace(f) / sharp.parameters().Spacing()));
    EXPECT_NEAR(PhaseLagCycles(sharp.Drive(f, 1.0).velocity, cf_node), 1.5, 0.2);
    const std::vector<Complex> wave = passive.Drive(f, 1.0).velocity;
    const double at_peak = PhaseLagCycles(wave, PeakIndex(wave));
    EXPECT_GT(at_peak, 0.5);
    EXPECT_LT(at_peak, 1.5);
  }
}

// Passive tuning at one place, from a frequency sweep: the excised gerbil hemicochlea tunes
// with Q10 of about 1.5 on average; living ears reach 4 to 10 at the same frequencies. The
// model's Q10 must be of the passive kind.
TEST(LiteratureTest, PassiveTuningAtAPlaceIsBroad) {
  const CochleaModel model{CochleaParameters{}};
  const double dx = model.parameters().Spacing();
  const int node =
      static_cast<int>(std::lround(model.parameters().place_map.CharacteristicPlace(2000.0) / dx));
  std::vector<double> frequencies;
  std::vector<double> magnitudes;
  for (double f = 200.0; f < 8000.0; f *= 1.005) {
    frequencies.push_back(f);
    magnitudes.push_back(std::abs(model.Drive(f, 1.0).velocity[node]));
  }
  const int best = PeakIndex(std::vector<Complex>(magnitudes.begin(), magnitudes.end()));
  const double limit = magnitudes[best] / std::sqrt(10.0);
  int low = best;
  while (low > 0 && magnitudes[low - 1] >= limit) --low;
  int high = best;
  while (high + 1 < static_cast<int>(magnitudes.size()) && magnitudes[high + 1] >= limit) ++high;
  ASSERT_GT(low, 0);
  ASSERT_LT(high + 1, static_cast<int>(magnitudes.size()));
  const double q10 = frequencies[best] / (frequencies[high] - frequencies[low]);
  EXPECT_GT(q10, 0.75);
  EXPECT_LT(q10, 2.5);
}

// Wave-fixed emission: with f2/f1 fixed the 2f1-f2 emission keeps nearly the same phase as f2
// moves (Shera & Guinan 1999; Knight & Kemp 2000), while a place-fixed (reflection) emission
// turns by about 8 cycles per octave in humans (SFOAE: 32 to 36 cycles over four octaves,
// Abdala, Guardia & Shera 2018). Over two octaves of f2 the model may drift by a quarter cycle,
// under 2 % of the place-fixed turn.
TEST(LiteratureTest, EmissionPhaseIsWaveFixedAtAFixedRatio) {
  const CochleaModel model{CochleaParameters{}};
  const double reference = Cycles(RelativeEmission(model, 2000.0 / 1.2, 2000.0));
  for (const double f2 : {1000.0, 1414.0, 2828.0, 4000.0}) {
    SCOPED_TRACE(f2);
    const double drift =
        std::remainder(Cycles(RelativeEmission(model, f2 / 1.2, f2)) - reference, 1.0);
    EXPECT_LT(std::abs(drift), 0.25);
  }
}

// The emission is band-pass in f2/f1 at fixed f2: largest near 1.22 in human adults (Harris et
// al. 1989; Abdala 1996) and smaller both as f1 approaches f2 and as it moves away.
TEST(LiteratureTest, EmissionIsBandPassInTheRatio) {
  const CochleaModel model{CochleaParameters{}};
  const double f2 = 2400.0;
  double best_ratio = 0.0;
  double best_level = -1e9;
  for (double ratio = 1.02; ratio <= 1.601; ratio += 0.02) {
    const double level = Decibels(std::abs(RelativeEmission(model, f2 / ratio, f2)));
    if (level > best_level) {
      best_level = level;
      best_ratio = ratio;
    }
  }
  EXPECT_GT(best_ratio, 1.12);
  EXPECT_LT(best_ratio, 1.32);
  EXPECT_LT(Decibels(std::abs(RelativeEmission(model, f2 / 1.02, f2))), best_level - 6.0);
  EXPECT_LT(Decibels(std::abs(RelativeEmission(model, f2 / 1.6, f2))), best_level - 6.0);
}

}  // namespace
