// What generate, check and render do in each state a folder of wave files can be found in.
// The states are built by hand; the command runs as a user runs it, in a process of its own,
// and as an unprivileged user when the test runs as root, so that a read-only folder is one.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "cochlea/generation.h"
#include "platform/file_fingerprint.h"
#include "platform/replacement_journal.h"
#include "support/file_bytes.h"
#include "support/generated_sets.h"
#include "support/temp_dir.h"
#include "wave/wave_file.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using tartini::test::WaveSet;

constexpr uid_t kUnprivileged = 65534;  // "nobody"
using tartini::test::Entries;
using tartini::test::kJustTheSet;
using tartini::test::SetA;
using tartini::test::SetB;
using tartini::test::SetC;
constexpr const char* kJournal = tartini::test::kSetJournal;

bool AsRoot() {
  return geteuid() == 0;
}

// In a child about to run the command: root gives up its rights for those of a plain user.
bool DropRoot() {
  return !AsRoot() ||
         (setgroups(0, nullptr) == 0 && setgid(kUnprivileged) == 0 && setuid(kUnprivileged) == 0);
}

bool CanDropRoot() {
  const pid_t pid = fork();
  if (pid == 0) _exit(DropRoot() ? 0 : 1);
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Hands the tree to the user the commands run as.
void GiveAway(const fs::path& path) {
  if (!AsRoot()) return;
  ASSERT_EQ(lchown(path.c_str(), kUnprivileged, kUnprivileged), 0) << path;
  if (!fs::is_directory(fs::symlink_status(path))) return;
  for (const fs::directory_entry& entry : fs::directory_iterator(path)) GiveAway(entry.path());
}

struct Outcome {
  int status;  // -1 when it had to be killed
  std::string err;
};

// Whether process pid has ended, without reaping it.
bool Ended(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

// The real command in a process of its own, its output captured; one that hangs is killed.
class ToolRun {
 public:
  explicit ToolRun(std::vector<std::string> args) {
    const int err = open(capture_.File("err").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const int out = open("/dev/null", O_WRONLY | O_CLOEXEC);
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out, STDOUT_FILENO);
      dup2(err, STDERR_FILENO);
      if (!DropRoot()) _exit(125);
      std::string exe = TARTINI_WAVES_EXE;
      std::vector<char*> argv = {exe.data()};
      for (std::string& word : args) argv.push_back(word.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    close(err);
    close(out);
  }

  // Returns once the command's messages hold text, or it ended, or it seems to hang.
  void WaitUntilItSays(const std::string& text) const {
    while (!Ended(pid_) && Clock::now() < deadline_ &&
           ReadBytes(capture_ / "err").find(text) == std::string::npos) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));  // how often to look
    }
  }

  Outcome Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);  // a hang is ended by the test's time-out
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadBytes(capture_ / "err")};
  }

 private:
  TempDir capture_;
  pid_t pid_ = -1;
  // Far beyond any run's time: only a command that hangs gets there.
  Clock::time_point deadline_ = Clock::now() + std::chrono::seconds(20);
};

Outcome RunTool(std::vector<std::string> args) {
  return ToolRun(std::move(args)).Wait();
}

// A folder "waves" holding set A, beside a file outside it and a folder for pictures.
struct Scene {
  TempDir root;
  fs::path waves = root / "waves";
  fs::path pictures = root / "pictures";
  pid_t holder = 0;    // a process that holds the folder's lock
  int let_go_fd = -1;  // closing it lets the holder give the lock up

  Scene() {
    fs::create_directory(waves);
    fs::create_directory(pictures);
    WriteSet(SetA());
    root.Write("notes.txt", "the user's notes");
  }
  ~Scene() {
    fs::permissions(waves, fs::perms::owner_all);
    LetGoOfTheLock();
    if (holder > 0) waitpid(holder, nullptr, 0);
  }

  void LetGoOfTheLock() {
    if (let_go_fd >= 0) close(let_go_fd);
    let_go_fd = -1;
  }

  void Write(const std::string& name, const std::string& bytes) const {
    root.Write("waves/" + name, bytes);
  }
  void WriteSet(const WaveSet& set) const {
    for (int i = 0; i < kWaveFileCount; ++i) Write(kWaveFiles[i].name, set[i]);
  }
};

std::string Temporary(const std::string& name) {
  return "." + name + ".tmp-4000000-0";
}

// The journal of a run that staged set B under Temporary names.
std::string JournalOfSetB() {
  std::vector<JournalEntry> entries;
  for (int i = 0; i < kWaveFileCount; ++i) {
    entries.push_back({Temporary(kWaveFiles[i].name), FingerprintOf(SetB()[i])});
  }
  return JournalText(entries);
}

