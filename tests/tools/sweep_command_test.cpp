#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "progress_line.h"
#include "support/temp_dir.h"

namespace {

struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

CommandRun Sweep(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunSweep(args, out, err);
  return {status, out.str(), err.str()};
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream stream(text);
  for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
  return parts;
}

// The text of a number in generate's one-line JSON, e.g. of "level_db".
std::string JsonValue(const std::string& json, const std::string& key) {
  const std::string quoted = "\"" + key + "\":";
  const std::size_t start = json.find(quoted);
  if (start == std::string::npos) return "missing " + key;
  const std::size_t from = start + quoted.size();
  return json.substr(from, json.find_first_of(",}", from) - from);
}

// The sweep prints what generate --json prints for the same f1, ratio and model options, to the
// last digit, at points of both kinds of sweep.
TEST(SweepCommand, RowsEqualGenerateJsonAtTheSamePoints) {
  const std::vector<std::string> model = {"--damping", "0.3", "--roughness", "4", "--seed", "9"};
  struct Case {
    std::vector<std::string> range;
    std::vector<std::string> ratios;  // as typed, one per row
  };
  const std::vector<Case> cases = {
      {{"--ratio", "1.1:1.3:0.1", "--f2", "3000"}, {"1.1", "1.2", "1.3"}},
      {{"--f2", "1000:4000", "--per-octave", "1", "--ratio", "1.25"}, {"1.25", "1.25", "1.25"}},
  };
  const TempDir dir;
  for (const Case& c : cases) {
    std::vector<std::string> args = c.range;
    args.insert(args.end(), model.begin(), model.end());
    const CommandRun sweep = Sweep(args);
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    const std::vector<std::string> lines = Split(sweep.out, '\n');
    ASSERT_EQ(lines.size(), c.ratios.size() + 1) << sweep.out;
    for (std::size_t row = 0; row < c.ratios.size(); ++row) {
      const std::vector<std::string> cells = Split(lines[row + 1], ',');
      ASSERT_EQ(cells.size(), 5u) << lines[row + 1];
      std::vector<std::string> generate = {
          "-o",     dir.path().string(), "--force",    "--json", "--f1",
          cells[0], "--ratio",           c.ratios[row]};
      generate.insert(generate.end(), model.begin(), model.end());
      std::ostringstream out;
      std::ostringstream err;
      ASSERT_EQ(RunGenerate(generate, out, err), 0) << err.str();
      const std::string json = out.str();
      SCOPED_TRACE(lines[row + 1]);
      EXPECT_EQ(cells[0], JsonValue(json, "f1"));
      EXPECT_EQ(cells[1], JsonValue(json, "f2"));
      EXPECT_EQ(cells[2], JsonValue(json, "fdp"));
      EXPECT_EQ(cells[3], JsonValue(json, "level_db"));
      EXPECT_EQ(cells[4], JsonValue(json, "phase_cycles"));
    }
  }
}

// The I/O function of the active model gives, row by row, the ear-canal level that generate
// gives for the same frequencies and levels; each row starts from its neighbour's solution, so
// the two agree to the iteration's tolerance, not to the last digit.
TEST(SweepCommand, InputOutputRowsAgreeWithGenerateAtTheSameLevels) {
  const CommandRun sweep =
      Sweep({"--l2", "20:60:20", "--f2", "2000", "--ratio", "1.22", "--model", "active"});
  ASSERT_EQ(sweep.status, 0) << sweep.err;
  const std::vector<std::string> lines = Split(sweep.out, '\n');
  ASSERT_EQ(lines.size(), 4u) << sweep.out;
  EXPECT_EQ(lines[0], "f1,f2,fdp,l1,l2,level_db_spl,phase_cycles");
  const TempDir dir;
  for (std::size_t row = 1; row < lines.size(); ++row) {
    const std::vector<std::string> cells = Split(lines[row], ',');
    ASSERT_EQ(cells.size(), 7u) << lines[row];
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunGenerate({"-o", dir.path().string(), "--force", "--json", "--model", "active",
                           "--f1", cells[0], "--ratio", "1.22", "--l1", cells[3], "--l2", cells[4]},
                          out, err),
              0)
        << err.str();
    SCOPED_TRACE(lines[row]);
    EXPECT_NEAR(std::stod(cells[5]), std::stod(JsonValue(out.str(), "level_db_spl")), 0.01);
    EXPECT_EQ(JsonValue(out.str(), "iterations").empty(), false);
  }
}

