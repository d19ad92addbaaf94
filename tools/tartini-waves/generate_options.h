#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cochlea/generation.h"

// The command line of `tartini-waves generate`.
struct GenerateOptions {
  tartini::cochlea::GenerationSettings settings;
  std::string output_dir = ".";
  bool force = false;
  bool json = false;
  bool help = false;
};

// The values of a model option for which the model on its grid of places is well conditioned:
// below the smallest damping its peaks are too sharp for the grid, and outside the others the
// waves leave the cochlea or no longer peak near their places. Both ends are accepted.
struct ModelOptionRange {
  std::string_view option;
  double low;
  double high;
};

inline constexpr ModelOptionRange kF1Range = {"--f1", 100.0, 16000.0};
inline constexpr ModelOptionRange kRatioRange = {"--ratio", 1.01, 1.5};
inline constexpr ModelOptionRange kDampingRange = {"--damping", 0.05, 10.0};
inline constexpr ModelOptionRange kRoughnessRange = {"--roughness", 0.0, 20.0};

// The options, or the reason they cannot be used. A pure function of the words.
struct GenerateParse {
  GenerateOptions options;
  std::string error;                  // empty when the words were understood
  std::vector<std::string> warnings;  // options that were accepted but have no effect
};

GenerateParse ParseGenerateOptions(const std::vector<std::string>& args);