// Set B staged over set A by a run killed after its first rename; its journal is left to the
// caller, who may spoil it.
void StageSetB(const Scene& scene) {
  for (int i = 0; i < kWaveFileCount; ++i) {
    const std::string name = kWaveFiles[i].name;
    scene.Write(i == 0 ? name : Temporary(name), SetB()[i]);
  }
}

std::string WithFirstTemporary(const std::string& name) {
  std::string text = JournalOfSetB();
  return text.replace(0, text.find(' '), name);
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A process of the given command name that holds the folder's lock until the scene lets go of
// it. The pipes are closed on exec, so that no command run meanwhile keeps the holder waiting.
std::function<void(Scene&)> LockHeldBy(const char* command) {
  return [command](Scene& scene) {
    int ready[2], let_go[2];
    ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(let_go, O_CLOEXEC), 0);
    scene.holder = fork();
    if (scene.holder == 0) {
      prctl(PR_SET_NAME, command);
      close(let_go[1]);
      const int fd = open(scene.waves.c_str(), O_RDONLY | O_DIRECTORY);
      flock(fd, LOCK_EX);
      (void)!write(ready[1], "x", 1);
      char byte;
      while (read(let_go[0], &byte, 1) < 0 && errno == EINTR) {
      }
      _exit(0);
    }
    close(let_go[0]);
    scene.let_go_fd = let_go[1];
    char byte;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    close(ready[0]);
    close(ready[1]);
  };
}

// generate over the scene's folder. A lock held there is let go of once generate says that it
// waits for it.
Outcome Generate(Scene& scene) {
  ToolRun run({"generate", "--force", "--f1", "3000", "-o", scene.waves.string()});
  if (scene.holder > 0) {
    run.WaitUntilItSays("waiting for process");
    scene.LetGoOfTheLock();
  }
  return run.Wait();
}

// Each entry of the folder and of the one around it, as far as a test can see it without
// opening a FIFO.
std::map<std::string, std::string> Snapshot(const Scene& scene) {
  std::map<std::string, std::string> seen;
  for (const fs::path& folder : {scene.root.path(), scene.waves}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      const fs::file_status status = entry.symlink_status();
      std::string& what = seen[entry.path().string()];
      if (fs::is_symlink(status)) {
        what = "link to " + fs::read_symlink(entry.path()).string();
      } else if (fs::is_regular_file(status)) {
        what = ReadBytes(entry.path());
      } else {
        what = "type " + std::to_string(static_cast<int>(status.type()));
      }
    }
  }
  return seen;
}

WaveSet SetIn(const Scene& scene) {
  return tartini::test::SetInFolder(scene.waves);
}

struct Expected {
  int status;
  const char* says;  // within its messages; "" for none at all
};

void ExpectOutcome(const char* command, const Outcome& outcome, const Expected& expected) {
  SCOPED_TRACE(command);
  EXPECT_EQ(outcome.status, expected.status) << outcome.err;
  if (*expected.says == '\0') {
    EXPECT_EQ(outcome.err, "");
  } else {
    EXPECT_NE(outcome.err.find(expected.says), std::string::npos) << outcome.err;
  }
}