// The help states how far the active model's rows may lie from generate's; a ratio sweep of
// the active model keeps within it.
TEST(SweepCommand, ActiveRowsLieWithinWhatTheHelpStatesFromGenerate) {
  const std::string help = Sweep({"--help"}).out;
  const std::string bound_text = "the levels by up to about ";
  const std::size_t at = help.find(bound_text);
  ASSERT_NE(at, std::string::npos) << help;
  const double bound_db = std::stod(help.substr(at + bound_text.size()));

  const CommandRun sweep = Sweep({"--ratio", "1.1:1.3:0.1", "--f2", "3000", "--model", "active"});
  ASSERT_EQ(sweep.status, 0) << sweep.err;
  const std::vector<std::string> lines = Split(sweep.out, '\n');
  ASSERT_EQ(lines.size(), 4u) << sweep.out;
  const std::vector<std::string> ratios = {"1.1", "1.2", "1.3"};
  const TempDir dir;
  for (std::size_t row = 0; row < ratios.size(); ++row) {
    const std::vector<std::string> cells = Split(lines[row + 1], ',');
    ASSERT_EQ(cells.size(), 6u) << lines[row + 1];
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunGenerate({"-o", dir.path().string(), "--force", "--json", "--model", "active",
                           "--f1", cells[0], "--ratio", ratios[row]},
                          out, err),
              0)
        << err.str();
    SCOPED_TRACE(lines[row + 1]);
    EXPECT_NEAR(std::stod(cells[3]), std::stod(JsonValue(out.str(), "level_db")), bound_db);
    EXPECT_NEAR(std::stod(cells[5]), std::stod(JsonValue(out.str(), "level_db_spl")), bound_db);
  }
}

