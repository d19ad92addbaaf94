// The one entry that runs the model for every caller, and the explore panel's sessions on it.
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "cochlea/finite_results.h"
#include "cochlea/model_explorer.h"
#include "cochlea/model_run.h"
#include "cochlea/setting_ranges.h"

namespace tartini::cochlea {
namespace {

TEST(ModelNamed, ReadsExactlyTheNamesModelNameGives) {
  const struct {
    const char* name;
    std::optional<ModelKind> kind;
  } cases[] = {
      {"passive", ModelKind::kPassive},
      {"active", ModelKind::kActive},
      {"Active", std::nullopt},
      {"active ", std::nullopt},
      {"", std::nullopt},
      {"levelled", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ModelNamed(c.name), c.kind);
    if (c.kind) {
      EXPECT_STREQ(ModelName(*c.kind), c.name);
    }
  }
}

LevelSettings ActiveAt(StimulusLevels levels) {
  LevelSettings active;
  active.model = ModelKind::kActive;
  active.levels = levels;
  return active;
}

// The same set, to the last bit, as far as a caller can see it: the summary and the files.
void ExpectSameSet(const ModelRun& run, const ModelRun& fresh) {
  EXPECT_EQ(SummaryJson(run), SummaryJson(fresh));
  for (int i = 0; i < kWaveFileCount; ++i) {
    EXPECT_EQ(FormatWaveFile(run.waves.tables[i], run.waves.labels),
              FormatWaveFile(fresh.waves.tables[i], fresh.waves.labels))
        << kWaveFiles[i].name;
  }
}

// A runner keeps the levelled model while only the primaries and their levels change; whatever
// else changes, each set has the bits of a run on a model of its own.
TEST(ModelRunner, KeptModelGivesTheSetOfAFreshModel) {
  LevelSettings active = ActiveAt({});
  active.loss = {.from_hz = 4000.0, .to_hz = 21000.0, .percent = 50.0};
  struct Step {
    const char* change;
    GenerationSettings settings;
    LevelSettings level_settings;
  };
  std::vector<Step> steps = {{"first", {}, active}};
  const auto then = [&steps](const char* change, auto edit) {
    Step step = steps.back();
    step.change = change;
    edit(step.settings, step.level_settings);
    steps.push_back(step);
  };
  then("f1", [](GenerationSettings& s, LevelSettings&) { s.f1_hz = 2500.0; });
  then("levels", [](GenerationSettings&, LevelSettings& l) { l.levels = {{70.0, 60.0}}; });
  then("damping", [](GenerationSettings& s, LevelSettings&) { s.damping = 0.3; });
  then("roughness", [](GenerationSettings& s, LevelSettings&) { s.roughness_percent = 5.0; });
  then("seed", [](GenerationSettings& s, LevelSettings&) { s.seed = 2; });
  then("loss percent", [](GenerationSettings&, LevelSettings& l) { l.loss.percent = 80.0; });
  then("loss from", [](GenerationSettings&, LevelSettings& l) { l.loss.from_hz = 3000.0; });
  then("loss to", [](GenerationSettings&, LevelSettings& l) { l.loss.to_hz = 8000.0; });
  then("passive at levels", [](GenerationSettings&, LevelSettings& l) {
    l.model = ModelKind::kPassive;
    l.loss = {};
  });
  then("passive of the files", [](GenerationSettings&, LevelSettings& l) { l.levels.reset(); });
  then("active again", [&active](GenerationSettings&, LevelSettings& l) { l = active; });

  ModelRunner runner;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.change);
    const ModelRun run = runner.Run(step.settings, step.level_settings);
    EXPECT_EQ(run.report.has_value(), step.level_settings.Levelled());
    ExpectSameSet(run, RunModel(step.settings, step.level_settings));
  }
}

const LevelSettings kPassive;
const LevelSettings kActive = ActiveAt({});

