// The one entry that runs the model for every caller, and the explore panel's sessions on it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cochlea/model_explorer.h"
#include "cochlea/model_run.h"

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
    EXPECT_EQ(explorer.SummaryJson(), summary);
    EXPECT_EQ(explorer.WaveFileText(kVelo1File), velo1);
  }
  EXPECT_EQ(explorer.WaveFileText(kWaveFileCount), "");
}

}  // namespace
}  // namespace tartini::cochlea
