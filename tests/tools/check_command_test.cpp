#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "commands.h"
#include "support/temp_dir.h"
#include "wave/wave_state.h"

namespace {

// A wave file whose record i holds (scale * i, -0): its peak is the last record.
std::string Ramp(double scale, int records = kPlaces) {
  std::ostringstream text;
  for (int i = 0; i < records; ++i) text << "rec " << i << "\n" << scale * i << "\n-0\n";
  return text.str();
}

struct CommandResult {
  int status;
  std::string out;
  std::string err;
};

CommandResult Check(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = RunCheck(args, out, err);
  ResetWaveState();
  return {status, out.str(), err.str()};
}

class CheckCommand : public ::testing::Test {
 protected:
  void WriteAll() {
    dir.Write("Velo1.Dat", Ramp(1));
    dir.Write("Velo2.Dat", Ramp(2));
    dir.Write("VeloDP.Dat", Ramp(0.5));
  }
  std::string Path(const char* name) const { return dir.File(name); }
  TempDir dir;
};

TEST_F(CheckCommand, ReportsEachFilesPeak) {
  WriteAll();
  const CommandResult run = Check({dir.path().string()});
  EXPECT_EQ(0, run.status) << run.err;
  EXPECT_EQ(
      "Velo1.Dat: peak magnitude 632 at index 632\n"
      "Velo2.Dat: peak magnitude 1264 at index 632\n"
      "VeloDP.Dat: peak magnitude 316 at index 632\n",
      run.out);
  EXPECT_EQ("", run.err);
}

TEST_F(CheckCommand, DumpsEveryTableExactly) {
  WriteAll();
  dir.Write("Velo2.Dat", "label\n0.1\n-0\n");
  const CommandResult run = Check({"--dump", dir.path().string()});
  EXPECT_EQ(0, run.status);
  const std::string out = run.out;
  EXPECT_EQ(0u, out.find("# Velo1.Dat\n0 0 -0\n1 1 -0\n"));
  EXPECT_NE(std::string::npos, out.find("# Velo2.Dat\n0 0.10000000000000001 -0\n1 0 0\n"));
  EXPECT_NE(std::string::npos, out.find("\n632 316 -0\nVelo1.Dat: peak"));
  // The short file is warned about but is no failure.
  EXPECT_EQ(Path("Velo2.Dat") +
                ": warning: the data end before record 1 of 633 is complete; the missing values "
                "read as 0\n",
            run.err);
}

TEST_F(CheckCommand, StopsAtTheFirstFailureWithFileLineAndBoxText) {
  WriteAll();
  dir.Write("Velo2.Dat", Ramp(1, 2) + "rec 2\n2\n1,5\n");
  CommandResult run = Check({dir.path().string()});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ(Path("Velo2.Dat") + ":9: Ungültige numerische Eingabe.\n", run.err);
  EXPECT_EQ("", run.out);

  WriteAll();
  std::filesystem::remove(Path("VeloDP.Dat"));
  run = Check({"--dump", dir.path().string()});
  EXPECT_EQ(1, run.status);
  EXPECT_EQ(Path("VeloDP.Dat") + ": Datei nicht gefunden.\n", run.err);
  // The first two tables were loaded; the third is as it was at start.
  EXPECT_NE(std::string::npos, run.out.find("\n632 632 -0\n# Velo2.Dat\n"));
  EXPECT_NE(std::string::npos, run.out.find("\n632 1264 -0\n# VeloDP.Dat\n0 0 0\n"));
  EXPECT_NE(std::string::npos, run.out.find("\n632 0 0\n"));
}

TEST_F(CheckCommand, UsageAndHelp) {
  CommandResult run = Check({"--help"});
  EXPECT_EQ(0, run.status);
  EXPECT_NE(std::string::npos, run.out.find("usage: tartini-waves check [--dump] [DIR]"));
  run = Check({"--frobnicate"});
  EXPECT_EQ(2, run.status);
  EXPECT_NE(std::string::npos, run.err.find("--frobnicate"));
  run = Check({"a", "b"});
  EXPECT_EQ(2, run.status);
}

}  // namespace
