// The wave-file set between users with different rights to its folder: readers and writers of
// any rights exclude each other, a file that cannot be replaced stops a run before its first
// rename, recovery takes only the staged files its journal lists, and the temporaries of killed
// runs go in a folder that cannot be listed. The commands run as root and as the unprivileged
// user "nobody" (the test must run as root for that), each in a process of its own.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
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
#include "platform/folder_lock.h"
#include "platform/replacement_journal.h"
#include "support/file_bytes.h"
#include "support/generated_sets.h"
#include "support/temp_dir.h"
#include "wave/wave_file.h"
#include "wave/wave_file_set.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using tartini::test::WaveSet;

constexpr uid_t kRoot = 0;
constexpr uid_t kNobody = 65534;
using tartini::test::Entries;
using tartini::test::kJustTheSet;
using tartini::test::SetA;
using tartini::test::SetB;
using tartini::test::SetC;
constexpr const char* kJournal = tartini::test::kSetJournal;
constexpr auto kDeadline = std::chrono::seconds(20);

// A child process that runs body as user (root stays root) and exits with its result.
pid_t StartAs(uid_t user, const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (user != kRoot && (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0)) {
      _exit(125);
    }
    _exit(body());
  }
  return pid;
}

// Whether the child has ended, leaving it to be waited for.
bool Ended(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
         info.si_pid == pid;
}