// Each model keeps the display factors of its own first set for the source and the 2F1-F2 wave,
// the primaries are scaled per set, and a rescale adopts the current set's.
TEST(ModelExplorer, EachModelKeepsItsFirstSetsFactorsUntilRescaled) {
  ModelExplorer explorer;
  ASSERT_EQ(explorer.Compute({}, kPassive), "");
  const GenerationSummary first_passive = explorer.waves().summary;
  ASSERT_EQ(explorer.Compute({}, kActive), "");
  const GenerationSummary first_active = explorer.waves().summary;
  ASSERT_NE(first_active.dp_factor, first_passive.dp_factor);

  const GenerationSettings weaker{.ratio = 1.4};
  for (const auto& [level_settings, first] :
       {std::pair{kPassive, first_passive}, std::pair{kActive, first_active}}) {
    SCOPED_TRACE(ModelName(level_settings.model));
    const GenerationSummary own = RunModel(weaker, level_settings).waves.summary;
    ASSERT_EQ(explorer.Compute(weaker, level_settings), "");
    EXPECT_EQ(explorer.waves().summary.dp_factor, first.dp_factor);
    EXPECT_EQ(explorer.waves().summary.primary_factor, own.primary_factor);
    EXPECT_NE(explorer.waves().summary.source_scale, 1.0);
  }

  ASSERT_EQ(explorer.Rescale(), "");  // the active set's own factors, the passive's kept
  EXPECT_EQ(explorer.SummaryJson(), SummaryJson(RunModel(weaker, kActive)));
  ASSERT_EQ(explorer.Compute({}, kPassive), "");
  EXPECT_EQ(explorer.waves().summary.dp_factor, first_passive.dp_factor);
}

TEST(ModelExplorer, SettingsThatCannotBeComputedKeepThePreviousSet) {
  ModelExplorer explorer;
  EXPECT_FALSE(explorer.has_waves());
  EXPECT_EQ(explorer.Rescale(), "");
  ASSERT_EQ(explorer.Compute({}, kPassive), "");
  const std::string summary = explorer.SummaryJson();
  const std::string velo1 = explorer.WaveFileText(kVelo1File);

  const LevelSettings too_loud = ActiveAt({120.0, 55.0});
  const struct {
    GenerationSettings settings;
    LevelSettings level_settings;
    std::string says;
  } refused[] = {
      {{.f1_hz = 10.0}, kPassive, CheckSettings({.f1_hz = 10.0})},
      {{}, too_loud, CheckLevelSettings(too_loud)},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.says);
    ASSERT_FALSE(r.says.empty());
    EXPECT_EQ(explorer.Compute(r.settings, r.level_settings), r.says);
    EXPECT_EQ(explorer.refusal(), std::nullopt);
    EXPECT_EQ(explorer.SummaryJson(), summary);
    EXPECT_EQ(explorer.WaveFileText(kVelo1File), velo1);
  }
  EXPECT_EQ(explorer.WaveFileText(kWaveFileCount), "");
}

// A setting whose result may be refused; where `refused` names a reason, it must be refused
// with it and these words.
struct Verdict {
  const char* name;
  GenerationSettings settings;
  LevelSettings level_settings;
  std::optional<Refusal> refused;
  const char* says = "";
};

LevelSettings ActiveWithLoss(OuterHairCellLoss loss) {
  LevelSettings active = ActiveAt({});
  active.loss = loss;
  return active;
}

LevelSettings ActiveCutShort(int iterations) {
  LevelSettings active = ActiveAt({});
  active.iteration.max_iterations = iterations;
  return active;
}

const Verdict kVerdicts[] = {
    {"the iteration cut short",
     {},
     ActiveCutShort(2),
     Refusal::kUnsettled,
     "the active model did not settle at f1 = 2000 Hz and f2 = 2400 Hz: its outer hair cells' "
     "gains did not come to rest within 2 iterations"},
    {"every cell lost",
     {},
     ActiveWithLoss({.from_hz = 0.0, .to_hz = 1e308, .percent = 100.0}),
     Refusal::kNoEmission,
     "no emission is left at f1 = 2000 Hz and f2 = 2400 Hz: the outer hair cell loss takes every "
     "cell the two tones reach, and in the active model only these cells make the distortion"},
    // Once given with the iteration unsettled while a sweep refused the point.
    {"rough at the lowest levels",
     {.f1_hz = 500.0, .ratio = 1.2, .roughness_percent = 20.0, .seed = 2},
     ActiveAt({0.0, 0.0}),
     std::nullopt},
    {"rough at a random point",
     {.f1_hz = 1777.3, .ratio = 1.1755, .roughness_percent = 12.8, .seed = 118033},
     ActiveAt({17.7, 50.5}),
     std::nullopt},
};

