#include "platform/staged_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

#include "platform/failure.h"
#include "platform/plain_number.h"
#include "platform/removal_on_signal.h"

namespace {

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string TemporaryPrefix(std::string_view final_name) {
  return "." + std::string(final_name) + ".tmp-";
}

// The process id in a temporary's name ".FINAL_NAME.tmp-<pid>-<attempt>", or 0 when name is
// none of them.
pid_t OwnerOf(std::string_view name, std::string_view final_name) {
  const std::string prefix = TemporaryPrefix(final_name);
  if (name.substr(0, prefix.size()) != prefix) return 0;
  const std::string_view numbers = name.substr(prefix.size());
  const std::size_t dash = numbers.find('-');
  if (dash == std::string_view::npos) return 0;
  const std::optional<std::uint64_t> pid = PlainNumber(numbers.substr(0, dash));
  const std::optional<std::uint64_t> attempt = PlainNumber(numbers.substr(dash + 1));
  if (!pid || *pid == 0 || *pid > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max()) ||
      !attempt || *attempt >= kTemporaryAttempts) {
    return 0;
  }
  return static_cast<pid_t>(*pid);
}

void RemoveStaleTemporaries(const std::string& final_path) {
  const std::string dir = FolderOf(final_path);
  const std::string final_name = BaseName(final_path);
  DIR* folder = opendir(dir.c_str());
  if (folder == nullptr) return;  // creating our own temporary reports the problem
  while (const dirent* entry = readdir(folder)) {
    const std::string name = entry->d_name;
    const pid_t owner = OwnerOf(name, final_name);
    if (owner != 0 && !StillRuns(owner)) unlinkat(dirfd(folder), name.c_str(), 0);
  }
  closedir(folder);
}

}  // namespace

bool IsTemporaryName(std::string_view name, std::string_view final_name) {
  return OwnerOf(name, final_name) != 0;
}

std::string TemporaryName(std::string_view final_name, pid_t pid, int attempt) {
  return TemporaryPrefix(final_name) + std::to_string(pid) + "-" + std::to_string(attempt);
}

bool StillRuns(pid_t pid) {
  return pid == getpid() || kill(pid, 0) == 0 || errno != ESRCH;
}

bool RemoveTemporariesOf(const std::string& final_path, pid_t pid) {
  const std::string dir = FolderOf(final_path);
  const std::string final_name = BaseName(final_path);
  bool all_gone = true;
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    const std::string path = dir + "/" + TemporaryName(final_name, pid, attempt);
    if (unlink(path.c_str()) != 0 && errno != ENOENT) all_gone = false;
  }
  return all_gone;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void SyncFolder(const std::string& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

std::string CannotWrite(const std::string& path, int error_code) {
  return "cannot write '" + path + "': " + std::strerror(error_code);
}

StagedFile::StagedFile(std::string final_path) : final_path_(std::move(final_path)) {
  RemoveStaleTemporaries(final_path_);
  const std::size_t slash = final_path_.rfind('/');
  const std::string dir = final_path_.substr(0, slash == std::string::npos ? 0 : slash + 1);
  // A signal between creating the file and registering it would leave it behind.
  const SignalsHeld held;
  // A leftover of a killed run with the same process id is skipped over.
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    const std::string candidate = dir + TemporaryName(BaseName(final_path_), getpid(), attempt);
    fd_ = open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      temporary_path_ = candidate;
      signal_handle_ = RegisterForRemovalOnSignal(temporary_path_);
      return;
    }
    if (errno != EEXIST) throw Failure(CannotWrite(final_path_, errno));
  }
  throw Failure(CannotWrite(final_path_, EEXIST));
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : final_path_(std::move(other.final_path_)),
      temporary_path_(std::exchange(other.temporary_path_, std::string())),
      fd_(std::exchange(other.fd_, -1)),
      signal_handle_(std::exchange(other.signal_handle_, -1)) {}

StagedFile::~StagedFile() {
  Discard();
}

std::string StagedFile::temporary_name() const {
  return BaseName(temporary_path_);
}

void StagedFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw Failure(CannotWrite(final_path_, errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void StagedFile::Finish() {
  // The data must be on the disk before a rename makes them the file.
  const bool synced = fsync(fd_) == 0;
  const int sync_error = errno;
  const bool closed = close(fd_) == 0;
  const int close_error = errno;
  fd_ = -1;
  if (!synced) throw Failure(CannotWrite(final_path_, sync_error));
  if (!closed) throw Failure(CannotWrite(final_path_, close_error));
}

void StagedFile::Publish() {
  RealDisk disk;
  Publish(disk);
}

void StagedFile::Publish(Disk& disk) {
  if (const int error = disk.Rename(temporary_path_, final_path_); error != 0) {
    throw Failure(CannotWrite(final_path_, error));
  }
  temporary_path_.clear();
  UnregisterForRemovalOnSignal(std::exchange(signal_handle_, -1));
}

void StagedFile::Keep() {
  temporary_path_.clear();
  UnregisterForRemovalOnSignal(std::exchange(signal_handle_, -1));
}

void StagedFile::Discard() {
  if (fd_ >= 0) close(std::exchange(fd_, -1));
  if (temporary_path_.empty()) return;
  unlink(temporary_path_.c_str());
  temporary_path_.clear();
  UnregisterForRemovalOnSignal(std::exchange(signal_handle_, -1));
}