// The exit status once the process has ended (a hang is ended by the test's time-out); -1 when
// it ended otherwise than by exiting.
int WaitFor(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Outcome {
  int status;
  std::string err;
};

// The real command as user, its standard error captured.
class ToolRun {
 public:
  ToolRun(uid_t user, std::vector<std::string> args) {
    const int err = open(capture_.File("err").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    pid_ = StartAs(user, [&] {
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, STDOUT_FILENO);
      dup2(err, STDERR_FILENO);
      std::string exe = TARTINI_WAVES_EXE;
      std::vector<char*> argv = {exe.data()};
      for (std::string& word : args) argv.push_back(word.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      return 127;
    });
    close(err);
  }
  pid_t pid() const { return pid_; }
  std::string Err() const { return ReadBytes(capture_ / "err"); }
  Outcome Wait() {
    const int status = WaitFor(pid_);
    return {status, Err()};
  }

 private:
  TempDir capture_;
  pid_t pid_ = -1;
};

Outcome RunAs(uid_t user, std::vector<std::string> args) {
  return ToolRun(user, std::move(args)).Wait();
}

// A folder "waves" holding set A, beside the user's notes, in a folder everyone may enter.
struct Scene {
  TempDir root;
  fs::path waves = root / "waves";

  Scene(mode_t mode, uid_t owner) {
    chmod(root.path().c_str(), 0755);
    fs::create_directory(waves);
    WriteSet(SetA());
    root.Write("notes.txt", "the user's notes");
    Own(waves, owner);
    chmod(waves.c_str(), mode);
  }
  ~Scene() { chmod(waves.c_str(), 0700); }

  std::string Dir() const { return waves.string(); }
  std::string File(const std::string& name) const { return (waves / name).string(); }
  void Write(const std::string& name, const std::string& bytes, uid_t owner = kRoot) const {
    root.Write("waves/" + name, bytes);
    Own(waves / name, owner);
  }
  void WriteSet(const WaveSet& set, uid_t owner = kRoot) const {
    for (int i = 0; i < kWaveFileCount; ++i) Write(kWaveFiles[i].name, set[i], owner);
  }
  static void Own(const fs::path& path, uid_t owner) {
    ASSERT_EQ(lchown(path.c_str(), owner, owner), 0) << path;
  }
};

WaveSet SetIn(const Scene& scene) {
  return tartini::test::SetInFolder(scene.waves);
}

// Each entry of the folder and of the one around it: its owner, links, size and checksum.
std::map<std::string, std::string> Snapshot(const Scene& scene) {
  std::map<std::string, std::string> seen;
  for (const fs::path& folder : {scene.root.path(), scene.waves}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      struct stat info {};
      lstat(entry.path().c_str(), &info);
      const FileFingerprint bytes = FingerprintOf(ReadBytes(entry.path()));
      seen[entry.path().string()] =
          std::to_string(info.st_uid) + " " + std::to_string(info.st_nlink) + " " +
          std::to_string(bytes.size) + " " + std::to_string(bytes.checksum);
    }
  }
  return seen;
}

std::string Temporary(const std::string& name) {
  return "." + name + ".tmp-4000000-0";
}

// Set B staged over set A by a run killed after its first rename, with its journal.
void StageSetB(const Scene& scene, uid_t owner = kRoot) {
  std::vector<JournalEntry> entries;
  for (int i = 0; i < kWaveFileCount; ++i) {
    const std::string name = kWaveFiles[i].name;
    scene.Write(i == 0 ? name : Temporary(name), SetB()[i], owner);
    entries.push_back({Temporary(name), FingerprintOf(SetB()[i])});
  }
  scene.Write(kJournal, JournalText(entries), owner);
}

void ExpectSays(const Outcome& outcome, int status, const std::string& says) {
  EXPECT_EQ(outcome.status, status) << outcome.err;
  EXPECT_NE(outcome.err.find(says), std::string::npos) << outcome.err;
}

#define REQUIRE_ROOT() \
  if (geteuid() != 0) GTEST_SKIP() << "runs the commands as two users, which needs root"

struct Users {
  const char* folder;
  mode_t mode;
  uid_t owner, reader, writer;
  // Whether they share a lock; where they do not, the reader finds the files changed.
  bool writer_waits;
};
// A drop box (the owner may list it, others may only write and search it), both ways round, a
// folder that the reader may list but not write, and one that it may only search.
const std::vector<Users> kUserRows = {
    {"a drop box, its owner reading", 0733, kRoot, kRoot, kNobody, true},
    {"a drop box, its owner writing", 0733, kRoot, kNobody, kRoot, true},
    {"a folder the reader may not write", 0755, kRoot, kNobody, kRoot, true},
    {"a folder the reader may only search", 0711, kRoot, kNobody, kRoot, false},
};

// A reader holds the set and opens the second file late, as a slow disk or a paused window
// would: a writer of the other user waits for it, so the reader reads one set; where the two
// can share no lock, the reader refuses what it read.
TEST(FolderPermissions, AReaderOfAnyRightsReadsOneSetOrNone) {
  REQUIRE_ROOT();
  enum ReaderStatus { kOneSet, kMixed, kNotReadable, kRefusedAfterReading };
  for (const Users& row : kUserRows) {
    SCOPED_TRACE(row.folder);
    Scene scene(row.mode, row.owner);
    int first_read[2], go_on[2];
    ASSERT_EQ(pipe(first_read), 0);
    ASSERT_EQ(pipe(go_on), 0);
    const pid_t reader = StartAs(row.reader, [&] {
      const WaveSetReading reading(scene.Dir());
      if (!reading.may_read()) return kNotReadable;
      WaveSet seen;
      seen[0] = ReadBytes(scene.waves / kWaveFiles[0].name);
      char byte = 'r';
      (void)!write(first_read[1], &byte, 1);
      (void)!read(go_on[0], &byte, 1);
      for (int i = 1; i < kWaveFileCount; ++i) {
        seen[i] = ReadBytes(scene.waves / kWaveFiles[i].name);
      }
      if (!reading.ProblemAfterReading().empty()) return kRefusedAfterReading;
      return seen == SetA() ? kOneSet : kMixed;
    });
    char byte;
    ASSERT_EQ(read(first_read[0], &byte, 1), 1);
    ToolRun writer(row.writer, {"generate", "--force", "--f1", "2000", "-o", scene.Dir()});
    // The writer either says it waits for the reader or finishes meanwhile.
    const Clock::time_point deadline = Clock::now() + kDeadline;
    while (writer.Err().find("waiting for") == std::string::npos && Clock::now() < deadline &&
           !Ended(writer.pid())) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    (void)!write(go_on[1], &byte, 1);
    EXPECT_EQ(WaitFor(reader), row.writer_waits ? kOneSet : kRefusedAfterReading);
    const Outcome written = writer.Wait();
    ExpectSays(written, 0, row.writer_waits ? "waiting for process " + std::to_string(reader) : "");
    EXPECT_TRUE(SetIn(scene) == SetB());
    EXPECT_EQ(Entries(scene.waves), kJustTheSet);
    for (const int fd : {first_read[0], first_read[1], go_on[0], go_on[1]}) close(fd);
  }
}

// A writer of the other user holds the set: check refuses it, naming the writer.
TEST(FolderPermissions, CheckRefusesTheSetWhileAWriterOfAnyRightsHoldsIt) {
  REQUIRE_ROOT();
  for (const Users& row : kUserRows) {
    SCOPED_TRACE(row.folder);
    Scene scene(row.mode, row.owner);
    int locked[2], go_on[2];
    ASSERT_EQ(pipe(locked), 0);
    ASSERT_EQ(pipe(go_on), 0);
    const pid_t writer = StartAs(row.writer, [&] {
      const FolderLock lock(scene.Dir(), WaveFileSet(scene.Dir()).lock_file_name,
                            FolderLock::Kind::kExclusive, FolderLock::Wait::kNo);
      char byte = lock.held() ? 'y' : 'n';
      (void)!write(locked[1], &byte, 1);
      (void)!read(go_on[0], &byte, 1);
      return 0;
    });
    char byte = 'n';
    ASSERT_EQ(read(locked[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'y');
    ExpectSays(RunAs(row.reader, {"check", scene.Dir()}), 1,
               "is locked by process " + std::to_string(writer));
    (void)!write(go_on[1], &byte, 1);
    EXPECT_EQ(WaitFor(writer), 0);
    for (const int fd : {locked[0], locked[1], go_on[0], go_on[1]}) close(fd);
  }
}

// In a folder with the sticky bit only the owner of a file, the folder's owner or root may
// replace it: a run that could not replace every file replaces none, and says which and why.
TEST(FolderPermissions, AFileThatCannotBeReplacedStopsTheRunBeforeItsFirstRename) {
  REQUIRE_ROOT();
  struct Row {
    const char* state;
    uid_t folder_owner, files_owner, dp_owner, runner;
    bool half_replaced;
    int status;
    const char* says;  // "" for a run that replaces the set
  };
  const std::vector<Row> rows = {
      {"another user's VeloDP.Dat", kRoot, kNobody, kRoot, kNobody, false, 1,
       "/VeloDP.Dat': it belongs to another user, and in the folder '"},
      {"another user's VeloDP.Dat, half replaced", kRoot, kNobody, kRoot, kNobody, true, 1,
       "half replaced, and this run cannot complete it: cannot replace '"},
      {"another user's VeloDP.Dat in the runner's folder", kNobody, kNobody, kRoot, kNobody, false,
       0, ""},
      {"another user's files, replaced by root", kNobody, kNobody, kNobody, kRoot, false, 0, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.state);
    Scene scene(01777, row.folder_owner);
    scene.WriteSet(SetA(), row.files_owner);
    if (row.half_replaced) StageSetB(scene, row.files_owner);
    Scene::Own(scene.waves / "VeloDP.Dat", row.dp_owner);
    const auto before = Snapshot(scene);
    const Outcome run =
        RunAs(row.runner, {"generate", "--force", "--f1", "3000", "-o", scene.Dir()});
    if (*row.says == '\0') {
      EXPECT_EQ(run.status, 0) << run.err;
      EXPECT_TRUE(SetIn(scene) == SetC());
      EXPECT_EQ(Entries(scene.waves), kJustTheSet);
      continue;
    }
    ExpectSays(run, row.status, row.says);
    EXPECT_NE(run.err.find(scene.File("VeloDP.Dat")), std::string::npos) << run.err;
    EXPECT_EQ(Snapshot(scene), before);
  }
}

// A half replaced folder whose staged files are not what its journal lists is damaged: nothing
// is renamed, and check says so too. Without --force nothing is changed either.
TEST(FolderPermissions, RecoveryTakesOnlyTheStagedFilesItsJournalLists) {
  REQUIRE_ROOT();
  const std::string staged_velo2 = Temporary("Velo2.Dat");
  struct Row {
    const char* state;
    std::function<void(const Scene&)> spoil;
    std::vector<std::string> generate;
    const char* says;
  };
  const std::vector<std::string> forced = {"generate", "--force", "--f1", "3000", "-o"};
  const std::vector<Row> rows = {
      {"a staged file cut short",
       [&](const Scene& scene) { scene.Write(staged_velo2, SetB()[1].substr(0, 100)); }, forced,
       "is damaged"},
      {"a staged file with a byte changed",
       [&](const Scene& scene) {
         std::string bytes = SetB()[1];
         bytes[bytes.size() / 2] ^= 1;
         scene.Write(staged_velo2, bytes);
       },
       forced, "is damaged"},
      {"the user's notes linked under a staged name",
       [&](const Scene& scene) {
         fs::remove(scene.waves / staged_velo2);
         fs::create_hard_link(scene.root / "notes.txt", scene.waves / staged_velo2);
       },
       forced, "is damaged"},
      {"a staged file with a second name",
       [&](const Scene& scene) {
         fs::create_hard_link(scene.waves / staged_velo2, scene.root / "second-name");
       },
       forced, "is damaged"},
      {"intact, without --force",
       [](const Scene&) {},
       {"generate", "--f1", "3000", "-o"},
       "Velo1.Dat' exists already and was not overwritten"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.state);
    Scene scene(0755, kRoot);
    StageSetB(scene);
    row.spoil(scene);
    const auto before = Snapshot(scene);
    std::vector<std::string> args = row.generate;
    args.push_back(scene.Dir());
    ExpectSays(RunAs(kRoot, args), 1, row.says);
    EXPECT_EQ(Snapshot(scene), before);
    if (row.generate == forced) ExpectSays(RunAs(kRoot, {"check", scene.Dir()}), 1, "is damaged");
  }
}

// Runs killed outright while their files were staged, in a folder that its user may write but
// not list: the next clean run leaves nothing but the set.
TEST(FolderPermissions, TemporariesOfKilledRunsGoInAFolderThatCannotBeListed) {
  REQUIRE_ROOT();
  Scene scene(0300, kNobody);
  scene.WriteSet(SetA(), kNobody);
  int killed_with_temporaries = 0;
  for (int attempt = 0; attempt < 50 && killed_with_temporaries < 2; ++attempt) {
    ToolRun run(kNobody, {"generate", "--force", "--f1", "2000", "-o", scene.Dir()});
    const std::string mark = ".tmp-" + std::to_string(run.pid()) + "-";
    const auto staged = [&] {
      for (const std::string& name : Entries(scene.waves)) {
        if (name.find(mark) != std::string::npos) return true;
      }
      return false;
    };
    // Root may list the folder: it watches for the run's first temporary, then kills it.
    while (!staged() && !Ended(run.pid())) {
    }
    kill(run.pid(), SIGKILL);
    run.Wait();
    killed_with_temporaries += staged();
  }
  ASSERT_EQ(killed_with_temporaries, 2) << "no run was caught with its files staged";
  ExpectSays(RunAs(kNobody, {"generate", "--force", "--f1", "3000", "-o", scene.Dir()}), 0, "");
  EXPECT_EQ(Entries(scene.waves), kJustTheSet);
  EXPECT_TRUE(SetIn(scene) == SetC());
}

}  // namespace
