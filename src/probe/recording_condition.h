#pragma once

// The noise the probe's microphone picks up besides the stimulus and the emission, in the three
// conditions of a recording: its spectrum (physiological and ambient noise, highest at low
// frequencies and lowest around 2 to 4 kHz) and, for a restless newborn, occasional loud
// buffers of movement. docs/probe.md gives the sources and says which numbers are our choice.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace tartini::probe {

// The level of one bin of one buffer's spectrum at a frequency, in dB SPL; between anchors the
// level is interpolated linearly over log frequency, beyond them it is that of the nearest.
struct NoiseAnchor {
  double hz = 0.0;
  double db_spl = 0.0;
};
inline constexpr int kNoiseAnchors = 7;

struct RecordingCondition {
  std::string_view name;
  std::array<NoiseAnchor, kNoiseAnchors> spectrum;
  // The share of buffers a movement makes loud, and how much louder: noise of the same spectrum
  // this much above it is added to such a buffer.
  double artefact_probability = 0.0;
  double artefact_db = 0.0;
};

inline constexpr std::array<RecordingCondition, 3> kRecordingConditions = {{
    {"quiet",
     {{{500, 20}, {1000, 10}, {2000, 0}, {3000, -1}, {4000, 0}, {6000, 3}, {8000, 5}}},
     0.0,
     0.0},
    {"clinic",
     {{{500, 32}, {1000, 22}, {2000, 10}, {3000, 7}, {4000, 6}, {6000, 7}, {8000, 9}}},
     0.0,
     0.0},
    {"newborn",
     {{{500, 45}, {1000, 35}, {2000, 22}, {3000, 17}, {4000, 15}, {6000, 15}, {8000, 17}}},
     0.05,
     20.0},
}};

// The condition of a name ("quiet", "clinic", "newborn"), or none.
std::optional<RecordingCondition> ConditionNamed(std::string_view name);
// "quiet, clinic or newborn", for messages and help.
std::string ConditionNames();

// The level of one bin of one buffer at hz, in dB SPL.
double NoiseLevelDbSpl(const RecordingCondition& condition, double hz);

}  // namespace tartini::probe
