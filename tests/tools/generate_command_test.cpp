#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cochlea/finite_results.h"
#include "cochlea/generation.h"
#include "commands.h"
#include "generate_options.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "wave/complex.h"
#include "wave/wave_file.h"
#include "wave/wave_file_set.h"

using namespace tartini::cochlea;

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kNames = {"Velo1.Dat", "Velo2.Dat", "VeloDP.Dat"};

struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

CommandRun Generate(std::vector<std::string> args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunGenerate(args, out, err);
  return {status, out.str(), err.str()};
}

bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(GenerateOptionsTest, ReadsEveryOption) {
  const GenerateParse parse =
      ParseGenerateOptions({"-o", "out", "--f1", "1000", "--ratio", "1.25", "--damping", "0.1",
                            "--roughness", "5", "--seed", "42", "--raw", "--force", "--json"});
  ASSERT_EQ(parse.error, "");
  const GenerateOptions& o = parse.options;
  EXPECT_EQ(o.output_dir, "out");
  EXPECT_EQ(o.settings.f1_hz, 1000.0);
  EXPECT_EQ(o.settings.ratio, 1.25);
  EXPECT_EQ(o.settings.damping, 0.1);
  EXPECT_EQ(o.settings.roughness_percent, 5.0);
  EXPECT_EQ(o.settings.seed, 42u);
  EXPECT_TRUE(o.settings.raw && o.force && o.json);
  EXPECT_FALSE(o.help);

  const GenerateParse defaults = ParseGenerateOptions({});
  ASSERT_EQ(defaults.error, "");
  EXPECT_EQ(defaults.options.output_dir, ".");
  EXPECT_EQ(defaults.options.settings.f1_hz, 2000.0);
  EXPECT_EQ(defaults.options.settings.ratio, 1.2);
  EXPECT_EQ(defaults.options.settings.damping, 0.25);
  EXPECT_EQ(defaults.options.settings.roughness_percent, 0.0);
  EXPECT_FALSE(defaults.options.settings.raw || defaults.options.force);
  EXPECT_TRUE(ParseGenerateOptions({"--json", "--help", "--bogus"}).options.help);
}