TEST(FolderStates, WhatEachCommandDoes) {
  if (AsRoot() && !CanDropRoot()) GTEST_SKIP() << "running as root, and cannot run as a plain user";
  enum class After { kUnchanged, kNewSet };
  struct Row {
    const char* state;
    std::function<void(Scene&)> build;
    Expected check, render, generate;
    After after;
  };
  constexpr Expected kFine{0, ""};
  constexpr Expected kHalf{1, "are not one set"};
  constexpr Expected kLeftOver{0, "left over from a replacement that renamed all its files"};
  constexpr Expected kDamaged{1, "is damaged or was not written by"};
  constexpr Expected kLocked{1, "is locked by process"};
  constexpr Expected kReplacedNow{1, "are being replaced by 'tartini-waves generate' (process"};
  const auto journal = [](const std::string& text) {
    return [text](Scene& scene) {
      StageSetB(scene);
      scene.Write(kJournal, text);
    };
  };
  const std::vector<Row> rows = {
      {"one whole set", [](Scene&) {}, kFine, kFine, kFine, After::kNewSet},
      {"a journal with staged files", journal(JournalOfSetB()), kHalf, kHalf, kFine,
       After::kNewSet},
      {"replaced already, the journal left over",
       [](Scene& scene) {
         scene.WriteSet(SetB());
         scene.Write(kJournal, JournalOfSetB());
       },
       kLeftOver, kLeftOver, kFine, After::kNewSet},
      {"replaced already, the journal left over in a read-only folder",
       [](Scene& scene) {
         scene.WriteSet(SetB());
         scene.Write(kJournal, JournalOfSetB());
         fs::permissions(scene.waves, fs::perms::owner_read | fs::perms::owner_exec);
       },
       kLeftOver,
       kLeftOver,
       {1, "Permission denied"},
       After::kUnchanged},
      {"staged files gone, and the files not the ones the journal lists",
       [](Scene& scene) { scene.Write(kJournal, JournalOfSetB()); }, kHalf, kHalf, kFine,
       After::kNewSet},
      {"a journal of garbage", journal("garbage\n"), kDamaged, kDamaged, kDamaged,
       After::kUnchanged},
      {"a FIFO as the journal",
       [](Scene& scene) {
         StageSetB(scene);
         ASSERT_EQ(mkfifo((scene.waves / kJournal).c_str(), 0644), 0);
       },
       kDamaged, kDamaged, kDamaged, After::kUnchanged},
      {"a journal linked to a device",
       [](Scene& scene) { fs::create_symlink("/dev/zero", scene.waves / kJournal); }, kDamaged,
       kDamaged, kDamaged, After::kUnchanged},
      {"a journal too long", journal(std::string(1 << 20, 'x')), kDamaged, kDamaged, kDamaged,
       After::kUnchanged},
      {"a journal naming a file of the user", journal(WithFirstTemporary("notes.txt")), kDamaged,
       kDamaged, kDamaged, After::kUnchanged},
      {"a journal naming another file's temporary",
       journal(WithFirstTemporary(Temporary("Velo2.Dat"))), kDamaged, kDamaged, kDamaged,
       After::kUnchanged},
      {"a journal naming a path outside the folder", journal(WithFirstTemporary("../notes.txt")),
       kDamaged, kDamaged, kDamaged, After::kUnchanged},
      {"a journal naming the folder above", journal(WithFirstTemporary("..")), kDamaged, kDamaged,
       kDamaged, After::kUnchanged},
      {"a journal with CRLF line ends", journal(Replaced(JournalOfSetB(), "\n", "\r\n")), kDamaged,
       kDamaged, kDamaged, After::kUnchanged},
      {"a journal with a NUL in a name",
       journal(Replaced(JournalOfSetB(), "tmp", std::string("t\0mp", 4))), kDamaged, kDamaged,
       kDamaged, After::kUnchanged},
      {"a journal that is a link to one elsewhere",
       [](Scene& scene) {
         StageSetB(scene);
         scene.root.Write("elsewhere", JournalOfSetB());
         fs::create_symlink("../elsewhere", scene.waves / kJournal);
       },
       kDamaged, kDamaged, kDamaged, After::kUnchanged},
      {"the lock held by another program",
       LockHeldBy("backup-tool"),
       kLocked,
       kLocked,
       {0, "waiting for process"},
       After::kNewSet},
      {"the lock held by a generate run",
       LockHeldBy("tartini-waves"),
       kReplacedNow,
       kReplacedNow,
       {0, "waiting for process"},
       After::kNewSet},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.state);
    Scene scene;
    row.build(scene);
    GiveAway(scene.root.path());
    const auto before = Snapshot(scene);
    const std::string waves = scene.waves.string();
    const Outcome check = RunTool({"check", waves});
    const Outcome render =
        RunTool({"render", "--dir", waves, "f1", "tick:1", "-o", scene.pictures / "f1.ppm"});
    const Outcome generate = Generate(scene);
    ExpectOutcome("check", check, row.check);
    ExpectOutcome("render", render, row.render);
    ExpectOutcome("generate", generate, row.generate);
    if (scene.holder > 0) {
      for (const Outcome* outcome : {&check, &render, &generate}) {
        EXPECT_NE(outcome->err.find("process " + std::to_string(scene.holder)), std::string::npos)
            << outcome->err;
      }
    }
    if (row.after == After::kUnchanged) {
      EXPECT_EQ(Snapshot(scene), before);
    } else {
      EXPECT_EQ(Entries(scene.waves), kJustTheSet);
      EXPECT_TRUE(SetIn(scene) == SetC());
    }
  }
}

// A folder the user may write and search but not list: the lock is a file there, which two
// concurrent runs share and the last one removes.
TEST(FolderStates, AFolderThatCannotBeListedIsLockedAllTheSame) {
  if (AsRoot() && !CanDropRoot()) GTEST_SKIP() << "running as root, and cannot run as a plain user";
  Scene scene;
  GiveAway(scene.root.path());
  fs::permissions(scene.waves, fs::perms::owner_write | fs::perms::owner_exec);
  const std::string waves = scene.waves.string();
  ToolRun first({"generate", "--force", "--f1", "2000", "-o", waves});
  ToolRun second({"generate", "--force", "--f1", "3000", "-o", waves});
  ExpectOutcome("first generate", first.Wait(), {0, ""});
  ExpectOutcome("second generate", second.Wait(), {0, ""});
  ExpectOutcome("check", RunTool({"check", waves}), {0, ""});
  fs::permissions(scene.waves, fs::perms::owner_all);
  EXPECT_EQ(Entries(scene.waves), kJustTheSet);
  EXPECT_TRUE(SetIn(scene) == SetB() || SetIn(scene) == SetC());
}

}  // namespace
