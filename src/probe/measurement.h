#pragma once

// A DPOAE test as a device records it: for each f2 of the protocol the model computes the ear's
// emission in the ear canal (through the one entry that runs it), the probe records it in the
// condition's noise, and the screening's rules give a verdict per frequency and a PASS or
// REFER. Settings in, result out: the command and the page call Measure alike.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cochlea/generation.h"
#include "cochlea/level_model.h"
#include "probe/recording.h"

namespace tartini::probe {

struct Protocol {
  std::vector<double> f2_hz = {2000.0, 3000.0, 4000.0, 5000.0};
  double ratio = 1.22;
  double l1_db_spl = 65.0;
  double l2_db_spl = 55.0;
};

// The most frequencies a protocol has, and the most buffers a frequency records.
inline constexpr std::size_t kMaxFrequencies = 32;
inline constexpr int kMaxBuffers = 65536;
inline constexpr double kMaxTimeOutSeconds = kMaxBuffers * kBufferSeconds;
// The shortest time-out: the first buffers are judged together, so at least these are recorded.
inline constexpr double kMinTimeOutSeconds = kScreening.judged_from * kBufferSeconds;

struct MeasurementSettings {
  // The ear: damping, roughness and its seed (f1 and ratio come from the protocol), and the
  // model with its loss (the protocol's levels are used).
  cochlea::GenerationSettings ear;
  cochlea::LevelSettings level_settings;
  Protocol protocol;
  RecordingSetup recording;
};

// Empty when the settings can be measured, otherwise the reason for the user.
std::string CheckMeasurement(const MeasurementSettings& settings);

// Called after each model run or recorded frequency with the steps done and their total.
using MeasureProgress = std::function<void(std::size_t done, std::size_t total)>;

// The ear's emission at each f2 of the protocol, on the placed primaries. Throws Failure when
// the model cannot compute a point.
std::vector<EarEmission> ModelEmissions(const MeasurementSettings& settings,
                                        const MeasureProgress& progress = {});

struct MeasurementResult {
  std::vector<FrequencyResult> frequencies;
  int present = 0;
  int required = 0;
  bool pass = false;
  std::string rule;
};

// The protocol recorded frequency by frequency, buffer by buffer, for a view that shows the
// average growing; recorded to the end it gives RecordProtocol's result to the last bit.
class ProtocolRecording {
 public:
  // emissions: one per f2, as for RecordProtocol. The settings must pass CheckMeasurement.
  ProtocolRecording(const MeasurementSettings& settings,
                    const std::vector<std::optional<EarEmission>>& emissions);

  bool Done() const { return finished_.size() == frequencies_; }
  // Records up to this many buffers of the current frequency, and no further than its end; the
  // next call begins the next frequency. Returns the buffers recorded.
  int Record(int buffers);
  // The place in the protocol of the frequency being recorded (once done, of the last).
  std::size_t Current() const { return Done() ? frequencies_ - 1 : finished_.size(); }
  // The results of the frequency being recorded so far (once done, of the last).
  FrequencyResult CurrentResult() const;
  const std::vector<FrequencyResult>& Finished() const { return finished_; }
  // The whole result; only once Done.
  MeasurementResult Result() const;

 private:
  void BeginFrequency();

  MeasurementSettings settings_;
  std::vector<std::optional<EarEmission>> emissions_;
  std::size_t frequencies_ = 0;
  std::optional<FrequencyRecording> recording_;
  std::vector<FrequencyResult> finished_;
};

// The recording of the protocol with these emissions (one per f2, none: noise alone).
MeasurementResult RecordProtocol(const MeasurementSettings& settings,
                                 const std::vector<std::optional<EarEmission>>& emissions);

// The whole test: the model's emissions, then their recording. The settings must pass
// CheckMeasurement.
MeasurementResult Measure(const MeasurementSettings& settings,
                          const MeasureProgress& progress = {});

}  // namespace tartini::probe