// The levels of an I/O function are the typed range's decimals, computed and printed as such,
// also where the range crosses 0.
TEST(SweepCommand, InputOutputLevelsHaveTheDigitsOfTheirStep) {
  struct Case {
    std::string range;
    std::vector<std::string> l2;
  };
  const std::vector<Case> cases = {
      {"0:0.7:0.1", {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7"}},
      {"-0.3:0.3:0.1", {"-0.3", "-0.2", "-0.1", "0", "0.1", "0.2", "0.3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.range);
    const CommandRun sweep = Sweep({"--l2", c.range, "--l1", "60"});
    ASSERT_EQ(sweep.status, 0) << sweep.err;
    const std::vector<std::string> lines = Split(sweep.out, '\n');
    ASSERT_EQ(lines.size(), c.l2.size() + 1) << sweep.out;
    for (std::size_t row = 0; row < c.l2.size(); ++row) {
      EXPECT_EQ(Split(lines[row + 1], ',')[4], c.l2[row]) << lines[row + 1];
    }
  }
}

TEST(SweepCommand, CsvHasAHeaderAndJsonIsOneArrayOfTheSameRows) {
  const std::vector<std::string> range = {"--ratio", "1.1:1.25:0.05"};
  const CommandRun csv = Sweep(range);
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = Split(csv.out, '\n');
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "f1,f2,fdp,level_db,phase_cycles");

  std::vector<std::string> json_args = range;
  json_args.push_back("--json");
  const CommandRun json = Sweep(json_args);
  ASSERT_EQ(json.status, 0) << json.err;
  ASSERT_EQ(json.out.front(), '[');
  ASSERT_EQ(json.out.substr(json.out.size() - 2), "]\n");
  const std::vector<std::string> objects = Split(json.out.substr(1, json.out.size() - 3), '}');
  ASSERT_EQ(objects.size(), 4u) << json.out;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const std::vector<std::string> cells = Split(lines[i + 1], ',');
    EXPECT_EQ(JsonValue(objects[i], "f1"), cells[0]);
    EXPECT_EQ(JsonValue(objects[i], "phase_cycles"), cells[4]);
  }
  EXPECT_EQ(csv.err, "");
}

// A loss is read in per cent with or without its sign, or in decibels of gain: a different loss.
TEST(SweepCommand, LossIsReadInPerCentOrInDecibels) {
  const auto emission = [](const std::string& loss) {
    const CommandRun run =
        Sweep({"--ratio", "1.2:1.2:0.1", "--model", "active", "--ohc-loss", "2000:4000:" + loss});
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
  };
  EXPECT_EQ(emission("20%"), emission("20"));
  EXPECT_NE(emission("20dB"), emission("20"));
  EXPECT_NE(emission("20dB"), emission("0dB"));
}

TEST(SweepCommand, BadOptionsAndRangesExitWithStatus2AndTheReason) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{}, "give the range to sweep: --ratio FROM:TO:STEP, or --f2 FROM:TO with --per-octave N"},
      {{"--ratio", "1.1:1.2"}, "--ratio needs FROM:TO:STEP, three numbers, not '1.1:1.2'"},
      {{"--ratio", "1.2:1.1:0.05"}, "the ratio range from 1.2 to 1.1 is empty"},
      {{"--ratio", "1.1:1.2:0"}, "the ratio step must be greater than 0, not 0"},
      {{"--ratio", "1.1:1.2:1e-7"}, "the range has 1000000 points; a sweep has at most 10000"},
      {{"--ratio", "1.1:1.2:0.1", "--f2", "abc"}, "--f2 needs a number above 0, not 'abc'"},
      {{"--ratio", "1.1:1.2:0.1", "--f2", "1000:2000"},
       "sweep over --ratio or over --f2, not both"},
      {{"--ratio", "1.1:1.2:0.1", "--per-octave", "3"},
       "--per-octave belongs to a sweep over --f2"},
      {{"--f2", "500:8000"}, "--f2 FROM:TO needs --per-octave N"},
      {{"--ratio", "1.1:1.2:0.1", "--f2", ""}, "--f2 needs a value"},
      {{"--f2", "500:8000", "--per-octave", "0"}, "--per-octave needs a whole number from 1 to"},
      {{"--f2", "500:8000", "--per-octave", "3", "--ratio", "1.6"},
       "--ratio must lie from 1.01 to 1.5, where the model is well conditioned, not '1.6'"},
      {{"--ratio", "1.1:1.2:0.1", "--damping", "0.01"}, "--damping must lie from 0.05 to 10"},
      {{"--ratio", "1.1:1.2:0.1", "--ratio", "1.1:1.2:0.1"}, "--ratio may be given only once"},
      {{"--ratio", "1.1:1.2:0.1", "--", "--json"}, "unknown option or argument '--json'"},
      {{"--ratio", "1.1:1.2:0.1", "--frobnicate"}, "unknown option or argument '--frobnicate'"},
      {{"--ratio", "1.1:1.2:0.1", "--model", "alive"}, "--model needs passive or active"},
      {{"--l2", "0:80:5", "--l1", "60", "--l1-rule", "scissors"},
       "give --l1 DB or --l1-rule, not both"},
      {{"--l2", "0:80:5", "--l1-rule", "johnson"}, "--l1-rule knows scissors"},
      {{"--l2", "0:120:10"}, "at L1 = 83 and L2 = 110 dB SPL: the levels must lie from -10 to 100"},
      {{"--l2", "0:80:5", "--ratio", "1.1:1.2:0.1"},
       "an I/O function (--l2 FROM:TO:STEP) is computed at one --f2 and one --ratio"},
      {{"--ratio", "1.1:1.2:0.1", "--l1-rule", "scissors"}, "--l1-rule belongs to an I/O function"},
      {{"--ratio", "1.1:1.2:0.1", "--ohc-loss", "4000:8000:50"},
       "an outer hair cell loss needs the active model"},
      {{"--ratio", "1.1:1.2:0.1", "--model", "active", "--ohc-loss", "4000:8000:150"},
       "the outer hair cell loss must lie from 0 to 100 %"},
      {{"--ratio", "1.1:1.2:0.1", "--model", "active", "--ohc-loss", "2000:4000:45dB"},
       "the outer hair cell loss must lie from 0 dB to the whole amplifier's gain, 30 dB at "
       "those places, not 45 dB"},
      {{"--ratio", "1.1:1.2:0.1", "--model", "active", "--ohc-loss", "2000:4000:20 dB"},
       "--ohc-loss needs FROM_HZ:TO_HZ:LOSS, two frequencies and a loss such as 30dB or 45%, "
       "not '2000:4000:20 dB'"},
      {{"--tuning", "2000"}, "--tuning PLACE_HZ needs --level DB"},
      {{"--tuning", "16000.0000001", "--level", "10"},
       "--tuning needs the characteristic frequency of a place from 100 to 16000 Hz, not "
       "'16000.0000001'"},
      // A level just beyond its range is named with its option and as typed, not as "100".
      {{"--ratio", "1.1:1.2:0.1", "--l2", "100.0000001"},
       "--l2 must lie from -10 to 100 dB SPL, not '100.0000001'"},
      {{"--l2", "0:80:5", "--l1", "-10.0000001"},
       "--l1 must lie from -10 to 100 dB SPL, not '-10.0000001'"},
      {{"--tuning", "2000", "--level", "100.0000001"},
       "--level must lie from -10 to 100 dB SPL, not '100.0000001'"},
      // 0 Hz is a value given, not the open end of a tuning curve.
      {{"--tuning", "2000", "--level", "10", "--to", "0"},
       "--to needs a frequency above 0 Hz, not '0'"},
      {{"--tuning", "2000", "--level", "10", "--from", "0", "--to", "3000"},
       "--from needs a frequency above 0 Hz, not '0'"},
      {{"--tuning", "2000", "--level", "10", "--ratio", "1.2"},
       "--ratio does not belong to a tuning curve"},
  };
  for (const Case& c : cases) {
    const CommandRun run = Sweep(c.args);
    SCOPED_TRACE(testing::PrintToString(c.args));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("tartini-waves sweep: " + c.message), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(ProgressLine, SilentForTheFirstSecondThenShownAndEndedWithANewLine) {
  using namespace std::chrono_literals;
  ProgressLine::Clock::time_point now{};
  std::ostringstream err;
  ProgressLine progress(err, "tartini-waves sweep", [&now] { return now; });
  now += 900ms;
  progress.Update(10, 100);
  EXPECT_EQ(err.str(), "");

  now += 200ms;
  progress.Update(12, 100);
  EXPECT_EQ(err.str(), "\rtartini-waves sweep: 12 of 100 points");
  now += 10ms;
  progress.Update(13, 100);   // too soon after the last
  progress.Update(100, 100);  // but the end is always shown
  progress.Finish();
  EXPECT_EQ(err.str(),
            "\rtartini-waves sweep: 12 of 100 points\rtartini-waves sweep: 100 of 100 points\n");
}

}  // namespace
