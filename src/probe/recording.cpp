#include "probe/recording.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "probe/portable_math.h"
#include "probe/probe_random.h"

namespace tartini::probe {

namespace {

constexpr double kReferencePa = 20e-6;
// The random streams of each frequency: the noise and the artefacts of the measured bins, and
// those of the picture's other bins.
constexpr std::uint64_t kStreams = 4;

struct Pressure {
  double re = 0.0;
  double im = 0.0;
};

double Power(Pressure p) {
  return p.re * p.re + p.im * p.im;
}

// The RMS pressure of a level in dB SPL.
double PressureOfLevel(double db_spl) {
  return kReferencePa * std::sqrt(PowerRatio(db_spl));
}

double LevelOfPower(double power_pa2) {
  const double ratio = power_pa2 / (kReferencePa * kReferencePa);
  if (!(ratio > 0.0)) return kSilenceDbSpl;
  return std::max(kSilenceDbSpl, PowerDecibels(ratio));
}

}  // namespace

// The recording of one frequency, buffer by buffer.
class Recorder {
 public:
  Recorder(FrequencyPlan plan, RecordingSetup setup, int index)
      : plan_(std::move(plan)),
        setup_(std::move(setup)),
        band_(BandOf(plan_.placed)),
        kinds_(BinKinds(plan_.placed)),
        noise_bins_(NoiseBins(plan_.placed)),
        noise_random_(StreamSeed(setup_.noise_seed, kStreams * index)),
        artefact_random_(StreamSeed(setup_.noise_seed, kStreams * index + 1)),
        picture_noise_random_(StreamSeed(setup_.noise_seed, kStreams * index + 2)),
        picture_artefact_random_(StreamSeed(setup_.noise_seed, kStreams * index + 3)),
        signal_(kinds_.size()),
        noise_scale_(kinds_.size()),
        sums_(kinds_.size()),
        current_(kinds_.size()) {
    PlaceSignal();
    for (std::size_t i = 0; i < kinds_.size(); ++i) {
      const double hz = (band_.first + static_cast<int>(i)) * kBinHz;
      // Half the bin's mean power in each of the real and imaginary parts.
      noise_scale_[i] = std::sqrt(PowerRatio(NoiseLevelDbSpl(setup_.condition, hz)) / 2.0);
      noise_scale_[i] *= kReferencePa;
    }
    artefact_scale_ = std::sqrt(PowerRatio(setup_.condition.artefact_db));
  }

  bool Done() const {
    if (!pending_.empty()) return false;
    if (setup_.duration.fixed_buffers) return accepted_ >= *setup_.duration.fixed_buffers;
    if (recorded_ >= TimeOutBuffers()) return true;
    if (accepted_ < kScreening.minimum_buffers) return false;
    const double dp = LevelOfPower(AveragedPower(plan_.placed.dp_bin));
    const double noise = NoiseFloorDbSpl();
    return (dp >= kScreening.stop_emission_db_spl && dp - noise >= kScreening.stop_snr_db) ||
           noise <= kScreening.stop_noise_db_spl;
  }

  void RecordBuffer() {
    const bool artefact = artefact_random_.Uniform() < setup_.condition.artefact_probability;
    double band_power = 0.0;
    int band_bins = 0;
    for (std::size_t i = 0; i < current_.size(); ++i) {
      if (kinds_[i] == BinKind::kOther) {
        if (!setup_.spectrum) continue;
        current_[i] = BinNoise(noise_scale_[i], artefact_scale_, picture_noise_random_,
                               artefact ? &picture_artefact_random_ : nullptr);
        continue;
      }
      current_[i] = BinNoise(noise_scale_[i], artefact_scale_, noise_random_,
                             artefact ? &artefact_random_ : nullptr);
      if (kinds_[i] == BinKind::kNoise) {
        band_power += Power(current_[i]);
        ++band_bins;
      }
    }
    band_power /= band_bins;
    ++recorded_;
    sorted_powers_.insert(
        std::upper_bound(sorted_powers_.begin(), sorted_powers_.end(), band_power), band_power);
    // The first buffers wait until there are enough to take a median of.
    if (recorded_ > kScreening.judged_from) {
      Judge(current_, band_power);
      return;
    }
    pending_.push_back({current_, band_power});
    if (recorded_ < kScreening.judged_from) return;
    for (const Buffer& buffer : pending_) Judge(buffer.noise, buffer.band_power);
    pending_.clear();
  }

  FrequencyResult Result() const {
    FrequencyResult result;
    result.placed = plan_.placed;
    result.l1_db_spl = plan_.l1_db_spl;
    result.l2_db_spl = plan_.l2_db_spl;
    result.dp_db_spl = LevelOfPower(AveragedPower(plan_.placed.dp_bin));
    result.noise_db_spl = NoiseFloorDbSpl();
    result.snr_db = result.dp_db_spl - result.noise_db_spl;
    result.buffers = accepted_;
    result.rejected = rejected_;
    result.seconds = recorded_ * kBufferSeconds;
    result.present = Present(plan_.placed.f2_hz(), result.dp_db_spl, result.snr_db);
    for (std::size_t i = 0; setup_.spectrum && i < kinds_.size(); ++i) {
      const int bin = band_.first + static_cast<int>(i);
      result.spectrum.push_back({bin * kBinHz, LevelOfPower(AveragedPower(bin)), kinds_[i]});
    }
    return result;
  }

