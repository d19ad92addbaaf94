#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "generate_options.h"
#include "option_table.h"
#include "render_arguments.h"
#include "support/temp_dir.h"
#include "wave/wave_state.h"

namespace {

using Command = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

CommandRun RunCommand(Command command, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = command(args, out, err);
  ResetWaveState();
  return {status, out.str(), err.str()};
}

// Every command follows the same rule: a second use of an option, under either spelling, is
// refused before anything is read or written.
TEST(OptionRules, ARepeatedOptionIsAnErrorInEveryCommand) {
  struct Case {
    Command command;
    std::vector<std::string> args;
    const char* says;
  };
  const std::vector<Case> cases = {
      {RunCheck, {"--dump", "--dump"}, "tartini-waves check: --dump may be given only once"},
      {RunRender, {"-o", "a.png", "f1", "-o", "b.png"}, "render: -o may be given only once"},
      {RunGenerate, {"--f1", "1000", "--f1", "2000"}, "generate: --f1 may be given only once"},
      {RunGenerate, {"-o", "a", "--output", "b"}, "generate: --output may be given only once"},
      {RunGenerate, {"--force", "--json", "--force"}, "--force may be given only once"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CommandRun run = RunCommand(c.command, c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

// Every command refuses a word it cannot place, empty or unknown, with status 2 and the word,
// before anything is read or written. No folder exists here, so a word taken for the folder of
// check or render would end in status 1 instead.
TEST(OptionRules, AnEmptyOrUnknownWordIsRefusedByEveryCommand) {
  struct Case {
    Command command;
    std::vector<std::string> args;
    const char* says;
  };
  const std::string empty = "an empty argument '' is not allowed (see --help)\n";
  const std::vector<Case> cases = {
      {RunCheck, {""}, "check: "},
      {RunCheck, {"--dump", "--", ""}, "check: "},
      {RunCheck, {"--frobnicate"}, "check: unknown option '--frobnicate'"},
      {RunCheck, {"one", "two"}, "check: only one folder may be given"},
      {RunRender, {""}, "render: "},
      {RunRender, {"-o", "x.png", "f1", ""}, "render: "},
      {RunRender, {"-o", "x.png", "--frobnicate"}, "render: unknown option '--frobnicate'"},
      {RunRender, {"-o", "x.png", "frobnicate"}, "render: unknown action 'frobnicate'"},
      {RunGenerate, {""}, "generate: "},
      {RunGenerate, {"--frobnicate"}, "generate: unknown option or argument '--frobnicate'"},
      {RunGenerate, {"frobnicate"}, "generate: unknown option or argument 'frobnicate'"},
      {RunSweep, {""}, "sweep: "},
      {RunSweep, {"--ratio", "1.1:1.2:0.1", ""}, "sweep: "},
      {RunSweep, {"--frobnicate"}, "sweep: unknown option or argument '--frobnicate'"},
      {RunSweep, {"frobnicate"}, "sweep: unknown option or argument 'frobnicate'"},
      {RunListen, {""}, "listen: "},
      {RunListen, {"--frobnicate"}, "listen: unknown option or argument '--frobnicate'"},
      {RunListen, {"-o", "x.wav", "frobnicate"}, "listen: unknown option or argument 'frobnicate'"},
      {RunMeasure, {""}, "measure: "},
      {RunMeasure, {"--buffers", "8", ""}, "measure: "},
      {RunMeasure, {"--frobnicate"}, "measure: unknown option or argument '--frobnicate'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const CommandRun run = RunCommand(c.command, c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    const bool has_empty_word = std::find(c.args.begin(), c.args.end(), "") != c.args.end();
    if (has_empty_word) {
      EXPECT_EQ(run.err.substr(run.err.find(": ") + 2), empty);
    }
    EXPECT_EQ(run.out, "");
  }
}

TEST(OptionRules, DoubleDashEndsTheOptions) {
  // check takes the word after -- as its folder, even one that looks like an option.
  const CommandRun check = RunCommand(RunCheck, {"--", "--dump"});
  EXPECT_EQ(check.status, 1);
  EXPECT_EQ(check.err.rfind("--dump/Velo1.Dat: ", 0), 0u) << check.err;
  EXPECT_EQ(check.out, "");

  const RenderRequestParse render = ParseRenderArguments({"-o", "x.gif", "--", "f1", "tick"});
  EXPECT_EQ(render.error, "");
  EXPECT_EQ(render.request.actions.size(), 2u);
  EXPECT_NE(ParseRenderArguments({"-o", "x.gif", "--", "--help"}).error.find("'--help'"),
            std::string::npos);

  EXPECT_EQ(ParseGenerateOptions({"--json", "--"}).error, "");
  EXPECT_EQ(ParseGenerateOptions({"--", "--json"}).error, "unknown option or argument '--json'");
}

TEST(OptionRules, AnOptionWithoutEffectIsWarnedAbout) {
  EXPECT_EQ(ParseGenerateOptions({"--seed", "7"}).warnings,
            std::vector<std::string>{"--seed has no effect without a --roughness above 0"});
  EXPECT_EQ(ParseGenerateOptions({"--seed", "7", "--roughness", "0"}).warnings.size(), 1u);
  EXPECT_TRUE(ParseGenerateOptions({"--seed", "7", "--roughness", "5"}).warnings.empty());
  EXPECT_TRUE(ParseGenerateOptions({"--roughness", "5"}).warnings.empty());

  const RenderRequestParse still = ParseRenderArguments({"--interval", "50", "-o", "x.png"});
  EXPECT_EQ(still.error, "");
  EXPECT_EQ(still.warnings.size(), 1u);
  EXPECT_TRUE(ParseRenderArguments({"--interval", "50", "-o", "x.gif"}).warnings.empty());

  // The warning goes to stderr and the command still does its work.
  const TempDir dir;
  const CommandRun run = RunCommand(RunGenerate, {"-o", dir.path().string(), "--seed", "7"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err,
            "tartini-waves generate: warning: --seed has no effect without a --roughness "
            "above 0\n");
  EXPECT_TRUE(std::filesystem::exists(dir.File("VeloDP.Dat")));
}

TEST(OptionRules, NumbersAreWholeWordsOrNothing) {
  struct Case {
    const char* word;
    bool whole;
    bool finite;
  };
  const std::vector<Case> cases = {
      {"0", true, true},
      {"007", true, true},
      {"18446744073709551615", true, true},
      {"18446744073709551616", false, true},
      {"2.5", false, true},
      {"-2.5e-3", false, true},
      {"-1", false, true},
      {"", false, false},
      {"+1", false, false},
      {" 1", false, false},
      {"1 ", false, false},
      {"0x10", false, false},
      {"1,5", false, false},
      {"2000Hz", false, false},
      {"nan", false, false},
      {"inf", false, false},
      {"1e999", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(ParseWholeNumber(c.word).has_value(), c.whole);
    EXPECT_EQ(ParseFiniteNumber(c.word).has_value(), c.finite);
  }
  EXPECT_EQ(ParseWholeNumber("18446744073709551615"), 18446744073709551615u);
  EXPECT_EQ(ParseFiniteNumber("-2.5e-3"), -2.5e-3);
}

}  // namespace
