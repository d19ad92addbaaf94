#pragma once

// What the probe's microphone records at one pair of primaries, buffer by buffer: the
// primaries at their levels, the emission at 2f1-f2 with its level and phase, the recording
// system's own distortion there, and noise drawn for each buffer from the condition's
// spectrum. The device averages the buffers it keeps (dropping artefacts), and reads the
// emission's level, the noise floor of the neighbouring bins and the SNR from the average.
//
// Only the band of bins around the primaries is simulated, each bin of each buffer as the discrete
// Fourier transform of a buffer gives it: a stimulus on a bin adds its constant complex amplitude,
// and Gaussian noise adds independent normal real and imaginary parts whose mean power is the
// spectrum's level there. A full transform of time samples would give the same statistics at
// many times the cost.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "probe/analysis_bins.h"
#include "probe/recording_condition.h"
#include "probe/screening_rules.h"

namespace tartini::probe {

// The emission in the ear canal, as the model gives it.
struct EarEmission {
  double level_db_spl = 0.0;
  double phase_cycles = 0.0;
};

struct FrequencyPlan {
  PlacedPrimaries placed;
  double l1_db_spl = 65.0;
  double l2_db_spl = 55.0;
  std::optional<EarEmission> emission;  // none: the ear adds nothing
};

// How long each frequency is recorded: by the screening's stopping rules until their time-out
// (or one given instead), or a fixed number of averaged buffers with no stopping rule.
struct Duration {
  std::optional<int> fixed_buffers;
  std::optional<double> time_out_seconds;
};

struct RecordingSetup {
  RecordingCondition condition = kRecordingConditions.front();
  Duration duration;
  std::uint64_t noise_seed = 1;
  double system_distortion_db_spl = kScreening.system_distortion_db_spl;
  // Whether to record the whole band for the spectrum's picture, or only the bins the results
  // are read from (f1, f2, 2f1-f2 and the noise bins): the results are the same either way.
  bool spectrum = true;
};

struct SpectrumBin {
  double hz = 0.0;
  double db_spl = 0.0;
  BinKind kind = BinKind::kOther;
};

struct FrequencyResult {
  PlacedPrimaries placed;
  double l1_db_spl = 0.0;
  double l2_db_spl = 0.0;
  double dp_db_spl = 0.0;
  double noise_db_spl = 0.0;
  double snr_db = 0.0;
  int buffers = 0;       // averaged
  int rejected = 0;      // dropped as artefacts
  double seconds = 0.0;  // recorded, the dropped buffers included
  bool present = false;
  std::vector<SpectrumBin> spectrum;  // the averaged band in dB SPL, if recorded
};

// The level that stands for silence (no power at all), so that no level is infinite.
inline constexpr double kSilenceDbSpl = -300.0;

class Recorder;

// One frequency of a protocol recorded buffer by buffer, for a view that shows the average as it
// grows; index (its place in the protocol) picks the random streams as for RecordFrequency.
class FrequencyRecording {
 public:
  FrequencyRecording(FrequencyPlan plan, RecordingSetup setup, int index);
  ~FrequencyRecording();
  FrequencyRecording(FrequencyRecording&&) noexcept;
  FrequencyRecording& operator=(FrequencyRecording&&) noexcept;

  // Whether the frequency's stopping rule (or its fixed number of buffers) ends the recording.
  bool Done() const;
  // Records one more buffer; only while not Done.
  void RecordBuffer();
  // The results of the buffers averaged so far; before any is averaged every level is silence.
  FrequencyResult Result() const;

 private:
  std::unique_ptr<Recorder> recorder_;
};

// Records one frequency of a protocol; index (its place in the protocol) picks the random
// streams, so that each frequency's noise depends only on the seed and its place.
FrequencyResult RecordFrequency(const FrequencyPlan& plan, const RecordingSetup& setup, int index);

}  // namespace tartini::probe
