#pragma once

#include <string>
#include <vector>

#include "probe/measurement.h"

// The command line of `tartini-waves measure`, understood: the ear, the protocol, the recording
// condition and how long to record, or the reason they cannot be measured. A pure function of
// the words.
struct MeasureParse {
  tartini::probe::MeasurementSettings settings;
  std::string spectrum_path;  // empty: no spectrum file
  bool force = false;         // replace an existing spectrum file
  bool json = false;
  bool help = false;
  std::string error;                  // empty when the words were understood
  std::vector<std::string> warnings;  // options that were accepted but have no effect
};

// The measure command's defaults where they differ from the core's: the active model.
MeasureParse ParseMeasureOptions(const std::vector<std::string>& args);
