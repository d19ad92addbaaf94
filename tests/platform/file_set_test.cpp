// A set replacement whose renames or removals fail one at a time, through the disk seam: the
// folder always holds either one whole set or a journal that readers refuse and the next
// replacement completes.

#include "platform/file_set.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>
#include <vector>

#include "support/failing_disk.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

const std::vector<std::string> kNames = {"a.txt", "b.txt", "c.txt"};
const std::vector<std::string> kOld = {"old a", "old b", "old c"};
const std::vector<std::string> kNew = {"new a", "new b", "new c"};
const std::vector<std::string> kNewer = {"newer a", "newer b", "newer c"};
constexpr const char* kJournal = ".set.replacing";

FileSet SetIn(const TempDir& dir) {
  return {dir.path().string(), kNames, kJournal, ".set.lock"};
}

std::vector<std::string> Contents(const TempDir& dir) {
  std::vector<std::string> contents;
  for (const std::string& name : kNames) contents.push_back(ReadBytes(dir / name));
  return contents;
}

void Replace(Disk& disk, const TempDir& dir, const std::vector<std::string>& contents) {
  ReplaceFileSet(disk, SetIn(dir), contents, {true, {}});
}

FileSetState ReadState(const TempDir& dir) {
  return FileSetReading(SetIn(dir)).state();
}

const std::set<std::string> kJustTheSet(kNames.begin(), kNames.end());

// Each rename of a replacement fails in turn (the journal's first, then the files'): before
// the first file is in place nothing changed; after it, the message names what was replaced,
// readers refuse the mixed set, and the next replacement completes it before its own.
TEST(FileSetTest, ARenameThatFailsLeavesAWholeSetOrACompletableOne) {
  struct Case {
    int failing_rename;
    const char* says;
    std::vector<std::string> left;
  };
  const std::vector<Case> cases = {
      {1, "none of the files was replaced", kOld},
      {2, "none of the files was replaced", kOld},
      {3,
       "a.txt' was replaced already, and the next run that writes the files completes the set",
       {"new a", "old b", "old c"}},
      {4, "a.txt' and '", {"new a", "new b", "old c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing_rename);
    TempDir dir;
    RealDisk real;
    Replace(real, dir, kOld);
    FailingDisk disk(FailingDisk::Step::kRename, c.failing_rename, EIO);
    try {
      Replace(disk, dir, kNew);
      ADD_FAILURE() << "the replacement did not fail";
    } catch (const Failure& failure) {
      EXPECT_NE(std::string(failure.what()).find(c.says), std::string::npos) << failure.what();
      EXPECT_EQ(dynamic_cast<const PartlyReplaced*>(&failure) != nullptr, c.failing_rename > 2);
    }
    EXPECT_EQ(Contents(dir), c.left);
    if (c.failing_rename <= 2) {
      EXPECT_EQ(dir.Entries(), kJustTheSet);
      EXPECT_EQ(ReadState(dir), FileSetState::kWhole);
      continue;
    }
    EXPECT_EQ(ReadState(dir), FileSetState::kHalfReplaced);
    // The next replacement first completes the interrupted one: shown by one that stops at
    // its own first rename.
    FailingDisk stops_at_its_own(FailingDisk::Step::kRename, 2 + (4 - c.failing_rename), EIO);
    EXPECT_THROW(Replace(stops_at_its_own, dir, kNewer), Failure);
    EXPECT_EQ(Contents(dir), kNew);
    EXPECT_EQ(dir.Entries(), kJustTheSet);
    EXPECT_EQ(ReadState(dir), FileSetState::kWhole);
  }
}

// Completing an interrupted replacement can fail too: the set stays refused and the journal
// stays, until a later run completes it.
TEST(FileSetTest, ACompletionThatFailsKeepsTheJournal) {
  TempDir dir;
  RealDisk real;
  Replace(real, dir, kOld);
  FailingDisk second_file(FailingDisk::Step::kRename, 3, EIO);
  EXPECT_THROW(Replace(second_file, dir, kNew), PartlyReplaced);
  FailingDisk completion(FailingDisk::Step::kRename, 1, ENOSPC);
  try {
    Replace(completion, dir, kNewer);
    ADD_FAILURE() << "the completion did not fail";
  } catch (const Failure& failure) {
    EXPECT_EQ(std::string(failure.what()),
              "an interrupted run left the files in '" + dir.path().string() +
                  "' half replaced, and completing it failed: cannot write '" + dir.File("b.txt") +
                  "': No space left on device");
  }
  EXPECT_EQ(ReadState(dir), FileSetState::kHalfReplaced);
  Replace(real, dir, kNewer);
  EXPECT_EQ(Contents(dir), kNewer);
  EXPECT_EQ(dir.Entries(), kJustTheSet);
}

// A journal that could not be removed after the last rename is only left over: readers take
// the set, and the next replacement removes it. Once the files are not the ones it lists
// (changed by hand), it no longer vouches for them.
TEST(FileSetTest, AJournalLeftAfterTheLastRenameIsOnlyLeftOver) {
  TempDir dir;
  RealDisk real;
  FailingDisk keeps_journal(FailingDisk::Step::kRemoveFile, 1, EIO);
  Replace(keeps_journal, dir, kNew);
  EXPECT_EQ(Contents(dir), kNew);
  ASSERT_TRUE(std::filesystem::exists(dir / kJournal));
  EXPECT_EQ(ReadState(dir), FileSetState::kLeftoverJournal);

  dir.Write("b.txt", "changed by hand");
  EXPECT_EQ(ReadState(dir), FileSetState::kHalfReplaced);

  dir.Write("b.txt", "new b");
  Replace(real, dir, kNewer);
  EXPECT_EQ(dir.Entries(), kJustTheSet);
}

// A replacement that first completes an interrupted one and then fails: the folder was changed,
// so the failure is one of a changed folder (PartlyReplaced) and says what was changed.
TEST(FileSetRecovery, AFailureAfterTheCompletionSaysWhatWasChanged) {
  struct Case {
    int failing_rename;  // b.txt and c.txt are completed by the first two
    const char* says;
    std::vector<std::string> left;
    FileSetState state;
  };
  const std::vector<Case> cases = {
      {2,
       "b.txt' was completed already, and the next run that writes the files completes the rest",
       {"new a", "new b", "old c"},
       FileSetState::kHalfReplaced},
      {3, "; this run had completed the set that an interrupted run left half replaced in '", kNew,
       FileSetState::kWhole},
      {4, "; this run had completed the set that an interrupted run left half replaced in '", kNew,
       FileSetState::kWhole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.failing_rename);
    TempDir dir;
    RealDisk real;
    Replace(real, dir, kOld);
    FailingDisk second_file(FailingDisk::Step::kRename, 3, EIO);
    EXPECT_THROW(Replace(second_file, dir, kNew), PartlyReplaced);
    FailingDisk disk(FailingDisk::Step::kRename, c.failing_rename, ENOSPC);
    try {
      Replace(disk, dir, kNewer);
      ADD_FAILURE() << "the replacement did not fail";
    } catch (const Failure& failure) {
      EXPECT_NE(dynamic_cast<const PartlyReplaced*>(&failure), nullptr) << failure.what();
      EXPECT_NE(std::string(failure.what()).find(c.says), std::string::npos) << failure.what();
    }
    EXPECT_EQ(Contents(dir), c.left);
    EXPECT_EQ(FileSetReading(SetIn(dir)).state(), c.state);
  }
}

}  // namespace
