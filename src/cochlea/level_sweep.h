#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cochlea/level_model.h"
#include "cochlea/sweep.h"
#include "cochlea/sweep_plan.h"

namespace tartini::cochlea {

// A sweep point with the primaries' levels.
struct LevelledPoint {
  SweepPoint point;
  StimulusLevels levels;
};

// The emission at one point in the ear canal as well as re the F1 stapes velocity.
struct LevelledEmission {
  EmissionPoint emission;
  StimulusLevels levels;
  double level_db_spl = 0.0;
  int iterations = 0;
};

// The emission at each point with the model, loss and iteration of level_settings. Each point
// of the active model starts its iteration from the describing functions of the point before,
// and where that does not settle, from generate's start. Throws RefusedResult, naming the point,
// where generate refuses it (finite_results.h).
std::vector<LevelledEmission> SweepLevelledEmission(const GenerationSettings& model,
                                                    const LevelSettings& level_settings,
                                                    std::span<const LevelledPoint> points,
                                                    const SweepProgress& progress = {});

// The same levels at every point of a ratio or f2 sweep.
std::vector<LevelledPoint> AtLevels(std::span<const SweepPoint> points,
                                    const StimulusLevels& levels);

// The I/O function: L2 from from_db to to_db in steps of step_db at a fixed f2 and ratio, L1
// fixed or by the scissors rule.
struct IoSweep {
  double f2_hz = 2000.0;
  double ratio = 1.22;
  double from_db = 0.0;
  double to_db = 80.0;
  double step_db = 5.0;
  std::optional<double> l1_db_spl;  // none: the scissors rule
};

// L1 = 0.4 L2 + 39 dB (Kummer, Janssen & Arnold 1998): the L1 that gives the largest emission
// for each L2 in normal ears, L1 = kScissorsSlope L2 + kScissorsOffsetDb.
inline constexpr double kScissorsSlope = 0.4;
inline constexpr double kScissorsOffsetDb = 39.0;
double ScissorsL1(double l2_db_spl);

struct LevelledPlan {
  std::vector<LevelledPoint> points;
  std::string error;  // empty when the points can be computed
};

LevelledPlan PlanIoSweep(const IoSweep& sweep, const GenerationSettings& model);

// As text, the numbers as generate --json prints them. The ratio and f2 sweeps keep their
// columns and add level_db_spl; the I/O function has f1,f2,fdp,l1,l2,level_db_spl,phase_cycles.
std::string LevelledSweepCsv(std::span<const LevelledEmission> points);
std::string LevelledSweepJson(std::span<const LevelledEmission> points);
std::string IoCsv(std::span<const LevelledEmission> points);
std::string IoJson(std::span<const LevelledEmission> points);

}  // namespace tartini::cochlea
