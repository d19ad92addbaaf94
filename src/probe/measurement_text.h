#pragma once

// The results of a measurement as the command prints them: CSV with one row per f2, or one
// JSON object; and a frequency's averaged spectrum as CSV. Every number is finite (silence is
// kSilenceDbSpl), printed as the shortest text that reads back to the same double.

#include <string>

#include "probe/measurement.h"

namespace tartini::probe {

// The header line and one line per frequency.
std::string MeasurementCsv(const MeasurementResult& result);

// {"verdict": "PASS" or "REFER", "rule", "present", "required", "condition", "noise_seed",
//  "sample_rate_hz", "buffer_samples", "frequencies": [{"f1", "f2", "fdp", "l1", "l2",
//  "dp_db_spl", "noise_db_spl", "snr_db", "buffers", "rejected", "seconds", "present"}]}
std::string MeasurementJson(const MeasurementResult& result, const RecordingSetup& setup);

// hz,db_spl,kind with kind one of f1, f2, dp, noise-bin, other.
std::string SpectrumCsv(const FrequencyResult& frequency);

}  // namespace tartini::probe
