// The measure command: its output for the user, its options' errors and the spectrum file.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "commands.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

CommandRun Measure(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunMeasure(args, out, err);
  return {status, out.str(), err.str()};
}

std::size_t Lines(const std::string& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(MeasureCommand, PrintsOneRowPerF2OrOneJsonObject) {
  const std::vector<std::string> protocol = {"--f2", "2000,4000", "--buffers", "32"};
  const CommandRun csv = Measure(protocol);
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out.substr(0, csv.out.find('\n')),
            "f1,f2,fdp,l1,l2,dp_db_spl,noise_db_spl,snr_db,buffers,rejected,seconds,present");
  EXPECT_EQ(Lines(csv.out), 3u);
  EXPECT_EQ(csv.out.find("\n1650,2000,1300,65,55,"), csv.out.find('\n'));

  std::vector<std::string> json_args = protocol;
  json_args.push_back("--json");
  const CommandRun json = Measure(json_args);
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out.rfind("{\"verdict\":\"PASS\",\"rule\":", 0), 0u);
  EXPECT_EQ(Lines(json.out), 1u);
  EXPECT_NE(json.out.find("\"buffers\":32,"), std::string::npos);
  // The same seed, the same bytes; another seed, other noise.
  EXPECT_EQ(Measure(json_args).out, json.out);
  json_args.insert(json_args.end(), {"--noise-seed", "2"});
  EXPECT_NE(Measure(json_args).out, json.out);
}

TEST(MeasureCommand, RefusesBadOptionsWithExitTwo) {
  const struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--f2", "2000,,3000"}, "--f2 needs frequencies in Hz above 0, separated by commas"},
      {{"--f2", "inf"}, "--f2 needs frequencies in Hz above 0"},
      {{"--noise", "loud"}, "--noise needs quiet, clinic or newborn, not 'loud'"},
      {{"--buffers", "0"}, "--buffers needs a whole number from 1 to 65536, not '0'"},
      {{"--max-seconds", "nan"}, "--max-seconds needs a number of seconds from 0.1 to 1310.72"},
      {{"--buffers", "8", "--max-seconds", "2"}, "give --buffers N (no stopping rule) or"},
      {{"--force"}, "--force replaces the --spectrum file, and no --spectrum is given"},
      {{"--model", "passive", "--ohc-loss", "1000:4000:50"},
       "an outer hair cell loss needs the active model"},
      {{"--f2", "30000"}, "puts the recorded bins above 25550 Hz"},
      {{"--f2", "2001400014000"}, "puts the recorded bins above 25550 Hz"},
      // Placed primaries the model computes but no other front end offers.
      {{"--f2", "3000,20011"},
       "at f2 = 20000 Hz: f1 = 16400 Hz lies outside the model's range of 100 to 16000 Hz"},
      {{"--f2", "1000", "--ratio", "1.5"},
       "at f2 = 1000 Hz: the placed f2/f1 = 1.53846 lies outside the model's range of 1.01 to 1.5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const CommandRun run = Measure(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

TEST(MeasureCommand, WritesTheLastSpectrumAndReplacesItOnlyWithForce) {
  TempDir dir;
  const std::string path = dir.File("spectrum.csv");
  const std::vector<std::string> args = {"--f2", "2000,3000", "--buffers", "4", "--spectrum", path};
  const CommandRun first = Measure(args);
  ASSERT_EQ(first.status, 0) << first.err;
  const std::string spectrum = ReadBytes(path);
  EXPECT_EQ(spectrum.rfind("hz,db_spl,kind\n", 0), 0u);
  // Each bin's line names its kind: f1 and f2 on their placed bins.
  for (const auto& [hz, kind] :
       {std::pair{"2450,", ",f1"}, std::pair{"3000,", ",f2"}, std::pair{"1900,", ",dp"},
        std::pair{"1850,", ",noise-bin"}, std::pair{"1300,", ",other"}}) {
    const std::size_t start = spectrum.find(std::string("\n") + hz);
    ASSERT_NE(start, std::string::npos) << hz;
    const std::string line = spectrum.substr(start + 1, spectrum.find('\n', start + 1) - start - 1);
    EXPECT_EQ(line.substr(line.rfind(',')), kind) << line;
  }

  const CommandRun again = Measure(args);
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.err.find("exists already and was not overwritten; --force overwrites it"),
            std::string::npos);
  EXPECT_EQ(again.out, "");
  std::vector<std::string> forced = args;
  forced.push_back("--force");
  EXPECT_EQ(Measure(forced).status, 0);
}

}  // namespace
