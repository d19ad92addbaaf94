#pragma once

#include <string>
#include <vector>

#include "cochlea/generation.h"
#include "cochlea/level_model.h"
#include "cochlea/level_sweep.h"
#include "cochlea/sweep_plan.h"
#include "cochlea/tuning.h"

// What a sweep computes: the emission over a ratio or f2 range (with the model the level
// settings choose), the I/O function over L2, or a place's tuning curve.
enum class SweepKind { kEmission, kInputOutput, kTuning };

// The command line of `tartini-waves sweep`, understood: the model settings (damping,
// roughness, seed) and the points to compute, or the reason they cannot be computed. A pure
// function of the words.
struct SweepParse {
  tartini::cochlea::GenerationSettings model;
  tartini::cochlea::LevelSettings level_settings;
  SweepKind kind = SweepKind::kEmission;
  std::vector<tartini::cochlea::SweepPoint> points;              // kEmission
  std::vector<tartini::cochlea::LevelledPoint> levelled_points;  // kInputOutput
  tartini::cochlea::TuningPlan tuning;                           // kTuning
  bool json = false;
  bool help = false;
  std::string error;                  // empty when the words were understood
  std::vector<std::string> warnings;  // options that were accepted but have no effect
};

SweepParse ParseSweepOptions(const std::vector<std::string>& args);
