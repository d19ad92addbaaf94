// The real command in child processes that are killed at random moments or run side by side:
// the wave files stay one set, a picture stays whole, and no temporary file is left over.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cochlea/generation.h"
#include "commands.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"
#include "wave/wave_file.h"

using namespace tartini::cochlea;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::array<double, 3> kF1 = {1000.0, 2000.0, 3000.0};
constexpr const char* kJournal = ".wave-files.replacing";
// From this many killed runs on (TARTINI_KILL_RUNS), some are all but certain to fall between
// the renames, even on a busy machine (a few in a thousand there).
constexpr int kLongKillRun = 1000;

// The temporaries of process pid in the folder, or of any process when pid is 0.
int Temporaries(const TempDir& dir, pid_t pid = 0) {
  const std::string mark = pid == 0 ? ".tmp-" : ".tmp-" + std::to_string(pid) + "-";
  int count = 0;
  for (const std::string& name : dir.Entries()) count += name.find(mark) != std::string::npos;
  return count;
}

// The bytes of the three files that generate writes for each f1 of kF1.
std::vector<std::array<std::string, 3>> ReferenceSets() {
  std::vector<std::array<std::string, 3>> sets;
  for (const double f1 : kF1) {
    GenerationSettings settings;
    settings.f1_hz = f1;
    const GeneratedWaves waves = GenerateWaves(settings);
    sets.push_back({FormatWaveFile(waves.tables[kVelo1File], waves.labels),
                    FormatWaveFile(waves.tables[kVelo2File], waves.labels),
                    FormatWaveFile(waves.tables[kVeloDPFile], waves.labels)});
  }
  return sets;
}

// Whether the folder holds the three files of one of the reference sets.
bool HoldsOneSet(const TempDir& dir, const std::vector<std::array<std::string, 3>>& sets) {
  const std::array<std::string, 3> found = {ReadBytes(dir / kWaveFiles[0].name),
                                            ReadBytes(dir / kWaveFiles[1].name),
                                            ReadBytes(dir / kWaveFiles[2].name)};
  for (const auto& set : sets) {
    if (found == set) return true;
  }
  return false;
}

pid_t Start(const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    std::vector<char*> argv;
    std::string exe = TARTINI_WAVES_EXE;
    argv.push_back(exe.data());
    std::vector<std::string> words = args;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

std::vector<std::string> GenerateArgs(const TempDir& dir, double f1) {
  return {"generate", "--force", "-o", dir.path(), "--f1", std::to_string(static_cast<int>(f1))};
}

// The count of runs: fallback, or more for a measurement through the environment variable.
int RunCount(const char* variable, int fallback) {
  const char* value = std::getenv(variable);
  return value != nullptr ? std::atoi(value) : fallback;
}

// How long one undisturbed run takes here, so that the kills fall all over a run.
Clock::duration TypicalRun(const TempDir& dir) {
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Wait(Start(GenerateArgs(dir, kF1[i % 3]))), 0);
  return (Clock::now() - start) / 5;
}

