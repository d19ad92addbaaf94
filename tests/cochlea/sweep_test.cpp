#include "cochlea/sweep.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cochlea/finite_results.h"
#include "cochlea/generation.h"
#include "cochlea/level_model.h"
#include "cochlea/level_sweep.h"
#include "cochlea/sweep_plan.h"
#include "cochlea/sweep_table.h"
#include "cochlea/tuning.h"

using namespace tartini::cochlea;

namespace {

GenerationSettings RoughModel() {
  GenerationSettings model;
  model.damping = 0.3;
  model.roughness_percent = 5.0;
  model.seed = 7;
  return model;
}

// A sweep builds its model once and skips the tables; neither may change a bit of the numbers
// that generate computes from scratch for each point.
TEST(Sweep, EachPointHasTheBitsOfAFreshGenerateRun) {
  const GenerationSettings model = RoughModel();
  const SweepPlan plan =
      PlanF2Sweep({.ratio = 1.22, .from_hz = 700.0, .to_hz = 6000.0, .per_octave = 1}, model);
  ASSERT_EQ(plan.error, "");
  const std::vector<EmissionPoint> sweep = SweepEmission(model, plan.points);
  ASSERT_EQ(sweep.size(), plan.points.size());
  for (std::size_t i = 0; i < sweep.size(); ++i) {
    GenerationSettings settings = model;
    settings.f1_hz = plan.points[i].f1_hz;
    settings.ratio = plan.points[i].ratio;
    const GenerationSummary fresh = GenerateWaves(settings).summary;
    SCOPED_TRACE(settings.f1_hz);
    EXPECT_EQ(sweep[i].f1_hz, fresh.settings.f1_hz);
    EXPECT_EQ(sweep[i].f2_hz, fresh.f2_hz);
    EXPECT_EQ(sweep[i].fdp_hz, fresh.fdp_hz);
    EXPECT_EQ(sweep[i].level_db, fresh.emission.level_db);
    EXPECT_EQ(sweep[i].phase_cycles, fresh.emission.phase_cycles);
  }
}

// A sweep point computes the emission alone, not the whole summary; its numbers must keep every
// bit of the summary's, for both models, with and without roughness and at the ends of the ranges.
// Each case sweeps two points, so that the active model's second point starts from the first's.
struct EmissionCase {
  const char* name;
  GenerationSettings model;
  std::optional<LevelSettings> levels;  // none: the passive model's fixed drive
  SweepPoint points[2];
};

GenerationSettings ModelWith(double damping, double roughness_percent) {
  GenerationSettings model;
  model.damping = damping;
  model.roughness_percent = roughness_percent;
  model.seed = 11;
  return model;
}

LevelSettings Levelled(ModelKind model, double l1_db_spl, double l2_db_spl) {
  LevelSettings settings;
  settings.model = model;
  settings.levels = StimulusLevels{l1_db_spl, l2_db_spl};
  return settings;
}

// A point of the passive model's fixed drive, which has no levels.
LevelledEmission Unlevelled(const EmissionPoint& point) {
  LevelledEmission unlevelled;
  unlevelled.emission = point;
  return unlevelled;
}

// The emission as the whole summary of each point gives it, the model built once as a sweep does.
std::vector<LevelledEmission> SummarizedPoints(const EmissionCase& c) {
  std::vector<LevelledEmission> points;
  if (!c.levels) {
    const CochleaModel cochlea(ParametersFor(c.model));
    for (const SweepPoint& point : c.points) {
      GenerationSettings settings = c.model;
      settings.f1_hz = point.f1_hz;
      settings.ratio = point.ratio;
      points.push_back(Unlevelled(PointOf(settings, Summarize(cochlea, settings).emission)));
    }
    return points;
  }
  const LevelModel cochlea(c.model, *c.levels);
  PrimaryWaves neighbour;
  for (const SweepPoint& point : c.points) {
    GenerationSettings settings = c.model;
    settings.f1_hz = point.f1_hz;
    settings.ratio = point.ratio;
    const LevelledWaves run = cochlea.Run(settings, *c.levels->levels, &neighbour);
    points.push_back({PointOf(settings, run.waves.summary.emission), *c.levels->levels,
                      run.report.emission_db_spl, run.report.iterations});
  }
  return points;
}

std::vector<LevelledEmission> SweptPoints(const EmissionCase& c) {
  if (c.levels) {
    return SweepLevelledEmission(c.model, *c.levels, AtLevels(c.points, *c.levels->levels));
  }
  std::vector<LevelledEmission> points;
  for (const EmissionPoint& point : SweepEmission(c.model, c.points)) {
    points.push_back(Unlevelled(point));
  }
  return points;
}

TEST(Sweep, EmissionOnlyPointsHaveTheBitsOfTheWholeSummary) {
  const PlaceMap map;
  const double lowest_f1 = map.LowestFrequency() / (2.0 - 1.5);  // 2f1-f2 at the lowest place
  const double highest_f1 = map.HighestFrequency() / 1.01;       // f2 at the highest place
  const EmissionCase cases[] = {
      {"passive defaults", GenerationSettings{}, {}, {{2000.0, 1.22}, {1900.0, 1.25}}},
      {"passive rough, least damping", ModelWith(0.05, 20.0), {}, {{1000.0, 1.1}, {1010.0, 1.1}}},
      {"passive most damping, range ends",
       ModelWith(10.0, 0.0),
       {},
       {{lowest_f1, 1.5}, {highest_f1, 1.01}}},
      {"passive at levels, rough",
       ModelWith(0.25, 5.0),
       Levelled(ModelKind::kPassive, 100.0, -10.0),
       {{2000.0, 1.22}, {3000.0, 1.01}}},
      {"active",
       GenerationSettings{},
       Levelled(ModelKind::kActive, 65.0, 55.0),
       {{2000.0, 1.2}, {1950.0, 1.23}}},
      {"active rough, quiet",
       ModelWith(0.25, 10.0),
       Levelled(ModelKind::kActive, -10.0, -10.0),
       {{lowest_f1, 1.5}, {4000.0, 1.05}}},
      {"active loud",
       GenerationSettings{},
       Levelled(ModelKind::kActive, 90.0, 80.0),
       {{highest_f1 / 2.0, 1.3}, {highest_f1, 1.01}}},
  };
  for (const EmissionCase& c : cases) {
    SCOPED_TRACE(c.name);
    for (const SweepPoint& point : c.points) {
      GenerationSettings settings = c.model;
      settings.f1_hz = point.f1_hz;
      settings.ratio = point.ratio;
      ASSERT_EQ(CheckSettings(settings), "");
    }
    const std::vector<LevelledEmission> expected = SummarizedPoints(c);
    const std::vector<LevelledEmission> swept = SweptPoints(c);
    ASSERT_EQ(swept.size(), expected.size());
    for (std::size_t i = 0; i < swept.size(); ++i) {
      SCOPED_TRACE(i);
      const EmissionPoint& e = expected[i].emission;
      const EmissionPoint& s = swept[i].emission;
      EXPECT_EQ(s.f1_hz, e.f1_hz);
      EXPECT_EQ(s.f2_hz, e.f2_hz);
      EXPECT_EQ(s.fdp_hz, e.fdp_hz);
      EXPECT_EQ(s.level_db, e.level_db);
      EXPECT_EQ(s.phase_cycles, e.phase_cycles);
      EXPECT_EQ(swept[i].level_db_spl, expected[i].level_db_spl);
      EXPECT_EQ(swept[i].iterations, expected[i].iterations);
    }
  }
}

TEST(SweepPlan, RatioStepsLandOnTheTypedValuesAndIncludeTheEnd) {
  const SweepPlan plan = PlanRatioSweep({.f2_hz = 4000.0, .from = 1.05, .to = 1.5, .step = 0.05},
                                        GenerationSettings{});
  ASSERT_EQ(plan.error, "");
  ASSERT_EQ(plan.points.size(), 10u);
  EXPECT_EQ(plan.points[3].ratio, 1.2);
  EXPECT_EQ(plan.points.back().ratio, 1.5);
  for (const SweepPoint& point : plan.points) {
    EXPECT_NEAR(point.f1_hz * point.ratio, 4000.0, 1e-9) << point.ratio;
  }
}

TEST(SweepPlan, F2PointsAreSpacedByOctaveFractions) {
  const SweepPlan plan = PlanF2Sweep(
      {.ratio = 1.2, .from_hz = 500.0, .to_hz = 8000.0, .per_octave = 3}, GenerationSettings{});
  ASSERT_EQ(plan.error, "");
  ASSERT_EQ(plan.points.size(), 13u);  // four octaves, both ends
  EXPECT_EQ(plan.points.front().f1_hz * 1.2, 500.0);
  EXPECT_EQ(plan.points.back().f1_hz * 1.2, 8000.0);
  EXPECT_NEAR(plan.points[1].f1_hz / plan.points[0].f1_hz, std::exp2(1.0 / 3.0), 1e-5);
}

TEST(SweepPlan, ImpossibleRangesAreRefusedWithTheReason) {
  struct Case {
    RatioSweep ratio;
    std::string error;
  };
  const std::vector<Case> ratio_cases = {
      {{2400.0, 1.3, 1.2, 0.05}, "the ratio range from 1.3 to 1.2 is empty"},
      {{2400.0, 1.1, 1.2, 0.0}, "the ratio step must be greater than 0, not 0"},
      {{2400.0, 1.1, 1.2, -0.1}, "the ratio step must be greater than 0, not -0.1"},
      {{2400.0, 1.05, 1.5, 1e-6}, "a sweep has at most 10000"},
      {{2400.0, 1.0, 1.2, 0.1}, "at f1 = 2400 Hz and f2/f1 = 1: f2/f1 must lie from 1.01 to 1.5"},
      {{23000.0, 1.1, 1.2, 0.1}, "f1 must lie from 100 to 16000 Hz"},
  };
  for (const Case& c : ratio_cases) {
    const SweepPlan plan = PlanRatioSweep(c.ratio, GenerationSettings{});
    EXPECT_NE(plan.error.find(c.error), std::string::npos) << plan.error;
    EXPECT_TRUE(plan.points.empty());
  }
  struct F2Case {
    F2Sweep f2;
    std::string error;
  };
  const std::vector<F2Case> f2_cases = {
      {{1.2, 8000.0, 500.0, 3}, "the f2 range from 8000 Hz to 500 Hz is empty"},
      {{1.2, 0.0, 500.0, 3}, "the f2 range must start above 0 Hz"},
      {{1.2, 500.0, 8000.0, 0}, "at least 1 point per octave"},
      {{1.2, 500.0, 8000.0, 5000}, "a sweep has at most 10000"},
      // The last point's f2 lies beyond the cochlea's highest frequency.
      {{1.45, 11000.0, 22000.0, 1}, "and f2/f1 = 1.45: f1 = 15172.4 Hz gives f2 = 22000 Hz"},
  };
  for (const F2Case& c : f2_cases) {
    const SweepPlan plan = PlanF2Sweep(c.f2, GenerationSettings{});
    EXPECT_NE(plan.error.find(c.error), std::string::npos) << plan.error;
    EXPECT_TRUE(plan.points.empty());
  }
}

// The limit counts the points the sweep would compute, also where a range ends a rounding error
// short of its last step: that step still lands, within the forgiven rounding.
TEST(SweepPlan, AtMostTheLimitOfPointsForBothKindsOfRange) {
  const std::string too_many = "the range has 10001 points; a sweep has at most 10000";
  struct Case {
    const char* what;
    SweepPlan plan;
    std::size_t points;  // 0: refused as too many
  };
  const GenerationSettings model;
  const Case cases[] = {
      {"ratio, 10000 points",
       PlanRatioSweep({.from = 1.01, .to = 1.5, .step = 4.90049004900491e-5}, model), 10000},
      {"ratio, 10001 points", PlanRatioSweep({.from = 1.01, .to = 1.5, .step = 4.9e-5}, model), 0},
      {"ratio, 10001 points, the last a rounding error short",
       PlanRatioSweep({.from = 1.01, .to = 1.5, .step = 4.90000000000002e-5}, model), 0},
      {"f2, 10000 points",
       PlanF2Sweep({.from_hz = 1000.0, .to_hz = 2000.0, .per_octave = 9999}, model), 10000},
      {"f2, 10001 points",
       PlanF2Sweep({.from_hz = 1000.0, .to_hz = 2000.0, .per_octave = 10000}, model), 0},
      {"f2, 10001 points, the last a rounding error short",
       PlanF2Sweep({.from_hz = 1000.0, .to_hz = 1999.9999999999995, .per_octave = 10000}, model),
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.plan.points.size(), c.points);
    EXPECT_EQ(c.plan.error, c.points == 0 ? too_many : "");
  }
}

TEST(SweepTable, CsvAndJsonCarryTheSameRows) {
  const std::vector<EmissionPoint> rows = {{2000.0, 2400.0, 1600.0, -85.25, 0.125},
                                           {1000.0, 1100.0, 900.0, -80.0, -0.5}};
  EXPECT_EQ(
      SweepCsv(rows),
      "f1,f2,fdp,level_db,phase_cycles\n2000,2400,1600,-85.25,0.125\n1000,1100,900,-80,-0.5\n");
  EXPECT_EQ(SweepJson(rows),
            "[{\"f1\":2000,\"f2\":2400,\"fdp\":1600,\"level_db\":-85.25,\"phase_cycles\":0.125},"
            "{\"f1\":1000,\"f2\":1100,\"fdp\":900,\"level_db\":-80,\"phase_cycles\":-0.5}]");
  EXPECT_EQ(SweepJson({}), "[]");
}

// A tuning curve gives no tone whose iteration did not settle, and no bandwidth it cannot
// measure: the JSON holds no number that is not finite.
TEST(TuningCurve, RefusesUnsettledTonesAndWritesNullForNoBandwidth) {
  LevelSettings cut_short;
  cut_short.model = ModelKind::kActive;
  cut_short.iteration.max_iterations = 2;
  try {
    MeasureTuning({}, cut_short, PlanTuning({.place_hz = 2000.0, .level_db_spl = 10.0}));
    ADD_FAILURE() << "an unsettled curve was given";
  } catch (const RefusedResult& refused) {
    EXPECT_EQ(refused.reason(), Refusal::kUnsettled);
    EXPECT_EQ(std::string(refused.what()),
              "the active model did not settle for a tone of 500 Hz at 10 dB SPL: its outer hair "
              "cells' gains did not come to rest within 2 iterations");
  }

  const TuningPlan one_frequency = PlanTuning({.place_hz = 2000.0,
                                               .level_db_spl = 10.0,
                                               .from_hz = 1000.0,
                                               .to_hz = 1010.0,
                                               .per_octave = 1});
  ASSERT_EQ(one_frequency.frequencies_hz.size(), 1u);
  const std::string json = TuningJson(MeasureTuning({}, LevelSettings{}, one_frequency));
  EXPECT_NE(json.find("\"qerb\":null,\"qerb_reason\":\"a curve of one frequency has no "
                      "bandwidth\","),
            std::string::npos)
      << json;
  EXPECT_EQ(json.find("inf"), std::string::npos) << json;
}

}  // namespace
