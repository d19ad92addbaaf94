#pragma once

#include <string>
#include <vector>

#include "cochlea/generation.h"
#include "cochlea/sweep_plan.h"

// The command line of `tartini-waves sweep`, understood: the model settings (damping,
// roughness, seed) and the points to compute, or the reason they cannot be computed. A pure
// function of the words.
struct SweepParse {
  tartini::cochlea::GenerationSettings model;
  std::vector<tartini::cochlea::SweepPoint> points;
  bool json = false;
  bool help = false;
  std::string error;                  // empty when the words were understood
  std::vector<std::string> warnings;  // options that were accepted but have no effect
};

SweepParse ParseSweepOptions(const std::vector<std::string>& args);