 private:
  struct Buffer {
    std::vector<Pressure> noise;
    double band_power = 0.0;
  };

  void PlaceSignal() {
    const PlacedPrimaries& placed = plan_.placed;
    signal_[placed.f1_bin - band_.first].re = PressureOfLevel(plan_.l1_db_spl);
    signal_[placed.f2_bin - band_.first].re = PressureOfLevel(plan_.l2_db_spl);
    Pressure& dp = signal_[placed.dp_bin - band_.first];
    dp.re = PressureOfLevel(setup_.system_distortion_db_spl);
    if (plan_.emission) {
      const Phasor phase = PhasorOfCycles(plan_.emission->phase_cycles);
      const double emission = PressureOfLevel(plan_.emission->level_db_spl);
      dp.re += emission * phase.cos;
      dp.im += emission * phase.sin;
    }
  }

  int TimeOutBuffers() const {
    const double seconds =
        setup_.duration.time_out_seconds.value_or(TimeOutSeconds(plan_.placed.f2_hz()));
    return std::max(1, static_cast<int>(std::floor(seconds / kBufferSeconds + 1e-9)));
  }

  // The noise of one bin in a buffer, an artefact's added when there is one.
  static Pressure BinNoise(double scale, double artefact_scale, NoiseRandom& noise,
                           NoiseRandom* artefact) {
    const NormalPair n = noise.Normals();
    Pressure p{scale * n.first, scale * n.second};
    if (artefact) {
      const NormalPair m = artefact->Normals();
      p.re += artefact_scale * scale * m.first;
      p.im += artefact_scale * scale * m.second;
    }
    return p;
  }

  void Judge(const std::vector<Pressure>& noise, double band_power) {
    const double median = sorted_powers_[sorted_powers_.size() / 2];
    if (band_power > median * PowerRatio(kScreening.reject_above_median_db)) {
      ++rejected_;
      return;
    }
    ++accepted_;
    for (std::size_t i = 0; i < sums_.size(); ++i) {
      sums_[i].re += noise[i].re;
      sums_[i].im += noise[i].im;
    }
  }

  // The power of a bin of the averaged spectrum: the stimulus and the mean of the noise.
  double AveragedPower(int bin) const {
    const std::size_t i = bin - band_.first;
    return Power(
        {signal_[i].re + sums_[i].re / accepted_, signal_[i].im + sums_[i].im / accepted_});
  }

  double NoiseFloorDbSpl() const {
    double power = 0.0;
    for (const int bin : noise_bins_) power += AveragedPower(bin);
    return LevelOfPower(power / static_cast<double>(noise_bins_.size()));
  }

  FrequencyPlan plan_;
  RecordingSetup setup_;
  Band band_;
  std::vector<BinKind> kinds_;
  std::vector<int> noise_bins_;
  NoiseRandom noise_random_;
  NoiseRandom artefact_random_;
  // The bins shown only in the spectrum's picture draw from streams of their own, so that the
  // results are the same whether the picture is recorded or not.
  NoiseRandom picture_noise_random_;
  NoiseRandom picture_artefact_random_;
  std::vector<Pressure> signal_;
  std::vector<double> noise_scale_;
  double artefact_scale_ = 0.0;
  std::vector<Pressure> sums_;
  std::vector<Pressure> current_;      // the buffer being recorded
  std::vector<double> sorted_powers_;  // of every buffer recorded, for the median
  std::vector<Buffer> pending_;        // recorded, not yet judged
  int recorded_ = 0;
  int accepted_ = 0;
  int rejected_ = 0;
};

FrequencyRecording::FrequencyRecording(FrequencyPlan plan, RecordingSetup setup, int index)
    : recorder_(std::make_unique<Recorder>(std::move(plan), std::move(setup), index)) {}
FrequencyRecording::~FrequencyRecording() = default;
FrequencyRecording::FrequencyRecording(FrequencyRecording&&) noexcept = default;
FrequencyRecording& FrequencyRecording::operator=(FrequencyRecording&&) noexcept = default;

bool FrequencyRecording::Done() const {
  return recorder_->Done();
}

void FrequencyRecording::RecordBuffer() {
  recorder_->RecordBuffer();
}

FrequencyResult FrequencyRecording::Result() const {
  return recorder_->Result();
}

FrequencyResult RecordFrequency(const FrequencyPlan& plan, const RecordingSetup& setup, int index) {
  FrequencyRecording recording(plan, setup, index);
  while (!recording.Done()) recording.RecordBuffer();
  return recording.Result();
}

}  // namespace tartini::probe