TEST(GenerateOptionsTest, RejectsWhatCannotBeComputed) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const std::vector<Case> cases = {
      {{"--f1"}, "--f1 needs a value"},
      {{"-o"}, "-o needs a value"},
      {{"-o", ""}, "needs a folder"},
      {{"--f1", "abc"}, "--f1 needs a number, not 'abc'"},
      {{"--f1", "2000Hz"}, "needs a number"},
      {{"--f1", "nan"}, "needs a number"},
      {{"--f1", "1e999"}, "needs a number"},
      {{"--ratio", "1"}, "--ratio must lie from 1.01 to 1.5"},
      {{"--ratio", "2"}, "--ratio must lie from 1.01 to 1.5"},
      {{"--ratio", "-1.2"}, "--ratio must lie from 1.01 to 1.5"},
      {{"--f1", "16000", "--ratio", "1.5"}, "within the cochlea's range"},
      {{"--f1", "15"}, "--f1 must lie from 100 to 16000"},
      {{"--f1", "0"}, "--f1 must lie from 100 to 16000"},
      {{"--damping", "0"}, "--damping must lie from 0.05 to 10"},
      {{"--damping", "11"}, "--damping must lie from 0.05 to 10"},
      {{"--roughness", "-1"}, "roughness"},
      {{"--roughness", "100"}, "roughness"},
      {{"--seed", "-1"}, "--seed needs a whole number"},
      {{"--seed", "1.5"}, "--seed needs a whole number"},
      {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
      {{"out"}, "unknown option or argument 'out'"},
      {{"--f1=2000"}, "unknown option"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const std::string error = ParseGenerateOptions(c.args).error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(GenerateCommandTest, RegeneratesTheBundledDataByteForByte) {
  TempDir dir;
  const CommandRun run = Generate({"-o", dir.path()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  for (const std::string& name : kNames) {
    SCOPED_TRACE(name);
    const std::string bundled = ReadBytes(std::string(TARTINI_DATA_DIR) + "/" + name);
    ASSERT_FALSE(bundled.empty());
    EXPECT_TRUE(ReadBytes(dir / name) == bundled) << "regenerate data/default with "
                                                     "'tartini-waves generate -o data/default "
                                                     "--force' if the model changed on purpose";
  }
  EXPECT_EQ(dir.Entries(), std::set<std::string>(kNames.begin(), kNames.end()));
}

// The files hold 633 records of a label and two numbers, and reading them gives back exactly
// the computed doubles, in display and in physical units, tiny values and roughness included.
TEST(GenerateCommandTest, FilesReadBackAsTheComputedDoubles) {
  struct Case {
    std::vector<std::string> args;
    GenerationSettings settings;
  };
  GenerationSettings raw_rough;
  raw_rough.raw = true;
  raw_rough.roughness_percent = 3.0;
  raw_rough.seed = 7;
  GenerationSettings low;
  low.f1_hz = 400.0;
  low.ratio = 1.3;
  for (const Case& c : {Case{{}, GenerationSettings{}},
                        Case{{"--raw", "--roughness", "3", "--seed", "7"}, raw_rough},
                        Case{{"--f1", "400", "--ratio", "1.3"}, low}}) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    TempDir dir;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", dir.path()});
    ASSERT_EQ(Generate(args).status, 0);
    const GeneratedWaves expected = GenerateWaves(c.settings);
    const WaveTables& tables = expected.tables;
    for (int f = 0; f < 3; ++f) {
      const std::string path = dir / kNames[f];
      TWaveTable read;
      WaveReadReport report;
      ReadWaveFile(path, read, &report);
      EXPECT_EQ(report.first_missing_record, kPlaces);
      for (int i = 0; i < kPlaces; ++i) {
        ASSERT_TRUE(SameBits(read[i].re, tables[f][i].re) && SameBits(read[i].im, tables[f][i].im))
            << kNames[f] << " record " << i;
      }
      const std::string text = ReadBytes(path);
      EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3 * kPlaces);
      EXPECT_EQ(text.find('\r'), std::string::npos);
      EXPECT_EQ(text.rfind("place 0: x = 0.000 mm, cf = 20677.1 Hz\n", 0), 0u);
      EXPECT_NE(text.find("\nplace 632: x = 34.945 mm, cf = 21.1 Hz\n"), std::string::npos);
    }
  }
}

// The bands the demo draws from the files, computed as it computes them: in display units the
// largest primary band and the 2F1-F2 band are exactly 180 pixels.
TEST(GenerateCommandTest, DisplayUnitsBringTheLargestBandsTo180Pixels) {
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{},
        {"--f1", "1000", "--ratio", "1.3", "--damping", "0.5"},
        {"--f1", "6000", "--damping", "0.1"}}) {
    SCOPED_TRACE(testing::PrintToString(options));
    TempDir dir;
    std::vector<std::string> args = options;
    args.insert(args.end(), {"-o", dir.path()});
    ASSERT_EQ(Generate(args).status, 0);
    TWaveTable v1, v2, dp;
    ReadWaveFile(dir / "Velo1.Dat", v1);
    ReadWaveFile(dir / "Velo2.Dat", v2);
    ReadWaveFile(dir / "VeloDP.Dat", dp);
    long largest_primary = 0;
    long largest_dp = 0;
    for (int x = 0; x < kShownPlaces; ++x) {
      const double a1 = CAbs(v1[x]);
      const double a2 = CAbs(v2[x]);
      const double sum = a1 + a2;
      const double cube = sum * sum * sum;
      TComplex source;
      CMul(v1[x], v1[x], source);
      CMulConj(source, v2[x], source);
      for (const double band : {a1 * 8.0, a2 * 8.0, sum * 7.0, cube * 0.01, CAbs(source) * 0.04}) {
        largest_primary = std::max(largest_primary, std::lrint(band));
      }
      largest_dp = std::max(largest_dp, std::lrint(CAbs(dp[x]) * 200000.0));
    }
    EXPECT_EQ(largest_primary, 180);
    EXPECT_EQ(largest_dp, 180);
  }
}

TEST(GenerateCommandTest, NeverOverwritesWithoutForce) {
  TempDir dir;
  dir.Write("Velo2.Dat", "old");
  const CommandRun refused = Generate({"-o", dir.path()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find(dir / "Velo2.Dat"), std::string::npos) << refused.err;
  EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"Velo2.Dat"});
  EXPECT_EQ(ReadBytes(dir / "Velo2.Dat"), "old");

  const CommandRun forced = Generate({"-o", dir.path(), "--force"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(dir.Entries(), std::set<std::string>(kNames.begin(), kNames.end()));
  EXPECT_EQ(ReadBytes(dir / "Velo2.Dat").substr(0, 8), "place 0:");
}

TEST(GenerateCommandTest, UnusableFolderIsAClearError) {
  TempDir dir;
  dir.Write("plain-file", "x");
  struct Case {
    std::string folder;
    const char* says;
  };
  for (const Case& c : {Case{dir / "missing", "No such file or directory"},
                        Case{dir / "plain-file", "is not a folder"},
                        Case{dir / "plain-file/below", "Not a directory"}}) {
    SCOPED_TRACE(c.folder);
    const CommandRun run = Generate({"-o", c.folder});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(c.folder), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
  EXPECT_EQ(dir.Entries(), std::set<std::string>{"plain-file"});
}

// The third file cannot be replaced: the first two keep their old contents, the message names
// the wave file (never a hidden temporary) and says that nothing was replaced.
TEST(GenerateCommandTest, FolderInTheWayOfAFileReplacesNothing) {
  TempDir dir;
  dir.Write("Velo1.Dat", "old 1");
  dir.Write("Velo2.Dat", "old 2");
  fs::create_directory(dir / "VeloDP.Dat");
  const CommandRun run = Generate({"-o", dir.path(), "--force"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "tartini-waves generate: cannot write '" + dir.File("VeloDP.Dat") +
                         "': Is a directory; none of the files was replaced\n");
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadBytes(dir / "Velo1.Dat"), "old 1");
  EXPECT_EQ(ReadBytes(dir / "Velo2.Dat"), "old 2");
  EXPECT_EQ(dir.Entries(), std::set<std::string>(kNames.begin(), kNames.end()));
}

// A value that is not a finite number can be neither read back nor written in JSON: the run is
// refused, and the message says where the value is.
TEST(GenerateCommandTest, ResultsThatAreNotFiniteAreRefused) {
  const GeneratedWaves good = GenerateWaves(GenerationSettings{});
  EXPECT_NO_THROW(RequireFiniteResults(good));
  struct Case {
    void (*spoil)(GeneratedWaves&);
    const char* says;
  };
  const std::vector<Case> cases = {
      {[](GeneratedWaves& w) { w.tables[kVeloDPFile][7].im = std::nan(""); },
       "(VeloDP.Dat, place 7)"},
      {[](GeneratedWaves& w) { w.tables[kVelo1File][632].re = -HUGE_VAL; },
       "(Velo1.Dat, place 632)"},
      {[](GeneratedWaves& w) { w.summary.emission.level_db = HUGE_VAL; }, "(the emission level)"},
      {[](GeneratedWaves& w) { w.summary.dp_factor = std::nan(""); }, "(the 2F1-F2 scale)"},
  };
  for (const Case& c : cases) {
    GeneratedWaves spoiled = good;
    c.spoil(spoiled);
    try {
      RequireFiniteResults(spoiled);
      ADD_FAILURE() << c.says << " passed";
    } catch (const RefusedResult& refused) {
      const std::string message = refused.what();
      EXPECT_EQ(refused.reason(), Refusal::kNotFinite);
      EXPECT_NE(message.find("not a finite number " + std::string(c.says)), std::string::npos)
          << message;
    }
  }
}

CommandRun Sweep(std::vector<std::string> args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunSweep(args, out, err);
  return {status, out.str(), err.str()};
}

// A result that cannot be given is never written with exit status 0: generate writes nothing
// and says why, and a sweep of the same point refuses it in the same words; where generate
// gives the set, the sweep gives the point.
TEST(GenerateCommandTest, RefusedResultsWriteNothingAndSweepSaysTheSame) {
  struct Case {
    std::vector<std::string> model;  // as both commands take it
    std::string f1;
    std::string ratio;
    std::string f2;    // f1 times the ratio, for the sweep
    std::string says;  // empty where the point may be given
  };
  const std::vector<Case> cases = {
      {{"--model", "active", "--ohc-loss", "0:1e308:100"},
       "2000",
       "1.2",
       "2400",
       "no emission is left at f1 = 2000 Hz and f2 = 2400 Hz: the outer hair cell loss takes "
       "every cell the two tones reach, and in the active model only these cells make the "
       "distortion"},
      // Once written with exit status 0 and "iterations": 100 while the sweep refused them.
      {{"--model", "active", "--roughness", "20", "--seed", "2", "--l1", "0", "--l2", "0"},
       "500",
       "1.2",
       "600",
       ""},
      {{"--model", "active", "--roughness", "12.8", "--seed", "118033", "--l1", "17.7", "--l2",
        "50.5"},
       "1777.3",
       "1.1755",
       "2089.21615",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.model) + " at f1 " + c.f1);
    TempDir dir;
    std::vector<std::string> generate = {"-o", dir.path(), "--json", "--f1",
                                         c.f1, "--ratio",  c.ratio};
    generate.insert(generate.end(), c.model.begin(), c.model.end());
    std::vector<std::string> sweep = {"--ratio", c.ratio + ":" + c.ratio + ":0.01", "--f2", c.f2};
    sweep.insert(sweep.end(), c.model.begin(), c.model.end());
    const CommandRun generated = Generate(generate);
    const CommandRun swept = Sweep(sweep);
    const std::size_t last_line = swept.err.rfind('\n', swept.err.size() - 2) + 1;
    const std::string sweep_says = swept.err.substr(last_line);
    if (generated.status == 0) {
      EXPECT_EQ(c.says, "");
      EXPECT_EQ(swept.status, 0) << swept.err;
      EXPECT_EQ(generated.out.find("\"iterations\":100"), std::string::npos) << generated.out;
      continue;
    }
    EXPECT_EQ(generated.status, 1);
    EXPECT_TRUE(dir.Entries().empty());
    EXPECT_EQ(swept.status, 1);
    ASSERT_EQ(sweep_says.rfind("tartini-waves sweep: ", 0), 0u) << swept.err;
    const std::string reason =
        sweep_says.substr(std::string("tartini-waves sweep: ").size(),
                          sweep_says.size() - std::string("tartini-waves sweep: \n").size());
    if (!c.says.empty()) {
      EXPECT_EQ(reason, c.says);
    }
    EXPECT_NE(generated.err.find("tartini-waves generate: " + reason + "; nothing was written\n"),
              std::string::npos)
        << generated.err;
  }
}

TEST(GenerateCommandTest, OtherRatioIsWarnedAboutButComputed) {
  TempDir dir;
  const CommandRun run = Generate({"-o", dir.path(), "--ratio", "1.3"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.err.find("warning: f2/f1 = 1.3"), std::string::npos) << run.err;
  EXPECT_EQ(dir.Entries().size(), 3u);
}

TEST(GenerateCommandTest, BadOptionsAndHelp) {
  const CommandRun bad = Generate({"--ratio", "3"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("tartini-waves generate: --ratio must lie"), std::string::npos);
  const CommandRun help = Generate({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: tartini-waves generate", 0), 0u);
  for (const char* option : {"--f1", "--ratio", "--damping", "--roughness", "--seed", "--raw",
                             "--force", "--json", "-o"}) {
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
  }
}

// The summary reports what the model computed: the source sits near the f2 place, every
// primary peaks just basal to its characteristic place, and the JSON carries the same facts.
TEST(GenerateCommandTest, SummaryReportsPlacesAndEmission) {
  const GenerationSummary s = GenerateWaves(GenerationSettings{}).summary;
  EXPECT_EQ(s.f2_hz, 2400.0);
  EXPECT_EQ(s.fdp_hz, 1600.0);
  EXPECT_NEAR(s.source.place_mm, s.cf_place_f2_mm, 1.0);
  EXPECT_LT(s.v1.place_mm, s.cf_place_f1_mm);
  EXPECT_GT(s.v1.place_mm, s.cf_place_f1_mm - 1.5);
  EXPECT_LT(s.v2.place_mm, s.cf_place_f2_mm);
  EXPECT_GT(s.v2.place_mm, s.cf_place_f2_mm - 1.5);
  EXPECT_LT(s.nonlinear_bound, 0.01);
  EXPECT_TRUE(s.warnings.empty());

  TempDir dir;
  const CommandRun run = Generate({"-o", dir.path(), "--json"});
  ASSERT_EQ(run.status, 0);
  EXPECT_EQ(run.out.front(), '{');
  EXPECT_EQ(run.out.substr(run.out.size() - 2), "}\n");
  for (const char* key : {"\"f1\":2000,", "\"f2\":2400,", "\"fdp\":1600,",
                          "\"cf_mm\":{\"f1\":", "\"peak_mm\":{\"v1\":", ",\"v2\":", ",\"source\":",
                          ",\"dp\":", "\"emission\":{\"level_db\":", ",\"phase_cycles\":",
                          ",\"re\":", ",\"im\":", "\"units\":\"display\"", "\"warnings\":[]"}) {
    EXPECT_NE(run.out.find(key), std::string::npos) << key;
  }
}

// The 2F1-F2 wave runs both ways from its source: basal to the source its phase advances
// towards the apex (a wave travelling to the stapes, which leaves as the emission), apical to
// it the phase lags more and more (a wave travelling on to its own place).
TEST(GenerateCommandTest, DistortionWaveRunsToTheStapesAndOnToItsPlace) {
  const GeneratedWaves waves = GenerateWaves(GenerationSettings{});
  const GenerationSummary& s = waves.summary;
  auto phase_step = [&](int i) {
    const Complex here{waves.tables[kVeloDPFile][i].re, waves.tables[kVeloDPFile][i].im};
    const Complex next{waves.tables[kVeloDPFile][i + 1].re, waves.tables[kVeloDPFile][i + 1].im};
    return std::arg(next / here);
  };
  const int source_start = s.source.index - 60;  // the source is about 3 mm wide
  ASSERT_GT(source_start, 100);
  for (int i = 0; i < source_start; ++i) EXPECT_GT(phase_step(i), 0.0) << "basal, at " << i;
  const int dp_place = static_cast<int>(s.cf_place_fdp_mm / 35.0 * kPlaces);
  for (int i = s.source.index + 10; i < dp_place + 30; ++i) {
    EXPECT_LT(phase_step(i), 0.0) << "apical, at " << i;
  }
  EXPECT_GT(s.dp.place_mm, s.source.place_mm);
}

TEST(GenerateCommandTest, RoughnessIsAFixedPatternPerSeed) {
  GenerationSettings rough;
  rough.roughness_percent = 5.0;
  rough.seed = 3;
  GenerationSettings other_seed = rough;
  other_seed.seed = 4;
  GenerationSettings smooth_other_seed;
  smooth_other_seed.seed = 99;
  const GeneratedWaves a = GenerateWaves(rough);
  const GeneratedWaves b = GenerateWaves(rough);
  const GeneratedWaves c = GenerateWaves(other_seed);
  const GeneratedWaves smooth = GenerateWaves(GenerationSettings{});
  const GeneratedWaves smooth_again = GenerateWaves(smooth_other_seed);
  EXPECT_TRUE(std::memcmp(&a.tables[kVeloDPFile], &b.tables[kVeloDPFile], sizeof(TWaveTable)) == 0);
  EXPECT_FALSE(std::memcmp(&a.tables[kVeloDPFile], &c.tables[kVeloDPFile], sizeof(TWaveTable)) ==
               0);
  EXPECT_FALSE(
      std::memcmp(&a.tables[kVeloDPFile], &smooth.tables[kVeloDPFile], sizeof(TWaveTable)) == 0);
  EXPECT_TRUE(std::memcmp(&smooth.tables[kVeloDPFile], &smooth_again.tables[kVeloDPFile],
                          sizeof(TWaveTable)) == 0);
}

}  // namespace