// What a one-point sweep says of the setting: empty when it gives the point.
std::string SweepVerdict(const GenerationSettings& settings, const LevelSettings& level_settings) {
  const SweepPoint point{settings.f1_hz, settings.ratio};
  try {
    SweepModelEmission(settings, level_settings, {&point, 1});
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "";
}

std::string RunVerdict(const GenerationSettings& settings, const LevelSettings& level_settings) {
  try {
    RunModel(settings, level_settings);
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "";
}

// No caller gives a result of an unsettled iteration or one that a loss left without emission:
// the one entry refuses it with the reason, a sweep of the point in the same words, and the
// panel keeps its set; a set that is given has settled.
TEST(RefusedResult, EveryCallerGivesTheSameVerdict) {
  for (const Verdict& v : kVerdicts) {
    SCOPED_TRACE(v.name);
    ASSERT_EQ(CheckSettings(v.settings), "");
    ASSERT_EQ(CheckLevelSettings(v.level_settings), "");
    std::string says;
    std::optional<Refusal> reason;
    try {
      const ModelRun run = RunModel(v.settings, v.level_settings);
      EXPECT_TRUE(run.report->converged);
    } catch (const RefusedResult& refused) {
      says = refused.what();
      reason = refused.reason();
    }
    if (v.refused) {
      EXPECT_EQ(reason, v.refused);
      EXPECT_EQ(says, v.says);
    }
    EXPECT_EQ(SweepVerdict(v.settings, v.level_settings), says);

    ModelExplorer explorer;
    ASSERT_EQ(explorer.Compute({}, kActive), "");
    const std::string summary = explorer.SummaryJson();
    EXPECT_EQ(explorer.Compute(v.settings, v.level_settings), says);
    EXPECT_EQ(explorer.refusal(), reason);
    if (reason) {
      EXPECT_EQ(explorer.SummaryJson(), summary);
    }
    EXPECT_EQ(explorer.Compute({}, kActive), "");
    EXPECT_EQ(explorer.refusal(), std::nullopt);
  }
}

// Over the documented ranges of every setting, generate's entry and a sweep of the point give
// the point or refuse it in the same words. 500 seeded random settings, the loss on a third.
TEST(RefusedResult, GenerateAndSweepGiveTheSameVerdictAtRandomSettings) {
  std::mt19937_64 random(20261218);
  const auto uniform = [&random](SettingRange range) {
    return std::uniform_real_distribution<double>(range.low, range.high)(random);
  };
  const auto logarithmic = [&uniform](SettingRange range) {
    return std::exp(uniform({std::log(range.low), std::log(range.high)}));
  };
  const SettingRange levels{kLowestLevelDbSpl, kHighestLevelDbSpl};
  int refused = 0;
  int compared = 0;
  while (compared < 500) {
    GenerationSettings settings{.f1_hz = logarithmic(kSettingRanges.f1_hz),
                                .ratio = uniform(kSettingRanges.ratio),
                                .damping = logarithmic(kSettingRanges.damping),
                                .roughness_percent = uniform(kSettingRanges.roughness_percent),
                                .seed = random() % 1000000};
    LevelSettings level_settings = ActiveAt({uniform(levels), uniform(levels)});
    if (random() % 3 == 0) {
      const double a = logarithmic({20.0, 21000.0});
      const double b = logarithmic({20.0, 21000.0});
      level_settings.loss = {std::min(a, b), std::max(a, b), uniform({0.0, 100.0})};
    }
    if (!CheckSettings(settings).empty()) continue;  // f2 or 2f1-f2 beyond the cochlea
    ++compared;
    const std::string verdict = RunVerdict(settings, level_settings);
    SCOPED_TRACE(testing::Message() << "f1 " << settings.f1_hz << ", ratio " << settings.ratio
                                    << ", damping " << settings.damping << ", roughness "
                                    << settings.roughness_percent << ", seed " << settings.seed);
    EXPECT_EQ(SweepVerdict(settings, level_settings), verdict);
    if (!verdict.empty()) ++refused;
  }
  std::cout << compared << " random settings: " << refused
            << " refused by generate and sweep alike\n";
  // The comparison means something only if it meets refused points.
  EXPECT_GT(refused, 0);
}

// A sweep starts each point from its neighbour's solution; where that does not settle (as at
// the second point here), the point is computed from generate's start, and the sweep refuses it
// only where generate does.
TEST(RefusedResult, SweepRefusesAPointOnlyWhereGenerateDoes) {
  const GenerationSettings model{
      .damping = 0.068814246129400833, .roughness_percent = 17.333704414761215, .seed = 685403};
  const LevelSettings active = ActiveAt({65.538302934614165, 30.327189901086086});
  const double f2_hz = 1888.1720723517321;
  const std::vector<SweepPoint> points = {{f2_hz / 1.05, 1.05}, {f2_hz / 1.1, 1.1}};
  std::string sweep_says;
  try {
    SweepModelEmission(model, active, points);
  } catch (const Failure& failure) {
    sweep_says = failure.what();
  }
  std::string generate_says;
  for (const SweepPoint& point : points) {
    GenerationSettings settings = model;
    settings.f1_hz = point.f1_hz;
    settings.ratio = point.ratio;
    generate_says = RunVerdict(settings, active);
    if (!generate_says.empty()) break;
  }
  EXPECT_EQ(sweep_says, generate_says);
}

}  // namespace
}  // namespace tartini::cochlea
