#include "platform/run_record.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/plain_number.h"
#include "platform/removal_on_signal.h"
#include "platform/staged_file.h"

namespace {

// Far more than the runs that could be killed in a row; a longer file is not read past it.
constexpr std::size_t kMaxRecordBytes = 4096;

std::string Contents(int fd) {
  std::string text(kMaxRecordBytes, '\0');
  std::size_t filled = 0;
  while (filled < text.size()) {
    const ssize_t n =
        pread(fd, text.data() + filled, text.size() - filled, static_cast<off_t>(filled));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    filled += static_cast<std::size_t>(n);
  }
  text.resize(filled);
  return text;
}

std::vector<pid_t> Parse(std::string_view text) {
  std::vector<pid_t> pids;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::optional<std::uint64_t> pid = PlainNumber(text.substr(0, end));
    if (pid && *pid > 0 && *pid <= static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max())) {
      pids.push_back(static_cast<pid_t>(*pid));
    }
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return pids;
}

bool IsRegularFile(int fd) {
  struct stat info {};
  return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

RunRecord::RunRecord(int fd, std::string path)
    : fd_(fd >= 0 && IsRegularFile(fd) ? fd : -1), path_(std::move(path)) {
  if (fd_ >= 0) pids_ = Parse(Contents(fd_));
}

RunRecord::~RunRecord() {
  UnregisterForRemovalOnSignal(signal_handle_);
  if (entered_) Forget(getpid());
}

std::vector<pid_t> RunRecord::Ended() const {
  std::vector<pid_t> ended;
  for (const pid_t pid : pids_) {
    if (pid == getpid() || !StillRuns(pid)) ended.push_back(pid);
  }
  return ended;
}

void RunRecord::Forget(pid_t pid) {
  std::erase(pids_, pid);
  Write();
}

void RunRecord::EnterThisRun() {
  if (fd_ < 0) return;
  pids_.push_back(getpid());
  entered_ = true;
  Write();
  if (pids_.size() == 1) signal_handle_ = RegisterForRemovalOnSignal(path_);
}

// Best effort: a record that cannot be written only leaves temporaries to the folder's listing.
void RunRecord::Write() const {
  if (fd_ < 0) return;
  std::string text;
  for (const pid_t pid : pids_) text += std::to_string(pid) + "\n";
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n =
        pwrite(fd_, text.data() + written, text.size() - written, static_cast<off_t>(written));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    written += static_cast<std::size_t>(n);
  }
  (void)!ftruncate(fd_, static_cast<off_t>(text.size()));
}
