// A replacement that first completes an interrupted one and then fails: the folder was changed,
// so the failure is one of a changed folder (PartlyReplaced) and says what was changed.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/file_set.h"
#include "support/failing_disk.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

const std::vector<std::string> kNames = {"a.txt", "b.txt", "c.txt"};
const std::vector<std::string> kOld = {"old a", "old b", "old c"};
const std::vector<std::string> kNew = {"new a", "new b", "new c"};
const std::vector<std::string> kNewer = {"newer a", "newer b", "newer c"};

FileSet SetIn(const TempDir& dir) {
  return {dir.path().string(), kNames, ".set.replacing", ".set.lock"};
}

std::vector<std::string> Contents(const TempDir& dir) {
  std::vector<std::string> contents;
  for (const std::string& name : kNames) contents.push_back(ReadBytes(dir / name));
  return contents;
}

void Replace(Disk& disk, const TempDir& dir, const std::vector<std::string>& contents) {
  ReplaceFileSet(disk, SetIn(dir), contents, {true, {}});
}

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