TEST(InterruptedRunsTest, KilledGenerateRunsNeverLeaveAMixedSetOrTemporaries) {
  const auto sets = ReferenceSets();
  TempDir dir;
  const auto typical = std::chrono::duration_cast<std::chrono::microseconds>(TypicalRun(dir));
  std::mt19937 random(12345);
  std::uniform_int_distribution<long> delay_us(0, 2 * typical.count());
  const std::array<int, 6> signals = {SIGKILL, SIGKILL, SIGKILL, SIGINT, SIGTERM, SIGHUP};

  const int runs = RunCount("TARTINI_KILL_RUNS", 100);
  int interrupted_renames = 0, leftover_journals = 0, mixed = 0, left_after_handled_signal = 0;
  for (int done = 0; done < runs; ++done) {
    const int signal_number = signals[done % signals.size()];
    const pid_t pid = Start(GenerateArgs(dir, kF1[done % kF1.size()]));
    usleep(static_cast<useconds_t>(delay_us(random)));
    kill(pid, signal_number);
    Wait(pid);
    if (fs::exists(dir / kJournal)) {
      // Killed between the renames, readers are told and the next run completes the set; killed
      // after the last, before the journal went, the set is whole and readers take it.
      std::ostringstream out, err;
      if (RunCheck({dir.path()}, out, err) == 0) {
        ++leftover_journals;
        EXPECT_NE(err.str().find("left over"), std::string::npos) << err.str();
        mixed += !HoldsOneSet(dir, sets);
      } else {
        ++interrupted_renames;
        EXPECT_NE(err.str().find("are not one set"), std::string::npos) << err.str();
      }
    } else {
      mixed += !HoldsOneSet(dir, sets);
    }
    if (signal_number != SIGKILL) left_after_handled_signal += Temporaries(dir, pid);
  }
  // The closing run completes an interrupted replacement and clears what killed runs left.
  ASSERT_EQ(Wait(Start(GenerateArgs(dir, kF1[0]))), 0);
  EXPECT_TRUE(HoldsOneSet(dir, sets));
  const int left_at_end = static_cast<int>(dir.Entries().size()) - 3;

  std::cout << runs << " killed runs (a run takes about " << typical.count()
            << " us; each is killed at a random moment within twice that): " << mixed
            << " mixed sets, " << interrupted_renames << " killed between the renames, "
            << leftover_journals << " after the last rename with the journal left, "
            << left_after_handled_signal << " temporaries after SIGINT/SIGTERM/SIGHUP, "
            << left_at_end << " files besides the set after the closing run\n";
  // A short run may miss the few milliseconds of the renames; a long one must not.
  if (runs >= kLongKillRun) {
    EXPECT_GT(interrupted_renames, 0) << "no run was killed between its renames, so the "
                                         "completion of a half replaced set was not tried";
  }
  EXPECT_EQ(mixed, 0);
  EXPECT_EQ(left_after_handled_signal, 0);
  EXPECT_EQ(dir.Entries(), (std::set<std::string>{"Velo1.Dat", "Velo2.Dat", "VeloDP.Dat"}));
}

TEST(InterruptedRunsTest, ConcurrentGenerateRunsFollowOneAnother) {
  const auto sets = ReferenceSets();
  TempDir dir;
  const int runs = RunCount("TARTINI_CONCURRENT_RUNS", 30);
  int mixed = 0, failed = 0;
  for (int done = 0; done < runs; ++done) {
    const pid_t first = Start(GenerateArgs(dir, kF1[0]));
    const pid_t second = Start(GenerateArgs(dir, kF1[2]));
    failed += Wait(first) != 0;
    failed += Wait(second) != 0;
    mixed += !HoldsOneSet(dir, sets);
  }
  std::cout << runs << " pairs of concurrent runs: " << mixed << " mixed sets, " << failed
            << " failed runs\n";
  EXPECT_EQ(mixed, 0);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(dir.Entries(), (std::set<std::string>{"Velo1.Dat", "Velo2.Dat", "VeloDP.Dat"}));
}

// The size of the temporary of process pid in the folder, or -1 while it has none.
std::intmax_t TemporarySize(const TempDir& dir, pid_t pid) {
  const std::string mark = ".tmp-" + std::to_string(pid) + "-";
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
    if (entry.path().filename().string().find(mark) == std::string::npos) continue;
    const std::uintmax_t size = entry.file_size(error);
    return error ? -1 : static_cast<std::intmax_t>(size);
  }
  return -1;
}

// Whether process pid has ended, without reaping it: Wait still gets its status.
bool Ended(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

// Waits until the render in process pid is adding frames to its temporary (the temporary grew
// since it was first seen with its header), however long a busy machine takes to get there;
// false when the process ended first.
bool WaitUntilWritingFrames(const TempDir& dir, pid_t pid) {
  std::intmax_t first_seen = 0;
  while (!Ended(pid)) {
    const std::intmax_t size = TemporarySize(dir, pid);
    if (first_seen == 0) {
      first_seen = std::max<std::intmax_t>(size, 0);
    } else if (size > first_seen) {
      return true;
    }
    usleep(1000);  // how often to look, not how long to wait
  }
  return false;
}

// A long animation interrupted by Ctrl-C and its kind: the old picture stays as it was and
// nothing else is left in the folder.
TEST(InterruptedRunsTest, InterruptedRenderLeavesTheOldPicture) {
  TempDir dir;
  ASSERT_EQ(Wait(Start({"generate", "-o", dir.path()})), 0);
  const fs::path gif = dir / "long.gif";
  std::ofstream(gif) << "old picture";
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    const pid_t pid = Start({"render", "--dir", dir.path(), "sum", "tick:640", "-o", gif.string()});
    ASSERT_TRUE(WaitUntilWritingFrames(dir, pid)) << "the render ended before it wrote frames";
    kill(pid, signal_number);
    const int status = Wait(pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
    EXPECT_EQ(ReadBytes(gif), "old picture");
    EXPECT_EQ(Temporaries(dir), 0);
  }
}

}  // namespace
